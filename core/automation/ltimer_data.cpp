/*
 * Resets the sixteen long timers and moves them to and from numbered file sections, with one key
 * list serving both directions so that saved and restored keys cannot drift apart.
 */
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

namespace {

// The keys of one section, in file order.
template <typename Pass, typename Record>
void sectionKeys(Pass& p, Record& r)
{
    // The names are the file format: renaming one makes existing files fall back to the default
    // for that field.
    p.flag(QStringLiteral("HABIL"), r.Enabled);
    p.number(QStringLiteral("PERIOD"), r.PeriodDays);
    TimerActionKeys(p, r.Actions);
}

} // namespace

void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& /*model*/)
{
    WriteNumberedSections(ini, u"LTIMER", store.LongTimers, 15, [](KeyWriter& p, const auto& r) { sectionKeys(p, r); });
}

void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& /*translate*/)
{
    // Must precede the reading, or it would erase the restored values.
    Clear(store, model);
    ReadNumberedSections(file, u"LTIMER", store.LongTimers, 15, [](KeyReader& p, auto& r) { sectionKeys(p, r); });
}

} // namespace LTimer
