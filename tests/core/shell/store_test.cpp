/*
 * Checks the configuration store at three moments: straight after construction, when its arrays
 * are sized, and after ClearAllPages has run. Each store test builds its own store, so no test
 * relies on another. The clearing tests run ClearAllPages over a zero store for each model and
 * over a filled one, then compare single fields and whole records to see what was set and what was
 * left alone. StoreFitted, which puts a double into a narrower field after rounding and a range
 * check, is tested in between without any store.
 */
#include "shell/clear_all_pages.h"
#include "shell/store.h"
#include "shell/store_fit.h"
#include "support/store_fixtures.h"

#include <gtest/gtest.h>

#include <limits>

// At program start every field is zero, the ones whose Clear default is not
// zero included.
TEST(ConfigStore, StartsAllZero)
{
    // Calling make_unique with no arguments value-initialises the object, which a plain
    // uninitialised local would not get.
    auto s = std::make_unique<ConfigStore>();
    const AlarmConfig& slot = s->FlowInputs[0].Alarms[0];
    EXPECT_FALSE(slot.NotifySms);
    EXPECT_FALSE(slot.Always);
    EXPECT_EQ(slot.Weekdays, 0);
    EXPECT_EQ(slot.StartTime, TimeOfDay());
    EXPECT_EQ(slot.ActionsHigh, ActionList{});
    // Ratio, TotalRatio, Interface and ModbusSpeed are 0 here but 1, 1, 1 and 9600 after
    // ClearAllPages. Moving those defaults into the member initialisers would fail this test.
    EXPECT_EQ(s->FlowInputs[0].Ratio, 0.0f);
    EXPECT_EQ(s->FlowInputs[0].TotalRatio, 0.0f);
    EXPECT_EQ(s->ModbusChannels[0].Multiplier, 0.0f);
    EXPECT_EQ(s->ExpChannels[0].Analog.Interface, 0);
    EXPECT_FALSE(s->CyclicTimers[0].Always);
    EXPECT_EQ(s->GeneralSettings.ModbusSpeed, 0);
    EXPECT_FALSE(s->GeneralSettings.ModbusMaster);
    EXPECT_EQ(s->VoiceAuthSettings.TelMacro, 0);
    EXPECT_TRUE(s->GprsSettings.ServerIp.isEmpty());
    EXPECT_EQ(s->RealTimeData.CounterTotals[9], 0.0);
    // The zero store differs from a garbage one in every record.
    EXPECT_NE(StoreDifferences(*s, *GarbageStore()), "");
}

// Several arrays are one longer than the part ClearAllPages fills: FlowInputs has 10 elements but
// index 9 stays untouched, and ExpChannels has 129 but index 128 does. Shrinking an array to the
// filled part would make those checks read past its end.
TEST(ConfigStore, ArraysHaveTheDeviceBounds)
{
    auto s = std::make_unique<ConfigStore>();
    EXPECT_EQ(s->FlowInputs.size(), 10u);
    EXPECT_EQ(s->AnalogInputs.size(), 5u);
    EXPECT_EQ(s->DigitalInputs.size(), 10u);
    EXPECT_EQ(s->FlagAlarms.size(), 17u);
    EXPECT_EQ(s->MathChannels.size(), 17u);
    EXPECT_EQ(s->ModbusChannels.size(), 97u);
    EXPECT_EQ(s->OneWireProbes.size(), 97u);
    EXPECT_EQ(s->AuxInputs.size(), 5u);
    EXPECT_EQ(s->ExpChannels.size(), 129u);
    EXPECT_EQ(s->CyclicTimers.size(), 17u);
    EXPECT_EQ(s->LongTimers.size(), 17u);
    EXPECT_EQ(s->AnalogGroups.size(), 5u);
    EXPECT_EQ(s->GeneralSettings.PhoneNumbers.size(), 21u);
    EXPECT_EQ(s->GeneralSettings.PhoneMask[0].size(), 17u);
    EXPECT_EQ(s->MacroTable.MacroLines.size(), 57u);
    EXPECT_EQ(s->VoiceAuthSettings.TelList.size(), 251u);
    EXPECT_EQ(s->FlowInputs[0].Alarms.size(), 5u);
    EXPECT_EQ(s->MathChannels[0].Alarms.size(), 2u);
    EXPECT_EQ(s->ExpChannels[0].Flow.Alarms.size(), 2u);
    EXPECT_EQ(s->RealTimeData.ChannelValues.size(), 129u);
    EXPECT_EQ(s->ActionEditBuffer.size(), 9u);
}

TEST(StoreFitted, RoundsHalfToEvenAndRefusesWhatDoesNotFit)
{
    struct IntCase {
        double value;
        bool fits;
        int16_t stored;
    };
    const IntCase ints[] = {
        {2.5, true, 2},       {3.5, true, 4},        {-2.5, true, -2},     {2.4999, true, 2},
        {32767.0, true, 32767}, {32767.4, true, 32767}, {32767.5, false, 0}, {-32768.5, true, -32768},
        {-32769.0, false, 0}, {1e10, false, 0},
        {std::numeric_limits<double>::quiet_NaN(), false, 0},
        {std::numeric_limits<double>::infinity(), false, 0},
    };
    for (const IntCase& k : ints) {
        // The start value 77 shows that a refusal leaves the field alone; the 0 in the refused
        // rows of the table is never compared.
        int16_t field = 77;
        EXPECT_EQ(StoreFitted(field, k.value), k.fits) << k.value;
        EXPECT_EQ(field, k.fits ? k.stored : 77) << k.value;
    }

    struct ByteCase {
        double value;
        bool fits;
        uint8_t stored;
    };
    // The same rule at the byte limits: 255.5 rounds to 256 and is refused, -0.5 rounds to zero
    // and fits, -0.6 rounds to -1 and is refused.
    for (const ByteCase& k : {ByteCase{255.4, true, 255}, ByteCase{255.5, false, 0}, ByteCase{256, false, 0},
                              ByteCase{-0.5, true, 0}, ByteCase{-0.6, false, 0}, ByteCase{127, true, 127}}) {
        uint8_t field = 9;
        EXPECT_EQ(StoreFitted(field, k.value), k.fits) << k.value;
        EXPECT_EQ(field, k.fits ? k.stored : 9) << k.value;
    }

    int32_t wide = 5;
    EXPECT_TRUE(StoreFitted(wide, 2147483647.0));
    EXPECT_EQ(wide, 2147483647);
    // One above the largest int32 must be refused without wrapping, and the field keeps the value
    // stored just before.
    EXPECT_FALSE(StoreFitted(wide, 2147483648.0));
    EXPECT_EQ(wide, 2147483647);

    // For a float, losing precision is no reason to refuse: 0.1 is stored as the nearest float.
    // Only a magnitude beyond the float range, such as 1e39, or NaN is turned away, and the three
    // refusals leave 0.1f in place.
    float single = 1.5f;
    EXPECT_TRUE(StoreFitted(single, 0.1));
    EXPECT_EQ(single, 0.1f);
    EXPECT_FALSE(StoreFitted(single, 1e39));
    EXPECT_FALSE(StoreFitted(single, -1e39));
    EXPECT_FALSE(StoreFitted(single, std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(single, 0.1f);
}

// After start-up the store holds every page's defaults, and the elements no
// page clears stay zero.
TEST(ClearAllPages, FreshStoreGetsDefaultsAndUnusedElementsStayZero)
{
    for (const char* name : {"Bravik RX5", "Bravik RX6", "Bravik PVA410", "Bravik J400", "Bravik J400 MODBUS",
                             "Sorvo VF", "Sorvo VE"}) {
        // Adds the model name to each failure message, as the same checks run for seven models.
        SCOPED_TRACE(name);
        const ModelState model = ModelNamed(name);
        // A new store for each model keeps one model's defaults from hiding a field that the next
        // model's run fails to set.
        auto s = std::make_unique<ConfigStore>();
        ClearAllPages(*s, model);

        EXPECT_EQ(s->FlowInputs[0].TotalRatio, 1.0f);
        EXPECT_EQ(s->FlowInputs[7].TotalRatio, 1.0f);
        // Flow input 8 is cleared only in part: its Ratio becomes 1 but its TotalRatio stays 0,
        // unlike inputs 0 and 7.
        EXPECT_EQ(s->FlowInputs[8].TotalRatio, 0.0f);
        EXPECT_EQ(s->FlowInputs[8].Ratio, 1.0f);
        EXPECT_EQ(s->GeneralSettings.SampleCount, 64);
        EXPECT_EQ(s->GeneralSettings.ResendTime, 10);
        EXPECT_EQ(s->GeneralSettings.ModbusSpeed, 9600);
        EXPECT_EQ(s->GprsSettings.ServerTimeout, 300);
        EXPECT_EQ(s->CyclicTimers[15].Weekdays, 127);
        EXPECT_EQ(s->ExpChannels[127].Analog.Interface, 1);
        // Alarm defaults depend on the kind of record: a flag alarm starts with NotifySms off, a
        // digital input alarm with it on.
        EXPECT_TRUE(s->FlagAlarms[15].Alarms[0].Always);
        EXPECT_FALSE(s->FlagAlarms[15].Alarms[0].NotifySms);
        EXPECT_TRUE(s->DigitalInputs[8].Alarms[3].NotifySms);
        EXPECT_EQ(s->AnalogInputs[0].Unit, model.IsVF ? QStringLiteral("bar") : QString());

        EXPECT_EQ(s->FlowInputs[9], FlowInputConfig{});
        EXPECT_EQ(s->DigitalInputs[9], DigitalInputConfig{});
        EXPECT_EQ(s->AnalogInputs[4], AnalogInputConfig{});
        EXPECT_EQ(s->FlagAlarms[16], FlagAlarmConfig{});
        EXPECT_EQ(s->AuxInputs[4], AuxInputConfig{});
        EXPECT_EQ(s->ExpChannels[128], ExpChannelConfig{});
        EXPECT_EQ(s->AnalogGroups[4], AnalogGroupConfig{});
        EXPECT_EQ(s->CyclicTimers[16], CyclicTimerConfig{});
        EXPECT_EQ(s->MonthlyTimers[16], MonthlyTimerConfig{});
        // MathCount comes from the model, so the first untouched math channel differs between
        // models.
        for (int i = model.MathCount; i < 17; ++i)
            EXPECT_EQ(s->MathChannels[i], MathChannelConfig{}) << "math " << i;
        for (int i = 4; i < 97; ++i)
            EXPECT_EQ(s->OneWireProbes[i], OneWireProbeConfig{}) << "probe " << i;
        // The check starts at index 4 even for a model with fewer Modbus channels, so the first
        // four are not compared here.
        for (int i = std::max<int>(4, model.ModbusCount); i < 97; ++i)
            EXPECT_EQ(s->ModbusChannels[i], ModbusChannelConfig{}) << "modbus " << i;
        // Even inside a cleared record the last alarm slot stays zero: index 4 of 5 for a flow
        // input, index 1 of 2 for a math channel.
        EXPECT_EQ(s->FlowInputs[0].Alarms[4], AlarmConfig{});
        EXPECT_EQ(s->MathChannels[0].Alarms[1], AlarmConfig{});
        EXPECT_EQ(s->ZentaroSettings, ZentaroConfig{});
        EXPECT_EQ(s->VoiceAuthSettings, VoiceAuthConfig{});
        EXPECT_EQ(s->MacroTable.MacroLines[56], QString());
    }
}

// Start-up and the download run the same sequence: running it over a store
// that an earlier download filled keeps everything no page clears.
TEST(ClearAllPages, KeepsWhatNoPageClears)
{
    auto before = GarbageStore();
    // The copy is cleared and the original kept as the reference, so the checks need not know
    // which values the filled store holds.
    auto after = std::make_unique<ConfigStore>(*before);
    ClearAllPages(*after, ModelNamed("Bravik J400"));

    // Flow input 2 is a record that ClearAllPages does touch, as its Ratio is checked below, yet
    // these alarm fields must survive. Replacing a whole record with a fresh one would break this.
    EXPECT_EQ(after->FlowInputs[2].Alarms[1].Persistence, before->FlowInputs[2].Alarms[1].Persistence);
    EXPECT_EQ(after->FlowInputs[2].Alarms[1].Condition, before->FlowInputs[2].Alarms[1].Condition);
    EXPECT_EQ(after->DigitalInputs[3].Alarms[0].ActionsLow, before->DigitalInputs[3].Alarms[0].ActionsLow);
    EXPECT_EQ(after->CyclicTimers[5].Condition, before->CyclicTimers[5].Condition);
    EXPECT_EQ(after->GeneralSettings.PhoneMask, before->GeneralSettings.PhoneMask);
    EXPECT_EQ(after->MacroTable.MacroLineCount, before->MacroTable.MacroLineCount);
    EXPECT_EQ(after->ModbusChannels[2].Constant, before->ModbusChannels[2].Constant);
    EXPECT_EQ(after->OneWireProbes[1].UseProbeId, before->OneWireProbes[1].UseProbeId);
    EXPECT_EQ(after->FlagAlarms[4].Alarms[0].NotifyGprs, before->FlagAlarms[4].Alarms[0].NotifyGprs);
    EXPECT_EQ(after->ZentaroSettings, before->ZentaroSettings);
    EXPECT_EQ(after->VoiceAuthSettings, before->VoiceAuthSettings);
    EXPECT_EQ(after->RealTimeData, before->RealTimeData);
    EXPECT_EQ(after->ActionEditBuffer, before->ActionEditBuffer);
    EXPECT_EQ(after->ExpChannels[128], before->ExpChannels[128]);
    // ...while the cleared fields hold their defaults.
    EXPECT_EQ(after->FlowInputs[2].Ratio, 1.0f);
    // Index 15 and the channel 127 below lie just inside the cleared part, so a loop that stops
    // one short is caught.
    EXPECT_EQ(after->MathChannels[15].Equation, QString());
    EXPECT_EQ(after->ExpChannels[127].Mode, 0);
}
