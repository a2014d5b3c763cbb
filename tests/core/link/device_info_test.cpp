#include "link/device_features.h"
#include "link/framing.h"
#include "link_fixture.h"
#include "shell/store.h"
#include "tools/live_view.h"

#include <memory>

TEST_F(LinkTest, InfoAnswerFillsTheDeviceState)
{
    openCable();
    port.onRequest(QStringLiteral("#44"), {QStringLiteral("#BB000PRODUCT_ID,3"), QStringLiteral("#BB001VERSION,215"),
                                           QStringLiteral("#BB002FEATURES,4194303"), QStringLiteral("#BB003SERIAL,A1234"),
                                           QStringLiteral("#BB")});
    int changed = 0;
    QObject::connect(&comms, &Comms::deviceInfoChanged, [&] { ++changed; });
    comms.ReadInfo();
    EXPECT_EQ(port.requests(), QStringList({"#44"}));
    EXPECT_EQ(device.ProductId, 3);
    EXPECT_FLOAT_EQ(device.FirmwareVersion, 215);
    EXPECT_EQ(comms.infoLabels().firmText, QStringLiteral("2.15"));
    EXPECT_EQ(device.DeviceFeatures, 4194303);
    EXPECT_TRUE(HasFeature(device.DeviceFeatures, DeviceFeature::FlowAlarmEngineeringUnits));   // bit 21
    EXPECT_FALSE(HasFeature(device.DeviceFeatures, DeviceFeature::FlagAlarmPersistence));   // bit 22
    EXPECT_EQ(device.SerialNumber, QStringLiteral("A1234"));
    EXPECT_EQ(comms.infoLabels().serialText, QStringLiteral("A1234"));
    EXPECT_FALSE(comms.CommsBusy());
    EXPECT_EQ(changed, 1);
}

TEST_F(LinkTest, InfoLabelTexts)
{
    openCable();
    port.onRequest(QStringLiteral("#44"), {QStringLiteral("#BB000VBAT,3.6"), QStringLiteral("#BB001RSSI,18"),
                                           QStringLiteral("#BB002LOG.SIZE,20000"), QStringLiteral("#BB003LOG.USE,0"),
                                           QStringLiteral("#BB004VERSION,5"), QStringLiteral("#BB")});
    comms.ReadInfo();
    const DeviceInfoLabels& labels = comms.infoLabels();
    EXPECT_FLOAT_EQ(device.BatteryVoltage, 3.6f);
    EXPECT_EQ(labels.vbatText, QStringLiteral(" 3.6V"));
    EXPECT_EQ(device.SignalLevel, 18);
    EXPECT_EQ(labels.rssiBar, 18);
    EXPECT_EQ(labels.rssiText, QStringLiteral("(18)"));
    EXPECT_DOUBLE_EQ(device.LogSize, 20000);
    EXPECT_EQ(labels.maxHText, QStringLiteral(" 20000 Registros"));
    EXPECT_EQ(labels.usedHText, QStringLiteral(" 0 Registros"));
    EXPECT_EQ(labels.firmText, QStringLiteral("0.05"));
    EXPECT_EQ(device.ProductId, -1);   // no PRODUCT_ID line
}

TEST_F(LinkTest, InfoLabelsWriteNumbersWithoutExponent)
{
    openCable();
    port.onRequest(QStringLiteral("#44"), {QStringLiteral("#BB000VBAT,0.00001"), QStringLiteral("#BB001LOG.SIZE,1E15"),
                                           QStringLiteral("#BB002LOG.USE,-2.5"), QStringLiteral("#BB")});
    comms.ReadInfo();
    const DeviceInfoLabels& labels = comms.infoLabels();
    EXPECT_EQ(labels.vbatText, QStringLiteral(" .00001V"));
    EXPECT_EQ(labels.maxHText, QStringLiteral(" 1000000000000000 Registros"));
    EXPECT_EQ(labels.usedHText, QStringLiteral("-2.5 Registros"));
}

TEST_F(LinkTest, OutOfSequenceAnswerIsAskedAgainThreeTimes)
{
    openCable();
    device.ProductId = 4;
    port.onRequest(QStringLiteral("#44"), {QStringLiteral("#BB001PRODUCT_ID,3"), QStringLiteral("#BB")});
    comms.ReadInfo();
    EXPECT_EQ(port.requests(), QStringList({"#44", "#44", "#44"}));
    EXPECT_EQ(device.ProductId, -1);
}

TEST_F(LinkTest, EndLineAloneIsAskedAgain)
{
    openCable();
    port.onRequest(QStringLiteral("#44"), {QStringLiteral("#BB")}, 0, 1);
    port.onRequest(QStringLiteral("#44"), {QStringLiteral("#BB000PRODUCT_ID,7"), QStringLiteral("#BB")});
    comms.ReadInfo();
    EXPECT_EQ(port.requests().size(), 2);
    EXPECT_EQ(device.ProductId, 7);
}

TEST_F(LinkTest, UnknownKeysAreAcceptedAndNumberingGoesOn)
{
    openCable();
    port.onRequest(QStringLiteral("#44"), {QStringLiteral("#BB000TEMP,25"), QStringLiteral("#BB001product_id,2"),
                                           QStringLiteral("#BB002PRODUCT_ID,2"), QStringLiteral("#BB")});
    comms.ReadInfo();
    EXPECT_EQ(port.requests().size(), 1);
    EXPECT_EQ(device.ProductId, 2);
}

// An answer cut short is asked for again; what its lines brought stays.
TEST_F(LinkTest, AnswerThatStopsEarlyKeepsWhatCameAndIsAskedAgain)
{
    openCable();
    device.SerialNumber = QStringLiteral("old");
    port.onRequest(QStringLiteral("#44"), {QStringLiteral("#BB000PRODUCT_ID,5"), QStringLiteral("#BB001VERSION,301")});
    comms.ReadInfo();
    EXPECT_EQ(port.requests(), QStringList({"#44", "#44", "#44"}));
    EXPECT_EQ(device.ProductId, 5);
    EXPECT_FLOAT_EQ(device.FirmwareVersion, 301);
    EXPECT_EQ(device.SerialNumber, QStringLiteral("old"));
    EXPECT_FALSE(device.FeaturesKnown);
}

TEST_F(LinkTest, RefusedLineAfterAcceptedOnesRepeatsFromLineZero)
{
    openCable();
    port.onRequest(QStringLiteral("#44"), {QStringLiteral("#BB000PRODUCT_ID,5"), QStringLiteral("#BB002VERSION,1")}, 0, 1);
    port.onRequest(QStringLiteral("#44"), {QStringLiteral("#BB000PRODUCT_ID,6"), QStringLiteral("#BB")});
    comms.ReadInfo();
    EXPECT_EQ(port.requests().size(), 2);
    EXPECT_EQ(device.ProductId, 6);
}

TEST_F(LinkTest, ValuesThatDoNotFitAreNotStored)
{
    openCable();
    device.DeviceFeatures = 0x40;
    port.onRequest(QStringLiteral("#44"), {QStringLiteral("#BB000PRODUCT_ID,70000"), QStringLiteral("#BB001RSSI,99"),
                                           QStringLiteral("#BB002FEATURES,99999999999"), QStringLiteral("#BB003VBAT,abc"),
                                           QStringLiteral("#BB")});
    comms.ReadInfo();
    EXPECT_EQ(device.ProductId, -1);
    EXPECT_EQ(device.SignalLevel, 99);
    EXPECT_EQ(comms.infoLabels().rssiBar, 32);
    EXPECT_EQ(comms.infoLabels().rssiText, QStringLiteral("(99)"));
    EXPECT_EQ(device.DeviceFeatures, 0x40);
    EXPECT_FLOAT_EQ(device.BatteryVoltage, 0);
}

TEST_F(LinkTest, InfoRefusedOnAClosedPortOrWhileBusy)
{
    device.ProductId = 4;
    comms.ReadInfo();
    EXPECT_EQ(device.ProductId, 4);
    EXPECT_TRUE(port.writes.isEmpty());

    openCable();
    device.ProductId = 4;
    std::optional<CommsBusyScope> other(std::in_place, comms);   // another operation holds the link
    comms.ReadInfo();
    EXPECT_EQ(device.ProductId, 4);
    EXPECT_TRUE(port.writes.isEmpty());
    EXPECT_TRUE(comms.CommsBusy());
}

// An operation that holds the flag can ask for the information inside it;
// only a scope that took the flag lets it run, and the flag stays taken.
TEST_F(LinkTest, InfoInsideAnOperationRunsUnderItsFlag)
{
    openCable();
    port.onRequest(QStringLiteral("#44"), {QStringLiteral("#BB000PRODUCT_ID,3"), QStringLiteral("#BB")});
    CommsBusyScope operation(comms);
    ASSERT_TRUE(operation.held());
    CommsBusyScope second(comms);
    EXPECT_FALSE(second.held());
    comms.ReadInfo(second);
    EXPECT_TRUE(port.writes.isEmpty());
    comms.ReadInfo(operation);
    EXPECT_EQ(device.ProductId, 3);
    EXPECT_TRUE(comms.CommsBusy());
}

TEST_F(LinkTest, SilentDeviceLeavesNoInformationAndEndsInBoundedTime)
{
    openCable();
    const qint64 start = clock.nowMs();
    comms.ReadInfo();
    EXPECT_EQ(device.ProductId, -1);
    EXPECT_EQ(port.requests().size(), 9);   // three requests, each sent three times
    EXPECT_EQ(clock.nowMs() - start, 3 * (200 + 3 * 1000));
    EXPECT_FALSE(comms.CommsBusy());
}

// Only an exchange the user started marks the link as the user's: the hub's
// information refresh and the live view's poll do not, and a refresh asked
// for while the user's exchange holds the link leaves it marked.
TEST_F(LinkTest, OnlyAnExchangeTheUserStartedMarksTheLink)
{
    openCable();
    device.ConnectionActive = true;
    QList<bool> changes;
    QObject::connect(&comms, &Comms::userExchangeChanged, [&](bool running) { changes << running; });

    port.onRequest(QStringLiteral("#44"), {QStringLiteral("#BB000SERIAL,A1234"), QStringLiteral("#BB")});
    comms.ReadInfo();
    EXPECT_EQ(device.SerialNumber, QStringLiteral("A1234")) << "the refresh ran";
    RealTimeRecord live;
    LivePoller poller(comms, live);
    poller.ViewActive = true;
    EXPECT_TRUE(poller.Poll().polled);
    EXPECT_TRUE(changes.isEmpty()) << "a refresh marked the link";
    EXPECT_FALSE(comms.UserExchange());

    {
        const CommsBusyScope tool(comms);
        EXPECT_TRUE(comms.UserExchange());
        comms.ReadInfo();
        poller.Poll();
        EXPECT_TRUE(comms.UserExchange()) << "a refresh during the exchange ended its mark";
    }
    EXPECT_FALSE(comms.UserExchange());
    EXPECT_EQ(changes, (QList<bool>{true, false}));

    // A flag left behind and forgotten before a new link is no exchange.
    auto left = std::make_unique<CommsBusyScope>(comms);
    comms.clearBusy();
    EXPECT_FALSE(comms.UserExchange());
    EXPECT_EQ(changes, (QList<bool>{true, false, true, false}));
    left.reset();
    EXPECT_EQ(changes.size(), 4);
}

namespace {

// The bytes of an information answer: each line framed, a line written
// "!#BB..." with its checksum off by one.
QByteArray InfoAnswer(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        const bool damaged = line.startsWith(QLatin1Char('!'));
        QByteArray frame = DeviceFrame(damaged ? line.mid(1) : line);
        if (damaged)
            frame[1] = frame[1] == '0' ? '1' : '0';   // the first checksum digit
        bytes += frame;
    }
    return bytes;
}

} // namespace

// The features are known only from an answer that came whole, up to the end
// line: a mask held back from an answer refused, damaged or cut short is
// never committed, and an answer whole without a FEATURES line reports a
// mask of 0. Each answer below is given once, in order; the device is
// silent after them (a silent attempt sends its request three times). The next link forgets the features; a later read that
// fails on the same link does not.
TEST(DeviceInfo, FeaturesAreKnownOnlyFromAnAnswerThatCameWhole)
{
    const struct {
        const char* what;
        QList<QStringList> answers;   // to the "#44" requests, in order
        int requests;                 // "#44" sent
        bool known;
        int32_t features;
    } cases[] = {
        {"whole answer", {{"#BB000PRODUCT_ID,7", "#BB001FEATURES,0", "#BB"}}, 1, true, 0},
        {"bits", {{"#BB000FEATURES,2105344", "#BB"}}, 1, true, 0x202000},
        {"whole without a FEATURES line", {{"#BB000PRODUCT_ID,7", "#BB"}}, 1, true, 0},
        {"stops after the features", {{"#BB000PRODUCT_ID,7", "#BB001FEATURES,8192"}}, 7, false, 0},
        {"stops before the features", {{"#BB000PRODUCT_ID,7"}}, 7, false, 0},
        {"a mask that does not fit", {{"#BB000FEATURES,99999999999", "#BB"}}, 1, false, 0},
        {"out of sequence", {{"#BB001FEATURES,8192", "#BB"}}, 7, false, 0},
        {"silent", {}, 9, false, 0},
        {"the features, then a line out of sequence, every time",
         {{"#BB000FEATURES,8192", "#BB002SERIAL,A1", "#BB"},
          {"#BB000FEATURES,8192", "#BB002SERIAL,A1", "#BB"},
          {"#BB000FEATURES,8192", "#BB002SERIAL,A1", "#BB"}},
         3, false, 0},
        {"features damaged, then asked again",
         {{"#BB000PRODUCT_ID,7", "!#BB001FEATURES,8192", "#BB002SERIAL,A1", "#BB"},
          {"#BB000PRODUCT_ID,7", "#BB001FEATURES,8192", "#BB002SERIAL,A1", "#BB"}},
         2, true, 0x2000},
        {"features, then a silence, then asked again",
         {{"#BB000PRODUCT_ID,7", "#BB001FEATURES,8192"},
          {"#BB000PRODUCT_ID,7", "#BB001FEATURES,4096", "#BB"}},
         2, true, 0x1000},
        {"a damaged line after the features in every answer",
         {{"#BB000FEATURES,8192", "!#BB001SERIAL,A1", "#BB"},
          {"#BB000FEATURES,8192", "!#BB001SERIAL,A1", "#BB"},
          {"#BB000FEATURES,8192", "!#BB001SERIAL,A1", "#BB"}},
         3, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeLinkParts link;
        FakeSerialPort& port = link.port;
        DeviceState& device = link.device;
        Comms& comms = link.comms;
        port.onRequest(QStringLiteral("#40"), {QStringLiteral("#BF")});
        ASSERT_TRUE(comms.StartComs(QStringLiteral("ttyS0"), QString()));
        port.writes.clear();
        port.lines.clear();
        const QByteArray request = DeviceFrame(QStringLiteral("#44")).chopped(1);
        for (const QStringList& answer : c.answers)
            port.onLine(request, {InfoAnswer(answer)}, 0, 1);
        comms.ReadInfo();
        EXPECT_EQ(port.requests().size(), c.requests);
        EXPECT_EQ(device.FeaturesKnown, c.known);
        EXPECT_EQ(device.ReportedFeatures().has_value(), c.known);
        EXPECT_EQ(device.DeviceFeatures, c.features);
        if (!c.known)
            continue;

        // A later read that fails leaves them known; the next link does not.
        comms.ReadInfo();
        EXPECT_TRUE(device.FeaturesKnown);
        EXPECT_EQ(device.DeviceFeatures, c.features);
        port.onRequest(QStringLiteral("#40"), {QStringLiteral("#BF")});
        ASSERT_TRUE(comms.StartComs(QStringLiteral("ttyS0"), QString()));
        EXPECT_FALSE(device.FeaturesKnown);
        EXPECT_EQ(device.DeviceFeatures, 0);
    }
}

// Once the device has reported its features on this link, a later answer
// refused after its FEATURES line (on every attempt) changes nothing of
// them: the mask everything follows is still the reported one.
TEST_F(LinkTest, ARefusedAnswerLeavesTheReportedFeatures)
{
    openCable();
    port.onRequest(QStringLiteral("#44"), {QStringLiteral("#BB000FEATURES,64"), QStringLiteral("#BB")}, 0, 1);
    comms.ReadInfo();
    ASSERT_EQ(device.ReportedFeatures(), std::optional<int32_t>(0x40));

    port.onRequest(QStringLiteral("#44"), {QStringLiteral("#BB000FEATURES,8192"), QStringLiteral("#BB002SERIAL,A1"),
                                           QStringLiteral("#BB")});
    comms.ReadInfo();
    EXPECT_EQ(port.requests().size(), 4);
    EXPECT_EQ(device.ReportedFeatures(), std::optional<int32_t>(0x40));
    EXPECT_EQ(device.DeviceFeatures, 0x40);
}
