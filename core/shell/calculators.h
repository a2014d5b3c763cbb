#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// The two helper calculators the channel pages open: the pulse equivalence
// of a flow meter and the value of a 16-bit mask.

// Unit of the quantity that passes per pulse, in list order.
enum class PulseQuantityUnit { Litres = 0, CubicMetres = 1, OtherUnit = 2 };
// Unit the flow is to be expressed in, in list order.
enum class FlowRateUnit { LitresPerSecond = 0, CubicMetresPerHour = 1, OtherPerSecond = 2, OtherPerHour = 3 };

// Spanish list texts, in the order of the enums above.
const QStringList& PulseQuantityUnitItems();  // "Litros", "m3", "Otra unidad"
const QStringList& FlowRateUnitItems();       // "Litros / segundo", "m3 / hora", ...

enum class PulseCalcStatus {
    Ok,
    TimeBaseInvalid,     // the time base is not a whole number: its box turns red
    QuantityInvalid,     // the quantity is not a number: its box turns red
    TimeBaseZero,        // no finite result
    TimeBaseOutOfRange,  // beyond a 16-bit whole number
    ResultOutOfRange,    // quantity or result beyond a 32-bit float
};

struct PulseCalcResult {
    PulseCalcStatus status = PulseCalcStatus::Ok;
    float value = 0;   // the equivalence, when Ok
    QString text;      // its text form (" 1000", " .6"), when Ok
    QString message;   // Spanish message for the last three statuses, else empty
};

// Flow in the wanted unit that one pulse counted per time base stands for:
// (quantity x q / k) / (timeBase / T), q = 1000 for m3 per pulse, k = 1000
// for m3 / hora, T = 3600 for the per-hour units. The time base is checked
// first as a whole number, then the quantity as a decimal number, both with
// "." as the decimal point whatever the locale ("," is refused). The time
// base is rounded to a 16-bit whole number (a half to the even neighbour).
PulseCalcResult PulseEquivalence(const QString& quantityText, PulseQuantityUnit quantityUnit,
                                 const QString& timeBaseText, FlowRateUnit flowUnit);

// Sum of 2^i over the ticked bits i (0..65535) and its text form (" 32769").
int32_t BitMaskSum(const std::array<bool, 16>& bits);
QString BitMaskText(const std::array<bool, 16>& bits);
