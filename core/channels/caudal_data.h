#pragma once

#include "shell/field_rules.h"
#include "shell/ini.h"
#include "shell/models.h"
#include "shell/store.h"
#include "shell/text_forms.h"
#include "shell/translate_fn.h"

#include <QStringView>
#include <optional>

namespace Caudal {

// Defaults of flow inputs 0..8: name and unit empty, input off, 1.0 unit
// per pulse, time base 0, and alarm slots 0..3 at their defaults except
// Persistence and Condition, which are kept. TotalRatio belongs to the flow
// settings page and is left as it is; so are slot 4, the action lists and
// input 9.
void Clear(ConfigStore& store, const ModelState& model);

// Sections "CAUDAL 0" .. "CAUDAL 8": "NOMBRE", "UNIDAD", "INTERFAZ",
// "TIMEBASE", "RATIO", then the analog slot keys of slots 0..3 (thresholds
// as held in the store, persistence "PERSISTENCIA("). "TOTALRATIO" belongs to
// the flow settings page.
void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& model);
// Clear, then those keys; each slot starts from its defaults (Persistence,
// Condition and action positions 0..7 included). A missing key or a value
// that does not convert leaves the default.
void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& translate = {});

// ---- the page's controls ------------------------------------------------------

// Interface codes of the two options: off and pulse counting.
inline constexpr int16_t InterfaceOff = 0;
inline constexpr int16_t InterfacePulses = 6;

// Whether the alarm thresholds (Minimum, Maximum, Hysteresis) are held in
// pulses: while the device has not reported bit 0x200000 (no device read
// counts as not reported). The page then shows and takes them in engineering
// units, pulses x Ratio; otherwise as they are held. Persistence never
// converts.
bool ThresholdsInPulses(int32_t deviceFeatures);

// The threshold as the page shows it: in pulses, stored x Ratio (0 with a
// Ratio of 0, and for a product beyond the float range).
float ThresholdShown(float stored, float ratio, bool inPulses);
// The typed threshold as the store holds it: in pulses, shown / Ratio. No
// value when it must be divided by a Ratio of 0 or the result does not fit
// a float: the threshold keeps what it held.
std::optional<float> ThresholdStored(float shown, float ratio, bool inPulses);

// The ratio box's rule, on a meter as on an expansion flow channel: any
// number a float holds. A ratio of 0 is stored as typed, as a download or a
// file stores it; the flow meter page then shows every threshold as 0 and
// takes none typed (ThresholdShown, ThresholdStored).
inline FieldCheck<float> RatioField(QStringView text)
{
    return NumberField<float>(text);
}

// The element part of a flow meter's editor as texts: a direct meter
// (FlowInputConfig) or the flow part of an expansion channel
// (ExpFlowConfig), which hold the same fields under the same names.
struct ElementTexts {
    QString name;        // at most 31 characters
    QString unit;        // at most 9 characters
    QString timeBase;    // seconds, BlankNumber
    QString ratio;       // engineering units per pulse, FormatDecimal
};
template <typename Meter>
ElementTexts ElementFromStore(const Meter& meter)
{
    return {meter.Name, meter.Unit, BlankNumber(meter.TimeBase), FormatDecimal(meter.Ratio)};
}

// Which boxes of the element part are invalid after a store.
struct ElementChecks {
    bool timeBaseValid = true;   // a whole number that fits 16 bits
    bool ratioValid = true;      // RatioField
};
// Copies the texts into the meter's name, unit, time base and ratio; an
// invalid box leaves its field as it was.
template <typename Meter>
ElementChecks MeterToStore(const ElementTexts& texts, Meter& meter)
{
    ElementChecks checks;
    meter.Name = texts.name;
    meter.Unit = texts.unit;
    if (const auto timeBase = NumberField<int16_t>(texts.timeBase).value)
        meter.TimeBase = *timeBase;
    else
        checks.timeBaseValid = false;
    if (const auto ratio = RatioField(texts.ratio).value)
        meter.Ratio = *ratio;
    else
        checks.ratioValid = false;
    return checks;
}
// The flow meter page's element: MeterToStore and the interface code as
// given.
ElementChecks ElementToStore(const ElementTexts& texts, int16_t interfaceCode, FlowInputConfig& flow);

} // namespace Caudal
