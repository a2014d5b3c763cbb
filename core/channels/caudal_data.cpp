#include "channels/caudal_data.h"

#include "shell/alarm_keys.h"
#include "shell/file_keys.h"
#include "shell/alarm_defaults.h"
#include "shell/channel_keys.h"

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
    WriteNumberedSections(ini, u"CAUDAL", store.FlowInputs, 8, [](KeyWriter& p, const auto& r) { inputKeys(p, r); });
}

void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& /*translate*/)
{
    Clear(store, model);
    ReadNumberedSections(file, u"CAUDAL", store.FlowInputs, 8, [](KeyReader& p, auto& r) { inputKeys(p, r); });
}

} // namespace Caudal
