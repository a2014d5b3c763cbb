// The alarm slot line family (".ALM" keys), over every member.

#include "download_fixture.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

// The order of the fields after the alarm text. Analog: Minimum, Maximum, Hysteresis, window,
// Condition, Persistence. Digital: Persistence, Rearm, window, Condition. Flag: window,
// Persistence, Rearm, and no Condition.
enum class Flavour { Analog, Digital, Flag };

// One row per ".ALM" key. FullLine uses the flavour to lay out the fields, and the tests use it to
// decide which fields must have changed and which must not.
struct Member {
    const char* key;
    const char* record;     // ChangedRecords name of element i, slot k: "%1" i, "%2" k
    int lastElement;
    // Last slot that stores a whole line. For flags this is 1, although slots 2 to 4 still take
    // Persistence and Rearm.
    int lastSlot;
    Flavour flavour;
    AlarmConfig& (*slot)(ConfigStore&, int i, int k);
};

// A new member needs its true last indexes here: one too low makes the range test fail, because
// the index it takes as beyond the end is still stored.
const Member Members[] = {
    {"DIGITAL.ALM", "DigitalInputs[%1].Alarms[%2]", 9, 4, Flavour::Digital,
     [](ConfigStore& s, int i, int k) -> AlarmConfig& { return s.DigitalInputs[i].Alarms[k]; }},
    {"CAUDAL.ALM", "FlowInputs[%1].Alarms[%2]", 9, 4, Flavour::Analog,
     [](ConfigStore& s, int i, int k) -> AlarmConfig& { return s.FlowInputs[i].Alarms[k]; }},
    {"ANALOG.ALM", "AnalogInputs[%1].Alarms[%2]", 4, 4, Flavour::Analog,
     [](ConfigStore& s, int i, int k) -> AlarmConfig& { return s.AnalogInputs[i].Alarms[k]; }},
    {"MODBUS.ALM", "ModbusChannels[%1].Alarms[%2]", 96, 1, Flavour::Analog,
     [](ConfigStore& s, int i, int k) -> AlarmConfig& { return s.ModbusChannels[i].Alarms[k]; }},
    {"EXPINPUT.D.ALM", "ExpChannels[%1].Digital.Alarms[%2]", 128, 1, Flavour::Digital,
     [](ConfigStore& s, int i, int k) -> AlarmConfig& { return s.ExpChannels[i].Digital.Alarms[k]; }},
    {"EXPINPUT.Q.ALM", "ExpChannels[%1].Flow.Alarms[%2]", 128, 1, Flavour::Analog,
     [](ConfigStore& s, int i, int k) -> AlarmConfig& { return s.ExpChannels[i].Flow.Alarms[k]; }},
    {"EXPINPUT.A.ALM", "ExpChannels[%1].Analog.Alarms[%2]", 128, 1, Flavour::Analog,
     [](ConfigStore& s, int i, int k) -> AlarmConfig& { return s.ExpChannels[i].Analog.Alarms[k]; }},
    {"ONEWIRE.ALM", "OneWireProbes[%1].Alarms[%2]", 96, 4, Flavour::Analog,
     [](ConfigStore& s, int i, int k) -> AlarmConfig& { return s.OneWireProbes[i].Alarms[k]; }},
    {"FLAG.ALM", "FlagAlarms[%1].Alarms[%2]", 16, 1, Flavour::Flag,
     [](ConfigStore& s, int i, int k) -> AlarmConfig& { return s.FlagAlarms[i].Alarms[k]; }},
    {"MATH.ALM", "MathChannels[%1].Alarms[%2]", 16, 1, Flavour::Analog,
     [](ConfigStore& s, int i, int k) -> AlarmConfig& { return s.MathChannels[i].Alarms[k]; }},
    {"AUX.ALM", "AuxInputs[%1].Alarms[%2]", 4, 4, Flavour::Analog,
     [](ConfigStore& s, int i, int k) -> AlarmConfig& { return s.AuxInputs[i].Alarms[k]; }},
};

// A whole line: text, the type fields, the window 0..86400 on every day,
// notify bits 29 (SMS, restore, resend, GPRS; no voice), the tail fields.
// Values: analog Minimum 1.5, Maximum 9.5, Hysteresis 0.5, Condition 3,
// Persistence 2.5; digital Persistence 2.5, Rearm 4, Condition 3; flag
// Persistence 2.5, Rearm 4.
QString FullLine(const Member& m, const QString& i, const QString& k)
{
    // The indexes come in as text so that the range test can also send "x" or an empty field.
    const QString head = QString::fromLatin1(m.key) + ',' + i + ',' + k + QStringLiteral(",Nivel alto");
    // Start second, end second, weekday bits and notify bits. 127 is seven day bits; 29 is 16 + 8
    // + 4 + 1, which leaves out 2, the voice bit.
    const QString window = QStringLiteral(",0,86400,127,29");
    switch (m.flavour) {
    case Flavour::Analog: return head + ",1.5,9.5,0.5" + window + ",3,2.5";
    case Flavour::Digital: return head + ",2.5,4" + window + ",3";
    case Flavour::Flag: return head + window + ",2.5,4";
    }
    // Reached only by a value outside the enumerators, since each flavour returns from the switch.
    return {};
}

std::string Record(const Member& m, int i, int k)
{
    // Each arg() call fills the lowest numbered marker left, so the element must be given before
    // the slot.
    return QString::fromLatin1(m.record).arg(i).arg(k).toStdString();
}

} // namespace

TEST(AlarmSlotLine, EveryMemberStoresEveryFieldOfItsLastElementAndSlot)
{
    for (const Member& m : Members) {
        SCOPED_TRACE(m.key);
        const int i = m.lastElement, k = m.lastSlot;
        // The 0x20 feature mask is needed by MODBUS.ALM: without it that member ignores the
        // Persistence field and the check for 2.5 would fail.
        const Parsed p = ParseBodies({FullLine(m, QString::number(i), QString::number(k))}, 0x20);
        ASSERT_EQ(p.accepted, 1);
        EXPECT_EQ(ChangedRecords(*p.before, *p.after), Record(m, i, k));
        const AlarmConfig& a = m.slot(*p.after, i, k);
        const AlarmConfig& was = m.slot(*p.before, i, k);
        EXPECT_EQ(a.AlarmText, "Nivel alto");
        EXPECT_TRUE(a.Enabled);
        EXPECT_TRUE(a.Always);
        EXPECT_EQ(a.StartTime, TimeOfDay());
        // The end second 86400 is one past the last second of the day and is stored as 23:59:59.
        // With start 0 and all seven days it also sets Always.
        EXPECT_EQ(a.EndTime, TimeOfDay::fromHms(23, 59, 59));
        EXPECT_EQ(a.Weekdays, 127);
        EXPECT_TRUE(a.NotifySms);
        EXPECT_TRUE(a.NotifyGprs);
        EXPECT_FALSE(a.NotifyVoice);
        EXPECT_TRUE(a.Resend);
        EXPECT_TRUE(a.SendRestore);
        EXPECT_EQ(a.Persistence, 2.5f);
        // Fields that a flavour does not carry must keep their old value: Rearm for analog, the
        // thresholds for digital and flag. This exposes a line read with the wrong layout.
        if (m.flavour == Flavour::Analog) {
            EXPECT_EQ(a.Minimum, 1.5f);
            EXPECT_EQ(a.Maximum, 9.5f);
            EXPECT_EQ(a.Hysteresis, 0.5f);
            EXPECT_EQ(a.Rearm, was.Rearm);
        } else {
            EXPECT_EQ(a.Rearm, 4.0f);
            EXPECT_EQ(a.Minimum, was.Minimum);
        }
        // A flag line has no Condition field, so the old value must survive; the other two
        // flavours send 3.
        EXPECT_EQ(a.Condition, m.flavour == Flavour::Flag ? was.Condition : 3);
        // The alarm line carries no action codes, so it must leave the action lists alone.
        EXPECT_EQ(a.ActionsHigh, was.ActionsHigh);
    }
}

TEST(AlarmSlotLine, AnElementOrSlotOutsideTheArrayOrNotANumberStoresNothing)
{
    for (const Member& m : Members) {
        SCOPED_TRACE(m.key);
        // For DIGITAL.ALM the first index beyond the array is 10 and the first slot beyond is 5.
        const QString beyond = QString::number(m.lastElement + 1);
        // Flag alarms keep Persistence and Rearm of slots 2..4: slot 5 is beyond.
        const QString beyondSlot = QString::number(m.flavour == Flavour::Flag ? 5 : m.lastSlot + 1);
        // Covers each index one past its end and negative, an element that is a text, an empty
        // slot and an element far too large. The other index is 0 each time, so only the bad one
        // can stop the store.
        for (const QString& line : {FullLine(m, beyond, "0"), FullLine(m, "0", beyondSlot), FullLine(m, "-1", "0"),
                                    FullLine(m, "0", "-1"), FullLine(m, "x", "0"), FullLine(m, "0", ""),
                                    FullLine(m, "99999", "0")}) {
            const Parsed p = ParseBodies({line});
            // The line is still accepted although it stores nothing: a bad index is ignored and
            // does not count as a refused line.
            EXPECT_EQ(p.accepted, 1) << line.toStdString();
            EXPECT_EQ(ChangedRecords(*p.before, *p.after), "") << line.toStdString();
        }
    }
}

// The steps of the family on one member, a field or two changed per row.
TEST(AlarmSlotLine, WindowWeekdaysAndNotifyBits)
{
    using S = const ConfigStore&;
    // Every row of this test writes flow input 2, slot 1, so the checks share this accessor.
    const auto slot = [](S s) -> const AlarmConfig& { return s.FlowInputs[2].Alarms[1]; };
    RunKeyCases({
        {"CAUDAL.ALM,2,1,t,0,0,0,0,86400,0,1,0,0", "FlowInputs[2].Alarms[1]", [&](S, S s) {
             // Enabled follows the weekday number: 0 turns the alarm off. Always needs the days as
             // well, so a whole-day window alone does not set it.
             EXPECT_FALSE(slot(s).Enabled);
             EXPECT_FALSE(slot(s).Always);
             EXPECT_EQ(slot(s).Weekdays, 0);
         }},
        {"CAUDAL.ALM,2,1,t,0,0,0,0,86399,255,1,0,0", "FlowInputs[2].Alarms[1]", [&](S, S s) {
             // An end of 86399 counts as the whole day, just as 86400 does. 255 has an eighth bit
             // beyond the seven days; it is stored as received and Always is still set.
             EXPECT_EQ(slot(s).Weekdays, 255);
             EXPECT_TRUE(slot(s).Enabled);
             EXPECT_TRUE(slot(s).Always);
         }},
        // 300 does not fit the weekday byte; its 8 low bits are 44.
        {"CAUDAL.ALM,2,1,t,0,0,0,0,86399,300,1,0,0", "FlowInputs[2].Alarms[1]", [&](S b, S s) {
             // Enabled looks at the number received, and 300 is not 0, so the alarm is on even
             // though the stored weekdays do not change. Neither 300 nor 44 has all seven day
             // bits, so Always is off.
             EXPECT_EQ(slot(s).Weekdays, slot(b).Weekdays);
             EXPECT_TRUE(slot(s).Enabled);
             EXPECT_FALSE(slot(s).Always);
         }},
        // A window that is not the whole day, or not every day.
        {"CAUDAL.ALM,2,1,t,0,0,0,3600,86399,127,1,0,0", "FlowInputs[2].Alarms[1]", [&](S, S s) {
             // 3600 seconds is 01:00:00. Every day is selected, so the late start alone turns
             // Always off.
             EXPECT_FALSE(slot(s).Always);
             EXPECT_EQ(slot(s).StartTime, TimeOfDay::fromHms(1, 0, 0));
         }},
        {"CAUDAL.ALM,2,1,t,0,0,0,0,86399,31,1,0,0", "FlowInputs[2].Alarms[1]",
         [&](S, S s) { EXPECT_FALSE(slot(s).Always); }},
        // Seconds outside the day leave the time; a weekday number that is
        // no number counts as 0.
        {"CAUDAL.ALM,2,1,t,0,0,0,-5,90000,x,1,0,0", "FlowInputs[2].Alarms[1]", [&](S b, S s) {
             // -5 and 90000 lie outside the day, so both times keep their old values. The weekday
             // text "x" behaves differently: it is stored as 0 and so turns the alarm off.
             EXPECT_EQ(slot(s).StartTime, slot(b).StartTime);
             EXPECT_EQ(slot(s).EndTime, slot(b).EndTime);
             EXPECT_EQ(slot(s).Weekdays, 0);
             EXPECT_FALSE(slot(s).Enabled);
         }},
        // b = 0 clears the three notify flags, not Resend or SendRestore.
        {"CAUDAL.ALM,2,1,t,0,0,0,0,0,1,0,0,0", "FlowInputs[2].Alarms[1]", [&](S b, S s) {
             EXPECT_FALSE(slot(s).NotifySms);
             EXPECT_FALSE(slot(s).NotifyGprs);
             EXPECT_FALSE(slot(s).NotifyVoice);
             EXPECT_EQ(slot(s).Resend, slot(b).Resend);
             EXPECT_EQ(slot(s).SendRestore, slot(b).SendRestore);
         }},
        {"CAUDAL.ALM,2,1,t,0,0,0,0,0,1,2,0,0", "FlowInputs[2].Alarms[1]", [&](S, S s) {
             // 2 is the voice bit alone. The SMS flag is assigned from its own bit in the same
             // line, so it goes off.
             EXPECT_FALSE(slot(s).NotifySms);
             EXPECT_TRUE(slot(s).NotifyVoice);
         }},
        // Thresholds as received; a missing tail reads as 0.
        {"CAUDAL.ALM,2,1,,-1e3,abc,,0,0,1,1", "FlowInputs[2].Alarms[1]", [&](S, S s) {
             // An empty text field clears the alarm text. Of the thresholds, "-1e3" is read with
             // its exponent, while "abc" and the empty field give 0. The line ends after the
             // notify bits, so Condition and Persistence become 0 too.
             EXPECT_EQ(slot(s).AlarmText, "");
             EXPECT_EQ(slot(s).Minimum, -1000.0f);
             EXPECT_EQ(slot(s).Maximum, 0.0f);
             EXPECT_EQ(slot(s).Hysteresis, 0.0f);
             EXPECT_EQ(slot(s).Condition, 0);
             EXPECT_EQ(slot(s).Persistence, 0.0f);
         }},
        // A Condition beyond 16 bits keeps its value; the index "2.5" is 2.
        {"CAUDAL.ALM,2.5,1,t,0,0,0,0,0,1,1,40000,7", "FlowInputs[2].Alarms[1]", [&](S b, S s) {
             // 40000 is above 32767, so Condition is left alone, and the field after it is still
             // read. The record changed is element 2, which shows that the fraction of "2.5" is
             // dropped.
             EXPECT_EQ(slot(s).Condition, slot(b).Condition);
             EXPECT_EQ(slot(s).Persistence, 7.0f);
         }},
    });
}

TEST(AlarmSlotLine, NotifyBitsSetResendAndRestoreButNeverClearThem)
{
    // Uses one store and one parser for both lines, because the second line must act on the flags
    // the first one left.
    auto store = std::make_unique<ConfigStore>();
    ConfigDownloadParser parser(*store, 0);
    // Begins the numbering: the lines that follow are numbered 000 and 001, in that order.
    parser.startAttempt();
    // A reference into the store, so each group of checks sees the slot as the latest line left
    // it.
    const AlarmConfig& a = store->AnalogInputs[0].Alarms[0];
    // 12 is 8 + 4, the two bits for Resend and SendRestore; the SMS, voice and GPRS bits are all
    // absent.
    ASSERT_TRUE(parser.ParseConfigLine("#BD000ANALOG.ALM,0,0,t,0,0,0,0,0,1,12,0,0"));
    EXPECT_TRUE(a.Resend);
    EXPECT_TRUE(a.SendRestore);
    EXPECT_FALSE(a.NotifySms);
    EXPECT_FALSE(a.NotifyGprs);
    EXPECT_TRUE(a.Enabled);
    // 16 is the GPRS bit alone. Resend and SendRestore stay on although their bits are now 0,
    // whereas the three notify flags follow the line.
    ASSERT_TRUE(parser.ParseConfigLine("#BD001ANALOG.ALM,0,0,t,0,0,0,0,0,1,16,0,0"));
    EXPECT_TRUE(a.Resend);
    EXPECT_TRUE(a.SendRestore);
    EXPECT_TRUE(a.NotifyGprs);
    EXPECT_FALSE(a.NotifySms);
    EXPECT_FALSE(a.NotifyVoice);
}

TEST(AlarmSlotLine, ModbusPersistenceOnlyWithItsFeatureBit)
{
    using S = const ConfigStore&;
    const auto slot = [](S s) -> const AlarmConfig& { return s.ModbusChannels[5].Alarms[0]; };
    // The same line is parsed twice. Without a feature mask 6.5 is ignored and Persistence stays;
    // with 0x20 it is stored. Condition comes before it and is read either way.
    RunKeyCases({
        {"MODBUS.ALM,5,0,t,1,2,3,0,0,1,1,4,6.5", "ModbusChannels[5].Alarms[0]", [&](S b, S s) {
             EXPECT_EQ(slot(s).Persistence, slot(b).Persistence);
             EXPECT_EQ(slot(s).Condition, 4);
         }},
        {"MODBUS.ALM,5,0,t,1,2,3,0,0,1,1,4,6.5", "ModbusChannels[5].Alarms[0]",
         [&](S, S s) { EXPECT_EQ(slot(s).Persistence, 6.5f); }, 0x20},
    });
}

TEST(AlarmSlotLine, FlagSlotsBeyondTheSecondHoldOnlyPersistenceAndRearm)
{
    using S = const ConfigStore&;
    RunKeyCases({
        {"FLAG.ALM,15,3,t,0,86400,127,1,2.5,4,99", "FlagAlarms[15].Alarms[3]", [](S b, S s) {
             // Starts from the old slot and changes two fields, then compares the whole slot, so a
             // text, window or notify flag stored by mistake fails the test.
             AlarmConfig expected = b.FlagAlarms[15].Alarms[3];
             expected.Persistence = 2.5f;
             expected.Rearm = 4.0f;
             EXPECT_TRUE(s.FlagAlarms[15].Alarms[3] == expected);
         }},
        // A field after Rearm is ignored; flags have no Condition.
        {"FLAG.ALM,15,0,t,0,86400,127,1,2.5,4,99", "FlagAlarms[15].Alarms[0]", [](S b, S s) {
             // The 99 stands after Rearm, where it could be taken for a Condition; the old
             // Condition must remain.
             EXPECT_EQ(s.FlagAlarms[15].Alarms[0].Condition, b.FlagAlarms[15].Alarms[0].Condition);
             EXPECT_EQ(s.FlagAlarms[15].Alarms[0].Rearm, 4.0f);
         }},
    });
}

// The digital members read Persistence and Rearm as whole numbers with "."
// whatever the user's locale; a text that is not a number leaves the field.
TEST(AlarmSlotLine, DigitalPersistenceAndRearmAreWholeNumbersWithADot)
{
    // Holds the current default locale. The default is shared by the whole process, so it must be
    // put back at the end or later tests would run under the Spanish one.
    const QLocale saved;
    // Spanish writes the decimal with a comma and uses the dot for groups, so a parser that
    // followed the default locale would not read "2.5" as two and a half.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    using S = const ConfigStore&;
    const auto d = [](S s) -> const AlarmConfig& { return s.DigitalInputs[1].Alarms[0]; };
    const auto e = [](S s) -> const AlarmConfig& { return s.ExpChannels[7].Digital.Alarms[0]; };
    RunKeyCases({
        {"DIGITAL.ALM,1,0,t,2.5,0.5,0,0,1,1,0", "DigitalInputs[1].Alarms[0]", [&](S, S s) {
             EXPECT_EQ(d(s).Persistence, 2.5f);
             EXPECT_EQ(d(s).Rearm, 0.5f);
         }},
        {"DIGITAL.ALM,1,0,t,2,5,1.000,0,0,1,1,0", "DigitalInputs[1].Alarms[0]", [&](S, S s) {
             // "2,5" is two fields: every later field moves one place.
             EXPECT_EQ(d(s).Persistence, 2.0f);
             // Persistence takes 2 and Rearm takes 5, so "1.000" falls into the place of the start
             // second and never reaches Rearm.
             EXPECT_EQ(d(s).Rearm, 5.0f);
         }},
        {"DIGITAL.ALM,1,0,t,abc,,0,0,1,1,0", "DigitalInputs[1].Alarms[0]", [&](S b, S s) {
             // Unlike the analog thresholds, where "abc" gives 0, a bad or empty number here keeps
             // the old value. The rest of the line is still stored: weekday number 1 turns the
             // alarm on.
             EXPECT_EQ(d(s).Persistence, d(b).Persistence);
             EXPECT_EQ(d(s).Rearm, d(b).Rearm);
             EXPECT_TRUE(d(s).Enabled);
         }},
        {"EXPINPUT.D.ALM,7,0,t,,3,0,0,1,1,0", "ExpChannels[7].Digital.Alarms[0]", [&](S b, S s) {
             // The two fields are handled separately: an empty Persistence keeps its value while
             // Rearm takes 3.
             EXPECT_EQ(e(s).Persistence, e(b).Persistence);
             EXPECT_EQ(e(s).Rearm, 3.0f);
             EXPECT_TRUE(e(s).Enabled);
         }},
        // The flow members read every number as a leading number.
        {"EXPINPUT.Q.ALM,7,1,t,,5,1,0,0,1,1,0,", "ExpChannels[7].Flow.Alarms[1]", [](S, S s) {
             // The same empty field that a digital member would skip is stored as 0 here, both in
             // Minimum and in the Persistence at the end of the line.
             EXPECT_EQ(s.ExpChannels[7].Flow.Alarms[1].Minimum, 0.0f);
             EXPECT_EQ(s.ExpChannels[7].Flow.Alarms[1].Persistence, 0.0f);
         }},
    });
    // The checks above do not stop the test when they fail, so the locale is restored after a
    // failed check too.
    QLocale::setDefault(saved);
}
