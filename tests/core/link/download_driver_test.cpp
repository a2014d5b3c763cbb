// ReadConf over the link, on a scripted fake port in virtual time.

#include "link/device_features.h"
#include "link/framing.h"
#include "link/read_conf.h"
#include "link_fixture.h"
#include "support/store_fixtures.h"

namespace {

QStringList Transfer(const QStringList& bodies, bool withEnd = true)
{
    QStringList lines;
    for (int n = 0; n < bodies.size(); ++n)
        lines << QStringLiteral("#BD%1").arg(n, 3, 10, QLatin1Char('0')) + bodies[n];
    if (withEnd)
        lines << QStringLiteral("#BD");
    return lines;
}

QByteArray RequestLine()
{
    return DeviceFrame(QStringLiteral("#42")).chopped(1);
}

class ReadConfTest : public LinkTest {
protected:
    std::unique_ptr<ConfigStore> store = GarbageStore();
    const ConfigStore before = *store;
    std::vector<int> progress;
    bool read() { return ReadConf(comms, *store, [this](int v) { progress.push_back(v); }); }
    // Opens the link to a device whose information read came whole, with no
    // features unless a test sets them.
    void openCable()
    {
        LinkTest::openCable();
        device.FeaturesKnown = true;
    }
};

} // namespace

TEST_F(ReadConfTest, ReadsEveryLineWithTheDevicesFeatures)
{
    openCable();
    device.DeviceFeatures = DeviceFeature::ExtendedPhoneMasks;
    port.onRequest(QStringLiteral("#42"),
                   Transfer({"DNAME,Pozo 3", "TLF,0,600111222,1,2,-1,1,21,22", "MACROS,1,{A,B}"}), 20);
    bool busyDuring = false;
    ASSERT_TRUE(ReadConf(comms, *store, [&](int) { busyDuring = busyDuring || comms.CommsBusy(); }));
    EXPECT_EQ(port.requests(), QStringList({"#42"}));
    EXPECT_TRUE(busyDuring);
    EXPECT_FALSE(comms.CommsBusy());
    EXPECT_EQ(store->GeneralSettings.DeviceName, "Pozo 3");
    EXPECT_EQ(store->GeneralSettings.PhoneMaskMode[0], 1);   // the new mask format
    EXPECT_EQ(store->GeneralSettings.PhoneMask[0][1], 22);
    EXPECT_EQ(store->MacroTable.MacroLines[0], "MACRO1={A,B}");
    EXPECT_EQ(store->MacroTable.MacroLineCount, 1);
}

TEST_F(ReadConfTest, ClosedPortOrBusyLinkFailsAtOnce)
{
    EXPECT_FALSE(read());
    EXPECT_TRUE(port.writes.isEmpty());

    openCable();
    port.onRequest(QStringLiteral("#42"), Transfer({"DNAME,x"}));
    std::optional<CommsBusyScope> other(std::in_place, comms);   // another operation holds the link
    EXPECT_FALSE(read());
    EXPECT_TRUE(comms.CommsBusy());
    EXPECT_TRUE(port.writes.isEmpty());
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(StoreDifferences(before, *store), "");
}

// A download is never parsed by a mask the device did not report: with
// the features unknown nothing is asked and the store stays as it was.
TEST_F(ReadConfTest, UnknownFeaturesFailAtOnce)
{
    openCable();
    device.FeaturesKnown = false;
    port.onRequest(QStringLiteral("#42"), Transfer({"DNAME,x"}));
    EXPECT_FALSE(read());
    EXPECT_TRUE(port.writes.isEmpty());
    EXPECT_FALSE(comms.CommsBusy());
    EXPECT_EQ(StoreDifferences(before, *store), "");
}

TEST_F(ReadConfTest, TheEndLineAloneIsAskedForThreeTimes)
{
    openCable();
    port.onRequest(QStringLiteral("#42"), {QStringLiteral("#BD")});
    EXPECT_FALSE(read());
    EXPECT_EQ(port.requests(), QStringList({"#42", "#42", "#42"}));
    EXPECT_FALSE(comms.CommsBusy());
    EXPECT_EQ(StoreDifferences(before, *store), "");
}

TEST_F(ReadConfTest, ALostLineMakesANewRequest)
{
    openCable();
    port.onRequest(QStringLiteral("#42"),
                   {QStringLiteral("#BD000DNAME,a"), QStringLiteral("#BD002DNAME,c"), QStringLiteral("#BD")}, 0, 1);
    port.onRequest(QStringLiteral("#42"), Transfer({"DNAME,a", "DNAME,b", "DNAME,c"}));
    EXPECT_TRUE(read());
    EXPECT_EQ(port.requests(), QStringList({"#42", "#42"}));
    EXPECT_EQ(store->GeneralSettings.DeviceName, "c");
    EXPECT_EQ(progress.back(), DownloadProgressMax);
}

TEST_F(ReadConfTest, ABadChecksumAfterAcceptedLinesFailsWithoutANewRequest)
{
    openCable();
    QByteArray bad = DeviceFrame(QStringLiteral("#BD001DNAME,b"));
    bad[2] = bad[2] == '0' ? '1' : '0';
    port.onLine(RequestLine(), {DeviceFrame(QStringLiteral("#BD000DNAME,a")), bad, DeviceFrame(QStringLiteral("#BD"))}, 0, 1);
    port.onRequest(QStringLiteral("#42"), Transfer({"DNAME,a"}));
    EXPECT_FALSE(read());
    EXPECT_EQ(port.requests(), QStringList({"#42"}));
    EXPECT_FALSE(comms.CommsBusy());
    EXPECT_EQ(StoreDifferences(before, *store), "") << "a failed download leaves the working store";
    EXPECT_NE(progress.back(), DownloadProgressMax);
}

TEST_F(ReadConfTest, LinesThatStopComingFailWithoutANewRequest)
{
    openCable();
    port.onRequest(QStringLiteral("#42"), Transfer({"DNAME,a", "DNAME,b"}, false));
    EXPECT_FALSE(read());
    EXPECT_EQ(port.requests(), QStringList({"#42"}));
    EXPECT_EQ(StoreDifferences(before, *store), "");
}

// A port that goes away mid-download: the reads fail at once and the last
// line received is never taken for a new one.
TEST_F(ReadConfTest, APortLostMidDownloadFails)
{
    openCable();
    port.onRequest(QStringLiteral("#42"), Transfer({"DNAME,a", "DNAME,b"}), 50);
    int calls = 0;
    EXPECT_FALSE(ReadConf(comms, *store, [&](int) {
        if (++calls == 2)   // after the start: line 000 accepted
            port.vanish();
    }));
    EXPECT_EQ(port.requests(), QStringList({"#42"}));
    EXPECT_FALSE(comms.CommsBusy());
    EXPECT_EQ(StoreDifferences(before, *store), "");
}
