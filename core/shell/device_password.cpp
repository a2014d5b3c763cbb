/*
 * Tests the trimmed key against the locale's decimal point and supplies the warning in Spanish.
 */
#include "shell/device_password.h"

#include "shell/text_forms.h"

bool IsDevicePasswordNumeric(const QString& text, const QLocale& locale)
{
    return IsNumberText(text.trimmed(), locale.decimalPoint(), true);
}

QString DevicePasswordNotNumericText()
{
    return QStringLiteral("La clave de acceso debe ser un numero.");
}
