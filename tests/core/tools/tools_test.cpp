/*
 * Checks the parts of the service tools that need no link: the Intel HEX check, the extraction of
 * commands from a file, the terminal's trace and typed frames, and the layout and texts of the
 * live view. These are plain functions, so most tests are tables of input and expected result,
 * with a label that names the failing row. The expected Spanish texts are compared in full, so a
 * change of wording in the tools has to be made here as well.
 */
#include "shell/models.h"
#include "support/tool_fixtures.h"
#include "tools/firmware.h"
#include "tools/live_view.h"
#include "tools/terminal.h"

#include <gtest/gtest.h>

// ---- Intel HEX check -----------------------------------------------------------

TEST(IntelHexFault, AcceptsWellFormedFilesWhateverTheLineEnds)
{
    // No value from IntelHexFault means that the file is well formed.
    for (const QByteArray& end : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
        EXPECT_FALSE(IntelHexFault(IntelHexText(3, end))) << end.toHex().constData();
        EXPECT_FALSE(IntelHexFault(IntelHexText(3, end, false))) << "no final line end";
    }
    // The first record is of type 04 and its bytes 02, 04 and 08 add up to 0E, so the checksum F2
    // brings the sum to 100 hex, zero in the low byte. Record types other than data and end must
    // therefore be accepted.
    EXPECT_FALSE(IntelHexFault(":020000040800F2\r\n:00000001ff\r\n\r\n")) << "lower case, blank line at the end";
}

TEST(IntelHexFault, NamesTheFaultAndItsLine)
{
    const QByteArray good = IntelHexText(2);
    QByteArray badSum = good;
    // Index 9 is the first data digit, after the colon, two digits of count, four of address and
    // two of type. The new digit is still valid hex, so only the checksum can be at fault.
    badSum[9] = badSum[9] == '0' ? '1' : '0';   // a data digit of line 1
    struct Case {
        const char* what;
        QByteArray file;
        const char* reason;
        int line;
    } cases[] = {
        {"checksum", badSum, "suma de control incorrecta", 1},
        {"no colon", "10000000" + good, "registro mal formado", 1},
        {"not hex", ":10000000XX\r\n:00000001FF\r\n", "registro mal formado", 1},
        {"count disagrees", ":0200000001FD\r\n:00000001FF\r\n", "registro mal formado", 1},
        {"unknown type", ":0000000AF6\r\n:00000001FF\r\n", "tipo de registro desconocido", 1},
        {"after the end", good + ":00000001FF\r\n", "hay datos tras el registro de fin de archivo", 4},
        {"no end record", good.left(good.indexOf(":00000001FF")), "falta el registro de fin de archivo", 0},
        {"empty", "", "el archivo esta vacio", 0},
        {"text file", "hola\r\n", "registro mal formado", 1},
    };
    for (const Case& c : cases) {
        const std::optional<HexFault> fault = IntelHexFault(c.file);
        // Stops here when no fault was found, because the optional is read next.
        ASSERT_TRUE(fault) << c.what;
        EXPECT_EQ(fault->reason, QString::fromLatin1(c.reason)) << c.what;
        EXPECT_EQ(fault->line, c.line) << c.what;
    }
}

TEST(FirmwareFiles, LoaderIsNamedRamStagerInThatLetterCase)
{
    EXPECT_TRUE(NamesRamLoader("C:/fw/RamStager_v2.hex"));
    EXPECT_FALSE(NamesRamLoader("C:/fw/ramstager.hex"));
    EXPECT_FALSE(NamesRamLoader("C:/fw/loader.hex"));
}

// ---- terminal ------------------------------------------------------------------

TEST(CommandFile, CommandsRunFromTheFirstHashToTheLineEnd)
{
    // A line gives at most one command, which starts at its first hash; what stands before it is
    // dropped. A CR LF pair is one line end, and lines without a hash or with nothing after it
    // give no command.
    struct Case {
        const char* what;
        QByteArray file;
        QStringList commands;
    } cases[] = {
        {"CR LF", "#01A\r\n#01B\r\n", {"#01A", "#01B"}},
        {"LF", "#01A\n#01B\n", {"#01A", "#01B"}},
        {"CR", "#01A\r#01B\r", {"#01A", "#01B"}},
        {"last line without end", "#01A\r\n#01B", {"#01A", "#01B"}},
        {"last line ends with CR only", "#01A\r\n#01B\r", {"#01A", "#01B"}},
        {"text before the hash", "abc #20\r\n", {"#20"}},
        {"comments and blank lines", "; set up\r\n\r\n\n#01X\r\nno command\r\n", {"#01X"}},
        {"a lone hash is no command", "#\r\n#01Y\r\n", {"#01Y"}},
        {"empty", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandFileCommands(c.file), c.commands) << c.what;
}

TEST(Trace, KeepsItsLastCharactersAtEveryAppend)
{
    // Two characters below the limit plus three new ones is one too many, so exactly one 'a' is
    // cut from the front and TraceLimit - 3 remain.
    QString trace(TraceLimit - 2, QLatin1Char('a'));
    AppendTrace(trace, u"bcd");   // no line end: cut all the same
    EXPECT_EQ(trace.size(), TraceLimit);
    EXPECT_TRUE(trace.endsWith(QLatin1String("abcd")));
    EXPECT_EQ(trace.count(QLatin1Char('a')), TraceLimit - 3);

    // A single text longer than the limit pushes out the old trace completely and loses its own
    // first three characters.
    const QString huge = QString(TraceLimit, QLatin1Char('x')) + QStringLiteral("end");
    AppendTrace(trace, huge);
    EXPECT_EQ(trace, huge.right(TraceLimit));
}

TEST(Trace, RichTextEscapesWhatItsSyntaxUses)
{
    const QByteArray rtf = TraceRtf(QStringLiteral("#62;20\r\n{a}\\b\nñ"));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.endsWith("}"));
    // The CR LF and the lone LF each become one \par. Backslash and braces get a backslash in
    // front, and the ñ is written as its Latin-1 code F1 in hex.
    EXPECT_TRUE(rtf.contains("#62;20\\par\n\\{a\\}\\\\b\\par\n\\'f1")) << rtf.constData();
    // Braces balance: only the document's own groups are open.
    EXPECT_EQ(rtf.count('{') - rtf.count("\\{"), rtf.count('}') - rtf.count("\\}"));
}

TEST(Terminal, TypedFrameNeedsItsStartAndABody)
{
    // The frame must start with the hash itself, as leading blanks are not trimmed. One character
    // after it is enough for a body.
    const struct {
        const char* typed;
        TypedFrameFault fault;
    } cases[] = {
        {"#2", TypedFrameFault::None},
        {"#20", TypedFrameFault::None},
        {"#", TypedFrameFault::NoBody},
        {"44", TypedFrameFault::NoFrameStart},
        {"4", TypedFrameFault::NoFrameStart},
        {" #20", TypedFrameFault::NoFrameStart},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckTypedFrame(QString::fromLatin1(c.typed)), c.fault) << c.typed;
    EXPECT_EQ(ConsoleCommand(QStringLiteral("RESET")), QStringLiteral("#01RESET"));
    EXPECT_EQ(TraceSwitch(true), QStringLiteral("#041"));
    EXPECT_EQ(TraceSwitch(false), QStringLiteral("#040"));
}

// ---- live view -------------------------------------------------------------------

TEST(LiveLayout, RowsForEveryChannelOfTheModel)
{
    // The toggle header goes with two or more outputs: the RX5, RX6 and PVA410 have it, while the
    // J400 with one output and the Sorvo models with none do not. The RX6 has a ninth input row
    // for its UPS.
    struct Case {
        const char* model;
        QStringList inputs;
        int flows, analog;
        bool probes;
        int outputs;
        bool header;
        int math, modbus, channels;
    } cases[] = {
        {"Bravik RX5", {"I0", "I1", "I2", "I3", "I4", "I5", "I6", "I7"}, 8, 4, true, 6, true, 4, 0, 0},
        {"Bravik RX6", {"I0", "I1", "I2", "I3", "I4", "I5", "I6", "I7", "UPS"}, 8, 4, true, 2, true, 4, 0, 0},
        {"Bravik PVA410", {"I0", "I1", "I2", "I3", "I4", "I5", "I6", "I7"}, 8, 4, false, 4, true, 4, 32, 0},
        {"Bravik J400", {"I0", "I1"}, 2, 2, false, 1, false, 16, 0, 96},
        {"Bravik J400 MODBUS", {"I0", "I1"}, 2, 2, false, 1, false, 16, 0, 96},
        {"Sorvo VF", {"IN0", "IN1", "IN2", "IN3", "DR0", "DR1"}, 2, 1, false, 0, false, 4, 0, 0},
        {"Sorvo VE", {"I0", "I1", "I2", "I3", "I4", "I5", "I6", "I7"}, 8, 4, false, 0, false, 4, 0, 0},
    };
    for (const Case& c : cases) {
        ModelState model;
        // The layout is taken from the model state, so an unknown name must stop the test before
        // the comparisons.
        ASSERT_TRUE(model.TargetDeviceChange(QString::fromLatin1(c.model)));
        const LiveViewLayout l = LiveLayoutFor(model);
        EXPECT_EQ(l.inputLabels, c.inputs) << c.model;
        EXPECT_EQ(l.flowRows, c.flows) << c.model;
        EXPECT_EQ(l.analogRows, c.analog) << c.model;
        EXPECT_EQ(l.analogIsProbes, c.probes) << c.model;
        EXPECT_EQ(l.analogCaption, c.probes ? "Sondas" : "Entradas analogicas") << c.model;
        EXPECT_EQ(l.outputRows, c.outputs) << c.model;
        EXPECT_EQ(l.toggleHeader, c.header) << c.model;
        EXPECT_EQ(l.mathRows, c.math) << c.model;
        EXPECT_EQ(l.modbusRows, c.modbus) << c.model;
        EXPECT_EQ(l.channelRows, c.channels) << c.model;
    }
}

TEST(LiveTexts, NumbersRegistersAndChannelLines)
{
    // The first column is kept for the sign, a blank for positive values, and a zero before the
    // decimal point is dropped.
    EXPECT_EQ(LiveNumber(2.5f), " 2.5");
    EXPECT_EQ(LiveNumber(-0.25), "-.25");
    // The blank after the colon is the sign column of the number, which is why there is just one.
    // With an empty name and unit the colon and the blank before the unit remain.
    EXPECT_EQ(ChannelLine("Nivel", 2.5f, "m"), "Nivel: 2.5 m");
    EXPECT_EQ(ChannelLine("", 0.0f, ""), ": 0 ");
    EXPECT_EQ(MathRegisterText("1.5"), std::optional<QString>(" 1.5"));
    EXPECT_EQ(MathRegisterText("abc"), std::nullopt);
    EXPECT_EQ(ClockLine(QDateTime()), std::nullopt);
    // Only the start and the end are compared, which leaves the form of the date open.
    EXPECT_TRUE(ClockLine(QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9)))->startsWith("RTC: "));
    EXPECT_TRUE(ClockLine(QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9)))->endsWith("14:05:09"));
    // mid(5) skips "RTC: ", whose own colon would otherwise be found.
    EXPECT_FALSE(ClockLine(QDateTime(QDate(2024, 3, 15), QTime(0, 0)))->mid(5).contains(QLatin1Char(':'))) << "midnight: the date alone";
}
