/*
 * Checks that IsDevicePasswordNumeric judges a text by the number format of the QLocale passed to
 * it.
 */
#include "shell/device_password.h"

#include <gtest/gtest.h>

TEST(DevicePassword, NumericByTheLocale)
{
    const QLocale c = QLocale::c();
    for (const char* text : {"1234", "0", " 12 ", "-1", "+9", "1.5", ".5", "1e3", "2E-1"})
        EXPECT_TRUE(IsDevicePasswordNumeric(QString::fromLatin1(text), c)) << text;
    // Blanks are accepted around a number but not inside it, and an exponent needs digits on both
    // sides, so e3 and 1e fail.
    for (const char* text : {"", " ", "12a", "1 2", "1,5", "e3", "1e", "-", ".", "1..2", "inf", "0x1F"})
        EXPECT_FALSE(IsDevicePasswordNumeric(QString::fromLatin1(text), c)) << text;

    // A locale with a decimal comma takes the comma instead of the point.
    const QLocale spanish(QLocale::Spanish, QLocale::Spain);
    EXPECT_TRUE(IsDevicePasswordNumeric(QStringLiteral("1,5"), spanish));
    EXPECT_FALSE(IsDevicePasswordNumeric(QStringLiteral("1.5"), spanish));
}
