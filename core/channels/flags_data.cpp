/*
 * Resets, saves and loads slot 0 of sixteen flag alarms, each flag having its own numbered file
 * section.
 */
#include "channels/flags_data.h"

#include "shell/alarm_keys.h"
#include "shell/file_keys.h"
#include "shell/alarm_defaults.h"

namespace Flags {

void Clear(ConfigStore& store, const ModelState& /*model*/)
{
    for (int i = 0; i <= 15; ++i)
        ClearAlarmSlot(store.FlagAlarms[i].Alarms[0], AlarmFlavour::Flag);
}

void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& /*model*/)
{
    for (int i = 0; i <= 15; ++i)
        WriteAlarmSlotKeys(ini, NumberedSection(u"FLAG", i), store.FlagAlarms[i].Alarms[0], 0, FlagSlotKeys);
}

void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& /*translate*/)
{
    // The slots are cleared first so that keys the file lacks end at their defaults, not at
    // earlier settings.
    Clear(store, model);
    for (int i = 0; i <= 15; ++i)
        ReadAlarmSlotKeys(file, NumberedSection(u"FLAG", i), store.FlagAlarms[i].Alarms[0], 0, FlagSlotKeys);
}

} // namespace Flags
