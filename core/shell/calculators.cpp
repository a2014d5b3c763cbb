/*
 * Computes the pulse equivalence of a flow meter and the value of a 16-bit mask. PulseEquivalence
 * checks both texts before converting either, then tests each number's range before narrowing it,
 * and returns at the first failure with a status. Only the last step fills in value and text.
 */
#include "shell/calculators.h"

#include "shell/text_forms.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

// The calculator's entries are checked like the pages' numeric boxes ("."
// as the point, no ",", an integer without "."), with two differences: an
// exponent is accepted ("6e1", "5e-1"), and any white space around the text
// is dropped, not only blanks and tabs.
bool isNumericText(const QString& text)
{
    return IsNumberText(text.trimmed(), u".", true);
}

bool isValidNumber(const QString& text)
{
    return !text.contains(QLatin1Char(',')) && isNumericText(text);
}

bool isValidInteger(const QString& text)
{
    return !text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('.')) && isNumericText(text);
}

// Value of a text that passed the checks above; infinite when it overflows
// a double.
double numberOf(const QString& text)
{
    // Infinity stands in for a missing number, so the range checks in PulseEquivalence refuse it
    // with no separate test.
    return TextToNumber(text.trimmed()).value_or(std::numeric_limits<double>::infinity());
}

PulseCalcResult failure(PulseCalcStatus status, const char* message = nullptr)
{
    // value stays 0 and text stays empty; without a message argument the message is empty too.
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

    // An exponent can make a fraction without a point: "15e-1" is 1.5 and rounds to 2, while
    // "5e-1" is 0.5, rounds to 0 and is refused below as zero.
    const double timeBase = std::nearbyint(numberOf(timeBaseText));  // halves to even
    // Tested as a double, because converting an out-of-range value to int16_t is undefined. The
    // negated form also refuses NaN, for which every comparison is false.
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
    // A quantity that fits a float can still overflow here: 1e36 m3 times 1000 is beyond FLT_MAX.
    if (!std::isfinite(scaled))
        return failure(PulseCalcStatus::ResultOutOfRange, outOfRange);

    // These values serve both per-second units, which take the default branch.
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

    // For 10 litres, a time base of 60 and m3 / hora: (10 / 1000) / (60 / 3600) = 0.6, shown as "
    // .6". The divisor cannot be 0, since a zero time base has already returned.
    const double r = (static_cast<double>(scaled) / k) / (static_cast<double>(tb) / seconds);
    if (!(std::fabs(r) <= FLT_MAX))
        return failure(PulseCalcStatus::ResultOutOfRange, outOfRange);

    PulseCalcResult result;
    result.value = static_cast<float>(r);
    result.text = BlankNumber(result.value);
    return result;
}

int32_t BitMaskSum(const std::array<bool, 16>& bits)
{
    int32_t sum = 0;
    // Doubles once per bit and ends at 65536, which int32_t holds. Bits 0 and 15 give 1 + 32768 =
    // 32769.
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
    // The sum is never negative, so the blank can be put in front unconditionally.
    return QLatin1Char(' ') + QString::number(BitMaskSum(bits));
}
