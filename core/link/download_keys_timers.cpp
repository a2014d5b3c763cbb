// Cyclic, weekly, monthly and long-period timers and their action lists.

#include "link/download_line.h"

#include "shell/store_fit.h"

namespace {

// Turns timer lines into timer records of ConfigStore and derives Enabled from the weekdays, days
// or period. Each configuration handler finds its record by the index in field 2 and returns
// without a write when there is none. Times of day arrive in seconds and pass through
// SecondsToTime. The action keys give TimerActionsLine an instance of timerActions, which finds
// the action list in the right timer array.
constexpr int32_t SecondsPerDay = 86400;

void cyclicTimer(DownloadLine& line)
{
    CyclicTimerConfig* t = ElementAt(line.store.CyclicTimers, line.index(2));
    if (!t)
        return;
    const int16_t week = line.int16(3).value_or(0);
    int32_t start = line.int32(4).value_or(0);
    int32_t end = line.int32(5).value_or(0);
    Put(t->Weekdays, ByteOf(week));
    Put(t->StartTime, SecondsToTime(start));   // 86400 becomes 86399, here too
    Put(t->EndTime, SecondsToTime(end));
    Put(t->Period, line.single(6));
    Put(t->Condition, line.int16(7));
    // Period is read back from the record, so it must be stored first. A positive period with
    // weekdays 0 leaves the timer disabled.
    t->Enabled = t->Period > 0 && week > 0;
    // Must follow the SecondsToTime calls, which adjust start and end in place: an end of 86400 is
    // already 86399 here.
    t->Always = CheckSiempreWindow(start, end, week);
}

void weeklyTimer(DownloadLine& line)
{
    WeeklyTimerConfig* t = ElementAt(line.store.WeeklyTimers, line.index(2));
    if (!t)
        return;
    const int16_t week = line.int16(3).value_or(0);
    int32_t run = line.int32(4).value_or(0);
    Put(t->RunTime, SecondsToTime(run));
    Put(t->Weekdays, ByteOf(week));
    t->Enabled = week > 0;
}

void monthlyTimer(DownloadLine& line)
{
    MonthlyTimerConfig* t = ElementAt(line.store.MonthlyTimers, line.index(2));
    if (!t)
        return;
    const std::optional<double> days = line.real(3);
    int32_t run = line.int32(4).value_or(0);
    Put(t->RunTime, SecondsToTime(run));
    Put(t->DaysOfMonth, days);
    // Tests the received value, not the stored field; a missing one counts as 0 and disables the
    // timer.
    t->Enabled = days.value_or(0) > 0;
}

void longTimer(DownloadLine& line)
{
    LongTimerConfig* t = ElementAt(line.store.LongTimers, line.index(2));
    if (!t)
        return;
    // The division below truncates: 200000 seconds give 2 days. Even the largest int32_t gives
    // 24855, so the cast to int16_t cannot overflow.
    const int32_t period = line.int32(3).value_or(0);
    // Whole days, the remainder dropped; Enabled follows the seconds.
    t->PeriodDays = static_cast<int16_t>(period / SecondsPerDay);
    t->Enabled = period > 0;
}

// Timers is a pointer to a ConfigStore member, so one body serves all four timer arrays; the
// result is null when the index names no timer.
template <auto Timers>
ActionList* timerActions(ConfigStore& store, std::optional<int16_t> timer)
{
    auto* t = ElementAt(store.*Timers, timer);
    return t ? &t->Actions : nullptr;
}

} // namespace

void AddTimerKeys(KeyTable& table)
{
    table.insert(QStringLiteral("CTIMER"), cyclicTimer);
    table.insert(QStringLiteral("WTIMER"), weeklyTimer);
    table.insert(QStringLiteral("MTIMER"), monthlyTimer);
    table.insert(QStringLiteral("LTIMER"), longTimer);
    table.insert(QStringLiteral("CTIMER.ACTION"),
                 [](DownloadLine& l) { TimerActionsLine(l, timerActions<&ConfigStore::CyclicTimers>); });
    table.insert(QStringLiteral("WTIMER.ACTION"),
                 [](DownloadLine& l) { TimerActionsLine(l, timerActions<&ConfigStore::WeeklyTimers>); });
    table.insert(QStringLiteral("MTIMER.ACTION"),
                 [](DownloadLine& l) { TimerActionsLine(l, timerActions<&ConfigStore::MonthlyTimers>); });
    table.insert(QStringLiteral("LTIMER.ACTION"),
                 [](DownloadLine& l) { TimerActionsLine(l, timerActions<&ConfigStore::LongTimers>); });
}
