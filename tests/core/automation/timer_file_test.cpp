/*
 * Reads timer and macro sections from small configuration files and checks what arrives in the
 * store. The tests start from a garbage store, so a default found afterwards was put there by the
 * reading itself and is not left over from an empty store. Most call the reader of one page
 * directly; the last goes through RestoreConfigPages to see that later pages are still reached.
 * One test also saves the monthly timers to check how their numbers are written.
 */
#include "automation/ctimer_data.h"
#include "automation/ltimer_data.h"
#include "automation/macros_data.h"
#include "automation/mtimer_data.h"
#include "automation/wtimer_data.h"
#include "shell/config_file.h"
#include "support/file_fixtures.h"
#include "support/store_fixtures.h"

#include <gtest/gtest.h>

namespace {

// Shared by the tests and not changed by them.
const ModelState Model = ModelNamed("Bravik RX6");

} // namespace

// Missing keys keep the defaults (Condition and the action positions, which
// Clear keeps, included); values that do not fit are skipped and the keys
// after them are still read.
TEST(CTimerFile, MissingAndBadValuesLeaveDefaults)
{
    auto store = GarbageStore();
    // Taken before the reading, since this position must come through with its garbage value.
    const int16_t position8 = store->CyclicTimers[0].Actions[8];
    // 70000 does not fit the 16-bit action code and "x" is no number. The 7 after them shows that
    // neither ends the section.
    CTimer::RestoreConf(FileOfLines({"[CTIMER 0]", "HABIL=True", "PERIOD= 1.5", "INICIO=25:00:00", "FINAL=09:05",
                                     "SEMANA= 300", "ACT( 0)= 12", "ACT( 1)= 70000", "ACT( 3)=x", "ACT( 4)= 7"}),
                        *store, Model);
    const CyclicTimerConfig& t = store->CyclicTimers[0];
    EXPECT_TRUE(t.Enabled);
    EXPECT_EQ(t.Period, 1.5f);
    EXPECT_TRUE(t.Always);                            // missing: the default
    EXPECT_EQ(t.StartTime, TimeOfDay());             // not a time: the default
    // A time without seconds is accepted and gets 0 for them.
    EXPECT_EQ(t.EndTime, TimeOfDay::fromHms(9, 5, 0));
    EXPECT_EQ(t.Weekdays, 127);                      // beyond a byte: the default
    EXPECT_EQ(t.Condition, 0);                       // missing: no condition, whatever was there
    // Position 2 has no key, and 1 and 3 have values that do not fit; all three become 0 instead
    // of keeping their garbage.
    const ActionList expected = {12, 0, 0, 0, 7, 0, 0, 0, position8};
    EXPECT_EQ(t.Actions, expected);

    // Even without a section the garbage is replaced, so a timer missing from the file ends up
    // switched off and without actions.
    const CyclicTimerConfig& absent = store->CyclicTimers[5];   // no section at all
    EXPECT_FALSE(absent.Enabled);
    EXPECT_TRUE(absent.Always);
    EXPECT_EQ(absent.Weekdays, 127);
    EXPECT_EQ(absent.Condition, 0);
    EXPECT_EQ(absent.Actions[0], 0);
    // Timer 16 is never part of the page.
    EXPECT_TRUE(store->CyclicTimers[16] == GarbageStore()->CyclicTimers[16]);
}

TEST(LTimerFile, ReadingGoesOnAfterABadValue)
{
    auto store = GarbageStore();
    // The bad period stands between two good keys and before another section, so stopping early
    // would lose either the action or the 30.
    LTimer::RestoreConf(FileOfLines({"[LTIMER 2]", "HABIL=True", "PERIOD=abc", "ACT( 0)= 3", "[LTIMER 3]",
                                     "PERIOD= 30"}),
                        *store, Model);
    EXPECT_TRUE(store->LongTimers[2].Enabled);
    EXPECT_EQ(store->LongTimers[2].PeriodDays, 0);
    EXPECT_EQ(store->LongTimers[2].Actions[0], 3);
    EXPECT_EQ(store->LongTimers[3].PeriodDays, 30);
}

TEST(WMTimerFile, TimesWeekdaysAndDayMasks)
{
    auto store = GarbageStore();
    WTimer::RestoreConf(FileOfLines({"[WTIMER 1]", "HABIL=True", "INICIO=9:05:00 PM", "SEMANA= 31"}), *store, Model);
    // 9:05 PM is 21:05 on the 24-hour clock.
    EXPECT_EQ(store->WeeklyTimers[1].RunTime, TimeOfDay::fromHms(21, 5, 0));
    EXPECT_EQ(store->WeeklyTimers[1].Weekdays, 31);
    // There is no section for this timer, so it shows the default of 127.
    EXPECT_EQ(store->WeeklyTimers[2].Weekdays, 127);

    // Covers a fraction, the largest 32-bit mask and a word. The first two are stored unchanged
    // and the word leaves 0.
    MTimer::RestoreConf(FileOfLines({"[MTIMER 0]", "MES= 5.5", "[MTIMER 1]", "MES= 4294967295", "[MTIMER 2]",
                                     "MES=all"}),
                        *store, Model);
    EXPECT_EQ(store->MonthlyTimers[0].DaysOfMonth, 5.5);   // stored as read
    EXPECT_EQ(store->MonthlyTimers[1].DaysOfMonth, 4294967295.0);
    EXPECT_EQ(store->MonthlyTimers[2].DaysOfMonth, 0.0);

    IniClass ini;
    // The document is started before SaveConf writes its sections into it.
    ini.NewINI();
    MTimer::SaveConf(ini, *store, Model);
    // Written in full, without an exponent, and with the leading blank that numbers have in these
    // files. The fraction of 5.5 is saved as well.
    EXPECT_EQ(ini.ReadKey(QStringLiteral("MTIMER 1"), QStringLiteral("MES")), QStringLiteral(" 4294967295"));
    EXPECT_EQ(ini.ReadKey(QStringLiteral("MTIMER 0"), QStringLiteral("MES")), QStringLiteral(" 5.5"));
}

TEST(MacrosFile, LinesKeepTheirPositions)
{
    auto store = GarbageStore();
    const QString line56 = store->MacroTable.MacroLines[56];
    Macros::RestoreConf(FileOfLines({"[MACROS]", "LINE( 3)=MACRO1={A}", "LINE( 7)=F2={B}"}), *store, Model);
    const auto& lines = store->MacroTable.MacroLines;
    // Reading does not pack: the lines stay at 3 and 7 and the positions without a key are
    // emptied.
    EXPECT_TRUE(lines[0].isEmpty());
    EXPECT_EQ(lines[3], QStringLiteral("MACRO1={A}"));
    EXPECT_EQ(lines[7], QStringLiteral("F2={B}"));
    EXPECT_TRUE(lines[55].isEmpty());
    EXPECT_EQ(lines[56], line56);
}

// A bad number in a long timer section neither stops that section nor the
// pages read after the long timers.
TEST(LTimerFile, ABadValueLeavesTheLaterPagesRead)
{
    auto store = GarbageStore();
    // 99999 is a proper number but too large for the period, a different case from text such as
    // "abc".
    RestoreConfigPages(FileOfLines({"[General]", "VERSION= 3", "[LTIMER 1]", "HABIL=True", "PERIOD= 99999",
                                    "ACT( 0)= 4", "[LTIMER 2]", "PERIOD= 7", "[MACROS]", "LINE( 0)=MACRO1={A}"}),
                       *store, Model);
    EXPECT_TRUE(store->LongTimers[1].Enabled);
    EXPECT_EQ(store->LongTimers[1].PeriodDays, 0) << "out of range: the default";
    EXPECT_EQ(store->LongTimers[1].Actions[0], 4);
    EXPECT_EQ(store->LongTimers[2].PeriodDays, 7);
    // The macros are read after the long timers, so this line is present only if the bad period
    // did not end the whole run.
    EXPECT_EQ(store->MacroTable.MacroLines[0], "MACRO1={A}");
}
