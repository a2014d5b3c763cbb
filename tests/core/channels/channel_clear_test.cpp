/*
 * Checks which fields the Clear function of each channel type writes, and that it leaves the rest
 * alone. Each test fills a store with garbage, copies it, clears the copy for a named model and
 * checks the expected defaults field by field against the untouched store. StoreDifferences comes
 * last and must report nothing, so the field checks have to run before it and between them cover
 * everything Clear writes. A stray write to another field, slot or input would surface there.
 */
#include "channels/caudal_data.h"
#include "channels/e_analog_data.h"
#include "channels/e_digital_data.h"
#include "channels/flags_data.h"
#include "support/store_fixtures.h"

#include <gtest/gtest.h>

namespace {

// The named members select slot fields that not every channel clears: analog slots reset
// thresholds, digital ones rearm instead. Members left out keep the SlotDefaults values.
const SlotDefaults AnalogSlot{.thresholds = true, .persistence = true, .condition = true};
const SlotDefaults DigitalSlot{.rearm = true, .persistence = true, .condition = true};

} // namespace

// Inputs 0..8 get their defaults; TotalRatio, Persistence, Condition, the
// action lists, slot 4 and input 9 keep what an earlier download left.
TEST(CaudalClear, WritesInputDefaultsAndKeepsTotalRatioPersistenceAndCondition)
{
    auto before = GarbageStore();
    // A copy makes both stores equal at the start, so a later difference comes from Clear. Garbage
    // is needed because in a zeroed store an unwritten 0 or empty text would look cleared.
    auto after = std::make_unique<ConfigStore>(*before);
    Caudal::Clear(*after, ModelNamed("Bravik RX5"));

    const SlotDefaults flowSlot{.thresholds = true};
    for (int i = 0; i <= 8; ++i) {
        SCOPED_TRACE("input " + std::to_string(i));
        FlowInputConfig& a = after->FlowInputs[i];
        const FlowInputConfig& b = before->FlowInputs[i];
        EXPECT_WRITTEN(a, b, Name, QString());
        EXPECT_WRITTEN(a, b, Unit, QString());
        EXPECT_WRITTEN(a, b, Interface, 0);
        // Clears to 1, not 0: with a ratio of 0, thresholds held in pulses would show as 0 and
        // typed ones could not be stored.
        EXPECT_WRITTEN(a, b, Ratio, 1.0f);
        EXPECT_WRITTEN(a, b, TimeBase, 0);
        for (int c = 0; c <= 3; ++c)
            ExpectSlotCleared(a.Alarms[c], b.Alarms[c], flowSlot);
    }
    EXPECT_EQ(StoreDifferences(*after, *before), "");
}

TEST(EAnalogClear, WritesInputsZeroToThreeWithVfPressureInputZero)
{
    struct Case {
        const char* model;
        TranslateFn translate;
        bool pressure;
        QString unit0;
    };
    const TranslateFn bracket = [](const QString& s) { return "[" + s + "]"; };
    // The second row has no translator and expects the plain "bar". The rows without a pressure
    // input expect an empty unit, not "[]", so an empty text must not pass through the translator.
    const Case cases[] = {
        {"Sorvo VF", bracket, true, QStringLiteral("[bar]")},
        {"Sorvo VF", {}, true, QStringLiteral("bar")},
        {"Sorvo VE", bracket, false, QString()},
        {"Bravik PVA410", bracket, false, QString()},
        {"Bravik J400", bracket, false, QString()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.model);
        // A new store per case: reusing a cleared one would let a field that Clear skipped pass
        // with the previous case's default.
        auto before = GarbageStore();
        auto after = std::make_unique<ConfigStore>(*before);
        E_Analog::Clear(*after, ModelNamed(k.model), k.translate);

        for (int i = 0; i <= 3; ++i) {
            SCOPED_TRACE("input " + std::to_string(i));
            AnalogInputConfig& a = after->AnalogInputs[i];
            const AnalogInputConfig& b = before->AnalogInputs[i];
            EXPECT_WRITTEN(a, b, Name, QString());
            EXPECT_WRITTEN(a, b, Unit, i == 0 ? k.unit0 : QString());
            EXPECT_WRITTEN(a, b, Interface, 0);
            EXPECT_WRITTEN(a, b, InputStart, 0);
            EXPECT_WRITTEN(a, b, InputEnd, 0);
            EXPECT_WRITTEN(a, b, ScaleStart, 0);
            // Both conditions must hold for 10: inputs 1 to 3 of a pressure model still get 0.
            EXPECT_WRITTEN(a, b, ScaleEnd, i == 0 && k.pressure ? 10.0f : 0.0f);
            EXPECT_WRITTEN(a, b, Group, 0);
            for (int c = 0; c <= 3; ++c)
                ExpectSlotCleared(a.Alarms[c], b.Alarms[c], AnalogSlot);
        }
        EXPECT_EQ(StoreDifferences(*after, *before), "");
    }
}

TEST(EDigitalClear, WritesInputsZeroToEight)
{
    auto before = GarbageStore();
    auto after = std::make_unique<ConfigStore>(*before);
    E_Digital::Clear(*after, ModelNamed("Bravik RX6"));

    for (int i = 0; i <= 8; ++i) {
        SCOPED_TRACE("input " + std::to_string(i));
        DigitalInputConfig& a = after->DigitalInputs[i];
        const DigitalInputConfig& b = before->DigitalInputs[i];
        EXPECT_WRITTEN(a, b, Name, QString());
        EXPECT_WRITTEN(a, b, NormallyClosed, false);
        // Slots 0 to 3 are checked; a write to a slot beyond them is left for the final comparison
        // to find.
        for (int c = 0; c <= 3; ++c)
            ExpectSlotCleared(a.Alarms[c], b.Alarms[c], DigitalSlot);
    }
    EXPECT_EQ(StoreDifferences(*after, *before), "");
}

// Unlike every other channel, a flag alarm is cleared without SMS
// notification, and its GPRS notification is left as it was.
TEST(FlagsClear, WritesSlotZeroWithoutSmsAndKeepsGprs)
{
    auto before = GarbageStore();
    auto after = std::make_unique<ConfigStore>(*before);
    Flags::Clear(*after, ModelNamed("Bravik RX5"));

    const SlotDefaults flagSlot{.notifySms = false, .writesGprs = false, .rearm = true, .persistence = true};
    for (int i = 0; i <= 15; ++i) {
        SCOPED_TRACE("flag " + std::to_string(i));
        // If SMS were already off, finding it off afterwards would prove nothing, so the test
        // stops here instead of going on.
        ASSERT_TRUE(before->FlagAlarms[i].Alarms[0].NotifySms);
        ExpectSlotCleared(after->FlagAlarms[i].Alarms[0], before->FlagAlarms[i].Alarms[0], flagSlot);
    }
    EXPECT_EQ(StoreDifferences(*after, *before), "");
}
