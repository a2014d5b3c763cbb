/*
 * Resets, saves and restores the flow inputs of the store, and moves values between those records
 * and the page. One key list serves both saving and loading, so names and order stay the same in
 * both directions. Loading clears the records, then overlays what the file holds. On the page
 * side, alarm thresholds pass through a pair of inverse conversions, used when ThresholdsInPulses
 * says so.
 */
#include "channels/caudal_data.h"

#include "shell/alarm_keys.h"
#include "shell/file_keys.h"
#include "shell/alarm_defaults.h"
#include "shell/channel_keys.h"
#include "shell/field_rules.h"
#include "link/device_features.h"

#include <cmath>

namespace Caudal {

void Clear(ConfigStore& store, const ModelState& /*model*/)
{
    for (int i = 0; i <= 8; ++i) {
        FlowInputConfig& f = store.FlowInputs[i];
        f.Name.clear();
        f.Unit.clear();
        f.Interface = 0;
        f.Ratio = 1.0f;
        f.TimeBase = 0;
        ClearAlarmSlots(f.Alarms, UsedSlotsOf5, AlarmFlavour::Analog, AlarmKeep::PersistenceAndCondition);
    }
}

namespace {

// The keys of one input's section, in file order.
template <typename Pass, typename Input>
void inputKeys(Pass& p, Input& f)
{
    NameUnitKeys(p, f);
    p.number(QStringLiteral("INTERFAZ"), f.Interface);
    p.number(QStringLiteral("TIMEBASE"), f.TimeBase);
    p.number(QStringLiteral("RATIO"), f.Ratio);
    AlarmSlotKeys(p, f.Alarms, UsedSlotsOf5, AnalogSlotKeys);
}

} // namespace

void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& /*model*/)
{
    // The 8 is the last section number, not a count, matching the i <= 8 loop in Clear.
    WriteNumberedSections(ini, u"CAUDAL", store.FlowInputs, 8, [](KeyWriter& p, const auto& r) { inputKeys(p, r); });
}

void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& /*translate*/)
{
    // Must run before the reading: a key missing from the file would otherwise leave the value of
    // the previous configuration.
    Clear(store, model);
    ReadNumberedSections(file, u"CAUDAL", store.FlowInputs, 8, [](KeyReader& p, auto& r) { inputKeys(p, r); });
}

} // namespace Caudal

namespace Caudal {

bool ThresholdsInPulses(int32_t deviceFeatures)
{
    return !HasFeature(deviceFeatures, DeviceFeature::FlowAlarmEngineeringUnits);
}

float ThresholdShown(float stored, float ratio, bool inPulses)
{
    if (!inPulses)
        return stored;
    // 250 pulses at a ratio of 0.5 show as 125. The product is taken in double so that its range
    // can be tested before narrowing.
    return FitNumber<float>(double(stored) * double(ratio)).value_or(0.0f);
}

std::optional<float> ThresholdStored(float shown, float ratio, bool inPulses)
{
    if (!inPulses)
        return shown;
    // Tested only for pulses, since the other case never divides. 125 typed at a ratio of 0.5 is
    // stored as 250.
    if (ratio == 0.0f)
        return std::nullopt;
    return FitNumber<float>(double(shown) / double(ratio));
}

ElementChecks ElementToStore(const ElementTexts& texts, int16_t interfaceCode, FlowInputConfig& flow)
{
    flow.Interface = interfaceCode;
    return MeterToStore(texts, flow);
}

} // namespace Caudal
