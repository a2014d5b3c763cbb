#include "link/link_text.h"

#include <cmath>

QString LinkBlankNumber(double value, int significantDigits)
{
    if (std::isnan(value))
        return QStringLiteral(" NaN");
    // 'g' uses the C locale's "." and drops trailing zeros; magnitudes it
    // cannot write plainly keep their exponent.
    QString text = QString::number(std::fabs(value), 'g', significantDigits);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    if (text == QLatin1String("0"))
        return QStringLiteral(" 0");
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + text;
}
