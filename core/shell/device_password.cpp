#include "shell/device_password.h"

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isSign(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-');
}

}  // namespace

bool IsDevicePasswordNumeric(const QString& text, const QLocale& locale)
{
    const QString t = text.trimmed();
    const QString point = locale.decimalPoint();
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && isSign(t[i]))
        ++i;
    int digits = 0;
    while (i < n && isDigit(t[i])) {
        ++i;
        ++digits;
    }
    if (!point.isEmpty() && QStringView(t).mid(i).startsWith(point)) {
        i += point.size();
        while (i < n && isDigit(t[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && isSign(t[i]))
            ++i;
        int expDigits = 0;
        while (i < n && isDigit(t[i])) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    return i == n;
}

QString DevicePasswordNotNumericText()
{
    return QStringLiteral("La clave de acceso debe ser un numero.");
}
