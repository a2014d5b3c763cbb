/*
 * Checks the single requests to the device: reading totals and the clock, and writing counters,
 * the clock and outputs. The first tests look only at the request texts and at how a clock answer
 * is parsed. Those on a scripted port then check which answers count, how often a request is
 * repeated and what stays unchanged on failure. The last ones write to a simulated device and read
 * the result back. The PC time comes from a clock object passed in, so the text of a clock write
 * is known beforehand.
 */
#include "link/device_requests.h"
#include "link/framing.h"
#include "link/pc_clock.h"
#include "link_fixture.h"
#include "requests_fixture.h"

#include <QDate>
#include <QTime>

#include <functional>

namespace {

// Gives the same moment at every call, so a clock write can be compared with a fixed request text.
class FixedPcClock : public PcClock {
public:
    explicit FixedPcClock(QDateTime at) : m_at(std::move(at)) {}
    QDateTime now() const override { return m_at; }

private:
    QDateTime m_at;
};

QDateTime at(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

} // namespace

// ---- request texts -------------------------------------------------------------

TEST(DeviceRequestTexts, BuiltWithoutBlanksOrLeadingZeros)
{
    EXPECT_EQ(SetTotalRequest(3, 1500), QStringLiteral("#41CNT3=1500"));
    EXPECT_EQ(SetExpValueRequest(12, -1), QStringLiteral("#41EXP12=-1"));
    EXPECT_EQ(OutputRequest(0, false), QStringLiteral("#480"));
    // "#47" switches an output on and "#48" switches it off, followed directly by the output
    // number: "#4711" is output 11 on.
    EXPECT_EQ(OutputRequest(11, true), QStringLiteral("#4711"));
    EXPECT_EQ(WriteClockRequest(at(2024, 3, 15, 14, 5, 9)), QStringLiteral("#5C240315140509"));
    // The clock text is the exception to the missing zeros: each of its six parts takes two
    // digits, so 2009 is sent as 09.
    EXPECT_EQ(WriteClockRequest(at(2009, 1, 2, 3, 4, 5)), QStringLiteral("#5C090102030405"));
}

// Parts out of range are carried over, not refused. With every part 0 the year is 2000, month 0 is
// December 1999 and day 0 of that is the last day of November, which gives 30 November 1999.
TEST(DeviceRequestTexts, ClockAnswerCarriesOverLikeCalendarArithmetic)
{
    struct Case {
        const char* answer;
        QDateTime expected;
    };
    const Case cases[] = {
        {"#A2240315140509", at(2024, 3, 15, 14, 5, 9)},
        {"#A2241301000000", at(2025, 1, 1, 0, 0, 0)},      // month 13
        {"#A2240300120000", at(2024, 2, 29, 12, 0, 0)},    // day 0: last day of February
        {"#A2240315240000", at(2024, 3, 16, 0, 0, 0)},     // hour 24
        {"#A2240315xx0560", at(2024, 3, 15, 0, 6, 0)},     // not a number: 0; second 60
        {"#A2", at(1999, 11, 30, 0, 0, 0)},                // everything 0
    };
    for (const Case& c : cases) {
        const std::optional<QDateTime> clock = ParseDeviceClock(QString::fromLatin1(c.answer));
        ASSERT_TRUE(clock) << c.answer;
        EXPECT_EQ(*clock, c.expected) << c.answer;
    }
    // The code is the one thing that makes the parse fail: "#A3" answers a clock write, not a
    // clock read.
    EXPECT_FALSE(ParseDeviceClock(u"#A3240315140509"));
}

// ---- exchanges on a scripted port ---------------------------------------------

class DeviceRequests : public LinkTest {
protected:
    void SetUp() override { openCable(); }
};

// The answer fills the first nine totals and a field it lacks becomes 0, as the second read shows.
// The tenth total is not part of the answer and keeps its 77.
TEST_F(DeviceRequests, TotalsFillNineCountsAndLeaveTheTenth)
{
    device.FlowTotals[9] = 77;
    port.onRequest(QStringLiteral("#20"), {QStringLiteral("#DF,120,0,5,0,0,0,0,0,3")}, 5, 1);
    port.onRequest(QStringLiteral("#20"), {QStringLiteral("#DF,7")}, 5, 1);
    ASSERT_TRUE(ReadTotalCount(comms));
    EXPECT_EQ(device.FlowTotals, (std::array<int32_t, 10>{120, 0, 5, 0, 0, 0, 0, 0, 3, 77}));
    ASSERT_TRUE(ReadTotalCount(comms));
    EXPECT_EQ(device.FlowTotals, (std::array<int32_t, 10>{7, 0, 0, 0, 0, 0, 0, 0, 0, 77}));
    EXPECT_EQ(port.requests(), (QStringList{QStringLiteral("#20"), QStringLiteral("#20")}));
}

TEST_F(DeviceRequests, TotalsAskAgainOnAnotherCodeAndKeepACountTooLarge)
{
    device.FlowTotals[0] = 11;
    // Two answers with the wrong code and then a right one, so the request goes out three times
    // before the read succeeds.
    port.onRequest(QStringLiteral("#20"), {QStringLiteral("#BE1")}, 5, 2);
    port.onRequest(QStringLiteral("#20"), {QStringLiteral("#DF,99999999999,2.5,x")}, 5, 1);
    ASSERT_TRUE(ReadTotalCount(comms));
    EXPECT_EQ(port.countLines(DeviceFrame(QStringLiteral("#20")).chopped(1)), 3);
    EXPECT_EQ(device.FlowTotals[0], 11);   // beyond 32 bits: kept
    EXPECT_EQ(device.FlowTotals[1], 2);    // half to the even neighbour
    EXPECT_EQ(device.FlowTotals[2], 0);    // not a number
}

// The wrong code costs one send per request, since each send did get an answer. With silence, each
// of the three requests would be sent three times.
TEST_F(DeviceRequests, TotalsAnsweredOnlyWithAnotherCodeFailAfterThreeRequests)
{
    device.FlowTotals[0] = 11;
    port.onRequest(QStringLiteral("#20"), {QStringLiteral("#DD,1")}, 5);
    EXPECT_FALSE(ReadTotalCount(comms));
    EXPECT_EQ(port.requests().size(), 3);   // every send was answered, so three requests
    EXPECT_EQ(device.FlowTotals[0], 11);
}

TEST_F(DeviceRequests, ClockReadSetsDeviceClockAndSilenceKeepsIt)
{
    // Answered once only, so that the second read meets silence.
    port.onRequest(QStringLiteral("#5D"), {QStringLiteral("#A2240315140509")}, 5, 1);
    EXPECT_TRUE(ReadDeviceRTC(comms));
    EXPECT_EQ(device.DeviceClock, at(2024, 3, 15, 14, 5, 9));
    // No answer at all: three requests of three sends each, nothing changes.
    EXPECT_FALSE(ReadDeviceRTC(comms));
    EXPECT_EQ(port.requests().size(), 1 + 9);
    EXPECT_EQ(device.DeviceClock, at(2024, 3, 15, 14, 5, 9));
}

// "#A31" starts with the right code but has a character too many and counts as a failure. The two
// requests in the list show that a write with a wrong answer is not sent again.
TEST_F(DeviceRequests, ClockWriteSendsThePcTimeAndNeedsExactlyA3)
{
    const FixedPcClock pc(at(2024, 3, 15, 14, 5, 9));
    port.onRequest(QStringLiteral("#5C240315140509"), {QStringLiteral("#A3")}, 5, 1);
    port.onRequest(QStringLiteral("#5C240315140509"), {QStringLiteral("#A31")}, 5, 1);
    EXPECT_TRUE(WriteDeviceRTC(comms, pc));
    EXPECT_FALSE(WriteDeviceRTC(comms, pc));
    EXPECT_EQ(port.requests(), (QStringList{QStringLiteral("#5C240315140509"), QStringLiteral("#5C240315140509")}));
}

// Only "#BE1" means the setting was accepted. "#BE0" has the right code with another digit, and
// "#BE10" shows that a matching beginning is not enough.
TEST_F(DeviceRequests, SettingsNeedExactlyBE1)
{
    struct Case {
        std::function<bool()> call;
        const char* request;
        const char* reply;   // nullptr: no answer
        bool expected;
    };
    const Case cases[] = {
        {[&] { return SetTotalCNT(comms, 3, 1500); }, "#41CNT3=1500", "#BE1", true},
        {[&] { return SetTotalCNT(comms, 3, 1500); }, "#41CNT3=1500", "#BE0", false},
        {[&] { return SetTotalCNT(comms, 3, 1500); }, "#41CNT3=1500", "#BE10", false},
        {[&] { return SetTotalCNT(comms, 3, 1500); }, "#41CNT3=1500", nullptr, false},
        {[&] { return SetExpValue(comms, 12, -1); }, "#41EXP12=-1", "#BE1", true},
        {[&] { return SetExpValue(comms, 12, -1); }, "#41EXP12=-1", "#BE0", false},
        {[&] { return SetExpValue(comms, 12, -1); }, "#41EXP12=-1", nullptr, false},
    };
    for (const Case& c : cases) {
        port.lines.clear();
        if (c.reply)
            port.onRequest(QString::fromLatin1(c.request), {QString::fromLatin1(c.reply)}, 5, 1);
        EXPECT_EQ(c.call(), c.expected) << c.request << " / " << (c.reply ? c.reply : "(none)");
        // Only the first request is compared, because an unanswered one may be sent again.
        // value(0) gives an empty text if nothing was sent, so the check fails without reading
        // past the list.
        EXPECT_EQ(port.requests().value(0), QString::fromLatin1(c.request));
    }
}

// Bit n of the mask is output n. 5 is binary 0101, so outputs 0 and 2 go on and 1 and 3 go off.
// The off requests are sent too, and the model's output count decides where to stop.
TEST_F(DeviceRequests, OutputsFollowTheMaskForEveryOutputOfTheModel)
{
    model.TargetDeviceChange(QStringLiteral("Bravik PVA410"));   // four outputs
    port.onLinePrefix("#", {DeviceFrame(QStringLiteral("#B81"))}, 5);
    EXPECT_TRUE(SetOutput(comms, 5));
    EXPECT_EQ(port.requests(), (QStringList{QStringLiteral("#470"), QStringLiteral("#481"), QStringLiteral("#472"), QStringLiteral("#483")}));
    port.lines.clear();
    EXPECT_TRUE(SetSingleOutput(comms, 2, false));
    EXPECT_EQ(port.requests(), QStringList{QStringLiteral("#482")});
}

TEST_F(DeviceRequests, AnUnansweredOutputIsNotReportedAsSwitched)
{
    model.TargetDeviceChange(QStringLiteral("Bravik PVA410"));
    port.onRequest(QStringLiteral("#470"), {QStringLiteral("#B81")}, 5);
    port.onRequest(QStringLiteral("#481"), {QStringLiteral("#B71")}, 5);
    port.onRequest(QStringLiteral("#483"), {QStringLiteral("#B71")}, 5);
    // Output 2 gets no answer: the others are still sent.
    EXPECT_FALSE(SetOutput(comms, 1));
    // Silence makes the request go out three times, and output 3 still gets its turn afterwards.
    // One silent output is enough to make the whole call return false.
    EXPECT_EQ(port.requests().count(QStringLiteral("#482")), 3);
    EXPECT_EQ(port.requests().count(QStringLiteral("#483")), 1);
    EXPECT_FALSE(SetSingleOutput(comms, 2, false));
    EXPECT_TRUE(SetSingleOutput(comms, 0, true));
}

TEST_F(DeviceRequests, BusyOrClosedPortFailsAndAnOldAnswerNeverCounts)
{
    const FixedPcClock pc(at(2024, 3, 15, 14, 5, 9));
    // The order matters: the answers further down are paired with these calls by index.
    const std::function<bool()> calls[] = {
        [&] { return ReadTotalCount(comms); },
        [&] { return ReadDeviceRTC(comms); },
        [&] { return WriteDeviceRTC(comms, pc); },
        [&] { return SetOutput(comms, 1); },
        [&] { return SetSingleOutput(comms, 1, true); },
        [&] { return SetTotalCNT(comms, 1, 2); },
        [&] { return SetExpValue(comms, 1, 2); },
    };
    // Busy: nothing sent, the flag stays with its owner.
    std::optional<CommsBusyScope> other(std::in_place, comms);   // another operation holds the link
    for (const auto& call : calls)
        EXPECT_FALSE(call());
    // The refused calls must leave the flag set, as it belongs to the scope above.
    EXPECT_TRUE(comms.CommsBusy());
    EXPECT_TRUE(port.lines.isEmpty());
    other.reset();

    // Closed port, with the answer each one wants received by an earlier
    // exchange.
    const QStringList answers = {QStringLiteral("#DF,1"), QStringLiteral("#A2240315140509"), QStringLiteral("#A3"), QStringLiteral("#B81"),
                                 QStringLiteral("#B81"), QStringLiteral("#BE1"), QStringLiteral("#BE1")};
    for (int i = 0; i < answers.size(); ++i) {
        // Each round closes the port, so it has to be opened again before the next answer can be
        // received.
        openCable();
        receiveEarlierAnswer(answers[i]);
        comms.CloseComs(false);
        // The earlier answer is exactly what this call would accept, so only the closed port can
        // make it fail.
        EXPECT_FALSE(calls[i]()) << qPrintable(answers[i]);
        EXPECT_TRUE(port.lines.isEmpty()) << qPrintable(answers[i]);
        EXPECT_FALSE(comms.CommsBusy());
    }
    EXPECT_TRUE(port.lines.isEmpty());
}

// ---- against the simulated datalogger -----------------------------------------

using DeviceRequestsOnSim = SimLinkTest;

// A negative total has to survive the way there and back as well, hence the -20.
TEST_F(DeviceRequestsOnSim, WrittenTotalsAndCountersReadBack)
{
    open(QStringLiteral("Bravik RX6"));
    ASSERT_TRUE(SetTotalCNT(comms, 3, 1500));
    ASSERT_TRUE(SetTotalCNT(comms, 8, -20));
    ASSERT_TRUE(ReadTotalCount(comms));
    EXPECT_EQ(device.FlowTotals[3], 1500);
    EXPECT_EQ(device.FlowTotals[8], -20);
    ASSERT_TRUE(SetExpValue(comms, 12, 4000));
    EXPECT_EQ(SimExpCounter(sim, 12), 4000);
}

TEST_F(DeviceRequestsOnSim, ClockWrittenFromTheFixedPcTimeReadsBack)
{
    open(QStringLiteral("Bravik RX6"));
    ASSERT_TRUE(ReadDeviceRTC(comms));
    EXPECT_EQ(device.DeviceClock.date(), QDate(2024, 3, 15));
    const FixedPcClock pc(at(2031, 12, 31, 23, 59, 58));
    ASSERT_TRUE(WriteDeviceRTC(comms, pc));
    ASSERT_TRUE(ReadDeviceRTC(comms));
    // The device clock runs on: the read comes a fraction of a second later.
    EXPECT_GE(device.DeviceClock, at(2031, 12, 31, 23, 59, 58));
    // One second is left for the time the exchange takes; an exact comparison could fail.
    EXPECT_LE(device.DeviceClock, at(2031, 12, 31, 23, 59, 59));
}

TEST_F(DeviceRequestsOnSim, OutputsSwitchedShowInTheDevice)
{
    open(QStringLiteral("Bravik RX5"));   // six outputs
    // Outputs 0, 2 and 5 are on. Switching 0 off and 1 on afterwards gives 100110, which shows
    // that a single switch leaves the other outputs alone.
    ASSERT_TRUE(SetOutput(comms, 0b100101));
    EXPECT_EQ(SimOutputs(sim), 0b100101);
    ASSERT_TRUE(SetSingleOutput(comms, 0, false));
    ASSERT_TRUE(SetSingleOutput(comms, 1, true));
    EXPECT_EQ(SimOutputs(sim), 0b100110);
}
