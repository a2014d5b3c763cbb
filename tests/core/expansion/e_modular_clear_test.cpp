/*
 * Checks the defaults of the expansion channels, each of which holds common settings and five
 * parts, one per mode. The first test clears a garbage store for a model and compares it with a
 * copy taken beforehand; the second runs each part's own clear and looks at which parts changed.
 * Both depend on garbage that differs from the defaults, as a reset would otherwise go unseen.
 */
#include "expansion/e_modular_data.h"
#include "support/store_fixtures.h"

#include <gtest/gtest.h>

// Channels 0..127 get the common defaults and the defaults of all five mode
// parts; the flow part keeps Persistence and Condition while the analog part
// resets them; slot 1, the action lists and channel 128 are kept.
TEST(EModularClear, WritesAllFivePartsOfChannelsZeroTo127)
{
    auto before = GarbageStore();
    auto after = std::make_unique<ConfigStore>(*before);
    E_Modular::Clear(*after, ModelNamed("Bravik J400"));

    // The digital part has a rearm value where the flow and analog parts have thresholds.
    const SlotDefaults digitalSlot{.rearm = true, .persistence = true, .condition = true};
    // Persistence and condition are left out, so the last comparison fails if the flow clear
    // changes them.
    const SlotDefaults flowSlot{.thresholds = true};
    const SlotDefaults analogSlot{.thresholds = true, .persistence = true, .condition = true};
    // Every part is reset on every channel, whatever mode the channel was in.
    for (int i = 0; i <= 127; ++i) {
        SCOPED_TRACE("channel " + std::to_string(i));
        ExpChannelConfig& a = after->ExpChannels[i];
        const ExpChannelConfig& b = before->ExpChannels[i];
        EXPECT_WRITTEN(a, b, Mode, 0);
        EXPECT_WRITTEN(a, b, Address, 0);
        EXPECT_WRITTEN(a, b, IoNumber, 0);
        EXPECT_WRITTEN(a, b, Group, 0);

        EXPECT_WRITTEN(a, b, Digital.Name, QString());
        EXPECT_WRITTEN(a, b, Digital.NormallyClosed, false);
        ExpectSlotCleared(a.Digital.Alarms[0], b.Digital.Alarms[0], digitalSlot);

        EXPECT_WRITTEN(a, b, Flow.Name, QString());
        EXPECT_WRITTEN(a, b, Flow.Unit, QString());
        // A ratio of 1 leaves the measured value as it is, where 0 would cancel it.
        EXPECT_WRITTEN(a, b, Flow.Ratio, 1.0f);
        EXPECT_WRITTEN(a, b, Flow.TimeBase, 0);
        ExpectSlotCleared(a.Flow.Alarms[0], b.Flow.Alarms[0], flowSlot);

        EXPECT_WRITTEN(a, b, Counter.Name, QString());
        EXPECT_WRITTEN(a, b, Counter.Unit, QString());
        EXPECT_WRITTEN(a, b, Counter.Ratio, 1.0f);

        EXPECT_WRITTEN(a, b, Analog.Name, QString());
        EXPECT_WRITTEN(a, b, Analog.Unit, QString());
        // The analog default is 1 and not 0, the same code a file reader falls back to for the
        // 4-20 mA input.
        EXPECT_WRITTEN(a, b, Analog.Interface, 1);
        EXPECT_WRITTEN(a, b, Analog.InputStart, 0);
        EXPECT_WRITTEN(a, b, Analog.InputEnd, 0);
        EXPECT_WRITTEN(a, b, Analog.ScaleStart, 0);
        EXPECT_WRITTEN(a, b, Analog.ScaleEnd, 0);
        ExpectSlotCleared(a.Analog.Alarms[0], b.Analog.Alarms[0], analogSlot);

        EXPECT_WRITTEN(a, b, Output.Name, QString());
    }
    // The checks above put back what they verified, so anything still different here was written
    // without being expected, on channel 128 or in alarm slot 1 for instance.
    EXPECT_EQ(StoreDifferences(*after, *before), "");
}

// Each part clear touches its own part only, so a channel keeps the settings
// of the other modes.
TEST(EModularClear, EachPartClearTouchesOnlyItsPart)
{
    struct Case {
        const char* name;
        // The part clears take no model, unlike Clear, and so work on a fixed range of channels.
        void (*clear)(ConfigStore&);
        int part;   // 0 digital, 1 flow, 2 counter, 3 analog, 4 output
    };
    const Case cases[] = {
        {"D_Clear", E_Modular::D_Clear, 0}, {"Q_Clear", E_Modular::Q_Clear, 1},
        {"C_Clear", E_Modular::C_Clear, 2}, {"A_Clear", E_Modular::A_Clear, 3},
        {"DO_Clear", E_Modular::DO_Clear, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto before = GarbageStore();
        auto after = std::make_unique<ConfigStore>(*before);
        k.clear(*after);
        // Runs one past the last cleared channel, so that a loop bound too high by one is noticed.
        for (int i = 0; i <= 128; ++i) {
            const ExpChannelConfig& a = after->ExpChannels[i];
            const ExpChannelConfig& b = before->ExpChannels[i];
            // The order must match the numbers in `part`, since the index is compared with it
            // below.
            const bool changed[] = {!(a.Digital == b.Digital), !(a.Flow == b.Flow), !(a.Counter == b.Counter),
                                    !(a.Analog == b.Analog), !(a.Output == b.Output)};
            // A part has to change on channels 0 to 127 if it is the one cleared and must stay
            // equal in every other case, so both a missing and a stray reset fail.
            for (int p = 0; p < 5; ++p)
                EXPECT_EQ(changed[p], p == k.part && i <= 127) << "channel " << i << " part " << p;
            // The common settings belong to no part; resetting the mode here would switch the
            // channel to another one.
            EXPECT_TRUE(a.Mode == b.Mode && a.Address == b.Address && a.IoNumber == b.IoNumber && a.Group == b.Group);
        }
    }
}
