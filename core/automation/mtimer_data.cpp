#include "automation/mtimer_data.h"

#include "shell/alarm_keys.h"
#include "shell/file_keys.h"

namespace MTimer {

void Clear(ConfigStore& store, const ModelState& /*model*/)
{
    for (int k = 0; k <= 15; ++k) {
        MonthlyTimerConfig& t = store.MonthlyTimers[k];
        t.Enabled = false;
        t.RunTime = TimeOfDay();
        t.DaysOfMonth = 0;
    }
}

void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& /*model*/)
{
    for (int k = 0; k <= 15; ++k) {
        const MonthlyTimerConfig& t = store.MonthlyTimers[k];
        const QString section = NumberedSection(u"MTIMER", k);
        WriteFlagKey(ini, section, QStringLiteral("HABIL"), t.Enabled);
        WriteTimeKey(ini, section, QStringLiteral("INICIO"), t.RunTime);
        WriteNumberKey(ini, section, QStringLiteral("MES"), t.DaysOfMonth);
        WriteTimerActions(ini, section, t.Actions);
    }
}

void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& /*translate*/)
{
    Clear(store, model);
    for (int k = 0; k <= 15; ++k) {
        MonthlyTimerConfig& t = store.MonthlyTimers[k];
        const QString section = NumberedSection(u"MTIMER", k);
        ReadFlagKey(file, section, u"HABIL", t.Enabled);
        ReadTimeKey(file, section, u"INICIO", t.RunTime);
        ReadNumberKey(file, section, u"MES", t.DaysOfMonth);
        ReadTimerActions(file, section, t.Actions);
    }
}

} // namespace MTimer
