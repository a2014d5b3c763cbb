#include "channels/caudal_data.h"

#include "shell/alarm_keys.h"
#include "shell/file_keys.h"
#include "shell/alarm_defaults.h"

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

void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& /*model*/)
{
    for (int i = 0; i <= 8; ++i) {
        const FlowInputConfig& f = store.FlowInputs[i];
        const QString section = NumberedSection(u"CAUDAL", i);
        WriteTextKey(ini, section, QStringLiteral("NOMBRE"), f.Name);
        WriteTextKey(ini, section, QStringLiteral("UNIDAD"), f.Unit);
        WriteNumberKey(ini, section, QStringLiteral("INTERFAZ"), f.Interface);
        WriteNumberKey(ini, section, QStringLiteral("TIMEBASE"), f.TimeBase);
        WriteNumberKey(ini, section, QStringLiteral("RATIO"), f.Ratio);
        WriteAlarmSlots(ini, section, f.Alarms, UsedSlotsOf5, AnalogSlotKeys);
    }
}

void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& /*translate*/)
{
    Clear(store, model);
    for (int i = 0; i <= 8; ++i) {
        FlowInputConfig& f = store.FlowInputs[i];
        const QString section = NumberedSection(u"CAUDAL", i);
        ReadTextKey(file, section, u"NOMBRE", f.Name);
        ReadTextKey(file, section, u"UNIDAD", f.Unit);
        ReadNumberKey(file, section, u"INTERFAZ", f.Interface);
        ReadNumberKey(file, section, u"TIMEBASE", f.TimeBase);
        ReadNumberKey(file, section, u"RATIO", f.Ratio);
        ReadAlarmSlots(file, section, f.Alarms, UsedSlotsOf5, AnalogSlotKeys);
    }
}

} // namespace Caudal
