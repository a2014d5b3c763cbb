// The action list families: alarm actions (".ACT") and timer actions
// (".ACTION").

#include "download_fixture.h"

#include <gtest/gtest.h>

namespace {

// One row per alarm action key. The tests build the line from key and the indexes, then compare
// the name of the changed record and the contents of the slot.
struct ActionsMember {
    const char* key;
    const char* record;   // "%1" element, "%2" slot
    // Highest valid index, not a count: the range test sends lastElement + 1 and lastSlot + 1 and
    // expects nothing to be stored.
    int lastElement;
    int lastSlot;
    // Codes per position on the wire: 2 is High then Low, 3 is High, Normal, Low. It sets the
    // stride used to work out each expected code.
    int lists;
    // Returns a reference into the store it is given, so one function reads the same slot from the
    // stores before and after parsing.
    AlarmConfig& (*slot)(ConfigStore&, int i, int k);
};

// The rows with two lists are the digital inputs, the digital side of the expansion channels and
// the flags; the others also have a Normal list. A wrong count here shifts every expected code
// after the first.
const ActionsMember Members[] = {
    {"DIGITAL.ACT", "DigitalInputs[%1].Alarms[%2]", 9, 4, 2,
     [](ConfigStore& s, int i, int k) -> AlarmConfig& { return s.DigitalInputs[i].Alarms[k]; }},
    {"CAUDAL.ACT", "FlowInputs[%1].Alarms[%2]", 9, 4, 3,
     [](ConfigStore& s, int i, int k) -> AlarmConfig& { return s.FlowInputs[i].Alarms[k]; }},
    {"ANALOG.ACT", "AnalogInputs[%1].Alarms[%2]", 4, 4, 3,
     [](ConfigStore& s, int i, int k) -> AlarmConfig& { return s.AnalogInputs[i].Alarms[k]; }},
    {"MODBUS.ACT", "ModbusChannels[%1].Alarms[%2]", 96, 1, 3,
     [](ConfigStore& s, int i, int k) -> AlarmConfig& { return s.ModbusChannels[i].Alarms[k]; }},
    {"EXPINPUT.D.ACT", "ExpChannels[%1].Digital.Alarms[%2]", 128, 1, 2,
     [](ConfigStore& s, int i, int k) -> AlarmConfig& { return s.ExpChannels[i].Digital.Alarms[k]; }},
    {"EXPINPUT.Q.ACT", "ExpChannels[%1].Flow.Alarms[%2]", 128, 1, 3,
     [](ConfigStore& s, int i, int k) -> AlarmConfig& { return s.ExpChannels[i].Flow.Alarms[k]; }},
    {"EXPINPUT.A.ACT", "ExpChannels[%1].Analog.Alarms[%2]", 128, 1, 3,
     [](ConfigStore& s, int i, int k) -> AlarmConfig& { return s.ExpChannels[i].Analog.Alarms[k]; }},
    {"ONEWIRE.ACT", "OneWireProbes[%1].Alarms[%2]", 96, 4, 3,
     [](ConfigStore& s, int i, int k) -> AlarmConfig& { return s.OneWireProbes[i].Alarms[k]; }},
    {"FLAG.ACT", "FlagAlarms[%1].Alarms[%2]", 16, 1, 2,
     [](ConfigStore& s, int i, int k) -> AlarmConfig& { return s.FlagAlarms[i].Alarms[k]; }},
    {"MATH.ACT", "MathChannels[%1].Alarms[%2]", 16, 1, 3,
     [](ConfigStore& s, int i, int k) -> AlarmConfig& { return s.MathChannels[i].Alarms[k]; }},
    {"AUX.ACT", "AuxInputs[%1].Alarms[%2]", 4, 4, 3,
     [](ConfigStore& s, int i, int k) -> AlarmConfig& { return s.AuxInputs[i].Alarms[k]; }},
};

// Codes 101, 102, ... in wire order.
QString Codes(int count)
{
    // Each code is preceded by its comma, so the result can be appended directly to the indexes:
    // Codes(2) gives ",101,102". Distinct values make a swapped list or position visible.
    QString out;
    for (int n = 0; n < count; ++n)
        out += ',' + QString::number(101 + n);
    return out;
}

} // namespace

// Uses the last element and slot of each member, so an array or range check that is one short
// fails here.
TEST(AlarmActionsLine, ListsInWireOrderPositionsZeroToSeven)
{
    for (const ActionsMember& m : Members) {
        SCOPED_TRACE(m.key);
        const int i = m.lastElement, k = m.lastSlot;
        // Two codes more than the eight positions need. With three lists, 101..124 fill the
        // positions, and 125 and 126 would land in position 8 if the parser read on.
        const Parsed p = ParseBodies({QStringLiteral("%1,%2,%3").arg(m.key).arg(i).arg(k) + Codes(8 * m.lists + 2)});
        ASSERT_EQ(p.accepted, 1);
        // Exactly one record may differ, which also catches a line stored in a neighbouring
        // element or in another family.
        EXPECT_EQ(ChangedRecords(*p.before, *p.after), QString::fromLatin1(m.record).arg(i).arg(k).toStdString());
        const AlarmConfig& a = m.slot(*p.after, i, k);
        const AlarmConfig& was = m.slot(*p.before, i, k);
        for (int j = 0; j < 8; ++j) {
            // two lists: High f(2j+4), Low f(2j+5); three: High, Normal, Low.
            const int first = 101 + m.lists * j;
            // For three lists, position 2 starts at 101 + 3 * 2 = 107, so High is 107, Normal 108
            // and Low 109. For two lists it starts at 105, with Low 106.
            EXPECT_EQ(a.ActionsHigh[j], first) << j;
            if (m.lists == 2) {
                EXPECT_EQ(a.ActionsLow[j], first + 1) << j;
            } else {
                EXPECT_EQ(a.ActionsNormal[j], first + 1) << j;
                EXPECT_EQ(a.ActionsLow[j], first + 2) << j;
            }
        }
        // Position 8 is never written; nor is the third list of two.
        EXPECT_EQ(a.ActionsHigh[8], was.ActionsHigh[8]);
        EXPECT_EQ(a.ActionsLow[8], was.ActionsLow[8]);
        EXPECT_EQ(a.ActionsNormal[8], was.ActionsNormal[8]);
        if (m.lists == 2)
            EXPECT_EQ(a.ActionsNormal, was.ActionsNormal);
        EXPECT_EQ(a.AlarmText, was.AlarmText);
    }
}

TEST(AlarmActionsLine, ElementOrSlotBeyondTheRangeStoresNothing)
{
    for (const ActionsMember& m : Members) {
        SCOPED_TRACE(m.key);
        // For DIGITAL.ACT these are "10,0", "0,5" and "0,x". The 24 codes are enough for three
        // full lists, so only the index can be the reason that nothing is stored.
        for (const QString& where : {QStringLiteral("%1,0").arg(m.lastElement + 1),
                                     QStringLiteral("0,%1").arg(m.lastSlot + 1), QStringLiteral("0,x")}) {
            const Parsed p = ParseBodies({QString::fromLatin1(m.key) + ',' + where + Codes(24)});
            EXPECT_EQ(ChangedRecords(*p.before, *p.after), "") << where.toStdString();
        }
    }
}

TEST(AlarmActionsLine, MissingCodesEmptyTheirPositionsAndOutOfRangeCodesKeepThem)
{
    using S = const ConfigStore&;
    // Each row gives the line body, the one record expected to change, and a check that receives
    // the store before and the store after.
    RunKeyCases({
        {"DIGITAL.ACT,3,2", "DigitalInputs[3].Alarms[2]", [](S b, S s) {
             // A line with no codes at all still counts as a full set of empty ones: both lists
             // are cleared in positions 0 to 7, while position 8 stays.
             const AlarmConfig& a = s.DigitalInputs[3].Alarms[2];
             for (int j = 0; j < 8; ++j) {
                 EXPECT_EQ(a.ActionsHigh[j], 0);
                 EXPECT_EQ(a.ActionsLow[j], 0);
             }
             EXPECT_EQ(a.ActionsHigh[8], b.DigitalInputs[3].Alarms[2].ActionsHigh[8]);
         }},
        {"CAUDAL.ACT,0,0,5,40000,-7", "FlowInputs[0].Alarms[0]", [](S b, S s) {
             // The three codes are High, Normal and Low of position 0. 40000 does not fit 16 bits,
             // so Normal keeps its old value; -7 fits and is stored; position 1 has no codes and
             // becomes 0.
             const AlarmConfig& a = s.FlowInputs[0].Alarms[0];
             EXPECT_EQ(a.ActionsHigh[0], 5);
             EXPECT_EQ(a.ActionsNormal[0], b.FlowInputs[0].Alarms[0].ActionsNormal[0]);
             EXPECT_EQ(a.ActionsLow[0], -7);
             EXPECT_EQ(a.ActionsHigh[1], 0);
         }},
        // Sixteen codes of a flag: f4, f6 .. f18 High; f5, f7 .. f19 Low.
        {"FLAG.ACT,3,0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16", "FlagAlarms[3].Alarms[0]", [](S, S s) {
             const AlarmConfig& a = s.FlagAlarms[3].Alarms[0];
             // The last item is taken from the result itself, so this comparison covers positions
             // 0 to 7 only.
             EXPECT_EQ(a.ActionsHigh, (ActionList{1, 3, 5, 7, 9, 11, 13, 15, a.ActionsHigh[8]}));
             EXPECT_EQ(a.ActionsLow, (ActionList{2, 4, 6, 8, 10, 12, 14, 16, a.ActionsLow[8]}));
         }},
    });
}

TEST(TimerActionsLine, EightCodesForEveryTimerKind)
{
    // Timers have no slot and a single list, so the line is the key, the timer index and eight
    // codes in order.
    const struct {
        const char* key;
        const char* record;
        const ActionList& (*actions)(const ConfigStore&, int);
    } members[] = {
        {"CTIMER.ACTION", "CyclicTimers[16]", [](const ConfigStore& s, int i) -> const ActionList& { return s.CyclicTimers[i].Actions; }},
        {"WTIMER.ACTION", "WeeklyTimers[16]", [](const ConfigStore& s, int i) -> const ActionList& { return s.WeeklyTimers[i].Actions; }},
        {"MTIMER.ACTION", "MonthlyTimers[16]", [](const ConfigStore& s, int i) -> const ActionList& { return s.MonthlyTimers[i].Actions; }},
        {"LTIMER.ACTION", "LongTimers[16]", [](const ConfigStore& s, int i) -> const ActionList& { return s.LongTimers[i].Actions; }},
    };
    for (const auto& m : members) {
        SCOPED_TRACE(m.key);
        const QString key = QString::fromLatin1(m.key);
        // Index 16 is the last timer of each kind. The ninth code, 109, must not reach position 8,
        // which is expected to keep its old value.
        Parsed p = ParseBodies({key + ",16" + Codes(9)});
        EXPECT_EQ(ChangedRecords(*p.before, *p.after), m.record);
        const ActionList& was = m.actions(*p.before, 16);
        EXPECT_EQ(m.actions(*p.after, 16), (ActionList{101, 102, 103, 104, 105, 106, 107, 108, was[8]}));

        // Position 0 takes 7; the empty field and "x" give 0; 70000 is out of range and leaves
        // position 3 as it was; the missing positions 4 to 7 become 0. The reference was belongs
        // to the earlier parse, so the old values are fetched again from the new p.
        p = ParseBodies({key + ",4,7,,x,70000"});
        const ActionList& a = m.actions(*p.after, 4);
        EXPECT_EQ(a, (ActionList{7, 0, 0, m.actions(*p.before, 4)[3], 0, 0, 0, 0, m.actions(*p.before, 4)[8]}));

        // One beyond the last timer, a negative index and a text, all in one run: had one of them
        // been stored, the list of changed records would not be empty.
        p = ParseBodies({key + ",17" + Codes(8), key + ",-1" + Codes(8), key + ",a" + Codes(8)});
        EXPECT_EQ(ChangedRecords(*p.before, *p.after), "");
    }
}
