#pragma once

#include "shell/field_rules.h"
#include "shell/ini.h"
#include "shell/models.h"
#include "shell/store.h"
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

// The element part of the page as texts.
struct ElementTexts {
    QString name;        // at most 31 characters
    QString unit;        // at most 9 characters
    QString timeBase;    // seconds, BlankNumber
    QString ratio;       // engineering units per pulse, FormatDecimal
};
ElementTexts ElementFromStore(const FlowInputConfig& flow);

// The ratio box takes a number other than 0: a meter of 0 units per pulse
// measures nothing, and its thresholds could not be converted.
FieldCheck<float> RatioField(QStringView text);
FieldVerdict RatioVerdict(float ratio);

// Which boxes of the element part are invalid after ElementToStore.
struct ElementChecks {
    bool timeBaseValid = true;   // a whole number that fits 16 bits
    bool ratioValid = true;      // a number other than 0
};
// Copies the texts and the interface code into the element; an invalid box
// leaves its field as it was.
ElementChecks ElementToStore(const ElementTexts& texts, int16_t interfaceCode, FlowInputConfig& flow);

} // namespace Caudal
