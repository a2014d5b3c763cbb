/*
 * Checks which fields the Clear functions of the math, 1-wire, auxiliary and MODBUS channels
 * reset, and that they touch nothing else. Each test fills a store with garbage, copies it, clears
 * the copy for a named model and compares the two field by field. The last step expects no
 * difference between the stores although Clear has changed one of them, so it relies on the field
 * checks putting the old value back into the cleared copy. A field that Clear writes but no check
 * names therefore fails there, which is how kept fields, other alarm slots and channels beyond the
 * model are covered.
 */
#include "channels_ext/e_aux_data.h"
#include "channels_ext/e_math_data.h"
#include "channels_ext/e_modbus_data.h"
#include "channels_ext/e_onewire_data.h"
#include "support/store_fixtures.h"

#include <gtest/gtest.h>

namespace {

// Groups of alarm slot fields that Clear must reset on an analog-type channel. Turning a group off
// here means the field must be kept, because the final store comparison then reports any change to
// it.
const SlotDefaults AnalogSlot{.thresholds = true, .persistence = true, .condition = true};

} // namespace

// The channels cleared follow the model's math channel count.
TEST(EMathClear, WritesChannelsOfTheModel)
{
    struct Case {
        const char* model;
        int channels;
    };
    // The same brand has 4 or 16 math channels depending on the model, so both counts are tried.
    // With 4, a write to channel 4 is caught by the comparison at the end of the loop body.
    for (const Case& k : {Case{"Bravik RX5", 4}, Case{"Sorvo VF", 4}, Case{"Bravik J400", 16},
                          Case{"Bravik J400 MODBUS", 16}}) {
        SCOPED_TRACE(k.model);
        auto before = GarbageStore();
        // The copy must be taken before Clear runs: `before` is the only record of the old values.
        auto after = std::make_unique<ConfigStore>(*before);
        E_Math::Clear(*after, ModelNamed(k.model));

        for (int i = 0; i < k.channels; ++i) {
            SCOPED_TRACE("channel " + std::to_string(i));
            MathChannelConfig& a = after->MathChannels[i];
            const MathChannelConfig& b = before->MathChannels[i];
            EXPECT_WRITTEN(a, b, Name, QString());
            EXPECT_WRITTEN(a, b, Unit, QString());
            EXPECT_WRITTEN(a, b, Interface, 0);
            EXPECT_WRITTEN(a, b, Equation, QString());
            // Only slot 0 belongs to the reset; a change in another slot of the channel would
            // remain as a difference.
            ExpectSlotCleared(a.Alarms[0], b.Alarms[0], AnalogSlot);
        }
        EXPECT_EQ(StoreDifferences(*after, *before), "");
    }
}

// A probe in identifier mode stays in it; its identifier becomes "0".
TEST(EOneWireClear, WritesProbesZeroToThreeAndKeepsIdMode)
{
    auto before = GarbageStore();
    auto after = std::make_unique<ConfigStore>(*before);
    E_OneWire::Clear(*after, ModelNamed("Bravik RX6"));

    for (int i = 0; i <= 3; ++i) {
        SCOPED_TRACE("probe " + std::to_string(i));
        OneWireProbeConfig& a = after->OneWireProbes[i];
        const OneWireProbeConfig& b = before->OneWireProbes[i];
        // Clear does not write this flag, so the check rests on the garbage store having it set.
        EXPECT_TRUE(a.UseProbeId);
        EXPECT_WRITTEN(a, b, Name, QString());
        EXPECT_WRITTEN(a, b, Unit, QString());
        EXPECT_WRITTEN(a, b, Interface, 0);
        EXPECT_WRITTEN(a, b, Address1, QStringLiteral("0"));
        EXPECT_WRITTEN(a, b, Address2, QStringLiteral("0"));
        // Unlike a math channel, a probe has all four alarm slots, 0 to 3, reset.
        for (int c = 0; c <= 3; ++c)
            ExpectSlotCleared(a.Alarms[c], b.Alarms[c], AnalogSlot);
    }
    EXPECT_EQ(StoreDifferences(*after, *before), "");
}

TEST(EAuxClear, WritesInputsZeroToThree)
{
    auto before = GarbageStore();
    auto after = std::make_unique<ConfigStore>(*before);
    E_Aux::Clear(*after, ModelNamed("Sorvo VE"));

    for (int i = 0; i <= 3; ++i) {
        SCOPED_TRACE("input " + std::to_string(i));
        AuxInputConfig& a = after->AuxInputs[i];
        const AuxInputConfig& b = before->AuxInputs[i];
        EXPECT_WRITTEN(a, b, Name, QString());
        EXPECT_WRITTEN(a, b, Unit, QString());
        EXPECT_WRITTEN(a, b, Interface, 0);
        EXPECT_WRITTEN(a, b, InputStart, 0);
        EXPECT_WRITTEN(a, b, InputEnd, 0);
        EXPECT_WRITTEN(a, b, ScaleStart, 0);
        EXPECT_WRITTEN(a, b, ScaleEnd, 0);
        for (int c = 0; c <= 3; ++c)
            ExpectSlotCleared(a.Alarms[c], b.Alarms[c], AnalogSlot);
    }
    // Covers the fields not named above, and every part of the store outside the four inputs.
    EXPECT_EQ(StoreDifferences(*after, *before), "");
}

// Every channel of the model is reset and no channel beyond it (none on a
// model without MODBUS channels); Group, AnalogMode, Constant, Persistence and Condition are kept.
TEST(EModbusClear, WritesEveryChannelOfTheModelAndKeepsModeGroupAndConstant)
{
    struct Case {
        const char* model;
        int channels;
    };
    for (const Case& k : {Case{"Bravik RX5", 0}, Case{"Bravik J400", 0}, Case{"Bravik PVA410", 32},
                          Case{"Bravik J400 MODBUS", 96}}) {
        SCOPED_TRACE(k.model);
        const ModelState model = ModelNamed(k.model);
        // The count reported to callers has to agree with the channels that Clear really resets,
        // which the loop below checks.
        EXPECT_EQ(E_MODBUS::ClearedChannelCount(model), k.channels);
        auto before = GarbageStore();
        auto after = std::make_unique<ConfigStore>(*before);
        E_MODBUS::Clear(*after, model);

        // Persistence and condition stay off here, so a Clear that reset them would show up in the
        // final comparison.
        const SlotDefaults modbusSlot{.thresholds = true};
        for (int i = 0; i < k.channels; ++i) {
            SCOPED_TRACE("channel " + std::to_string(i));
            ModbusChannelConfig& a = after->ModbusChannels[i];
            const ModbusChannelConfig& b = before->ModbusChannels[i];
            EXPECT_WRITTEN(a, b, Name, QString());
            EXPECT_WRITTEN(a, b, Unit, QString());
            EXPECT_WRITTEN(a, b, SlaveAddress, 0);
            EXPECT_WRITTEN(a, b, RegisterAddress, 0);
            EXPECT_WRITTEN(a, b, ValueType, 0);
            EXPECT_WRITTEN(a, b, LittleEndian, false);
            // The multiplier's default is 1, which leaves a value unchanged; 0 would turn every
            // reading into 0.
            EXPECT_WRITTEN(a, b, Multiplier, 1.0f);
            EXPECT_WRITTEN(a, b, Mask, 0);
            EXPECT_WRITTEN(a, b, Negate, false);
            ExpectSlotCleared(a.Alarms[0], b.Alarms[0], modbusSlot);
        }
        // For the models with 0 channels the loop above does not run, and this line alone proves
        // that Clear wrote nothing.
        EXPECT_EQ(StoreDifferences(*after, *before), "");
    }
}
