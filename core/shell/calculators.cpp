#include "shell/calculators.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A decimal number with "." as the point: blanks around it, an optional
// sign, digits with at most one point (at least one digit), an optional
// exponent. Anything else, "," included, is no number.
bool isNumericText(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    int digits = 0;
    while (i < n && isDigit(t[i])) {
        ++i;
        ++digits;
    }
    if (i < n && t[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isDigit(t[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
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

bool isValidNumber(const QString& text)
{
    return !text.contains(QLatin1Char(',')) && isNumericText(text);
}

bool isValidInteger(const QString& text)
{
    return !text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('.')) && isNumericText(text);
}

// Value of a text that passed the checks above (C locale, "." point);
// infinite when it overflows a double.
double numberOf(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return std::isfinite(v) ? v : std::numeric_limits<double>::infinity();
}

// A 32-bit float as the program writes numbers: a blank before a value of
// zero or more, "-" before a negative one, at most 7 significant digits, no
// "0" before the point of a value between -1 and 1.
QString blankNumberSingle(float value)
{
    if (value == 0.0f)
        return QStringLiteral(" 0");
    QString s = QString::number(static_cast<double>(value), 'g', 7);
    s.replace(QLatin1Char('e'), QLatin1Char('E'));
    const bool negative = s.startsWith(QLatin1Char('-'));
    if (negative)
        s.remove(0, 1);
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    return (negative ? QStringLiteral("-") : QStringLiteral(" ")) + s;
}

PulseCalcResult failure(PulseCalcStatus status, const char* message = nullptr)
{
    PulseCalcResult r;
    r.status = status;
    if (message)
        r.message = QString::fromLatin1(message);
    return r;
}

}  // namespace

const QStringList& PulseQuantityUnitItems()
{
    static const QStringList items = {QStringLiteral("Litros"), QStringLiteral("m3"), QStringLiteral("Otra unidad")};
    return items;
}

const QStringList& FlowRateUnitItems()
{
    static const QStringList items = {QStringLiteral("Litros / segundo"), QStringLiteral("m3 / hora"),
                                      QStringLiteral("Otra unidad / segundo"), QStringLiteral("Otra unidad / hora")};
    return items;
}

PulseCalcResult PulseEquivalence(const QString& quantityText, PulseQuantityUnit quantityUnit,
                                 const QString& timeBaseText, FlowRateUnit flowUnit)
{
    if (!isValidInteger(timeBaseText))
        return failure(PulseCalcStatus::TimeBaseInvalid);
    if (!isValidNumber(quantityText))
        return failure(PulseCalcStatus::QuantityInvalid);

    const double timeBase = std::nearbyint(numberOf(timeBaseText));  // halves to even
    if (!(timeBase >= std::numeric_limits<int16_t>::min() && timeBase <= std::numeric_limits<int16_t>::max()))
        return failure(PulseCalcStatus::TimeBaseOutOfRange, "Base de tiempos fuera de rango");
    if (timeBase == 0)
        return failure(PulseCalcStatus::TimeBaseZero, "La base de tiempos no puede ser 0");
    const auto tb = static_cast<int16_t>(timeBase);

    const char* const outOfRange = "Resultado fuera de rango";
    const double quantity = numberOf(quantityText);
    if (!(std::fabs(quantity) <= FLT_MAX))
        return failure(PulseCalcStatus::ResultOutOfRange, outOfRange);
    const float q = quantityUnit == PulseQuantityUnit::CubicMetres ? 1000.0f : 1.0f;
    const float scaled = static_cast<float>(quantity) * q;
    if (!std::isfinite(scaled))
        return failure(PulseCalcStatus::ResultOutOfRange, outOfRange);

    double k = 1;
    double seconds = 1;
    switch (flowUnit) {
    case FlowRateUnit::CubicMetresPerHour:
        k = 1000;
        seconds = 3600;
        break;
    case FlowRateUnit::OtherPerHour:
        seconds = 3600;
        break;
    default:
        break;
    }

    const double r = (static_cast<double>(scaled) / k) / (static_cast<double>(tb) / seconds);
    if (!(std::fabs(r) <= FLT_MAX))
        return failure(PulseCalcStatus::ResultOutOfRange, outOfRange);

    PulseCalcResult result;
    result.value = static_cast<float>(r);
    result.text = blankNumberSingle(result.value);
    return result;
}

int32_t BitMaskSum(const std::array<bool, 16>& bits)
{
    int32_t sum = 0;
    int32_t weight = 1;
    for (bool bit : bits) {
        if (bit)
            sum += weight;
        weight *= 2;
    }
    return sum;
}

QString BitMaskText(const std::array<bool, 16>& bits)
{
    return QLatin1Char(' ') + QString::number(BitMaskSum(bits));
}
