/*
 * Resets the sixteen cyclic timers and moves them to and from numbered file sections. One template
 * names the keys for both directions: SaveConf runs it with a writer over const timers,
 * RestoreConf with a reader that fills them after Clear. A key added there is therefore both saved
 * and restored.
 */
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

namespace {

// The keys of one timer's section, in file order.
template <typename Pass, typename Timer>
void timerKeys(Pass& p, Timer& t)
{
    // Timer is deduced as const when saving, so the same lines compile for reading and writing.
    p.flag(QStringLiteral("HABIL"), t.Enabled);
    p.number(QStringLiteral("PERIOD"), t.Period);
    p.flag(QStringLiteral("SIEMPRE"), t.Always);
    p.time(QStringLiteral("INICIO"), t.StartTime);
    p.time(QStringLiteral("FINAL"), t.EndTime);
    p.number(QStringLiteral("SEMANA"), t.Weekdays);
    p.number(QStringLiteral("EQ"), t.Condition);
    TimerActionKeys(p, t.Actions);
}

} // namespace

void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& /*model*/)
{
    // 15 is the last section number, not the count.
    WriteNumberedSections(ini, u"CTIMER", store.CyclicTimers, 15, [](KeyWriter& p, const auto& t) { timerKeys(p, t); });
}

void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& /*translate*/)
{
    Clear(store, model);
    ReadNumberedSections(file, u"CTIMER", store.CyclicTimers, 15, [](KeyReader& p, CyclicTimerConfig& t) {
        t.Condition = 0;   // Clear keeps it; a file without "EQ" means no condition
        timerKeys(p, t);
    });
}

} // namespace CTimer
