#include "automation/ctimer_data.h"

#include "shell/alarm_keys.h"
#include "shell/file_keys.h"

namespace CTimer {

void Clear(ConfigStore& store, const ModelState& /*model*/)
{
    for (int k = 0; k <= 15; ++k) {
        CyclicTimerConfig& t = store.CyclicTimers[k];
        t.Enabled = false;
        t.Period = 0;
        t.Always = true;
        t.StartTime = TimeOfDay();
        t.EndTime = TimeOfDay();
        t.Weekdays = 127;
    }
}

void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& /*model*/)
{
    for (int k = 0; k <= 15; ++k) {
        const CyclicTimerConfig& t = store.CyclicTimers[k];
        const QString section = NumberedSection(u"CTIMER", k);
        WriteFlagKey(ini, section, QStringLiteral("HABIL"), t.Enabled);
        WriteNumberKey(ini, section, QStringLiteral("PERIOD"), t.Period);
        WriteFlagKey(ini, section, QStringLiteral("SIEMPRE"), t.Always);
        WriteTimeKey(ini, section, QStringLiteral("INICIO"), t.StartTime);
        WriteTimeKey(ini, section, QStringLiteral("FINAL"), t.EndTime);
        WriteNumberKey(ini, section, QStringLiteral("SEMANA"), t.Weekdays);
        WriteNumberKey(ini, section, QStringLiteral("EQ"), t.Condition);
        WriteTimerActions(ini, section, t.Actions);
    }
}

void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& /*translate*/)
{
    Clear(store, model);
    for (int k = 0; k <= 15; ++k) {
        CyclicTimerConfig& t = store.CyclicTimers[k];
        const QString section = NumberedSection(u"CTIMER", k);
        t.Condition = 0;   // Clear keeps it; a file without "EQ" means no condition
        ReadFlagKey(file, section, u"HABIL", t.Enabled);
        ReadNumberKey(file, section, u"PERIOD", t.Period);
        ReadFlagKey(file, section, u"SIEMPRE", t.Always);
        ReadTimeKey(file, section, u"INICIO", t.StartTime);
        ReadTimeKey(file, section, u"FINAL", t.EndTime);
        ReadNumberKey(file, section, u"SEMANA", t.Weekdays);
        ReadNumberKey(file, section, u"EQ", t.Condition);
        ReadTimerActions(file, section, t.Actions);
    }
}

} // namespace CTimer
