/*
 * Pins the exact text of upload statements by passing plain values to the builders and comparing
 * whole strings. The small pieces come first: line framing, the key and value grammar, action
 * codes, notification flags and the time window. The alarm tables then expect those same pieces
 * inside complete statements, so changing a separator or the order of parts can fail in both
 * places. Two helpers supply the alarms for these tables, one nearly bare and one with every part
 * filled in. The last test covers the checks that decide which texts may go into a statement.
 */
#include "link/upload_statements.h"

#include <gtest/gtest.h>

// The shared parts of every upload statement, built from plain values.

TEST(UploadLines, FramingAndClosingRequest)
{
    EXPECT_EQ(ConfigUploadLine(0, QStringLiteral("ID=Pozo 3")), QStringLiteral("#45000ID=Pozo 3"));
    EXPECT_EQ(ConfigUploadLine(57, QStringLiteral("CLRTLF")), QStringLiteral("#45057CLRTLF"));
    // Three digits is a minimum width, not a limit: 57 is padded to 057, while 1000 keeps all four
    // digits.
    EXPECT_EQ(ConfigUploadLine(1000, QStringLiteral("X")), QStringLiteral("#451000X"));
    EXPECT_EQ(UploadEndRequest(57), QStringLiteral("#46057"));
    EXPECT_EQ(UploadEndRequest(0), QStringLiteral("#46000"));
    EXPECT_EQ(UploadEndRequest(1234), QStringLiteral("#461234"));
    EXPECT_EQ(SetCommand(QStringLiteral("CNT3=1500")), QStringLiteral("#41CNT3=1500"));
    // A list shares one #41 prefix, with its commands joined by semicolons.
    EXPECT_EQ(SetCommand(QStringList{QStringLiteral("VCAUTCLR"), QStringLiteral("VCAUTMACRO=2")}),
              QStringLiteral("#41VCAUTCLR;VCAUTMACRO=2"));
}

TEST(UploadStatementGrammar, KeyIndexValueNamedAndBareParts)
{
    EXPECT_EQ(ConfigStatement(u"AICONF", 0).value(QStringLiteral("Nivel")).named(u"UNIT", QStringLiteral("m")).text(),
              QStringLiteral("AICONF0=Nivel,UNIT=m"));
    // An empty value still writes the equals sign, giving "DINAME12=", whereas the next case never
    // calls value() and ends at the index.
    EXPECT_EQ(ConfigStatement(u"DINAME", 12).value(QString()).flag(u"NC").text(), QStringLiteral("DINAME12=,NC"));
    EXPECT_EQ(ConfigStatement(u"DISAI", 3).text(), QStringLiteral("DISAI3"));
    EXPECT_EQ(ConfigStatement(u"CLRTLF").text(), QStringLiteral("CLRTLF"));
    // Texts go out unchanged, whatever they hold.
    EXPECT_EQ(ConfigStatement(u"ID").value(QStringLiteral("a=b")).text(), QStringLiteral("ID=a=b"));
}

// Each code brings its own leading space, so the text can directly follow "ACTHI=" and an empty
// list adds nothing. Positions 0 to 7 are read: the 2 in the last row sits at position 7 and still
// goes out.
TEST(UploadStatementParts, ActionCodeText)
{
    struct Case {
        ActionList actions;
        const char* expected;
    } cases[] = {
        {{3, 12, 40}, " 3 12 40"},
        {{0, 7, 0, 0, 0, 9}, " 7 9"},        // gaps close up
        {{}, ""},
        {{0, 0, 0, 0, 0, 0, 0, 0, 5}, ""},   // position 8 is never sent
        {{-1, 4, 0, 0, 0, 0, 0, 2}, " 4 2"}, // codes of 0 or below are skipped
    };
    for (const Case& c : cases)
        EXPECT_EQ(ActionCodeText(c.actions), QLatin1String(c.expected)) << c.expected;
}

// SMS alone is the unmarked default and yields no flag, so having no channel at all must be
// spelled out as NOSEND. SMS shows up only when paired with GPRS, as GPRS&SMS. Voice adds RING,
// which is enough to keep NOSEND away.
TEST(UploadStatementParts, NotifyFlags)
{
    struct Case {
        bool restore, resend, sms, voice, gprs;
        const char* expected;
    } cases[] = {
        {false, false, true, false, false, ""},
        {false, false, false, false, false, ",NOSEND"},
        {true, true, false, true, false, ",SREST,RESEND,RING"},
        {false, false, true, false, true, ",GPRS&SMS"},
        {false, false, false, false, true, ",GPRS"},
        {true, false, true, true, true, ",SREST,RING,GPRS&SMS"},
    };
    for (const Case& c : cases) {
        // A fresh alarm for each row keeps flags from carrying over.
        AlarmConfig a;
        a.SendRestore = c.restore;
        a.Resend = c.resend;
        a.NotifySms = c.sms;
        a.NotifyVoice = c.voice;
        a.NotifyGprs = c.gprs;
        EXPECT_EQ(NotifyFlags(a), QLatin1String(c.expected)) << c.expected;
    }
}

TEST(UploadStatementParts, TimeWindowOnlyWhenNotAlways)
{
    const TimeOfDay start = TimeOfDay::fromHms(9, 5, 0);
    const TimeOfDay stop = TimeOfDay::fromHms(14, 30, 0);
    // Hours go out without padding, minutes and seconds with two digits. This mask reads the same
    // both ways, so it doesn't show the bit order; the alarm tables do.
    EXPECT_EQ(TimeWindow(false, start, stop, 0b1000001), QStringLiteral(",START=9:05:00,STOP=14:30:00,WEEK=1000001"));
    EXPECT_EQ(TimeWindow(true, start, stop, 127), QString());
    EXPECT_EQ(TimeWindow(false, TimeOfDay(), TimeOfDay(), 127), QStringLiteral(",START=0:00:00,STOP=0:00:00,WEEK=1111111"));
}

namespace {

// SMS alone adds no flag and Always drops the time window, so the expected statements show just
// the fixed parts with empty or zero values.
AlarmConfig smsOnlyAlways()
{
    AlarmConfig a;
    a.Enabled = true;
    a.NotifySms = true;
    a.Always = true;
    a.Weekdays = 127;
    return a;
}

AlarmConfig everything()
{
    AlarmConfig a;
    a.Enabled = true;
    a.SendRestore = true;
    a.NotifySms = true;
    a.NotifyGprs = true;
    a.AlarmText = QStringLiteral("Nivel alto");
    a.Minimum = 1.5f;
    a.Maximum = 20;
    a.Hysteresis = 0.5f;
    a.Persistence = 30;
    a.Rearm = 60;
    a.Always = false;
    a.StartTime = TimeOfDay::fromHms(8, 0, 0);
    a.EndTime = TimeOfDay::fromHms(18, 0, 0);
    // WEEK is written lowest bit first, so this mask becomes 1111100.
    a.Weekdays = 0b0011111;
    a.Condition = 3;
    a.ActionsHigh = {5};
    // The leading 0 is a gap: the statement carries "ACTLO= 6".
    a.ActionsLow = {0, 6};
    a.ActionsNormal = {7, 8};
    return a;
}

} // namespace

// One table per flavour: the statement of an enabled slot, every part in
// its place.
TEST(AlarmStatements, AnalogFlavour)
{
    const AlarmMember analog{"A", AlarmFlavour::Analog};
    // Numbers that aren't negative keep a blank where the sign would go, and a fraction below one
    // loses its zero, so 0.5 becomes " .5". The persistence argument only adds the P part; Rearm
    // has no place in this flavour.
    struct Case {
        AlarmMember member;
        int channel, slot;
        AlarmConfig alarm;
        bool persistence;
        const char* expected;
    } cases[] = {
        {analog, 0, 0, smsOnlyAlways(), false, "+ALMA0=,INDEX= 0,MAX= 0,MIN= 0,HIST= 0,EQ= 0,ACTHI=,ACTLO=,ACTNOM="},
        {analog, 0, 0, smsOnlyAlways(), true, "+ALMA0=,INDEX= 0,MAX= 0,MIN= 0,HIST= 0,P= 0,EQ= 0,ACTHI=,ACTLO=,ACTNOM="},
        {{"FLOW", AlarmFlavour::Analog}, 7, 3, everything(), true,
         "+ALMFLOW7=Nivel alto,INDEX= 3,MAX= 20,MIN= 1.5,HIST= .5,P= 30,SREST,GPRS&SMS,"
         "START=8:00:00,STOP=18:00:00,WEEK=1111100,EQ= 3,ACTHI= 5,ACTLO= 6,ACTNOM= 7 8"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AlarmSlotStatement(c.member, c.channel, c.slot, c.alarm, c.persistence), QLatin1String(c.expected));
}

// Here Persistence travels as PC and Rearm as PO, and there is no list for ActionsNormal. The
// digital row carries the timing even with the last argument false; for a flag that argument
// decides it.
TEST(AlarmStatements, DigitalAndFlagFlavours)
{
    const AlarmMember digital{"EXPINPUTD", AlarmFlavour::Digital};
    const AlarmMember flag{"F", AlarmFlavour::Flag};
    struct Case {
        AlarmMember member;
        int channel;
        AlarmConfig alarm;
        bool optionalPart;
        const char* expected;
    } cases[] = {
        {digital, 5, everything(), false,
         "+ALMEXPINPUTD5=Nivel alto,INDEX= 0,PC= 30,PO= 60,SREST,GPRS&SMS,"
         "START=8:00:00,STOP=18:00:00,WEEK=1111100,EQ= 3,ACTCLOSE= 5,ACTOPEN= 6"},
        // No thresholds and no condition; timing comes last, only when asked.
        {flag, 12, everything(), false,
         "+ALMF12=Nivel alto,INDEX= 0,SREST,GPRS&SMS,START=8:00:00,STOP=18:00:00,WEEK=1111100,ACTHI= 5,ACTLO= 6"},
        {flag, 12, smsOnlyAlways(), true, "+ALMF12=,INDEX= 0,ACTHI=,ACTLO=,PC= 0,PO= 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AlarmSlotStatement(c.member, c.channel, 0, c.alarm, c.optionalPart), QLatin1String(c.expected));
}

TEST(AlarmStatements, DisabledSlotGivesOnlyItsDisabledStatement)
{
    // Starting from a fully configured alarm proves that no text, threshold or action leaks into
    // the disabled form. The optional argument adds nothing either.
    AlarmConfig off = everything();
    off.Enabled = false;
    EXPECT_EQ(AlarmSlotStatement({"MB", AlarmFlavour::Analog}, 3, 0, off, true), QStringLiteral("-ALMMB3,INDEX= 0"));
    EXPECT_EQ(AlarmSlotStatement({"OW", AlarmFlavour::Analog}, 1, 3, off, true), QStringLiteral("-ALMOW1,INDEX= 3"));
    EXPECT_EQ(AlarmSlotStatement({"D", AlarmFlavour::Digital}, 0, 2, off, false), QStringLiteral("-ALMD0,INDEX= 2"));
    EXPECT_EQ(AlarmSlotStatement({"F", AlarmFlavour::Flag}, 15, 0, off, true), QStringLiteral("-ALMF15,INDEX= 0"));
}

// The two rules differ: a field refuses commas, which a macro line may hold, while a macro line
// refuses a closing brace before its end, which a field may hold. Both refuse control characters
// and accept empty text.
TEST(UploadTexts, SeparatorsThatCannotTravel)
{
    struct Case {
        const char16_t* text;
        bool field;
        bool macroLine;
    } cases[] = {
        {u"Pozo 3 = norte", true, true},
        {u"", true, true},
        {u"Caudal, sur", false, true},
        {u"a\rb", false, false},
        {u"a\nb", false, false},
        {u"a\tb", false, false},
        {u"MACRO5={abc,NAME=door}", false, true},
        {u"F3={F1&F2}", true, true},
        {u"MACRO5={a}b}", true, false},
        {u"MACRO5={a}", true, true},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(IsStatementFieldText(text), c.field) << text.toStdString();
        EXPECT_EQ(IsMacroPoolLineText(text), c.macroLine) << text.toStdString();
    }
}
