#include "channels/caudal_data.h"
#include "channels/e_analog_data.h"
#include "channels/set_total.h"
#include "support/file_fixtures.h"
#include "support/store_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Flow thresholds are held in pulses until the device reports that it
// takes them in engineering units; the page always shows engineering units.
TEST(CaudalRules, ThresholdsConvertThroughTheRatioUnlessTheDeviceTakesUnits)
{
    EXPECT_TRUE(Caudal::ThresholdsInPulses(0));
    EXPECT_TRUE(Caudal::ThresholdsInPulses(0x100000 | 0x400000));
    EXPECT_FALSE(Caudal::ThresholdsInPulses(0x200000));

    const float huge = std::numeric_limits<float>::max();
    const struct {
        bool inPulses;
        float ratio;
        float stored;
        float shown;                 // what the box shows for `stored`
        float typed;
        std::optional<float> kept;   // what the store takes for `typed`
    } cases[] = {
        {true, 0.5f, 10, 5, 8, 16},
        {true, 2.0f, 10, 20, 30, 15},
        {true, 1.0f, -4, -4, -4, -4},
        // A ratio of 0 shows 0 and cannot take a threshold.
        {true, 0.0f, 10, 0, 8, std::nullopt},
        // Beyond the float range: shown as 0, refused when typed.
        {true, 4.0f, huge, 0, huge, huge / 4},
        {true, 0.25f, 1, 0.25f, huge, std::nullopt},
        // The device takes units: no conversion, whatever the ratio.
        {false, 0.5f, 10, 10, 8, 8},
        {false, 0.0f, 10, 10, 8, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "inPulses " << c.inPulses << " ratio " << c.ratio << " stored " << c.stored);
        EXPECT_EQ(Caudal::ThresholdShown(c.stored, c.ratio, c.inPulses), c.shown);
        EXPECT_EQ(Caudal::ThresholdStored(c.typed, c.ratio, c.inPulses), c.kept);
    }
}

// The element boxes: a box that does not convert (or does not fit its
// field) is reported and leaves its field; the interface code is kept as
// given, an unknown one too.
TEST(CaudalRules, ElementBoxesThatDoNotConvertLeaveTheirFields)
{
    const struct {
        const char* timeBase;
        const char* ratio;
        int16_t timeBaseKept;
        float ratioKept;
        bool timeBaseValid;
        bool ratioValid;
    } cases[] = {
        {" 60", "2.5", 60, 2.5f, true, true},
        {"70000", "1", 30, 1.0f, false, true},       // whole, but beyond 16 bits
        {"12.5", "1,5", 30, 7.0f, false, false},     // not a whole number; a decimal comma
        {"-5", "0", -5, 0.0f, true, true},           // 0 units per pulse, as a device may hold it
        {"", "abc", 30, 7.0f, false, false},
        {"60", "1e3", 60, 1000.0f, true, true},      // an exponent is a number
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.timeBase << " / " << c.ratio);
        FlowInputConfig flow;
        flow.TimeBase = 30;
        flow.Ratio = 7.0f;
        const Caudal::ElementChecks checks =
            Caudal::ElementToStore({"Pozo", "m3", c.timeBase, c.ratio}, 9, flow);
        EXPECT_EQ(checks.timeBaseValid, c.timeBaseValid);
        EXPECT_EQ(checks.ratioValid, c.ratioValid);
        EXPECT_EQ(flow.TimeBase, c.timeBaseKept);
        EXPECT_EQ(flow.Ratio, c.ratioKept);
        EXPECT_EQ(flow.Interface, 9);
        EXPECT_EQ(flow.Name, QStringLiteral("Pozo"));
    }
}

// A direct meter and an expansion flow channel take the same element
// through the same rule: a ratio of 0 is stored like any number.
TEST(CaudalRules, BothMetersStoreARatioOfZero)
{
    const struct {
        const char* ratio;
        float stored;   // from 7
        bool valid;
    } cases[] = {
        {"0", 0.0f, true},
        {"-0.0", 0.0f, true},
        {"abc", 7.0f, false},
        {"1e39", 7.0f, false},   // beyond a float
        {"0.25", 0.25f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        EXPECT_EQ(Caudal::RatioField(QString::fromLatin1(c.ratio)).refused(), !c.valid);
        FlowInputConfig meter;
        ExpFlowConfig channel;
        meter.Ratio = channel.Ratio = 7.0f;
        channel.TimeBase = 30;
        const Caudal::ElementTexts texts{"Rio", "l", "12.5", QString::fromLatin1(c.ratio)};
        EXPECT_EQ(Caudal::MeterToStore(texts, meter).ratioValid, c.valid);
        const Caudal::ElementChecks checks = Caudal::MeterToStore(texts, channel);
        EXPECT_EQ(checks.ratioValid, c.valid);
        EXPECT_FALSE(checks.timeBaseValid);
        EXPECT_EQ(meter.Ratio, c.stored);
        EXPECT_EQ(channel.Ratio, c.stored);
        EXPECT_EQ(channel.TimeBase, 30);
        EXPECT_EQ(channel.Name, QStringLiteral("Rio"));
    }
}

// A file without RATIO keeps the default 1 (a missing key never gives a
// ratio of 0 that would swallow the thresholds); one holding 0 is read as 0,
// as the device holds it, and its box takes it.
TEST(CaudalRules, MissingRatioKeepsOne)
{
    auto store = GarbageStore();
    Caudal::RestoreConf(FileOfLines({"[CAUDAL 0]", "NOMBRE=A", "[CAUDAL 1]", "RATIO= 0"}), *store,
                        ModelNamed("Bravik RX5"));
    EXPECT_EQ(store->FlowInputs[0].Ratio, 1.0f);
    EXPECT_EQ(store->FlowInputs[1].Ratio, 0.0f);
    EXPECT_FALSE(Caudal::RatioField(Caudal::ElementFromStore(store->FlowInputs[1]).ratio).refused());
}

TEST(EAnalogRules, InterfacesAndPicturesPerModel)
{
    // Options: No habil., 4/20mA, 0-5V, 0-10V, Presion.
    using Options = std::array<bool, 5>;
    const struct {
        const char* model;
        Options offered;
        bool jumper;
        bool notice;
        bool range;
        int pictures[3];   // after clicking 4/20mA, 0-5V, 0-10V (0: unchanged)
    } cases[] = {
        {"Sorvo VE", {true, true, true, true, false}, true, true, true, {3, 1, 2}},
        {"Bravik PVA410", {true, true, false, true, false}, true, false, true, {5, 1, 4}},
        {"Sorvo VF", {true, false, false, false, true}, false, false, false, {0, 1, 0}},
        {"Bravik J400", {true, true, false, false, false}, false, false, true, {0, 1, 0}},
        {"Bravik J400 MODBUS", {true, true, false, false, false}, false, false, true, {0, 1, 0}},
        {"Bravik RX6", {true, false, false, false, false}, false, false, true, {0, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        const ModelState model = ModelNamed(c.model);
        const E_Analog::ModelLayout layout = E_Analog::LayoutFor(model);
        EXPECT_EQ(layout.optionEnabled, c.offered);
        EXPECT_EQ(layout.jumperShown, c.jumper);
        EXPECT_EQ(layout.noticeShown, c.notice);
        EXPECT_EQ(layout.rangeEnabled, c.range);
        EXPECT_EQ(E_Analog::JumperPicture(1, model), c.pictures[0]);
        EXPECT_EQ(E_Analog::JumperPicture(2, model), c.pictures[1]);
        EXPECT_EQ(E_Analog::JumperPicture(3, model), c.pictures[2]);
        EXPECT_EQ(E_Analog::JumperPicture(0, model), 0);
        EXPECT_EQ(E_Analog::JumperPicture(7, model), 0);
    }
    EXPECT_EQ(E_Analog::InterfaceOption(7), 4);
    for (int16_t unknown : {4, 5, 6, -1, 99})
        EXPECT_EQ(E_Analog::InterfaceOption(unknown), -1) << unknown;
}

TEST(EAnalogRules, ElementBoxesAndGroup)
{
    AnalogInputConfig a;
    a.InputStart = 4;
    a.InputEnd = 20;
    a.Group = 2;
    E_Analog::ElementTexts t = E_Analog::ElementFromStore(a);
    EXPECT_EQ(t.inputStart, QStringLiteral("4"));
    EXPECT_EQ(t.group, 2);
    t.inputStart = QStringLiteral("4,5");
    t.inputEnd = QStringLiteral("4.5");
    t.scaleEnd = QString();
    const E_Analog::RangeChecks valid = E_Analog::ElementToStore(t, 5, a);
    EXPECT_EQ(valid, (E_Analog::RangeChecks{false, true, true, false}));
    EXPECT_EQ(a.InputStart, 4.0f);
    EXPECT_EQ(a.InputEnd, 4.5f);
    EXPECT_EQ(a.Interface, 5);

    // A group the list does not hold selects nothing and is kept.
    a.Group = 9;
    t = E_Analog::ElementFromStore(a);
    EXPECT_EQ(t.group, -1);
    E_Analog::ElementToStore(t, 1, a);
    EXPECT_EQ(a.Group, 9);
}

TEST(TotalizerRules, NewCountTakesWholeNumbersThatFit32Bits)
{
    const struct {
        const char* text;
        std::optional<int32_t> count;
        bool outOfRange;
    } cases[] = {
        {"1500", 1500, false},
        {" -7 ", -7, false},
        {"2147483647", 2147483647, false},
        {"-2147483648", std::numeric_limits<int32_t>::min(), false},
        {"2147483648", std::nullopt, true},
        {"99999999999", std::nullopt, true},
        {"-99999999999", std::nullopt, true},
        {"12.5", std::nullopt, false},
        {"12,5", std::nullopt, false},
        {"", std::nullopt, false},
        {"abc", std::nullopt, false},
    };
    for (const auto& c : cases) {
        bool outOfRange = !c.outOfRange;
        EXPECT_EQ(TotalizerSession::NewCount(QString::fromLatin1(c.text), &outOfRange), c.count) << c.text;
        EXPECT_EQ(outOfRange, c.outOfRange) << c.text;
    }
}
