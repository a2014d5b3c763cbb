/*
 * Resets, saves and restores the weekly timers, one numbered section per timer. SaveConf and
 * RestoreConf each spell out the keys, so a key changed in one must be changed in the other or its
 * value no longer comes back.
 */
#include "automation/wtimer_data.h"

#include "shell/alarm_keys.h"
#include "shell/file_keys.h"

namespace WTimer {

void Clear(ConfigStore& store, const ModelState& /*model*/)
{
    for (int k = 0; k <= 15; ++k) {
        WeeklyTimerConfig& t = store.WeeklyTimers[k];
        t.Enabled = false;
        t.RunTime = TimeOfDay();
        // Bits 0 to 6 set, 1 + 2 + 4 + 8 + 16 + 32 + 64, which ticks all seven days and leaves bit
        // 7 clear.
        t.Weekdays = 127;
    }
}

void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& /*model*/)
{
    for (int k = 0; k <= 15; ++k) {
        const WeeklyTimerConfig& t = store.WeeklyTimers[k];
        const QString section = NumberedSection(u"WTIMER", k);
        WriteFlagKey(ini, section, QStringLiteral("HABIL"), t.Enabled);
        WriteTimeKey(ini, section, QStringLiteral("INICIO"), t.RunTime);
        WriteNumberKey(ini, section, QStringLiteral("SEMANA"), t.Weekdays);
        WriteTimerActions(ini, section, t.Actions);
    }
}

void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& /*translate*/)
{
    // Puts the defaults in place before reading, so a key that is missing leaves the default and
    // not the previous configuration's value.
    Clear(store, model);
    for (int k = 0; k <= 15; ++k) {
        WeeklyTimerConfig& t = store.WeeklyTimers[k];
        const QString section = NumberedSection(u"WTIMER", k);
        ReadFlagKey(file, section, u"HABIL", t.Enabled);
        ReadTimeKey(file, section, u"INICIO", t.RunTime);
        ReadNumberKey(file, section, u"SEMANA", t.Weekdays);
        ReadTimerActions(file, section, t.Actions);
    }
}

} // namespace WTimer
