#include "automation/ltimer_data.h"

#include "shell/alarm_keys.h"
#include "shell/file_keys.h"

namespace LTimer {

void Clear(ConfigStore& store, const ModelState& /*model*/)
{
    for (int k = 0; k <= 15; ++k) {
        LongTimerConfig& t = store.LongTimers[k];
        t.Enabled = false;
        t.PeriodDays = 0;
    }
}

void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& /*model*/)
{
    for (int k = 0; k <= 15; ++k) {
        const LongTimerConfig& t = store.LongTimers[k];
        const QString section = NumberedSection(u"LTIMER", k);
        WriteFlagKey(ini, section, QStringLiteral("HABIL"), t.Enabled);
        WriteNumberKey(ini, section, QStringLiteral("PERIOD"), t.PeriodDays);
        WriteTimerActions(ini, section, t.Actions);
    }
}

void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& /*translate*/)
{
    Clear(store, model);
    for (int k = 0; k <= 15; ++k) {
        LongTimerConfig& t = store.LongTimers[k];
        const QString section = NumberedSection(u"LTIMER", k);
        ReadFlagKey(file, section, u"HABIL", t.Enabled);
        ReadNumberKey(file, section, u"PERIOD", t.PeriodDays);
        ReadTimerActions(file, section, t.Actions);
    }
}

} // namespace LTimer
