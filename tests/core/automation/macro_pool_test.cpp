#include "automation/macro_pool.h"
#include "support/store_fixtures.h"

#include <gtest/gtest.h>

// A line built from the boxes gives the same boxes back, commas and "="
// inside the body included.
TEST(MacroPoolLine, BuildAndParseRoundTrip)
{
    // Rows with equation set leave the name empty, because EquationLine takes none and parsing has
    // to give an empty one back.
    const struct {
        bool equation;
        int number;
        QString command;
        QString name;
        QString line;
    } cases[] = {
        {false, 5, "abc", "door", "MACRO5={abc,NAME=door}"},
        {false, 5, "abc", "", "MACRO5={abc}"},
        {false, 55, "OUT1=1,OUT2=0", "", "MACRO55={OUT1=1,OUT2=0}"},
        {false, 0, "SMS,600123456,hola", "aviso, norte", "MACRO0={SMS,600123456,hola,NAME=aviso, norte}"},
        {true, 3, "F1&F2", "", "F3={F1&F2}"},
        {true, 15, "AI0>2,5", "", "F15={AI0>2,5}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const QString line = c.equation ? EquationLine(c.number, c.command) : MacroLine(c.number, c.command, c.name);
        EXPECT_EQ(line, c.line);
        // The name begins at ",NAME=", not at a comma: "OUT1=1,OUT2=0" stays one command and
        // "aviso, norte" one name.
        EXPECT_EQ(ParseMacroLine(line), (MacroLineParts{c.command, c.name}));
    }
}

// Lines that did not come from the boxes (a file, a download) never read
// past their ends.
TEST(MacroPoolLine, ParseStopsAtTheEndsOfOddLines)
{
    // Without a closing brace the command runs to the end of the text. Without an opening one it
    // starts at the first character, so "MACRO1=x" is kept whole.
    EXPECT_EQ(ParseMacroLine(u"MACRO1={open"), (MacroLineParts{"open", ""}));
    EXPECT_EQ(ParseMacroLine(u"MACRO1=x,NAME=n"), (MacroLineParts{"MACRO1=x", "n"}));
    EXPECT_EQ(ParseMacroLine(u"F2"), (MacroLineParts{"F2", ""}));
    EXPECT_EQ(ParseMacroLine(u""), (MacroLineParts{"", ""}));
}

TEST(MacroPoolRoom, FreeRoomCountsTheFirst56LinesWithoutOverflow)
{
    EXPECT_EQ(MacroPoolFreeText({}, {}), "Memoria restante 1024");
    // 1024 - 1030 is -6. The minus sign takes the place of the blank that stands before a positive
    // number.
    EXPECT_EQ(MacroPoolFreeText({QString(1000, 'a'), QString(30, 'b')}, {}), "Memoria restante-6");

    // 56 lines of 40000 characters: far below the 16-bit range.
    QStringList huge(56, QString(40000, 'x'));
    // 56 * 40000 is 2240000, so the room is -2238976. A single such line is already more than a
    // signed 16-bit number holds.
    EXPECT_EQ(MacroPoolFreeRoom(huge), 1024 - 56 * 40000LL);
    huge << QString(5, 'y');   // a 57th line is never counted
    EXPECT_EQ(MacroPoolChars(huge), 56 * 40000LL);
}

TEST(MacroPoolStore, PacksTheListIntoLines0To55)
{
    auto store = GarbageStore();
    MacroTableConfig& t = store->MacroTable;
    t.MacroLines[3] = "MACRO1={A}";
    t.MacroLines[7] = "F2={B}";
    // The garbage has to go from the other lines, or they would be collected too. What remains is
    // two lines with gaps around them.
    for (int i : {0, 1, 2, 4, 5, 6})
        t.MacroLines[i].clear();
    for (int i = 8; i < 56; ++i)
        t.MacroLines[i].clear();
    const QString entry56 = t.MacroLines[56];

    const QStringList list = MacroPoolFromStore(t);
    EXPECT_EQ(list, (QStringList{"MACRO1={A}", "F2={B}"}));
    StoreMacroPool(list, t);
    EXPECT_EQ(t.MacroLines[0], "MACRO1={A}");
    EXPECT_EQ(t.MacroLines[1], "F2={B}");
    // The old place must be emptied when its line moves to 0, or the macro would be in the pool
    // twice.
    EXPECT_TRUE(t.MacroLines[3].isEmpty());
    EXPECT_EQ(t.MacroLines[56], entry56);

    // More lines than the pool holds: only 0..55 are stored.
    QStringList many;
    // Numbers 0 to 59 are offered; 55 is the last one stored and the four after it are dropped.
    for (int i = 0; i < 60; ++i)
        many << QStringLiteral("MACRO%1={x}").arg(i);
    StoreMacroPool(many, t);
    EXPECT_EQ(t.MacroLines[55], "MACRO55={x}");
    EXPECT_EQ(t.MacroLines[56], entry56);
}

TEST(MacroPoolText, BodiesRefuseControlCharactersAndTheClosingBrace)
{
    EXPECT_EQ(MacroTextFaults(u"SMS,600,hola"), 0);
    EXPECT_EQ(MacroTextFaults(u"a}b}"), 2);
    // CR and LF count as one fault each.
    EXPECT_EQ(MacroTextFaults(u"a\r\nb"), 2);
}

TEST(MacroPoolText, DownloadOverflowIsToldOnlyBeyond56Lines)
{
    MacroTableConfig t;
    // A count of 56 fills the pool exactly and gives no notice.
    t.MacroLineCount = 56;
    EXPECT_TRUE(MacroPoolOverflowText(t, {}).isEmpty());
    t.MacroLineCount = 60;
    const QString text = MacroPoolOverflowText(t, {});
    EXPECT_TRUE(text.contains(" 60")) << text.toStdString();
    EXPECT_TRUE(text.contains(" 56")) << text.toStdString();
}
