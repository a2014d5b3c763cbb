/*
 * Compares the text of upload statements with literal lines, building each upload from a store
 * that was first cleared for a named model. Table rows drive many of the checks: a row's setup
 * edits the cleared store, the upload is built for a feature mask, and the statement with the
 * row's prefix must match to the last space. Other checks cut a slice out of the full list from a
 * known statement, which pins its neighbours and so the sending order. The last two tests count
 * statements, first with a feature bit on and off, then per model. Each row gets its own store, so
 * rows do not depend on each other.
 */
#include "upload_fixture.h"

#include "shell/channel_ids.h"

#include <gtest/gtest.h>

// The statement groups built from a cleared store: worked statements per
// family, the order of the groups and their model and feature gates.

namespace {

using StoreSetup = std::function<void(ConfigStore&)>;

// One worked statement: on this model with these features, after setup, the
// statement starting with prefix reads expected.
struct Golden {
    // UploadCase uses this name both to clear the store and to build the upload, so it has to be
    // one that ModelNamed knows.
    const char* model;
    // Feature bits for the build alone. Clearing takes the model but not the mask, so the store
    // starts out the same whatever the bits.
    int32_t features;
    // May be null, which tests the statement just as the cleared store gives it.
    StoreSetup setup;
    // Has to single out one statement in the whole upload. DISMB3 would also match DISMB30, for
    // example, and two matches turn the result into "<several>".
    const char* prefix;
    const char* expected;
};

void ExpectGolden(const Golden& g)
{
    UploadCase u(g.model);
    // Calling an empty std::function throws std::bad_function_call, so rows with nullptr must skip
    // the call.
    if (g.setup)
        g.setup(*u.store);
    EXPECT_EQ(TheOne(u.statements(g.features), QLatin1String(g.prefix)), QLatin1String(g.expected))
        << g.model << " features 0x" << std::hex << g.features;
}

// The models differ in what they send: kPVA410 has 32 MODBUS channels and 4 analog inputs, kRX5
// has 4 one-wire probes and no MODBUS channels, kJ400 has 96 expansion channels, kJ400Mb has 96
// MODBUS channels, and kVF sends SAMPLERATE.
constexpr const char* kPVA410 = "Bravik PVA410";
constexpr const char* kRX5 = "Bravik RX5";
constexpr const char* kJ400 = "Bravik J400";
constexpr const char* kJ400Mb = "Bravik J400 MODBUS";
constexpr const char* kVF = "Sorvo VF";

// Turns a channel tag into the number that a telephone mask stores. DI0 gives 21 and FG3 gives 64,
// as the new telephone form prints them.
int16_t code(const char* tag)
{
    return ChannelNameToCode(QString::fromLatin1(tag));
}

// Fills telephone entry i with priority 1 and privilege 2, which is why the expected lines carry
// Prio=1,PRV2. Tags land in the mask from slot 0 in the order given, repeats included, and there
// must not be more of them than the mask has slots.
void phone(ConfigStore& s, int i, const char* number, int16_t mode, std::initializer_list<const char*> tags)
{
    GeneralConfig& g = s.GeneralSettings;
    g.PhoneNumbers[i] = QLatin1String(number);
    g.PhonePriority[i] = 1;
    g.PhonePrivilege[i] = 2;
    g.PhoneMaskMode[i] = mode;
    // The new form prints unused slots too, as 255, so the whole mask is emptied first and the
    // tags are written over its start.
    g.PhoneMask[i].fill(EmptyChannelCode);
    int p = 0;
    for (const char* t : tags)
        g.PhoneMask[i][p++] = code(t);
}

} // namespace

// In the old form, codes outside its twelve channels drop out: DI2, AI1 and MB5 become D2,A1,
// while a repeated DI7 is sent twice. Exclusion is turned round into a list of what remains:
// twelve channels less DI2 and AI1 leave ten, and excluding MB1 leaves all twelve.
TEST(UploadGeneralGroups, WorkedStatements)
{
    // ResendTime 10 goes out as 600, a factor of 60, while ResendCount 3 is unchanged. A sample
    // count of 256 gives 1, and 64 or 0 gives 0. The new telephone form, under 0x10000, prints the
    // mask for modes 1 and 2 but leaves it out for mode 0, even with DI2 set.
    const Golden cases[] = {
        {kPVA410, NoFeatures, nullptr, "ID=", "ID="},
        {kPVA410, NoFeatures, [](ConfigStore& s) { s.GeneralSettings.RestoreMessage = QStringLiteral("Normal"); },
         "REST=", "REST=Normal"},
        {kPVA410, 0x1, [](ConfigStore& s) { s.GeneralSettings.ResendTime = 10; }, "RETRYTIME=", "RETRYTIME= 600"},
        {kPVA410, 0x1, [](ConfigStore& s) { s.GeneralSettings.ResendCount = 3; }, "RETRYMAX=", "RETRYMAX= 3"},
        {kVF, 0x80000, [](ConfigStore& s) { s.GeneralSettings.SampleCount = 256; }, "SAMPLERATE", "SAMPLERATE=1"},
        {kVF, 0x80000, [](ConfigStore& s) { s.GeneralSettings.SampleCount = 64; }, "SAMPLERATE", "SAMPLERATE=0"},
        {kVF, 0x80000, [](ConfigStore& s) { s.GeneralSettings.SampleCount = 0; }, "SAMPLERATE", "SAMPLERATE=0"},
        // New telephone form.
        {kPVA410, 0x10000, [](ConfigStore& s) { phone(s, 0, "600111222", 0, {"DI2"}); }, "+TLF=",
         "+TLF=600111222,Prio=1,PRV2,MASKMODE0"},
        {kPVA410, 0x10000, [](ConfigStore& s) { phone(s, 0, "600111222", 1, {}); }, "+TLF=",
         "+TLF=600111222,Prio=1,PRV2,MASK= 255 255 255 255 255 255 255 255 255 255 255 255 255 255 255 255,MASKMODE1"},
        {kPVA410, 0x10000, [](ConfigStore& s) { phone(s, 0, "600111222", 2, {"FG3", "DI0"}); }, "+TLF=",
         "+TLF=600111222,Prio=1,PRV2,MASK= 64 21 255 255 255 255 255 255 255 255 255 255 255 255 255 255,MASKMODE2"},
        // Old telephone form: only DI0..DI7 and AI0..AI3, in mask order.
        {kPVA410, NoFeatures, [](ConfigStore& s) { phone(s, 0, "600111222", 1, {"DI2", "AI1", "MB5"}); }, "+TLF=",
         "+TLF=600111222,Prio=1,PRV2,D2,A1"},
        {kPVA410, NoFeatures, [](ConfigStore& s) { phone(s, 0, "600111222", 1, {"AI0", "DI7", "DI7"}); }, "+TLF=",
         "+TLF=600111222,Prio=1,PRV2,A0,D7,D7"},
        {kPVA410, NoFeatures, [](ConfigStore& s) { phone(s, 0, "600111222", 0, {}); }, "+TLF=",
         "+TLF=600111222,Prio=1,PRV2"},
        // An exclusion mask goes out as the old-form channels it leaves in.
        {kPVA410, NoFeatures, [](ConfigStore& s) { phone(s, 0, "600111222", 2, {"DI2", "AI1", "FG0"}); }, "+TLF=",
         "+TLF=600111222,Prio=1,PRV2,D0,D1,D3,D4,D5,D6,D7,A0,A2,A3"},
        {kPVA410, NoFeatures, [](ConfigStore& s) { phone(s, 0, "600111222", 2, {"MB1"}); }, "+TLF=",
         "+TLF=600111222,Prio=1,PRV2,D0,D1,D2,D3,D4,D5,D6,D7,A0,A1,A2,A3"},
    };
    for (const Golden& g : cases)
        ExpectGolden(g);
}

// Entry 1 stays empty and is skipped, entries 0, 2 and 19 go out in index order, and entry 20 is
// filled but not sent. Expecting -LT0, the first timer statement, right after entry 19 proves that
// nothing comes between them.
TEST(UploadGeneralGroups, PhoneListInOrderSkippingEmptyEntriesAndEntry20)
{
    UploadCase u(kPVA410);
    phone(*u.store, 0, "111", 0, {});
    phone(*u.store, 2, "   ", 0, {});   // blanks only: not empty, sent
    phone(*u.store, 19, "333", 0, {});
    phone(*u.store, 20, "444", 0, {});
    const QStringList st = u.statements(0x10000);
    const qsizetype clr = st.indexOf(QStringLiteral("CLRTLF"));
    // indexOf gives -1 when nothing matches, so the test has to stop here before the position is
    // used to cut a slice.
    ASSERT_GE(clr, 0);
    EXPECT_EQ(st.mid(clr, 5), (QStringList{QStringLiteral("CLRTLF"), QStringLiteral("+TLF=111,Prio=1,PRV2,MASKMODE0"),
                                           QStringLiteral("+TLF=   ,Prio=1,PRV2,MASKMODE0"),
                                           QStringLiteral("+TLF=333,Prio=1,PRV2,MASKMODE0"), QStringLiteral("-LT0")}));
}

// Hours print without a leading zero, as in 8:00:00, and an empty action list still leaves ACT= at
// the end of the line. A timer that is off sends its name with a minus sign, such as -LT5.
TEST(UploadTimerGroup, WorkedStatements)
{
    const Golden cases[] = {
        {kPVA410, NoFeatures,
         [](ConfigStore& s) {
             // A long timer value of 1 goes out as 86400, the seconds in one day. The zero between
             // actions 5 and 9 is left out, so the list reads 5 9 and not 5 0 9.
             s.LongTimers[0] = {true, 1, {5, 0, 9}};
         },
         "LT0=", "LT0= 86400,ACT= 5 9"},
        {kPVA410, NoFeatures, nullptr, "-LT5", "-LT5"},
        {kPVA410, NoFeatures,
         [](ConfigStore& s) {
             CyclicTimerConfig& t = s.CyclicTimers[0];
             t.Enabled = true;
             // The period is printed without the zero before the point, so 0.5 reads .5 after the
             // space.
             t.Period = 0.5f;
             t.Always = true;
             // With Always set, START, STOP and WEEK are left out. This stored start time shows
             // that having a time does not bring them back.
             t.StartTime = TimeOfDay::fromHms(8, 0, 0);
         },
         "CT0=", "CT0= .5,EQ= 0,ACT="},
        {kPVA410, NoFeatures,
         [](ConfigStore& s) {
             // 127 has its low seven bits set and prints as seven ones, a digit for each day of
             // the week. The 2 and the {4} behind it become EQ= 2 and ACT= 4.
             s.CyclicTimers[1] = {true, 60, false, TimeOfDay::fromHms(8, 0, 0), TimeOfDay::fromHms(9, 0, 0), 127, 2, {4}};
         },
         "CT1=", "CT1= 60,START=8:00:00,STOP=9:00:00,WEEK=1111111,EQ= 2,ACT= 4"},
        {kPVA410, NoFeatures,
         [](ConfigStore& s) {
             s.WeeklyTimers[2] = {true, TimeOfDay::fromHms(6, 30, 0), 127, {1}};
         },
         "WT2=", "WT2=6:30:00,WEEK=1111111,ACT= 1"},
        {kPVA410, 0x800,
         [](ConfigStore& s) {
             // 2147483649 is 2 to the power 31 plus 1, so bits 0 and 31 are set. It does not fit a
             // signed 32-bit integer, and the row checks that it comes out in full, with no minus
             // sign or exponent. A default TimeOfDay prints as 0:00:00.
             s.MonthlyTimers[3] = {true, TimeOfDay(), 2147483649.0, {}};
         },
         "MT3=", "MT3=0:00:00,MASK= 2147483649,ACT="},
        {kPVA410, 0x800, nullptr, "-MT15", "-MT15"},
    };
    for (const Golden& g : cases)
        ExpectGolden(g);
}

// Clearing leaves the analog inputs off, hence DISAI2, and a new Interface value alone is enough
// to get AICONF3. Interface 7 adds PRESSURE, 1 adds CURRENT and 4 adds no word. P= needs bit 0x8
// for an analog alarm, but a flow alarm carries it with no features at all.
TEST(UploadInputGroups, WorkedStatements)
{
    // Members do not always go out in stored order: the analog group {2, 12, 150} reads AGRP1=
    // 2,T= 150,V= 12, the third value before the second.
    const Golden cases[] = {
        // The analog alarm of the worked example, through the whole upload.
        {kPVA410, NoFeatures, [](ConfigStore& s) { s.AnalogInputs[0].Alarms[0].Enabled = true; }, "+ALMA0=",
         "+ALMA0=,INDEX= 0,MAX= 0,MIN= 0,HIST= 0,EQ= 0,ACTHI=,ACTLO=,ACTNOM="},
        {kPVA410, 0x8, [](ConfigStore& s) { s.AnalogInputs[0].Alarms[0].Enabled = true; }, "+ALMA0=",
         "+ALMA0=,INDEX= 0,MAX= 0,MIN= 0,HIST= 0,P= 0,EQ= 0,ACTHI=,ACTLO=,ACTNOM="},
        {kPVA410, NoFeatures, nullptr, "DISAI2", "DISAI2"},
        {kPVA410, NoFeatures,
         [](ConfigStore& s) {
             AnalogInputConfig& a = s.AnalogInputs[1];
             a.Name = QStringLiteral("P");
             a.Unit = QStringLiteral("bar");
             a.Interface = 4;
             // The input range goes out as BSVAL and FSVAL, the scale as BSUNIT and FSUNIT. The
             // start of the scale is not set here and reads 0 from the cleared record.
             a.InputStart = 4;
             a.InputEnd = 20;
             a.ScaleEnd = 10;
             a.Group = 2;
         },
         "AICONF1=", "AICONF1=P,UNIT=bar,BSVAL= 4,FSVAL= 20,BSUNIT= 0,FSUNIT= 10,GROUP= 2"},
        {kPVA410, NoFeatures, [](ConfigStore& s) { s.AnalogInputs[3].Interface = 7; }, "AICONF3=",
         "AICONF3=,UNIT=,PRESSURE,BSVAL= 0,FSVAL= 0,BSUNIT= 0,FSUNIT= 0,GROUP= 0"},
        {kPVA410, NoFeatures, [](ConfigStore& s) { s.AnalogInputs[3].Interface = 1; }, "AICONF3=",
         "AICONF3=,UNIT=,CURRENT,BSVAL= 0,FSVAL= 0,BSUNIT= 0,FSUNIT= 0,GROUP= 0"},
        {kPVA410, NoFeatures, [](ConfigStore& s) { s.FlowInputs[0].TimeBase = 60; }, "FLOWCONF0=",
         "FLOWCONF0=,UNIT=,TB=0,RATIO=1"},
        {kPVA410, NoFeatures,
         [](ConfigStore& s) {
             // In the row before, a time base of 60 set by itself goes out as TB=0. Here, with
             // interface 6 and the rest of the record filled, it reads TB= 60 followed by
             // REGDAYMIN. RATIO keeps its leading zero, 0.001, unlike TOTALRATIO, where 0.01 reads
             // .01.
             FlowInputConfig& f = s.FlowInputs[1];
             f.Name = QStringLiteral("Q");
             f.Unit = QStringLiteral("m3");
             f.Interface = 6;
             f.TimeBase = 60;
             f.Ratio = 0.001f;
         },
         "FLOWCONF1=", "FLOWCONF1=Q,UNIT=m3,TB= 60,REGDAYMIN,RATIO=0.001"},
        {kPVA410, 0x100000, [](ConfigStore& s) { s.FlowInputs[2].TotalRatio = 0.01f; }, "TOTALRATIO2=",
         "TOTALRATIO2= .01"},
        {kPVA410, NoFeatures,
         [](ConfigStore& s) {
             // INDEX is the position in the Alarms array, so slot 1 gives INDEX= 1. The slots that
             // stay off send lines starting with -ALMFLOW0, which the + in the prefix keeps out.
             s.FlowInputs[0].Alarms[1].Enabled = true;
             s.FlowInputs[0].Alarms[1].Maximum = 12.5f;
         },
         "+ALMFLOW0=", "+ALMFLOW0=,INDEX= 1,MAX= 12.5,MIN= 0,HIST= 0,P= 0,EQ= 0,ACTHI=,ACTLO=,ACTNOM="},
        {kPVA410, 0x80,
         [](ConfigStore& s) {
             s.DigitalInputs[3].Name = QStringLiteral("Puerta");
             // NC needs bit 0x80 as well as this flag. The next row sets the flag without the bit
             // and gets the bare name.
             s.DigitalInputs[3].NormallyClosed = true;
         },
         "DINAME3=", "DINAME3=Puerta,NC"},
        {kPVA410, NoFeatures, [](ConfigStore& s) { s.DigitalInputs[3].NormallyClosed = true; }, "DINAME3=",
         "DINAME3="},
        {kPVA410, NoFeatures,
         [](ConfigStore& s) {
             s.DigitalInputs[0].Alarms[2].Enabled = true;
             // Persistence goes out as PC. PO stays 0 here because Rearm is not set.
             s.DigitalInputs[0].Alarms[2].Persistence = 5;
         },
         "+ALMD0=", "+ALMD0=,INDEX= 2,PC= 5,PO= 0,EQ= 0,ACTCLOSE=,ACTOPEN="},
        {kPVA410, NoFeatures, [](ConfigStore& s) { s.AnalogGroups[1] = {2, 12, 150}; }, "AGRP1=", "AGRP1= 2,T= 150,V= 12"},
        {kPVA410, 0x4 | 0x400000,
         [](ConfigStore& s) {
             // Bit 0x4 sends the flag alarms at all, and 0x400000 adds PC and PO to them. Rearm 10
             // lands in PO.
             AlarmConfig& a = s.FlagAlarms[4].Alarms[0];
             a.Enabled = true;
             a.Rearm = 10;
         },
         "+ALMF4=", "+ALMF4=,INDEX= 0,NOSEND,ACTHI=,ACTLO=,PC= 0,PO= 10"},
        {kPVA410, 0x4, nullptr, "-ALMF15", "-ALMF15,INDEX= 0"},
    };
    for (const Golden& g : cases)
        ExpectGolden(g);
}

// ModbusMaster is inverted on its way out: true gives MBSLAVE=0. Under 0x2000000 the BAUD line
// gains parity and stop bits; parity 2 adds EVEN, while 3 adds no word, so STOPBITS follows the
// speed directly.
TEST(UploadModbusAndOneWire, WorkedStatements)
{
    // The same record serves several rows and shows what the model and the mask let through. On
    // kPVA410 with no features, the group, value type and byte order do not appear; on kJ400Mb
    // with 0x200 and 0x1000000 they read GROUP= 1,FLOAT,LITTLEENDIAN.
    const StoreSetup nivel = [](ConfigStore& s) {
        ModbusChannelConfig& c = s.ModbusChannels[0];
        c.Name = QStringLiteral("Nivel");
        c.Unit = QStringLiteral("m");
        c.SlaveAddress = 5;
        c.RegisterAddress = 100;
        c.Multiplier = 0.5f;
        c.Group = 1;
        c.ValueType = 2;
        c.LittleEndian = true;
        c.AnalogMode = true;
    };
    // Runs the base setup first and changes the channel after it, since the reverse order would
    // set AnalogMode back to true. With 0x20 the constant, mask and NEGATE appear, and RATIO reads
    // 0 although Multiplier still holds 0.5.
    const StoreSetup nivelDigital = [nivel](ConfigStore& s) {
        nivel(s);
        ModbusChannelConfig& c = s.ModbusChannels[0];
        c.AnalogMode = false;
        c.Constant = 0;
        c.Mask = 3;
        c.Negate = true;
    };
    // The two halves of the identifier are joined with a dot into one ONEWADD of eight parts.
    // Interface 4 ends the line with 1WTEMP and 5 with 1WHUM.
    const StoreSetup probe2 = [](ConfigStore& s) {
        OneWireProbeConfig& p = s.OneWireProbes[2];
        p.Name = QStringLiteral("T");
        p.Unit = QStringLiteral("C");
        p.Interface = 4;
        p.UseProbeId = true;
        p.Address1 = QStringLiteral("10.20.30.40");
        p.Address2 = QStringLiteral("50.60.70.80");
    };
    // A multiplier of 0 disables a MODBUS channel: set on channel 3 it gives DISMB3, while a
    // cleared channel has a ratio of 1 and sends MBCONF.
    const Golden cases[] = {
        {kPVA410, NoFeatures, [](ConfigStore& s) { s.GeneralSettings.ModbusSpeed = 9600; }, "BAUD=", "BAUD= 9600"},
        {kPVA410, 0x2000000,
         [](ConfigStore& s) {
             s.GeneralSettings.ModbusSpeed = 19200;
             s.GeneralSettings.ModbusParity = 2;
             s.GeneralSettings.ModbusStopBits = 2;
         },
         "BAUD=", "BAUD= 19200,EVEN,STOPBITS= 2"},
        {kPVA410, 0x2000000, [](ConfigStore& s) { s.GeneralSettings.ModbusParity = 3; }, "BAUD=",
         "BAUD= 9600,STOPBITS= 1"},
        {kPVA410, 0x2000, [](ConfigStore& s) { s.GeneralSettings.ModbusMaster = true; }, "MBSLAVE=", "MBSLAVE=0"},
        {kPVA410, 0x2000, [](ConfigStore& s) { s.GeneralSettings.ModbusMaster = false; }, "MBSLAVE=", "MBSLAVE=1"},
        {kPVA410, 0x2000, nullptr, "MBSLAVEADD=", "MBSLAVEADD= 1"},
        {kPVA410, NoFeatures, nullptr, "DISMB3", "<none>"},   // cleared channels 0..3 are not disabled
        {kPVA410, NoFeatures, [](ConfigStore& s) { s.ModbusChannels[3].Multiplier = 0; }, "DISMB3", "DISMB3"},
        {kPVA410, NoFeatures, nullptr, "MBCONF0=", "MBCONF0=,UNIT=,SLAVE= 0,REGADD= 0,RATIO=1"},
        {kPVA410, NoFeatures, nivel, "MBCONF0=", "MBCONF0=Nivel,UNIT=m,SLAVE= 5,REGADD= 100,RATIO=0.5"},
        {kPVA410, 0x20, nivelDigital, "MBCONF0=",
         "MBCONF0=Nivel,UNIT=m,SLAVE= 5,REGADD= 100,CONST= 0,MASK= 3,NEGATE,RATIO=0"},
        {kJ400Mb, 0x200 | 0x1000000, nivel, "MBCONF0=",
         "MBCONF0=Nivel,UNIT=m,SLAVE= 5,REGADD= 100,GROUP= 1,FLOAT,LITTLEENDIAN,RATIO=0.5"},
        {kPVA410, NoFeatures, [](ConfigStore& s) { s.ModbusChannels[1].Alarms[0].Enabled = true; }, "+ALMMB1=",
         "+ALMMB1=,INDEX= 0,MAX= 0,MIN= 0,HIST= 0,EQ= 0,ACTHI=,ACTLO=,ACTNOM="},
        {kPVA410, 0x20, [](ConfigStore& s) { s.ModbusChannels[1].Alarms[0].Enabled = true; }, "+ALMMB1=",
         "+ALMMB1=,INDEX= 0,MAX= 0,MIN= 0,HIST= 0,P= 0,EQ= 0,ACTHI=,ACTLO=,ACTNOM="},
        {kRX5, NoFeatures, probe2, "ONEWCONF2=", "ONEWCONF2=T,UNIT=C,ONEWADD=10.20.30.40.50.60.70.80,1WTEMP"},
        {kRX5, NoFeatures,
         [probe2](ConfigStore& s) {
             probe2(s);
             s.OneWireProbes[2].Interface = 5;
         },
         "ONEWCONF2=", "ONEWCONF2=T,UNIT=C,ONEWADD=10.20.30.40.50.60.70.80,1WHUM"},
        // Single-probe mode goes out as the all-zero identifier, whatever
        // identifier the record still holds.
        {kRX5, NoFeatures,
         [probe2](ConfigStore& s) {
             probe2(s);
             s.OneWireProbes[2].UseProbeId = false;
         },
         "ONEWCONF2=", "ONEWCONF2=T,UNIT=C,ONEWADD=000.000.000.000.000.000.000.000,1WTEMP"},
        {kRX5, NoFeatures, [](ConfigStore& s) { s.OneWireProbes[0].Alarms[3].Enabled = true; }, "+ALMOW0=",
         "+ALMOW0=,INDEX= 3,MAX= 0,MIN= 0,HIST= 0,P= 0,EQ= 0,ACTHI=,ACTLO=,ACTNOM="},
    };
    for (const Golden& g : cases)
        ExpectGolden(g);
}

// A probe sends its own line and then four alarm slots, so six lines from DISONEW1 reach DISONEW2.
// A MODBUS channel on kJ400Mb is followed by one slot, so four lines after BAUD cover two
// channels.
TEST(UploadModbusAndOneWire, ChannelThenItsAlarmSlots)
{
    UploadCase rx5(kRX5);
    const QStringList st = rx5.statements(NoFeatures);
    const qsizetype first = st.indexOf(QStringLiteral("DISONEW1"));
    ASSERT_GE(first, 0);
    EXPECT_EQ(st.mid(first, 6),
              (QStringList{QStringLiteral("DISONEW1"), QStringLiteral("-ALMOW1,INDEX= 0"), QStringLiteral("-ALMOW1,INDEX= 1"),
                           QStringLiteral("-ALMOW1,INDEX= 2"), QStringLiteral("-ALMOW1,INDEX= 3"), QStringLiteral("DISONEW2")}));

    UploadCase j400mb(kJ400Mb);
    // Turning the channels off changes their lines from MBCONF to DISMB, but their alarm slots
    // still go out. Without bit 0x2000 no MBSLAVE lines stand between BAUD and channel 0.
    for (ModbusChannelConfig& c : j400mb.store->ModbusChannels)
        c.Multiplier = 0;
    const QStringList mb = j400mb.statements(NoFeatures);
    const qsizetype baud = mb.indexOf(QStringLiteral("BAUD= 9600"));
    ASSERT_GE(baud, 0);
    EXPECT_EQ(mb.mid(baud + 1, 4), (QStringList{QStringLiteral("DISMB0"), QStringLiteral("-ALMMB0,INDEX= 0"),
                                                QStringLiteral("DISMB1"), QStringLiteral("-ALMMB1,INDEX= 0")}));
    EXPECT_EQ(StartingWith(mb, QStringLiteral("DISMB")).size(), 96);
    EXPECT_EQ(StartingWith(mb, QStringLiteral("-ALMMB")).size(), 96);
}

// Mode selects which part of the record is sent: 1 Digital, 2 Flow, 3 Counter, 4 Analog, 5 Output.
// Digital, Flow and Analog are followed by one alarm line, Counter and Output by none.
TEST(UploadExpansionGroup, WorkedStatements)
{
    const StoreSetup channels = [](ConfigStore& s) {
        // Sets the fields that the modes share and returns the stored channel by reference, so
        // what the caller fills in next goes into the store and not into a copy.
        auto wire = [&](int i, int16_t mode, int16_t address, int16_t io, int16_t group) -> ExpChannelConfig& {
            ExpChannelConfig& c = s.ExpChannels[i];
            c.Mode = mode;
            c.Address = address;
            c.IoNumber = io;
            c.Group = group;
            return c;
        };
        ExpChannelConfig& c5 = wire(5, 1, 2, 3, 0);
        c5.Digital.Name = QStringLiteral("Puerta");
        c5.Digital.NormallyClosed = true;
        ExpChannelConfig& c7 = wire(7, 2, 1, 0, 2);
        c7.Flow.Name = QStringLiteral("Caudal");
        c7.Flow.Unit = QStringLiteral("m3");
        c7.Flow.TimeBase = 60;
        c7.Flow.Ratio = 0.5f;
        ExpChannelConfig& c8 = wire(8, 3, 1, 1, 2);
        c8.Counter.Name = QStringLiteral("Pulsos");
        c8.Counter.Unit = QStringLiteral("l");
        c8.Counter.Ratio = 10;
        ExpAnalogConfig& a9 = wire(9, 4, 3, 0, 1).Analog;
        a9.Name = QStringLiteral("Presion");
        a9.Unit = QStringLiteral("bar");
        a9.Interface = 1;
        a9.InputStart = 4;
        a9.InputEnd = 20;
        a9.ScaleStart = 0;
        a9.ScaleEnd = 10;
        ExpChannelConfig& c10 = wire(10, 5, 4, 2, 0);
        c10.Output.Name = QStringLiteral("Bomba");
        // Mode 7 is none of the five kinds, yet it does not count as off either, so not even a
        // DISEXPINPUT line goes out.
        s.ExpChannels[11].Mode = 7;
    };
    UploadCase u(kJ400);
    channels(*u.store);
    const QStringList st = u.statements(NoFeatures);
    const qsizetype first = st.indexOf(QStringLiteral("DISEXPINPUT4"));
    ASSERT_GE(first, 0);
    // Channels 5, 7 and 9 take two lines each and 4, 6, 8, 10 and 12 take one, which makes eleven.
    // UNIT stands after the name for flow and analog but after the group for the counter.
    EXPECT_EQ(st.mid(first, 11),
              (QStringList{
                  QStringLiteral("DISEXPINPUT4"),
                  QStringLiteral("EXPINPUTDCONF5=Puerta,ADRS= 2,chanel= 3,group= 0,NC"),
                  QStringLiteral("-ALMEXPINPUTD5,INDEX= 0"),
                  QStringLiteral("DISEXPINPUT6"),
                  QStringLiteral("EXPINPUTQCONF7=Caudal,UNIT=m3,ADRS= 1,chanel= 0,group= 2,TB= 60,REGDAYMIN,RATIO=0.5"),
                  QStringLiteral("-ALMEXPINPUTQ7,INDEX= 0"),
                  QStringLiteral("EXPINPUTCCONF8=Pulsos,ADRS= 1,chanel= 1,group= 2,UNIT=l,RATIO=10"),
                  QStringLiteral("EXPINPUTACONF9=Presion,UNIT=bar,ADRS= 3,chanel= 0,group= 1,CURRENT,BSVAL= 4,FSVAL= 20,"
                                 "BSUNIT= 0,FSUNIT= 10"),
                  QStringLiteral("-ALMEXPINPUTA9,INDEX= 0"),
                  QStringLiteral("EXPINPUTDOCONF10=Bomba,ADRS= 4,chanel= 2,group= 0"),
                  QStringLiteral("DISEXPINPUT12"),   // mode 7: nothing for channel 11
              }));

    // Each row repeats the full setup on a fresh store and then changes channel 7 or 9. Interface
    // 1 gave CURRENT above; 3 gives 10V and 2 gives no word.
    const Golden interfaces[] = {
        {kJ400, NoFeatures, [channels](ConfigStore& s) { channels(s); s.ExpChannels[9].Analog.Interface = 3; },
         "EXPINPUTACONF9=", "EXPINPUTACONF9=Presion,UNIT=bar,ADRS= 3,chanel= 0,group= 1,10V,BSVAL= 4,FSVAL= 20,BSUNIT= 0,FSUNIT= 10"},
        {kJ400, NoFeatures, [channels](ConfigStore& s) { channels(s); s.ExpChannels[9].Analog.Interface = 2; },
         "EXPINPUTACONF9=", "EXPINPUTACONF9=Presion,UNIT=bar,ADRS= 3,chanel= 0,group= 1,BSVAL= 4,FSVAL= 20,BSUNIT= 0,FSUNIT= 10"},
        {kJ400, NoFeatures,
         [channels](ConfigStore& s) {
             channels(s);
             s.ExpChannels[7].Flow.Alarms[0].Enabled = true;
             s.ExpChannels[7].Flow.Alarms[0].AlarmText = QStringLiteral("Fuga");
         },
         "+ALMEXPINPUTQ7=", "+ALMEXPINPUTQ7=Fuga,INDEX= 0,MAX= 0,MIN= 0,HIST= 0,P= 0,EQ= 0,ACTHI=,ACTLO=,ACTNOM="},
    };
    for (const Golden& g : interfaces)
        ExpectGolden(g);

    // All off: exactly one line per channel of the model, none beyond.
    UploadCase off(kJ400);
    const QStringList all = off.statements(NoFeatures);
    EXPECT_EQ(StartingWith(all, QStringLiteral("DISEXPINPUT")).size(), 96);
    EXPECT_EQ(TheOne(all, QStringLiteral("DISEXPINPUT95")), QStringLiteral("DISEXPINPUT95"));
    // An expansion channel that is off sends no alarm line, unlike MODBUS and math channels, whose
    // slots go out even when the channel is disabled.
    EXPECT_EQ(StartingWith(all, QStringLiteral("-ALMEXP")).size(), 0);
}

// Math channels need bit 0x40, the GPRS group needs 0x2, and the FTP path needs 0x10 together with
// 0x2. Cleared GPRS settings are sent as well, for example APNRETRIES= 10.
TEST(UploadLastGroups, WorkedStatements)
{
    // The prefix GPRS matches both GPRSEN and GPRSDIS, so these rows also prove that just one of
    // the two goes out.
    const Golden cases[] = {
        {kPVA410, 0x40, nullptr, "DISMC3", "DISMC3"},
        {kPVA410, 0x40,
         [](ConfigStore& s) {
             MathChannelConfig& m = s.MathChannels[2];
             m.Name = QStringLiteral("Total");
             m.Unit = QStringLiteral("m3");
             m.Interface = 6;
             m.Equation = QStringLiteral("FL0+FL1");
         },
         "MCCONF2=", "MCCONF2=Total,UNIT=m3,EQ=FL0+FL1"},
        {kPVA410, 0x40, nullptr, "-ALMM2", "-ALMM2,INDEX= 0"},
        {kPVA410, 0x2, nullptr, "APNRETRIES=", "APNRETRIES= 10"},
        {kPVA410, 0x2, nullptr, "SERVERIP=", "SERVERIP=0"},
        {kPVA410, 0x2, nullptr, "SERVERPORT=", "SERVERPORT= 0"},
        {kPVA410, 0x2, nullptr, "APNUSER=", "APNUSER="},
        {kPVA410, 0x2, [](ConfigStore& s) { s.GprsSettings.AlwaysConnected = true; }, "APNALCON=", "APNALCON=1"},
        {kPVA410, 0x2, nullptr, "APNALCON=", "APNALCON=0"},
        {kPVA410, 0x2, [](ConfigStore& s) { s.GprsSettings.GprsEnabled = true; }, "GPRS", "GPRSEN"},
        {kPVA410, 0x2, nullptr, "GPRS", "GPRSDIS"},
        {kPVA410, 0x2 | 0x10, [](ConfigStore& s) { s.GprsSettings.FtpPath = QStringLiteral("/datos"); }, "FTPPATH=",
         "FTPPATH=/datos"},
    };
    for (const Golden& g : cases)
        ExpectGolden(g);

    // Math channels off and no alarms: channel, alarm, channel, alarm...
    UploadCase u(kPVA410);
    const QStringList st = u.statements(0x40);
    const qsizetype first = st.indexOf(QStringLiteral("DISMC0"));
    ASSERT_GE(first, 0);
    // Four channels with one slot each give eight lines. The ninth, CLEARMACRO, shows that nothing
    // else belongs to the math group.
    EXPECT_EQ(st.mid(first, 9),
              (QStringList{QStringLiteral("DISMC0"), QStringLiteral("-ALMM0,INDEX= 0"), QStringLiteral("DISMC1"),
                           QStringLiteral("-ALMM1,INDEX= 0"), QStringLiteral("DISMC2"), QStringLiteral("-ALMM2,INDEX= 0"),
                           QStringLiteral("DISMC3"), QStringLiteral("-ALMM3,INDEX= 0"), QStringLiteral("CLEARMACRO")}));
}

TEST(UploadLastGroups, MacroPoolAndAuxiliaryInputs)
{
    UploadCase u(kPVA410);
    MacroTableConfig& t = u.store->MacroTable;
    t.MacroLines[0] = QStringLiteral("MACRO5={abc,NAME=door}");
    t.MacroLines[2] = QStringLiteral("F3={F1&F2}");
    t.MacroLines[56] = QStringLiteral("MACRO9={x}");
    const QStringList st = u.statements(NoFeatures);
    const qsizetype clear = st.indexOf(QStringLiteral("CLEARMACRO"));
    ASSERT_GE(clear, 0);
    EXPECT_EQ(st.mid(clear), (QStringList{QStringLiteral("CLEARMACRO"), QStringLiteral("MACRO5={abc,NAME=door}"),
                                          QStringLiteral("F3={F1&F2}")}));

    // No model has auxiliary inputs; with one, it goes out last.
    UploadCase aux(kPVA410);
    // The count is changed after the store was cleared. That is early enough, because the plan
    // reads model when statements is called.
    aux.model.AuxInputCount = 1;
    AuxInputConfig& in = aux.store->AuxInputs[0];
    in = {QStringLiteral("Tension"), QStringLiteral("V"), 6, 0, 15, 0, 15};
    const QStringList a = aux.statements(NoFeatures);
    // One configuration line and four alarm slots make five. The size check keeps the start of the
    // slice from going below zero.
    ASSERT_GE(a.size(), 5);
    EXPECT_EQ(a.mid(a.size() - 5),
              (QStringList{QStringLiteral("AUXCONF0=Tension,UNIT=V,BSVAL= 0,FSVAL= 15,BSUNIT= 0,FSUNIT= 15"),
                           QStringLiteral("-ALMAUX0,INDEX= 0"), QStringLiteral("-ALMAUX0,INDEX= 1"),
                           QStringLiteral("-ALMAUX0,INDEX= 2"), QStringLiteral("-ALMAUX0,INDEX= 3")}));
}

// The first statement of every group, in sending order, on a model that has
// every group but the expansion channels.
TEST(UploadOrder, GroupsInFixedOrder)
{
    UploadCase u(kPVA410);
    // An empty telephone entry sends no line, so +TLF= would not be found without a number here.
    u.store->GeneralSettings.PhoneNumbers[0] = QStringLiteral("600111222");
    const QStringList st = u.statements(AllFeatures);
    // SAMPLERATE is absent because this model does not send it even with its bit set. Cleared
    // MODBUS and flow channels count as configured, hence MBCONF0= and FLOWCONF0 beside DISAI0 and
    // DISMC0.
    const char* firsts[] = {"ID=", "CSM=", "PTLF=", "REST=", "RETRYMAX=", "RETRYTIME=", "CLRTLF", "+TLF=",
                            "-LT0", "-CT0", "-WT0", "-MT0", "DINAME0", "DISAI0", "FLOWCONF0", "TOTALRATIO0",
                            "AGRP0", "-ALMF0", "BAUD=", "MBSLAVE=", "MBSLAVEADD=", "MBCONF0=", "DISMC0",
                            "CLEARMACRO", "APNSERVER=", "GPRSDIS", "FTPIP=", "FTPRETRYTIME="};
    // Starts at -1 so that ID= at position 0 passes the strict comparison.
    qsizetype last = -1;
    for (const char* f : firsts) {
        qsizetype at = -1;
        for (qsizetype i = 0; i < st.size() && at < 0; ++i)
            if (st[i].startsWith(QLatin1String(f)))
                at = i;
        // A prefix that is not found leaves at on -1, which is never greater than last, so a
        // missing group fails here just as a misplaced one does.
        EXPECT_GT(at, last) << f;
        last = at;
    }
    EXPECT_EQ(st.front(), QStringLiteral("ID="));
    EXPECT_TRUE(st.back().startsWith(QStringLiteral("FTPRETRYTIME=")));
    // A channel's own statement comes before its slots, and all its lines
    // before the next channel's.
    const qsizetype d0 = st.indexOf(QStringLiteral("DINAME0="));
    EXPECT_EQ(st.mid(d0, 6), (QStringList{QStringLiteral("DINAME0="), QStringLiteral("-ALMD0,INDEX= 0"),
                                          QStringLiteral("-ALMD0,INDEX= 1"), QStringLiteral("-ALMD0,INDEX= 2"),
                                          QStringLiteral("-ALMD0,INDEX= 3"), QStringLiteral("DINAME1=")}));
    // Searches for the whole cleared line. TOTALRATIO0, which needs bit 0x100000, stands between
    // it and the first alarm slot.
    const qsizetype f0 = st.indexOf(QStringLiteral("FLOWCONF0=,UNIT=,TB=0,RATIO=1"));
    EXPECT_EQ(st.mid(f0 + 1, 2), (QStringList{QStringLiteral("TOTALRATIO0= 1"), QStringLiteral("-ALMFLOW0,INDEX= 0")}));
}

// Each feature bit adds or removes exactly its statements or parts.
TEST(UploadGates, FeatureBits)
{
    // The counts belong to the store prepared in the loop below, not to a cleared one, so a change
    // to that setup can change them.
    struct Gate {
        const char* model;
        int32_t bit;
        // Needed for a gate inside another gate: FTP lines need 0x2 in both runs, or bit 0x10
        // would show no effect.
        int32_t base;         // bits set in both runs
        // A prefix can cover a second family. +ALMF also matches +ALMFLOW, which stays out because
        // no flow alarm is enabled below, and -ALMM also matches -ALMMB, of which kJ400 sends
        // none.
        const char* prefix;   // statements counted
        const char* part;     // counted only when they contain this ("" any)
        int with, without;
    } gates[] = {
        {kPVA410, 0x1, 0, "RETRY", "", 2, 0},
        {kPVA410, 0x2, 0, "APN", "", 7, 0},
        {kPVA410, 0x2, 0, "GPRS", "", 1, 0},
        {kPVA410, 0x10, 0x2, "FTP", "", 6, 0},
        {kPVA410, 0x10, 0, "FTP", "", 0, 0},   // FTP only inside the GPRS group
        {kPVA410, 0x4, 0, "+ALMF", "", 16, 0},
        {kPVA410, 0x400000, 0x4, "+ALMF", ",PC=", 16, 0},
        {kPVA410, 0x8, 0, "+ALMA", ",P=", 4, 0},
        {kPVA410, 0x20, 0, "MBCONF", ",CONST=", 32, 0},
        {kPVA410, 0x20, 0, "+ALMMB", ",P=", 32, 0},
        {kPVA410, 0x40, 0, "DISMC", "", 4, 0},
        {kJ400, 0x40, 0, "-ALMM", "", 16, 0},
        {kPVA410, 0x80, 0, "DINAME", ",NC", 8, 0},
        {kPVA410, 0x200, 0, "MBCONF", ",32BIT", 4, 0},
        {kPVA410, 0x800, 0, "-MT", "", 16, 0},
        {kPVA410, 0x1000000, 0, "MBCONF", ",LITTLEENDIAN", 4, 0},
        {kPVA410, 0x2000, 0, "MBSLAVE", "", 2, 0},
        {kRX5, 0x2000, 0, "MBSLAVE", "", 0, 0},   // no MODBUS channels: no port lines at all
        {kPVA410, 0x2000000, 0, "BAUD=", ",STOPBITS=", 1, 0},
        {kPVA410, 0x10000, 0, "+TLF=", ",MASKMODE", 1, 0},
        {kVF, 0x80000, 0, "SAMPLERATE", "", 1, 0},
        {kPVA410, 0x80000, 0, "SAMPLERATE", "", 0, 0},   // the kVF model only
        {kPVA410, 0x100000, 0, "TOTALRATIO", "", 8, 0},
    };
    for (const Gate& g : gates) {
        UploadCase u(g.model);
        u.store->GeneralSettings.PhoneNumbers[0] = QStringLiteral("1");
        for (int i = 0; i < 4; ++i) {
            // Input i gets alarm slot i, so the four analog alarms use four different slots.
            // Together they give the count of 4 for ,P= under bit 0x8.
            u.store->AnalogInputs[i].Alarms[i].Enabled = true;
            u.store->ModbusChannels[i].LittleEndian = true;
            // Value type 1 prints as 32BIT. Four channels out of 32 have it, which is where the
            // count of 4 comes from.
            u.store->ModbusChannels[i].ValueType = 1;
        }
        for (FlagAlarmConfig& f : u.store->FlagAlarms)
            f.Alarms[0].Enabled = true;
        for (ModbusChannelConfig& c : u.store->ModbusChannels)
            c.Alarms[0].Enabled = true;
        for (DigitalInputConfig& d : u.store->DigitalInputs)
            d.NormallyClosed = true;
        // Builds the upload anew for each mask. QString::contains is true for an empty text, so a
        // row without a part counts each line that has the prefix.
        auto count = [&](int32_t features) {
            int n = 0;
            for (const QString& s : StartingWith(u.statements(features), QLatin1String(g.prefix)))
                if (s.contains(QLatin1String(g.part)))
                    ++n;
            return n;
        };
        // The bit is or-ed onto base, so the two runs differ in that bit alone.
        EXPECT_EQ(count(g.base | g.bit), g.with) << g.model << " bit 0x" << std::hex << g.bit;
        EXPECT_EQ(count(g.base), g.without) << g.model << " bit 0x" << std::hex << g.bit;
    }
}

// The model's counts decide how many channels of each kind go out.
TEST(UploadGates, ModelCounts)
{
    // The prefix depends on how a cleared channel goes out: DISAI for analog inputs, but MBCONF
    // for MODBUS, where DISMB counts 0 on the same model. The 32 for -ALMD and for -ALMFLOW is 8
    // channels times 4 slots.
    struct Count {
        const char* model;
        const char* prefix;
        int expected;
    } counts[] = {
        {kPVA410, "DINAME", 8},   {"Bravik RX6", "DINAME", 9}, {kVF, "DINAME", 4},       {kJ400, "DINAME", 2},
        {kPVA410, "DISAI", 4},    {kRX5, "DISAI", 0},           {kRX5, "AGRP", 0},        {kVF, "AGRP", 1},
        {kPVA410, "FLOWCONF", 8}, {kJ400, "FLOWCONF", 2},       {kPVA410, "DISMB", 0},    {kPVA410, "MBCONF", 32},
        {kRX5, "BAUD", 0},        {kRX5, "DISONEW", 4},         {kPVA410, "DISONEW", 0},  {kJ400, "DISEXPINPUT", 96},
        {kPVA410, "DISEXPINPUT", 0}, {kJ400, "DISMC", 16},      {kVF, "DISMC", 4},        {kPVA410, "DISAUX", 0},
        {kPVA410, "-ALMD", 32},   {kPVA410, "-ALMFLOW", 32},    {kPVA410, "CLEARMACRO", 1},
    };
    for (const Count& c : counts) {
        UploadCase u(c.model);
        // Bit 0x40 is set because DISMC lines need it. The other families counted here go out
        // without a feature bit.
        EXPECT_EQ(StartingWith(u.statements(0x40), QLatin1String(c.prefix)).size(), c.expected)
            << c.model << " " << c.prefix;
    }
}
