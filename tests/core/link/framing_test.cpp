/*
 * Checks the text layer under the device link with fixed inputs and expected results, without a
 * port or a clock. One half covers frames: a request turns into checksum, separator and body, and
 * a received line gives its body back only if the checksum agrees. The other half covers what is
 * read out of an accepted line: its number and key, comma and brace fields, numbers, and the label
 * texts made from numbers. The cases are independent and share no state.
 */
#include "link/framing.h"
#include "link/reply_lines.h"
#include "shell/text_forms.h"

#include <gtest/gtest.h>

#include <cmath>

// The checksum is the sum of the body's bytes without the "#", written as two upper-case hex
// digits: for "20" it is 0x32 + 0x30 = 0x62.
TEST(DeviceFrame, WorkedFramesAndChecksums)
{
    EXPECT_EQ(DeviceFrame(QStringLiteral("#20")), QByteArray("#62;20\r"));
    EXPECT_EQ(DeviceFrame(QStringLiteral("#40")), QByteArray("#64;40\r"));
    EXPECT_EQ(DeviceFrame(QStringLiteral("#BF")), QByteArray("#88;BF\r"));
    // A checksum below 16 keeps its leading zero; the sum wraps at 256.
    EXPECT_EQ(FrameChecksumText("\x05"), QByteArray("05"));
    EXPECT_EQ(FrameChecksumText("\xFF\x02"), QByteArray("01"));
    EXPECT_EQ(DeviceFrame(QStringLiteral("#41CNT3=1500")),
              QByteArray("#") + FrameChecksumText("41CNT3=1500") + ";41CNT3=1500\r");
    // 8-bit text travels as its ISO-8859-1 byte.
    EXPECT_EQ(DeviceFrame(QStringLiteral("#\u00e9")), QByteArray("#E9;\xE9\r"));
}

// A request needs the "#" and at least one character after it. Anything less gives an empty array
// instead of a frame around nothing.
TEST(DeviceFrame, RequestWithoutBodyGivesNothingToSend)
{
    EXPECT_TRUE(DeviceFrame(QStringLiteral("#")).isEmpty());
    EXPECT_TRUE(DeviceFrame(QStringLiteral("")).isEmpty());
    EXPECT_TRUE(DeviceFrame(QStringLiteral("20")).isEmpty());
}

// Both functions run on the same lines, so the yes-or-no check and the decoder cannot drift apart.
// The sum wraps here too: "A#B,1" adds up to 0x103 and matches 03.
TEST(ReplyChecksum, Table)
{
    struct Case {
        const char* line;   // "#" + everything before the CR
        const char* held;   // nullptr: rejected
    };
    const Case cases[] = {
        {"#88;BF", "#BF"},
        {"#88xBF", "#BF"},                                   // separator not examined
        {"#da;5C240315140509", "#5C240315140509"},           // lower-case digits
        {"#DA;5C240315140509", "#5C240315140509"},
        {"#00;", nullptr},                                   // no body
        {"#88;", nullptr},
        {"#89;BF", nullptr},                                 // off by one
        {"#87;BF", nullptr},
        {"#", nullptr},
        {"", nullptr},
        {"#0", nullptr},
        // Lenient digits: the first non-hex character ends the number.
        {"#8;;\x08", "#\x08"},
        {"#G0;A", nullptr},                                  // no digit reads as 0 ...
        {"#G0;\x80\x80", "#\x80\x80"},                       // ... which matches a zero sum
        // A second "#" inside a line is part of the body.
        {"#AB;#BF", "##BF"},
        {"#03;A#B,1", "#A#B,1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<QByteArray> held = DecodeReplyLine(QByteArrayView(c.line));
        EXPECT_EQ(CheckReplyChecksum(QByteArrayView(c.line)), c.held != nullptr);
        if (c.held)
            EXPECT_EQ(held.value_or("<none>"), QByteArray(c.held));
        else
            EXPECT_FALSE(held.has_value());
    }
}

// Each hex digit is complemented to F, so 0x20 gives 0xFF - 0x20 = 0xDF. A leading "#" is kept,
// lower-case digits are taken, and a bad or missing digit gives an empty result.
TEST(ReplyCode, IsTheComplementOfTheCommand)
{
    EXPECT_EQ(ReplyCode("20"), QByteArray("DF"));
    EXPECT_EQ(ReplyCode("#40"), QByteArray("#BF"));
    EXPECT_EQ(ReplyCode("44"), QByteArray("BB"));
    EXPECT_EQ(ReplyCode("#5d"), QByteArray("#A2"));
    EXPECT_EQ(ReplyCode("#FA"), QByteArray("#05"));
    EXPECT_TRUE(ReplyCode("#G0").isEmpty());
    EXPECT_TRUE(ReplyCode("#4").isEmpty());
}

// Fields count from 1. A number below 1 gives the first field, and one past the last gives an
// empty string, the same as a field that is empty in the line.
TEST(GetField, CommaFields)
{
    const QString line = QStringLiteral("#DF,120,,7");
    const std::pair<int, const char*> cases[] = {{1, "#DF"}, {2, "120"}, {3, ""}, {4, "7"}, {5, ""}, {0, "#DF"}, {-3, "#DF"}};
    for (const auto& [field, expected] : cases)
        EXPECT_EQ(GetField(line, field), QString::fromLatin1(expected)) << field;
    EXPECT_EQ(GetField(u"#BB000PRODUCT_ID,3", 1), QStringLiteral("#BB000PRODUCT_ID"));
    EXPECT_EQ(GetField(u"#BB000PRODUCT_ID,3", 2), QStringLiteral("3"));
    EXPECT_EQ(GetField(u"a,b,", 3), QString());
    EXPECT_EQ(GetField(u"", 1), QString());
}

// Field n above 1 starts after the (n-1)th "{" and ends at the next "}" or at the end of the line.
// Field 1 starts at the beginning of the line, so it takes the first "{" along.
TEST(GetField1, BraceGroups)
{
    const QString line = QStringLiteral("#BD007MACROS,{A;B}{C}");
    EXPECT_EQ(GetField1(line, 2), QStringLiteral("A;B"));
    EXPECT_EQ(GetField1(line, 3), QStringLiteral("C"));
    EXPECT_EQ(GetField1(line, 4), QString());
    EXPECT_EQ(GetField1(line, 1), QStringLiteral("#BD007MACROS,{A;B"));
    // A "{" inside a group belongs to it; an unclosed group runs to the end.
    EXPECT_EQ(GetField1(u"x{A{B}{C", 2), QStringLiteral("A{B"));
    // The second "{" lies inside the first group, yet it still counts as the start of field 3, so
    // "B" appears in both fields.
    EXPECT_EQ(GetField1(u"x{A{B}{C", 3), QStringLiteral("B"));
    EXPECT_EQ(GetField1(u"x{A{B}{C", 4), QStringLiteral("C"));
}

// Reading stops at the first character that cannot continue the number, and no number at all gives
// 0. Blanks are skipped even between digits ("1 2" is 12), an exponent without digits is dropped,
// and a value too large for a double gives 0 rather than infinity.
TEST(LeadingNumber, ReadsTheNumberAtTheStart)
{
    const std::pair<const char*, double> cases[] = {
        {"215", 215},       {"3.6", 3.6},       {" 3.6V", 3.6},     {"-2", -2},
        {"+7", 7},          {".5", 0.5},        {"-.25", -0.25},    {"5.", 5},
        {"1e3", 1000},      {"1.5E-1", 0.15},   {"2e", 2},          {"2e+", 2},
        {"12abc", 12},      {"1.2.3", 1.2},     {"1,5", 1},         {"", 0},
        {"abc", 0},         {"-", 0},           {".", 0},           {"4194303", 4194303},
        {"1 2", 12},        {"\t 8", 8},        {"1e999", 0},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromLatin1(text)), expected) << text;
}

// The range applies to the rounded value: 32767.4 becomes 32767 and fits, while 32767.5 goes to
// the even 32768 and gives no value. NaN gives none either.
TEST(RoundToInt, HalvesToEvenAndRange)
{
    EXPECT_EQ(RoundToInt16(2.5), 2);
    EXPECT_EQ(RoundToInt16(3.5), 4);
    EXPECT_EQ(RoundToInt16(-2.5), -2);
    EXPECT_EQ(RoundToInt16(32767.4), 32767);
    EXPECT_FALSE(RoundToInt16(32767.5).has_value());
    EXPECT_FALSE(RoundToInt16(-32769).has_value());
    EXPECT_EQ(RoundToInt32(4194303), 4194303);
    EXPECT_FALSE(RoundToInt32(2147483648.0).has_value());
    EXPECT_FALSE(RoundToInt32(NAN).has_value());
}

// The digits after the prefix are the number, and the key runs up to the comma. A bare prefix
// carries no number and marks the end of a transfer.
TEST(NumberedReplyLine, PrefixNumberAndKey)
{
    auto line = ParseNumberedReplyLine(u"#BB001VERSION,215", u"#BB");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->number, 1);
    EXPECT_EQ(line->key, QStringLiteral("VERSION"));

    line = ParseNumberedReplyLine(u"#BD003", u"#BD");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->number, 3);
    EXPECT_EQ(line->key, QString());

    EXPECT_FALSE(ParseNumberedReplyLine(u"#BD001X", u"#BB"));
    EXPECT_FALSE(ParseNumberedReplyLine(u"#B", u"#BB"));
    EXPECT_TRUE(IsEndOfTransferLine(u"#BB", u"#BB"));
    EXPECT_FALSE(IsEndOfTransferLine(u"#BB000", u"#BB"));
}

// The number forms of the device-information labels.
TEST(InfoLabelNumbers, TextForms)
{
    // A blank stands where a minus sign would, and the zero before the decimal point is dropped.
    // 3.6f widens to about 3.5999999 as a double, so the text has to come from float precision.
    EXPECT_EQ(BlankNumber(3.6f), QStringLiteral(" 3.6"));
    EXPECT_EQ(BlankNumber(0.0f), QStringLiteral(" 0"));
    EXPECT_EQ(BlankNumber(-0.5f), QStringLiteral("-.5"));
    EXPECT_EQ(BlankNumber(20000.0), QStringLiteral(" 20000"));
    EXPECT_EQ(BlankNumber(-2.0), QStringLiteral("-2"));
    EXPECT_EQ(BlankNumber(0.1f), QStringLiteral(" .1"));
}
