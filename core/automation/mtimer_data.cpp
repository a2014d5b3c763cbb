/*
 * Resets, saves and restores the monthly timers. One template lists the keys of a section and runs
 * with either a KeyWriter or a KeyReader, so both directions share the same key names and order.
 */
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

namespace {

// The keys of one section, in file order.
template <typename Pass, typename Record>
void sectionKeys(Pass& p, Record& r)
{
    p.flag(QStringLiteral("HABIL"), r.Enabled);
    p.time(QStringLiteral("INICIO"), r.RunTime);
    p.number(QStringLiteral("MES"), r.DaysOfMonth);
    TimerActionKeys(p, r.Actions);
}

} // namespace

void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& /*model*/)
{
    // The 15 is the last section number, not a count: sections 0 to 15 are written, matching the
    // loop in Clear.
    WriteNumberedSections(ini, u"MTIMER", store.MonthlyTimers, 15, [](KeyWriter& p, const auto& r) { sectionKeys(p, r); });
}

void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& /*translate*/)
{
    Clear(store, model);
    ReadNumberedSections(file, u"MTIMER", store.MonthlyTimers, 15, [](KeyReader& p, auto& r) { sectionKeys(p, r); });
}

} // namespace MTimer
