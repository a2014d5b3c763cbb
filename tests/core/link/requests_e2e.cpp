/*
 * Requests go out over a pseudo-terminal to a simulated datalogger, and their effect is checked in
 * what comes back. Every test starts with openLink, which picks the model, starts the simulator,
 * connects to its port and reads the device information. Values read back land in device, in live
 * or in a voice list. Through withDevice a test reaches past the link into the simulator, to
 * inspect its state or change its next answers.
 */
#include "link/device_features.h"
#include "link/device_requests.h"
#include "link/live_values.h"
#include "link/pc_clock.h"
#include "link/voice_list.h"
#include "shell/store_settings.h"
#include "sim/sim_requests.h"
#include "support/pty_link_fixture.h"

#include <QDate>
#include <QTime>
#include <gtest/gtest.h>

#include <memory>

// The single requests, the live values and the voice list against the
// simulated datalogger over a pseudo-terminal, through the real serial port
// and real waits.
class RequestsE2e : public PtyLinkFixture {
protected:
    void openLink(const char* modelName, SimOptions options = {})
    {
        ASSERT_TRUE(model.TargetDeviceChange(QString::fromLatin1(modelName)));
        // A fatal failure inside startSim only leaves startSim; the wrapper makes it end openLink
        // too.
        ASSERT_NO_FATAL_FAILURE(startSim(options, 30000, "rx5_info.txt"));
        ASSERT_TRUE(comms.StartComs(sim->portPath(), QString()));
        comms.ReadInfo();   // every feature bit up to 0x200000
        ASSERT_TRUE(HasFeature(device.DeviceFeatures, DeviceFeature::MathChannels));
    }

    void TearDown() override
    {
        comms.CloseComs(false);
    }

    // Carried from one read to the next within a test, so a value that no answer replaced can
    // still be seen.
    RealTimeRecord live;
};

namespace {

class FixedPcClock : public PcClock {
public:
    QDateTime now() const override { return QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9)); }
};

} // namespace

TEST_F(RequestsE2e, TotalsClockAndOutputsWrittenReadBack)
{
    openLink("Bravik RX5");
    ASSERT_TRUE(SetTotalCNT(comms, 3, 1500));
    ASSERT_TRUE(ReadTotalCount(comms));
    EXPECT_EQ(device.FlowTotals[3], 1500);

    ASSERT_TRUE(WriteDeviceRTC(comms, FixedPcClock()));
    ASSERT_TRUE(ReadDeviceRTC(comms));
    EXPECT_GE(device.DeviceClock, QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9)));
    // The device's clock may run on between write and read, so up to three seconds are allowed.
    EXPECT_LE(device.DeviceClock, QDateTime(QDate(2024, 3, 15), QTime(14, 5, 12)));

    ASSERT_TRUE(SetOutput(comms, 0b000101));
    // Bits 0 and 2 are already on; adding bit 1 must keep them, giving 0b000111.
    ASSERT_TRUE(SetSingleOutput(comms, 1, true));
    ASSERT_TRUE(ReadRealTime(comms, live));
    EXPECT_EQ(live.OutputStates, 0b000111);
    EXPECT_DOUBLE_EQ(live.CounterTotals[3], 1500);

    ASSERT_TRUE(SetExpValue(comms, 7, 42));
    qint64 counter = 0;
    // Looks the counter up in the simulator itself, not through a read request.
    sim->withDevice([&](SimDevice& d) { counter = SimExpCounter(d, 7); });
    EXPECT_EQ(counter, 42);
}

TEST_F(RequestsE2e, LiveValuesOfTheLargestModel)
{
    openLink("Bravik J400");
    ASSERT_TRUE(ReadIOParameter(comms, live));
    EXPECT_EQ(live.ChannelNames[0], QStringLiteral("Canal0"));
    EXPECT_EQ(live.ChannelNames[95], QStringLiteral("Canal95"));
    EXPECT_EQ(live.MathUnits[15], QStringLiteral("u"));
    for (int tick = 0; tick < 3; ++tick) {
        ASSERT_TRUE(ReadRealTime(comms, live));
        EXPECT_FLOAT_EQ(live.ChannelValues[0], 100.25f);
        // Channel i holds 100.25 + i, so a shifted index would show at the last channel.
        EXPECT_FLOAT_EQ(live.ChannelValues[95], 195.25f);
        EXPECT_FLOAT_EQ(live.MathValues[15], 15.5f);
        EXPECT_EQ(live.InputStates, 5);
    }
}

TEST_F(RequestsE2e, MissingAndLateAnswersInABatch)
{
    SimOptions options;
    options.faults.silentRequest = 4;   // hello, information, "#20", then "#22" of the first batch
    openLink("Sorvo VE", options);
    // A marker no answer brings: it survives only if the unanswered "#22" leaves the field alone.
    live.FlowRates[0] = -1;
    EXPECT_TRUE(ReadRealTime(comms, live));   // "#20", "#22", "#23", "#29", "#28"
    EXPECT_FLOAT_EQ(live.FlowRates[0], -1);
    EXPECT_FLOAT_EQ(live.AnalogValues[0], 1.5f);
    // Results are kept as text in the default locale, so the expected decimal separator must come
    // from there too.
    EXPECT_EQ(live.MathResults[1], QLocale().toString(1.5));

    // The last answer of the next batch comes 2.6 s late, after that batch
    // has given up on it; then the device has other values.
    int requests = 0;
    sim->withDevice([&](SimDevice& d) {
        requests = d.requestCount();
        // A batch is five requests: with 7 counted so far, number 12 is the one delayed.
        SimDelayRequest(d, requests + 5, 2600);   // "#28"
    });
    EXPECT_TRUE(ReadRealTime(comms, live));
    sim->withDevice([&](SimDevice& d) { SimSetAnswer(d, "#28", "#D7,7,7,7,7,7,7,7,7"); });
    for (int tick = 0; tick < 4; ++tick) {
        clock.sleep(500);
        // The result is left unchecked, since a batch may fail while the late answer is about;
        // only a stale 1.5 counts as an error.
        ReadRealTime(comms, live);
        EXPECT_NE(live.MathResults[1], QLocale().toString(1.5)) << tick;
    }
    EXPECT_TRUE(ReadRealTime(comms, live));
    EXPECT_EQ(live.MathResults[1], QStringLiteral("7"));
}

TEST_F(RequestsE2e, VoiceListRoundTripAndCrcMismatch)
{
    openLink("Bravik RX6");
    VoiceAuthConfig list;
    list.TelList[0] = QStringLiteral("555000111");
    list.TelList[1] = QStringLiteral("555000222");
    list.TelCount = 2;
    list.TelMacro = 3;
    list.TelCrc = VoiceListCrc(list);
    ASSERT_TRUE(WriteAutVoz(comms, list));

    VoiceAuthConfig read;
    // Lies beyond the two entries sent, so the read has to clear it.
    read.TelList[5] = QStringLiteral("old");
    ASSERT_TRUE(ReadAutVozList(comms, read));
    EXPECT_EQ(read.TelCount, 2);
    EXPECT_EQ(read.TelList[1], QStringLiteral("555000222"));
    EXPECT_EQ(read.TelList[5], QString());
    EXPECT_EQ(read.TelMacro, 3);
    EXPECT_EQ(read.TelCrc, list.TelCrc);

    sim->withDevice([](SimDevice& d) { SimCorruptVoiceCrc(d, 3); });
    const VoiceAuthConfig before = read;
    EXPECT_FALSE(ReadAutVozList(comms, read));
    // A failed read leaves the caller's list as it was.
    EXPECT_EQ(read, before);
    // One request for the good read, then three attempts that each met a corrupted CRC.
    EXPECT_EQ(sim->log().count(QStringLiteral("< #4F")), 1 + 3);
}
