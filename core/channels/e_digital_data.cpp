#include "channels/e_digital_data.h"

#include "shell/alarm_keys.h"
#include "shell/file_keys.h"
#include "shell/alarm_defaults.h"

namespace E_Digital {

void Clear(ConfigStore& store, const ModelState& /*model*/)
{
    for (int i = 0; i <= 8; ++i) {
        DigitalInputConfig& d = store.DigitalInputs[i];
        d.Name.clear();
        d.NormallyClosed = false;
        ClearAlarmSlots(d.Alarms, UsedSlotsOf5, AlarmFlavour::Digital);
    }
}

void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& /*model*/)
{
    for (int i = 0; i <= 8; ++i) {
        const DigitalInputConfig& d = store.DigitalInputs[i];
        const QString section = NumberedSection(u"DIGITAL", i);
        WriteTextKey(ini, section, QStringLiteral("NOMBRE"), d.Name);
        WriteFlagKey(ini, section, QStringLiteral("NC"), d.NormallyClosed);
        WriteAlarmSlots(ini, section, d.Alarms, UsedSlotsOf5, DigitalSlotKeys);
    }
}

void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& /*translate*/)
{
    Clear(store, model);
    for (int i = 0; i <= 8; ++i) {
        DigitalInputConfig& d = store.DigitalInputs[i];
        const QString section = NumberedSection(u"DIGITAL", i);
        ReadTextKey(file, section, u"NOMBRE", d.Name);
        ReadFlagKey(file, section, u"NC", d.NormallyClosed);
        ReadAlarmSlots(file, section, d.Alarms, UsedSlotsOf5, DigitalSlotKeys);
    }
}

} // namespace E_Digital
