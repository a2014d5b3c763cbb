/*
 * Proves that clearing a page writes its defaults and leaves the rest of the store alone. The
 * Clear tests fill a store with garbage, clear a copy of it and name the fields that must have
 * changed. The closing StoreDifferences then expects no difference at all, so EXPECT_WRITTEN has
 * to settle each field it checks, and a field written but not listed shows up. The last test looks
 * only at the number type of the monthly day mask.
 */
#include "automation/ctimer_data.h"
#include "automation/ltimer_data.h"
#include "automation/macros_data.h"
#include "automation/mtimer_data.h"
#include "automation/wtimer_data.h"
#include "support/store_fixtures.h"

#include <gtest/gtest.h>

// Timers 0..15 get their defaults; Condition and the action lists, and
// timer 16, keep what they held.
TEST(TimerClear, CyclicTimersKeepConditionAndActions)
{
    auto before = GarbageStore();
    // The copy is taken before Clear, so both stores start with the same garbage and any
    // difference comes from Clear.
    auto after = std::make_unique<ConfigStore>(*before);
    CTimer::Clear(*after, ModelNamed("Bravik RX5"));

    for (int k = 0; k <= 15; ++k) {
        SCOPED_TRACE("timer " + std::to_string(k));
        // Not const, unlike b: the checked fields of the cleared store must no longer count as
        // differences at the end.
        CyclicTimerConfig& a = after->CyclicTimers[k];
        const CyclicTimerConfig& b = before->CyclicTimers[k];
        EXPECT_WRITTEN(a, b, Enabled, false);
        EXPECT_WRITTEN(a, b, Period, 0);
        EXPECT_WRITTEN(a, b, Always, true);
        EXPECT_WRITTEN(a, b, StartTime, TimeOfDay());
        EXPECT_WRITTEN(a, b, EndTime, TimeOfDay());
        EXPECT_WRITTEN(a, b, Weekdays, 127);
    }
    EXPECT_EQ(StoreDifferences(*after, *before), "");
}

TEST(TimerClear, WeeklyMonthlyAndLongTimersKeepActions)
{
    auto before = GarbageStore();
    auto after = std::make_unique<ConfigStore>(*before);
    const ModelState model = ModelNamed("Bravik J400");
    // All three run on one store before anything is checked, so a Clear that wrote into another
    // timer kind would be noticed as well.
    WTimer::Clear(*after, model);
    MTimer::Clear(*after, model);
    LTimer::Clear(*after, model);

    for (int k = 0; k <= 15; ++k) {
        SCOPED_TRACE("timer " + std::to_string(k));
        EXPECT_WRITTEN(*after, *before, WeeklyTimers[k].Enabled, false);
        EXPECT_WRITTEN(*after, *before, WeeklyTimers[k].RunTime, TimeOfDay());
        EXPECT_WRITTEN(*after, *before, WeeklyTimers[k].Weekdays, 127);
        EXPECT_WRITTEN(*after, *before, MonthlyTimers[k].Enabled, false);
        EXPECT_WRITTEN(*after, *before, MonthlyTimers[k].RunTime, TimeOfDay());
        EXPECT_WRITTEN(*after, *before, MonthlyTimers[k].DaysOfMonth, 0);
        EXPECT_WRITTEN(*after, *before, LongTimers[k].Enabled, false);
        EXPECT_WRITTEN(*after, *before, LongTimers[k].PeriodDays, 0);
    }
    EXPECT_EQ(StoreDifferences(*after, *before), "");
}

// Pool entries 0..55 are emptied; entry 56 and the download's line count
// are kept.
TEST(MacrosClear, EmptiesPoolEntriesZeroTo55)
{
    auto before = GarbageStore();
    auto after = std::make_unique<ConfigStore>(*before);
    Macros::Clear(*after, ModelNamed("Bravik RX5"));

    for (int i = 0; i <= 55; ++i)
        EXPECT_WRITTEN(*after, *before, MacroTable.MacroLines[i], QString());
    // Entry 56 and the line count are covered here: neither was named above, so a change to either
    // is reported.
    EXPECT_EQ(StoreDifferences(*after, *before), "");
}

// The whole day mask with the last-day bit is above the signed 32-bit range
// and is held as that whole number.
TEST(MonthlyTimerStore, HoldsTheFullDayMask)
{
    MonthlyTimerConfig t;
    // This is 2^32 - 1. A float would round it to 4294967296, and taking 1 away would then not
    // give 4294967294; a double holds both exactly.
    t.DaysOfMonth = 4294967295.0;
    EXPECT_EQ(static_cast<uint32_t>(t.DaysOfMonth), 0xFFFFFFFFu);
    EXPECT_EQ(t.DaysOfMonth - 1.0, 4294967294.0);
}
