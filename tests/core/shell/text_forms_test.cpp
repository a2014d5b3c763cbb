/*
 * Checks the conversions between values and text, with a few small helpers for numeric boxes, a
 * CRC, comma-separated fields and help page paths. Most tests walk a local table of inputs and
 * expected results and print the input that failed. Writers and readers are tied together: what
 * BlankNumber or TimeText writes must be accepted by TextToSingle, TextToNumber or TextToTime and
 * give the value back. The number and time readers answer nullopt for text they refuse, while
 * TextToBool has only -1 and 0. SecondsToTime and Crc16Update also write to a variable of the
 * caller, so their tests check that variable too.
 */
#include "shell/text_forms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// The first character is the sign place: a blank for zero and above, a minus below zero, and
// negative zero counts as zero. The zero before the decimal point is dropped, so 0.5 gives " .5"
// and -0.5 gives "-.5". Large and tiny values are written out in full, never with an exponent.
TEST(BlankNumber, DoubleForms)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, " 0"},
        {-0.0, " 0"},
        {3.0, " 3"},
        {-2.0, "-2"},
        {1.5, " 1.5"},
        {0.5, " .5"},
        {-0.5, "-.5"},
        {-0.25, "-.25"},
        {0.001, " .001"},
        {10.0, " 10"},
        {100.25, " 100.25"},
        {1234567.0, " 1234567"},
        {0.1 + 0.2, " .3"},                          // 15 significant digits hide the binary tail
        {123456789012345.0, " 123456789012345"},
        {1234567890123456.0, " 1234567890123460"},  // rounded to 15 digits, no exponent
        {1e20, " 100000000000000000000"},
        {1.25e-7, " .000000125"},
        {-1e-5, "-.00001"},
        {2.0 / 3.0, " .666666666666667"},
        {99.5, " 99.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BlankNumber(c.value), QString::fromLatin1(c.text)) << c.value;
}

// Floats are cut to 7 significant digits and padded with zeros: 12345678 rounds to 1234568 and is
// written as 12345680.
TEST(BlankNumber, FloatKeepsSevenDigits)
{
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.1f, " .1"},
        {-0.1f, "-.1"},
        {1.1f, " 1.1"},
        {3.14159265f, " 3.141593"},
        {2.0f / 3.0f, " .6666667"},
        {12.34f, " 12.34"},
        {1234567.0f, " 1234567"},
        {12345678.0f, " 12345680"},
        {0.0f, " 0"},
        {-7.0f, "-7"},
        {0.000123f, " .000123"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BlankNumber(c.value), QString::fromLatin1(c.text)) << c.value;
    // The same float taken as a double shows the binary tail.
    EXPECT_EQ(BlankNumber(static_cast<double>(0.1f)), QStringLiteral(" .100000001490116"));
}

// Integers keep all their digits. The smallest qint64 has 19, more than the 15 that the double
// form would keep.
TEST(BlankNumber, IntegersAndNonFinite)
{
    EXPECT_EQ(BlankNumber(0), QStringLiteral(" 0"));
    EXPECT_EQ(BlankNumber(int16_t(-32768)), QStringLiteral("-32768"));
    EXPECT_EQ(BlankNumber(int32_t(2147483647)), QStringLiteral(" 2147483647"));
    EXPECT_EQ(BlankNumber(uint8_t(255)), QStringLiteral(" 255"));
    EXPECT_EQ(BlankNumber(std::numeric_limits<qint64>::min()), QStringLiteral("-9223372036854775808"));
    // NaN and infinity give empty text, which TextToNumber refuses, so they cannot come back as a
    // number.
    EXPECT_EQ(BlankNumber(std::nan("")), QString());
    EXPECT_EQ(BlankNumber(std::numeric_limits<float>::infinity()), QString());
}

// Unlike BlankNumber, no blank is put in front of a positive number.
TEST(PlainNumber, Forms)
{
    EXPECT_EQ(PlainNumber(3), QStringLiteral("3"));
    EXPECT_EQ(PlainNumber(-2), QStringLiteral("-2"));
    EXPECT_EQ(PlainNumber(0), QStringLiteral("0"));
    // The second argument is the least number of digits. The minus sign is not counted, so -7
    // gives "-007", and a longer number such as 1234 is not cut.
    EXPECT_EQ(PlainNumber(7, 3), QStringLiteral("007"));
    EXPECT_EQ(PlainNumber(12, 3), QStringLiteral("012"));
    EXPECT_EQ(PlainNumber(1234, 3), QStringLiteral("1234"));
    EXPECT_EQ(PlainNumber(-7, 3), QStringLiteral("-007"));
    EXPECT_EQ(PlainNumber(int16_t(-32768)), QStringLiteral("-32768"));
    EXPECT_EQ(PlainNumber(uint8_t(255), 3), QStringLiteral("255"));
}

// This form keeps the zero before the decimal point and has no leading blank: 0.25 gives "0.25"
// where BlankNumber would give " .25".
TEST(FormatDecimal, Forms)
{
    EXPECT_EQ(FormatDecimal(1.0), QStringLiteral("1"));
    EXPECT_EQ(FormatDecimal(0.25), QStringLiteral("0.25"));
    EXPECT_EQ(FormatDecimal(0.001), QStringLiteral("0.001"));
    EXPECT_EQ(FormatDecimal(-0.5), QStringLiteral("-0.5"));
    EXPECT_EQ(FormatDecimal(0.0), QStringLiteral("0"));
    EXPECT_EQ(FormatDecimal(-12.75), QStringLiteral("-12.75"));
    EXPECT_EQ(FormatDecimal(1e20), QStringLiteral("100000000000000000000"));
    // A float must be formatted as a float: widened to double first, 0.1f would show its binary
    // tail.
    EXPECT_EQ(FormatDecimal(0.1f), QStringLiteral("0.1"));
    EXPECT_EQ(FormatDecimal(1.1f), QStringLiteral("1.1"));
    EXPECT_EQ(FormatDecimal(-2.5f), QStringLiteral("-2.5"));
    EXPECT_EQ(FormatDecimal(42), QStringLiteral("42"));
    EXPECT_EQ(FormatDecimal(-42), QStringLiteral("-42"));
    EXPECT_EQ(DotDecimal(0.75), QStringLiteral("0.75"));
    EXPECT_EQ(FormatDecimal(std::nan("")), QString());
    EXPECT_EQ(FormatDecimal(-std::numeric_limits<double>::infinity()), QString());
}

// Blanks around the number are allowed, but the rest must be one number: "- 5" and "12abc" are
// refused, not read in part. The comma is no decimal point here. A value too small for a double
// reads as 0, while one too large, such as 1e400, is refused.
TEST(TextToNumber, ReadsWholeTextWithDotPoint)
{
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {" 5", 5.0},
        {"5", 5.0},
        {"-2", -2.0},
        {"+3", 3.0},
        {" .5", 0.5},
        {"-.25", -0.25},
        {"5.", 5.0},
        {" 1.5 ", 1.5},
        {"1E+07", 1e7},
        {"1.5e-3", 0.0015},
        {"1e-400", 0.0},
        {"", std::nullopt},
        {" ", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"1,5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"12abc", std::nullopt},
        {"abc", std::nullopt},
        {"1e", std::nullopt},
        {"- 5", std::nullopt},
        {"1e400", std::nullopt},
        {"True", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextToNumber(QString::fromLatin1(c.text)), c.value) << '"' << c.text << '"';
}

// These readers take a fraction and round it before the range check, by the same rule as
// StoreFitted: " 2.5" gives 2 and " 3.5" gives 4.
TEST(TextToNumber, IntegerReadersRoundHalfToEvenAndCheckRange)
{
    EXPECT_EQ(TextToInt16(QStringLiteral(" 2.5")), int16_t(2));
    EXPECT_EQ(TextToInt16(QStringLiteral(" 3.5")), int16_t(4));
    EXPECT_EQ(TextToInt16(QStringLiteral("-2.5")), int16_t(-2));
    EXPECT_EQ(TextToInt16(QStringLiteral(" 2.6")), int16_t(3));
    EXPECT_EQ(TextToInt16(QStringLiteral(" 32767")), int16_t(32767));
    EXPECT_EQ(TextToInt16(QStringLiteral("-32768")), int16_t(-32768));
    EXPECT_EQ(TextToInt16(QStringLiteral(" 32768")), std::nullopt);
    EXPECT_EQ(TextToInt16(QStringLiteral(" 32767.5")), std::nullopt);   // rounds to 32768
    EXPECT_EQ(TextToInt16(QString()), std::nullopt);
    EXPECT_EQ(TextToInt32(QStringLiteral(" 2147483647")), int32_t(2147483647));
    EXPECT_EQ(TextToInt32(QStringLiteral(" 2147483648")), std::nullopt);
    // Written as a subtraction because 2147483648 does not fit a 32-bit int, so the minimum has no
    // direct int literal.
    EXPECT_EQ(TextToInt32(QStringLiteral("-2147483648")), int32_t(-2147483647 - 1));
    EXPECT_EQ(TextToByte(QStringLiteral(" 127")), uint8_t(127));
    EXPECT_EQ(TextToByte(QStringLiteral(" 255")), uint8_t(255));
    EXPECT_EQ(TextToByte(QStringLiteral(" 256")), std::nullopt);
    // A negative value must be refused, not wrapped round to 255.
    EXPECT_EQ(TextToByte(QStringLiteral("-1")), std::nullopt);
}

// The limit is that of float, not double: 1E+39 is a valid double but is refused here, while the
// largest float still passes.
TEST(TextToNumber, SingleRoundsToNearestFloat)
{
    EXPECT_EQ(TextToSingle(QStringLiteral(" .1")), 0.1f);
    EXPECT_EQ(TextToSingle(QStringLiteral(" 3.141593")), 3.141593f);
    EXPECT_EQ(TextToSingle(QStringLiteral("3.4028235E+38")), std::numeric_limits<float>::max());
    EXPECT_EQ(TextToSingle(QStringLiteral("1E+39")), std::nullopt);
    EXPECT_EQ(TextToSingle(QStringLiteral("x")), std::nullopt);
}

TEST(TextForms, WrittenNumbersReadBackUnchanged)
{
    // Values of up to 7 significant digits (anything typed into a box) come
    // back as the same float; 2/3 comes back because its 7-digit text is
    // nearest to it.
    const float floats[] = {0.1f, -0.1f, 3.141593f, 2.0f / 3.0f, 1e-6f, 65535.5f, 1234567.0f, -1e30f, 1.5e-38f};
    // The comparison is exact, and a refused text fails it too, as nullopt never equals a number.
    // The extremes -1e30f and 1.5e-38f also test the long texts without an exponent.
    for (float f : floats)
        EXPECT_EQ(TextToSingle(BlankNumber(f)), f) << BlankNumber(f).toStdString();
    const double doubles[] = {0.1, 123456.789, -1e-9, 1e15, 42.0};
    // EXPECT_DOUBLE_EQ allows a difference of up to 4 units in the last place, so this is a looser
    // check than the one for floats.
    for (double d : doubles)
        EXPECT_DOUBLE_EQ(*TextToNumber(BlankNumber(d)), d) << BlankNumber(d).toStdString();
}

// For integers only -1 means true, and 1 gives "False". A bool needs handling of its own, because
// true converted to an integer is 1 and would come out as "False".
TEST(BoolText, OnlyMinusOneIsTrue)
{
    EXPECT_EQ(BoolToText(int16_t(-1)), QStringLiteral("True"));
    EXPECT_EQ(BoolToText(-1), QStringLiteral("True"));
    EXPECT_EQ(BoolToText(int16_t(1)), QStringLiteral("False"));
    EXPECT_EQ(BoolToText(int16_t(0)), QStringLiteral("False"));
    EXPECT_EQ(BoolToText(true), QStringLiteral("True"));
    EXPECT_EQ(BoolToText(false), QStringLiteral("False"));

    // Only the exact text "True" gives -1. Other case, added blanks and even "-1" give 0, so a bad
    // text cannot be told from "False".
    EXPECT_EQ(TextToBool(QStringLiteral("True")), -1);
    for (const char* t : {"true", "TRUE", "True ", " True", "False", "", "-1", "1"})
        EXPECT_EQ(TextToBool(QString::fromLatin1(t)), 0) << '"' << t << '"';
}

// The hour has no leading zero, while minutes and seconds always have two digits. A default
// TimeOfDay is midnight.
TEST(TimeText, WritesTwentyFourHourForm)
{
    EXPECT_EQ(TimeText(TimeOfDay::fromHms(9, 5, 0)), QStringLiteral("9:05:00"));
    EXPECT_EQ(TimeText(TimeOfDay::fromHms(14, 30, 0)), QStringLiteral("14:30:00"));
    EXPECT_EQ(TimeText(TimeOfDay()), QStringLiteral("0:00:00"));
    EXPECT_EQ(TimeText(TimeOfDay::fromHms(23, 59, 59)), QStringLiteral("23:59:59"));
    EXPECT_EQ(TimeText(TimeOfDay::fromHms(12, 0, 7)), QStringLiteral("12:00:07"));
}

// A date in front is accepted in several orders and does not affect the result. With a PM mark 12
// is added to the hour except for 12 itself, so 9:05 PM is 21:05 and 12:30 PM stays 12:30; 12 AM
// becomes 0.
TEST(TimeText, ReaderAcceptsTheUsualForms)
{
    const struct {
        const char* text;
        int h, m, s;
    } cases[] = {
        {"9:05:00", 9, 5, 0},
        {"09:05:00", 9, 5, 0},
        {"14:30:00", 14, 30, 0},
        {"9:05", 9, 5, 0},
        {" 9:05:07 ", 9, 5, 7},
        {"0:00:00", 0, 0, 0},
        {"23:59:59", 23, 59, 59},
        {"9:05:00 AM", 9, 5, 0},
        {"9:05:00 PM", 21, 5, 0},
        {"09:05 pm", 21, 5, 0},
        {"12:00:00 AM", 0, 0, 0},
        {"12:30:00 PM", 12, 30, 0},
        {"12:00:01 a.m.", 0, 0, 1},
        {"11:15:00 p. m.", 23, 15, 0},
        {"9:05:00PM", 21, 5, 0},
        {"30/12/1899 9:05:00", 9, 5, 0},
        {"12/30/1899 09:05:00 PM", 21, 5, 0},
        {"1899-12-30 14:30:00", 14, 30, 0},
        {"1899-12-30T14:30", 14, 30, 0},
        {"30.12.1899 7:00:00", 7, 0, 0},
    };
    for (const auto& c : cases) {
        const std::optional<TimeOfDay> t = TextToTime(QString::fromLatin1(c.text));
        // ASSERT ends the test here, so the next line never dereferences an empty optional.
        ASSERT_TRUE(t.has_value()) << c.text;
        EXPECT_EQ(*t, TimeOfDay::fromHms(c.h, c.m, c.s)) << c.text;
    }
}

// An hour above 12 with a PM mark, a lone hour, a lone date and trailing text are all refused.
// 24:00:00 is refused too, although SecondsToTime accepts 86400 seconds.
TEST(TimeText, ReaderRefusesNonTimes)
{
    for (const char* text : {"", " ", "abc", "9", "24:00:00", "23:60:00", "23:00:60", "13:00:00 PM", "9:05:00 XM",
                             "9-05-00", "9:05:00:00", "1899-12-30", "-1:00:00", "9:05 junk", "0.375"})
        EXPECT_FALSE(TextToTime(QString::fromLatin1(text)).has_value()) << '"' << text << '"';
}

TEST(TimeText, EveryTimeWrittenReadsBack)
{
    // 37 shares no factor with 60, so the steps reach every value of the seconds from 0 to 59. The
    // last time tried is 86395, or 23:59:55.
    for (int s = 0; s < 86400; s += 37) {
        const TimeOfDay t = TimeOfDay::fromSeconds(s);
        EXPECT_EQ(TextToTime(TimeText(t)), t) << s;
    }
}

// The argument is taken by reference and one input changes it: 86400, a full day, is pulled back
// to 86399 in the caller's variable and gives 23:59:59. Anything beyond, or negative, gives
// nullopt and leaves the variable as it was.
TEST(SecondsToTime, RangeAndCallerVariable)
{
    const struct {
        int32_t in;
        int32_t after;
        std::optional<TimeOfDay> time;
    } cases[] = {
        {0, 0, TimeOfDay::fromHms(0, 0, 0)},
        {3661, 3661, TimeOfDay::fromHms(1, 1, 1)},
        {37800, 37800, TimeOfDay::fromHms(10, 30, 0)},
        {86399, 86399, TimeOfDay::fromHms(23, 59, 59)},
        {86400, 86399, TimeOfDay::fromHms(23, 59, 59)},
        {86401, 86401, std::nullopt},
        {-1, -1, std::nullopt},
        {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min(), std::nullopt},
    };
    for (const auto& c : cases) {
        // The table row is const, so a copy is passed, and the copy shows what the call did to its
        // argument.
        int32_t v = c.in;
        EXPECT_EQ(SecondsToTime(v), c.time) << c.in;
        EXPECT_EQ(v, c.after) << c.in;
    }
}

// The lowest bit is written first, the reverse of usual binary notation. For example 0x15 is 1 + 4
// + 16, so bits 0, 2 and 4 are set and the text is "1010100". Bit 7 has no place in the seven
// characters, so 128 gives all zeros.
TEST(ByteToBits, MondayFirstBitSevenIgnored)
{
    const struct {
        uint8_t value;
        const char* bits;
    } cases[] = {
        {127, "1111111"}, {255, "1111111"}, {1, "1000000"}, {64, "0000001"},
        {0, "0000000"},   {128, "0000000"}, {0x15, "1010100"}, {2, "0100000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ByteToBits(c.value), QString::fromLatin1(c.bits)) << int(c.value);
        EXPECT_EQ(WeekBits(c.value), QString::fromLatin1(c.bits)) << int(c.value);
    }
}

// These checks are stricter than TextToNumber, which accepts "1e5". An integer is judged by its
// form and not its value, so "12.0" and "5." are numbers but not integers.
TEST(NumericBoxes, ValidNumberAndInteger)
{
    const struct {
        const char* text;
        bool number;
        bool integer;
    } cases[] = {
        {"12", true, true},
        {"12.0", true, false},
        {"-3", true, true},
        {"+3", true, true},
        {" 7 ", true, true},
        {".5", true, false},
        {"-.5", true, false},
        {"5.", true, false},
        {"1,5", false, false},
        {"1,000", false, false},
        {"", false, false},
        {" ", false, false},
        {".", false, false},
        {"-", false, false},
        {"1.2.3", false, false},
        {"1e5", false, false},
        {"12a", false, false},
        {"- 3", false, false},
        {"0x10", false, false},
    };
    for (const auto& c : cases) {
        const QString t = QString::fromLatin1(c.text);
        EXPECT_EQ(IsValidNumber(t), c.number) << '"' << c.text << '"';
        EXPECT_EQ(IsValidInteger(t), c.integer) << '"' << c.text << '"';
        EXPECT_EQ(CheckNumericText(t, QStringLiteral("float")), c.number) << c.text;
        EXPECT_EQ(CheckNumericText(t, QStringLiteral("int")), c.integer) << c.text;
    }
}

// The kind must match exactly, including case and blanks. A mistyped kind therefore rejects every
// text, even a good "5".
TEST(NumericBoxes, UnknownKindIsNeverValid)
{
    for (const char* kind : {"Int", "FLOAT", "", "integer", "int "})
        EXPECT_FALSE(CheckNumericText(QStringLiteral("5"), QString::fromLatin1(kind))) << kind;
}

// The shift treats the value as 16 unsigned bits and fills with zero from the left: -2 is 0xFFFE
// and becomes 0x7FFF, or 32767. An ordinary signed shift would copy the sign bit and give -1,
// which would spoil a CRC.
TEST(Crc16, ShiftRightOne)
{
    EXPECT_EQ(ShiftRightOne(-2), 32767);
    EXPECT_EQ(ShiftRightOne(3), 1);
    EXPECT_EQ(ShiftRightOne(-1), 32767);
    EXPECT_EQ(ShiftRightOne(0), 0);
}

TEST(Crc16, MatchesTheModbusCrc)
{
    // The MODBUS CRC of "123456789" is 0x4B37; of the request 01 03 00 00 00 0A it is 0xCDC5.
    const struct {
        QByteArray data;
        uint16_t crc;
    } cases[] = {
        {QByteArray("123456789"), 0x4B37},
        {QByteArray::fromHex("01030000000A"), 0xCDC5},
        {QByteArray(), 0xFFFF},
    };
    for (const auto& c : cases) {
        // As a signed 16-bit value -1 is 0xFFFF, the start value of the MODBUS CRC. With no data
        // it is returned unchanged, as the empty row expects.
        int16_t crc = -1;
        // Bytes are fed in order, and each call carries the CRC on in the same variable.
        for (char b : c.data)
            Crc16Update(crc, static_cast<uint8_t>(b));
        // The cast is needed for results with the top bit set: 0xCDC5 is held as -12859 and would
        // not equal the unsigned 52677.
        EXPECT_EQ(static_cast<uint16_t>(crc), c.crc) << c.data.toHex().toStdString();
    }
}

// An index below 1 is taken as 1, and one past the last field gives empty text, just like a field
// that is really empty. Blanks are kept and quotes have no special meaning, so a comma inside
// quotes still splits the field.
TEST(GetCsvField, CountsFromOneWithEmptyFields)
{
    const struct {
        const char* text;
        int index;
        const char* field;
    } cases[] = {
        {"a,b,,d", 1, "a"}, {"a,b,,d", 2, "b"}, {"a,b,,d", 3, ""}, {"a,b,,d", 4, "d"},  {"a,b,,d", 5, ""},
        {"a", 2, ""},       {"a", 1, "a"},      {"a,b", 0, "a"},   {"a,b", -3, "a"},    {"", 1, ""},
        {" x , y", 2, " y"}, {",,", 3, ""},     {"a,\"b,c\"", 3, "c\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetCsvField(QString::fromLatin1(c.text), c.index), QString::fromLatin1(c.field))
            << c.text << " #" << c.index;
}

TEST(CommaToDot, ReplacesEveryComma)
{
    // This makes a decimal comma readable to TextToNumber, which refuses "1,5".
    EXPECT_EQ(CommaToDot(QStringLiteral("2,15")), QStringLiteral("2.15"));
    EXPECT_EQ(CommaToDot(QStringLiteral(",a,,")), QStringLiteral(".a.."));
    EXPECT_EQ(CommaToDot(QStringLiteral("2.15")), QStringLiteral("2.15"));
}

// Language 1 selects the _ES page and 3 the _PT page.
TEST(HelpPage, PathPerLanguage)
{
    EXPECT_EQ(HelpPagePath(QStringLiteral("/opt/bravik"), QStringLiteral("Flow"), 1),
              QStringLiteral("/opt/bravik/html/Flow_ES.htm"));
    EXPECT_EQ(HelpPagePath(QStringLiteral("/opt/bravik"), QStringLiteral("ExpDigOut"), 3),
              QStringLiteral("/opt/bravik/html/ExpDigOut_PT.htm"));
    // Other languages give nullopt and do not fall back to one of the two pages, so a caller must
    // handle having no path.
    for (int lang : {0, 2, 4, 5, 6, -1})
        EXPECT_FALSE(HelpPagePath(QStringLiteral("/opt/bravik"), QStringLiteral("Flow"), lang).has_value()) << lang;
}
