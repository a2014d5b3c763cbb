// Keys of the cyclic, weekly, monthly and long timers.

#include "download_fixture.h"

#include <gtest/gtest.h>

namespace {
using S = const ConfigStore&;
}

// Times arrive as seconds since midnight. Enabled and Always are not sent but derived: the first
// needs a period above 0, the second all seven weekdays and the whole day. Index 16 is the last
// valid one; 17 and an empty index change nothing.
TEST(DownloadTimerKeys, CyclicTimer)
{
    const auto t = [](S s) -> const CyclicTimerConfig& { return s.CyclicTimers[3]; };
    RunKeyCases({
        // f3 weekdays, f4 start, f5 end, f6 period, f7 condition.
        {"CTIMER,3,31,3600,7200,60,2", "CyclicTimers[3]", [&](S b, S s) {
             EXPECT_EQ(t(s).Weekdays, 31);
             EXPECT_EQ(t(s).StartTime, TimeOfDay::fromHms(1, 0, 0));
             EXPECT_EQ(t(s).EndTime, TimeOfDay::fromHms(2, 0, 0));
             EXPECT_EQ(t(s).Period, 60.0f);
             EXPECT_EQ(t(s).Condition, 2);
             EXPECT_TRUE(t(s).Enabled);
             EXPECT_FALSE(t(s).Always);
             // The line carries no actions, so the old ones must stay.
             EXPECT_EQ(t(s).Actions, t(b).Actions);
         }},
        {"CTIMER,3,127,0,86400,0,0", "CyclicTimers[3]", [&](S, S s) {
             // The two flags are independent: a period of 0 disables a timer that still covers the
             // whole week. The end 86400 is stored as the last second of the day.
             EXPECT_FALSE(t(s).Enabled);
             EXPECT_TRUE(t(s).Always);
             EXPECT_EQ(t(s).EndTime, TimeOfDay::fromHms(23, 59, 59));
         }},
        {"CTIMER,3,1,0,0,0,0\nCTIMER,3,1,0,0,0.5,0", "CyclicTimers[3]", [&](S, S s) {
             // A fraction of a second is enough to enable; the first line sent 0 to make the
             // change visible.
             EXPECT_TRUE(t(s).Enabled);
             EXPECT_FALSE(t(s).Always);
         }},
        // A weekday number beyond the byte keeps Weekdays but still enables.
        {"CTIMER,3,0,0,0,1,0\nCTIMER,3,300,0,86399,10,0", "CyclicTimers[3]", [&](S, S s) {
             EXPECT_EQ(t(s).Weekdays, 0);   // as the first line left it
             EXPECT_TRUE(t(s).Enabled);
             // The times cover the whole day, but the stored weekdays are 0, so the timer is not
             // permanent.
             EXPECT_FALSE(t(s).Always);
         }},
        // A period that fails leaves the old one, from which Enabled follows.
        {"CTIMER,3,1,0,0,1e39,0", "CyclicTimers[3]", [&](S b, S s) {
             // Both checks are computed from the store before the line, so they hold whatever
             // period it started with.
             EXPECT_EQ(t(s).Period, t(b).Period);
             EXPECT_EQ(t(s).Enabled, t(b).Period > 0);
         }},
        {"CTIMER,3,1,-1,86401,1,0", "CyclicTimers[3]", [&](S b, S s) {
             // -1 and 86401 lie just outside the accepted range of 0 to 86400, and each leaves its
             // own time unchanged.
             EXPECT_EQ(t(s).StartTime, t(b).StartTime);
             EXPECT_EQ(t(s).EndTime, t(b).EndTime);
         }},
        {"CTIMER,16,1,0,0,1,0", "CyclicTimers[16]"},
        {"CTIMER,17,1,0,0,1,0\nCTIMER,,1,0,0,1,0", ""},
    });
}

TEST(DownloadTimerKeys, WeeklyMonthlyAndLongTimers)
{
    RunKeyCases({
        {"WTIMER,0,0,30600", "WeeklyTimers[0]", [](S, S s) {
             // No weekday means disabled, but the time is stored all the same: 30600 is 8 * 3600 +
             // 1800, or 8:30.
             EXPECT_FALSE(s.WeeklyTimers[0].Enabled);
             EXPECT_EQ(s.WeeklyTimers[0].Weekdays, 0);
             EXPECT_EQ(s.WeeklyTimers[0].RunTime, TimeOfDay::fromHms(8, 30, 0));
         }},
        {"WTIMER,16,0,0\nWTIMER,16,65,86400", "WeeklyTimers[16]", [](S, S s) {
             EXPECT_TRUE(s.WeeklyTimers[16].Enabled);
             // 65 is 64 + 1, the first and the last of the seven weekday bits.
             EXPECT_EQ(s.WeeklyTimers[16].Weekdays, 65);
             EXPECT_EQ(s.WeeklyTimers[16].RunTime, TimeOfDay::fromHms(23, 59, 59));
         }},
        // Bit 31 alone: the last day of the month.
        {"MTIMER,5,0,0\nMTIMER,5,2147483648,0", "MonthlyTimers[5]", [](S, S s) {
             // 2147483648 is one more than a signed 32-bit number holds, so the mask must be read
             // without a sign; the next row sets all 32 bits.
             EXPECT_EQ(s.MonthlyTimers[5].DaysOfMonth, 2147483648.0);
             EXPECT_TRUE(s.MonthlyTimers[5].Enabled);
             EXPECT_EQ(s.MonthlyTimers[5].RunTime, TimeOfDay());
         }},
        {"MTIMER,5,4294967295,3600", "MonthlyTimers[5]",
         [](S, S s) { EXPECT_EQ(s.MonthlyTimers[5].DaysOfMonth, 4294967295.0); }},
        {"MTIMER,5,0,0", "MonthlyTimers[5]", [](S, S s) {
             EXPECT_EQ(s.MonthlyTimers[5].DaysOfMonth, 0.0);
             EXPECT_FALSE(s.MonthlyTimers[5].Enabled);
         }},
        {"LTIMER,2,0\nLTIMER,2,172800", "LongTimers[2]", [](S, S s) {
             // The period arrives in seconds and is kept in whole days: 172800 / 86400 is 2, and
             // the day and a half in the next row is cut to 1.
             EXPECT_EQ(s.LongTimers[2].PeriodDays, 2);
             EXPECT_TRUE(s.LongTimers[2].Enabled);
         }},
        {"LTIMER,2,129600", "LongTimers[2]", [](S, S s) { EXPECT_EQ(s.LongTimers[2].PeriodDays, 1); }},
        {"LTIMER,2,0\nLTIMER,2,3600", "LongTimers[2]", [](S, S s) {
             EXPECT_EQ(s.LongTimers[2].PeriodDays, 0);
             // Enabled follows the seconds received, not the stored days: one hour gives 0 days
             // and yet enables the timer. Deriving the flag from PeriodDays would break this case.
             EXPECT_TRUE(s.LongTimers[2].Enabled);
         }},
        {"LTIMER,2,0", "LongTimers[2]", [](S, S s) {
             EXPECT_EQ(s.LongTimers[2].PeriodDays, 0);
             EXPECT_FALSE(s.LongTimers[2].Enabled);
         }},
        {"WTIMER,17,1,0\nMTIMER,17,1,0\nLTIMER,17,86400", ""},
    });
}
