/*
 * Follows an AlertLog through adding, reading and clearing, and checks the button state derived
 * from it. Adding raises the count and marks the log unread, which makes the button bold; reading
 * removes only that mark.
 */
#include "shell/alert_log.h"

#include <gtest/gtest.h>

TEST(AlertLog, AddReadAndClear)
{
    AlertLog log;
    EXPECT_EQ(log.Counter(), 0);
    EXPECT_FALSE(log.UnRead());
    EXPECT_EQ(AlertButton(log, IdentityTranslate).caption, QStringLiteral("Alertas (0)"));

    log.Add(QStringLiteral("Sin GPRS"));
    log.Add(QStringLiteral("Sin MODBUS"));
    EXPECT_EQ(log.Counter(), 2);
    EXPECT_TRUE(log.UnRead());
    // Only the word "Alertas" is matched by this translator; the number still appears in the
    // caption.
    const AlertButtonState unread =
        AlertButton(log, [](const QString& s) { return s == QLatin1String("Alertas") ? QStringLiteral("Alerts") : s; });
    EXPECT_EQ(unread.caption, QStringLiteral("Alerts (2)"));
    EXPECT_TRUE(unread.bold);

    // Looking at the window reads the log but keeps it.
    log.MarkRead();
    EXPECT_FALSE(log.UnRead());
    EXPECT_FALSE(AlertButton(log, IdentityTranslate).bold);
    EXPECT_EQ(log.Counter(), 2);

    log.Add(QStringLiteral("Sin sondas"));
    EXPECT_EQ(log.Counter(), 3);
    EXPECT_TRUE(log.UnRead());
    // The line end follows each entry, the last one included.
    EXPECT_EQ(log.Text(), QStringLiteral("Sin GPRS\n\rSin MODBUS\n\rSin sondas\n\r"));

    log.Clear();
    EXPECT_EQ(log.Counter(), 0);
    EXPECT_FALSE(log.UnRead());
    EXPECT_TRUE(log.Text().isEmpty());
    EXPECT_EQ(AlertButton(log, IdentityTranslate).caption, QStringLiteral("Alertas (0)"));
}

TEST(AlertLog, CountStopsAtItsLargestValue)
{
    AlertLog log;
    // Two more than the largest count: the counter stays at 32767 while the entries keep growing.
    for (int i = 0; i < 32769; ++i)
        log.Add(QString());
    EXPECT_EQ(log.Counter(), 32767);
    EXPECT_EQ(log.entries().size(), 32769);
}
