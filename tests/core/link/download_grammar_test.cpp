/*
 * Feeds numbered lines to a ConfigDownloadParser and checks the framing: a line counts only when
 * it carries the #BD prefix and the number the parser expects next, and each accepted line moves
 * that number on by one. Most tests bind a parser to a store, call startAttempt and then pass
 * lines in sequence, so a step depends on the steps before it. Key matching is tested through
 * RunKeyCases, which hands its checks the store before and after.
 */
#include "download_fixture.h"

#include "link/download_parser.h"

#include <gtest/gtest.h>

#include <vector>

// The frame checks: the prefix and the line number.
TEST(DownloadGrammar, RefusesAWrongPrefixOrNumberAndKeepsTheExpectedNumber)
{
    auto store = GarbageStore();
    // Copied before startAttempt, because that call already empties the macro line count and the
    // final comparison must cover it.
    const ConfigStore before = *store;
    ConfigDownloadParser parser(*store, 0);
    parser.startAttempt();
    const struct {
        const char* line;
        bool accepted;
        int expectedAfter;
    } steps[] = {
        {"#BB000DNAME,x", false, 0},       // the information reply's code
        {"#bd000DNAME,x", false, 0},
        {"BD000DNAME,x", false, 0},
        {"#BD001DNAME,x", false, 0},       // 001 before 000
        {"#BD000DNAME,first", true, 1},
        {"#BD000DNAME,again", false, 1},   // a repeated line
        {"#BD002DNAME,skip", false, 1},    // a lost line
        {"#BD001", true, 2},               // ends after its number: key ""
        {"#BD002dname,lower", true, 3},    // no such key: passed over
        {"#BD003ALARM,1,2", true, 4},
        {"#BD  4SMC,+34600", true, 5},     // the number is read as a leading number
        {"#BD5", true, 6},                 // "5": line 5
    };
    for (const auto& s : steps) {
        EXPECT_EQ(parser.ParseConfigLine(QString::fromLatin1(s.line)), s.accepted) << s.line;
        EXPECT_EQ(parser.expectedLine(), s.expectedAfter) << s.line;
    }
    // "first" shows that the refused "again" and "skip" lines stored nothing.
    EXPECT_EQ(store->GeneralSettings.DeviceName, "first");
    EXPECT_EQ(store->GeneralSettings.SmsCentre, "+34600");
    // The three fields that were meant to change are put back, so an empty difference proves that
    // the refused lines, the lower-case key and the ALARM line touched nothing else.
    store->GeneralSettings.DeviceName = before.GeneralSettings.DeviceName;
    store->GeneralSettings.SmsCentre = before.GeneralSettings.SmsCentre;
    store->MacroTable.MacroLineCount = before.MacroTable.MacroLineCount;
    EXPECT_EQ(StoreDifferences(before, *store), "");
}

TEST(DownloadGrammar, StartingAnAttemptExpectsLineZeroAndEmptiesThePoolCount)
{
    auto store = std::make_unique<ConfigStore>();
    ConfigDownloadParser parser(*store, 0);
    parser.startAttempt();
    ASSERT_TRUE(parser.ParseConfigLine("#BD000MACROS,1,{A}"));
    ASSERT_TRUE(parser.ParseConfigLine("#BD001F,2,{B}"));
    EXPECT_EQ(store->MacroTable.MacroLineCount, 2);
    parser.startAttempt();
    EXPECT_EQ(parser.expectedLine(), 0);
    EXPECT_EQ(store->MacroTable.MacroLineCount, 0);
    ASSERT_TRUE(parser.ParseConfigLine("#BD000F,9,{C}"));
    EXPECT_EQ(store->MacroTable.MacroLines[0], "F9={C}");   // the pool fills again from entry 0
}

// Keys compare exactly: one that begins another matches only itself.
TEST(DownloadGrammar, KeysMatchWholeAndCaseSensitive)
{
    // The second text names the store parts a row may change, so "" means that no key matched.
    // FLAG must not be taken for F, which the next row shows to be a working key.
    RunKeyCases({
        {"MODBUS.PRMX,9600", ""},
        {"Modbus.PRM,9600", ""},
        {"DNAME ,x", ""},
        {"EXPINPUT.C.ALM,3,0,txt", ""},
        {"EXPINPUT.DO.ACT,3,0,1,2", ""},
        {"FLAG,3,0", ""},
        {"F,3,{x}", "MacroTable"},
        {"EXPINPUT.DO,3,1,2,0,Pump", "ExpChannels[3] ExpChannels[3].Output",
         [](const ConfigStore&, const ConfigStore& s) { EXPECT_EQ(s.ExpChannels[3].Mode, 5); }},
    });
}

TEST(DownloadGrammar, ProgressFollowsTheLineNumbersBelowTheMaximum)
{
    auto store = std::make_unique<ConfigStore>();
    std::vector<int> values;
    ConfigDownloadParser parser(*store, 0, [&](int v) { values.push_back(v); });
    parser.startAttempt();
    // All 350 lines are accepted, but only numbers 0 to 299 reach the callback.
    for (int n = 0; n < 350; ++n)
        ASSERT_TRUE(parser.ParseConfigLine(ConfigLine(n, QStringLiteral("X"))));
    ASSERT_EQ(values.size(), 300u);
    EXPECT_EQ(values.front(), 0);
    EXPECT_EQ(values.back(), 299);
    EXPECT_FALSE(parser.ParseConfigLine(ConfigLine(349, QStringLiteral("X"))));
    EXPECT_EQ(values.size(), 300u) << "a refused line moves nothing";
}
