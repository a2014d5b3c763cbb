#include "link/framing.h"
#include "link/upload_driver.h"
#include "link_fixture.h"
#include "upload_fixture.h"

#include <QList>

// The upload over a scripted device in virtual time.

namespace {

struct Answer {
    QStringList replies;   // device lines sent back
    int delayMs = 0;       // after the request was written
};

class UploadDriverTest : public LinkTest {
protected:
    UploadDriverTest()
    {
        port.otherLine = [this](const QByteArray& line) {
            const std::optional<QByteArray> held = DecodeReplyLine(line);
            if (!held)
                return;
            const QString request = QString::fromLatin1(*held);
            const Answer a = request.startsWith(QLatin1String("#46")) ? closing(request) : lineAnswer(request);
            for (const QString& r : a.replies)
                port.deliverFrame(r, a.delayMs);
        };
        bar.onChange = [this](const ProgressBar& b) { values << b.Value; };
    }

    // A plan of n statements "S0", "S1", ...
    static UploadPlan planOf(int n, int length = 0)
    {
        UploadPlan p;
        for (int i = 0; i < n; ++i)
            p.statements << QStringLiteral("S%1").arg(i).leftJustified(length, QLatin1Char('x'));
        return p;
    }

    QStringList linesSent() const { return port.requests(); }
    int countPrefix(const char* prefix) const
    {
        int n = 0;
        for (const QString& r : port.requests())
            n += r.startsWith(QLatin1String(prefix)) ? 1 : 0;
        return n;
    }

    // The device's behaviour; by default silent on lines and "#B91" on the
    // closing request.
    std::function<Answer(const QString&)> lineAnswer = [](const QString&) { return Answer{}; };
    std::function<Answer(const QString&)> closing = [](const QString&) {
        return Answer{{QStringLiteral("#B91")}, 20};
    };

    ProgressBar bar;
    QList<int> values;
};

} // namespace

TEST_F(UploadDriverTest, SilentLinesAndAcknowledgedCloseGiveACompleteUpload)
{
    openCable();
    ASSERT_TRUE(WriteConf(comms, planOf(3), bar));
    EXPECT_EQ(linesSent(), (QStringList{"#45000S0", "#45001S1", "#45002S2", "#46003"}));
    EXPECT_EQ(bar.Max, UploadProgressMax);
    EXPECT_EQ(bar.Value, UploadProgressMax);
    // Maximum set, position 0, then one step per line.
    EXPECT_EQ(values.mid(0, 5), (QList<int>{0, 0, 1, 2, 3}));
    EXPECT_FALSE(comms.CommsBusy());
}

TEST_F(UploadDriverTest, LineRepliesAndClosingAnswers)
{
    struct Case {
        const char* lineReply;     // reply to line S1 ("" none)
        const char* closeReply;    // answer to every closing request
        bool result;
        int lines;                 // "#45" lines written
        int closes;                // "#46" lines written
    } cases[] = {
        {"", "#B91", true, 3, 1},
        {"#BA1", "#B91", true, 3, 1},            // any reply without "#BA0" accepts
        {"#xx#BA0yy", "#B91", false, 6, 0},      // "#BA0" anywhere rejects: two lines per attempt
        {"", "#B91 OK", true, 3, 1},             // begins "#B91"
        {"", "#B90", false, 9, 3},
        {"", "#BE1", false, 9, 3},               // not the answer: waited for until the deadline
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lineReply) + " / " + c.closeReply);
        port.lines.clear();
        openCable();
        lineAnswer = [&](const QString& r) {
            return r.startsWith(QLatin1String("#45001")) && *c.lineReply ? Answer{{QLatin1String(c.lineReply)}, 5}
                                                                          : Answer{};
        };
        closing = [&](const QString&) { return Answer{{QLatin1String(c.closeReply)}, 20}; };
        EXPECT_EQ(WriteConf(comms, planOf(3), bar), c.result);
        EXPECT_EQ(countPrefix("#45"), c.lines);
        EXPECT_EQ(countPrefix("#46"), c.closes);
        EXPECT_FALSE(comms.CommsBusy());
        comms.CloseComs(false);
    }
}

TEST_F(UploadDriverTest, RejectedFirstLineOnEveryAttempt)
{
    openCable();
    lineAnswer = [](const QString&) { return Answer{{QStringLiteral("#BA0")}, 5}; };
    EXPECT_FALSE(WriteConf(comms, planOf(5), bar));
    EXPECT_EQ(linesSent(), (QStringList{"#45000S0", "#45000S0", "#45000S0"}));
    EXPECT_FALSE(comms.CommsBusy());
    EXPECT_EQ(bar.Value, 1);   // left where the last line put it
}

TEST_F(UploadDriverTest, RejectionRestartsFromLineZeroAndTheNextAttemptCanSucceed)
{
    openCable();
    int rejections = 1;
    lineAnswer = [&](const QString& r) {
        if (r.startsWith(QLatin1String("#45002")) && rejections-- > 0)
            return Answer{{QStringLiteral("#BA0")}, 5};
        return Answer{};
    };
    EXPECT_TRUE(WriteConf(comms, planOf(4), bar));
    EXPECT_EQ(linesSent(), (QStringList{"#45000S0", "#45001S1", "#45002S2", "#45000S0", "#45001S1", "#45002S2",
                                        "#45003S3", "#46004"}));
    // The bar moves back to the start with the new attempt.
    EXPECT_EQ(values, (QList<int>{0, 0, 1, 2, 3, 1, 2, 3, 4, 350}));
}

TEST_F(UploadDriverTest, BusyLinkOrRefusedPlanSendsNothing)
{
    openCable();
    std::optional<CommsBusyScope> other(std::in_place, comms);   // another operation holds the link
    EXPECT_FALSE(WriteConf(comms, planOf(3), bar));
    EXPECT_TRUE(comms.CommsBusy());
    other.reset();

    UploadPlan refused = planOf(3);
    refused.errors.append({QStringLiteral("General: nombre del equipo"), QStringLiteral("contiene una coma")});
    EXPECT_FALSE(WriteConf(comms, refused, bar));
    EXPECT_FALSE(comms.CommsBusy());
    EXPECT_TRUE(port.lines.isEmpty());
    EXPECT_TRUE(values.isEmpty());
}

TEST_F(UploadDriverTest, SecondCallDuringAnUploadIsRefusedWithoutDisturbingIt)
{
    openCable();
    std::optional<bool> inner;
    clock.scheduleIn(100, [&] {
        ProgressBar other;
        inner = WriteConf(comms, planOf(2), other);
    });
    EXPECT_TRUE(WriteConf(comms, planOf(3), bar));
    ASSERT_TRUE(inner.has_value());
    EXPECT_FALSE(*inner);
    EXPECT_EQ(linesSent(), (QStringList{"#45000S0", "#45001S1", "#45002S2", "#46003"}));
}

// A line's reply window starts when the line has left the port, and the
// closing request goes out only when every line has left.
TEST_F(UploadDriverTest, PacingFollowsTheBytesLeavingThePort)
{
    openCable();
    port.msPerByte = 2;
    // Line 000 is long (about 205 bytes, 410 ms on the wire); the device
    // rejects it 50 ms after it has left, once.
    int rejections = 1;
    lineAnswer = [&](const QString& r) {
        if (r.startsWith(QLatin1String("#45000")) && rejections-- > 0)
            return Answer{{QStringLiteral("#BA0")}, 460};
        return Answer{};
    };
    EXPECT_TRUE(WriteConf(comms, planOf(3, 200), bar));
    EXPECT_EQ(countPrefix("#45000"), 2);   // the rejection was heard

    // Every write starts after the previous one has left.
    qint64 leftAt = 0;
    for (const FakeSerialPort::Write& w : port.writes) {
        EXPECT_GE(w.atMs, leftAt);
        leftAt = w.atMs + qint64(port.msPerByte) * w.bytes.size();
    }
    EXPECT_TRUE(port.requests().back().startsWith(QLatin1String("#46")));
}

TEST_F(UploadDriverTest, ReplyWindowIsShortOnFastFirmware)
{
    struct Case {
        int32_t features;
        qint64 gap;
    } cases[] = {{0, LineReplyWindowMs}, {0x400, FastLineReplyWindowMs}};
    // A mask the device did not report never shortens the window.
    openCable();
    device.DeviceFeatures = 0x400;
    ASSERT_TRUE(WriteConf(comms, planOf(3), bar));
    ASSERT_GE(port.writes.size(), 2);
    EXPECT_EQ(port.writes[1].atMs - port.writes[0].atMs, LineReplyWindowMs) << "unknown features";
    comms.CloseComs(false);
    for (const Case& c : cases) {
        port.writes.clear();
        port.lines.clear();
        openCable();
        device.DeviceFeatures = c.features;
        device.FeaturesKnown = true;
        ASSERT_TRUE(WriteConf(comms, planOf(3), bar));
        ASSERT_GE(port.writes.size(), 4);
        EXPECT_EQ(port.writes[1].atMs - port.writes[0].atMs, c.gap);
        EXPECT_EQ(port.writes[2].atMs - port.writes[1].atMs, c.gap);
        comms.CloseComs(false);
    }
}

// Replies that arrive after their line's window still count: a late
// rejection fails the attempt even when it comes after the last line.
TEST_F(UploadDriverTest, LateRejectionOfTheLastLineFailsTheAttempt)
{
    openCable();
    device.DeviceFeatures = 0x400;
    device.FeaturesKnown = true;
    int rejections = 1;
    lineAnswer = [&](const QString& r) {
        if (r.startsWith(QLatin1String("#45002")) && rejections-- > 0)
            return Answer{{QStringLiteral("#BA0")}, 50};
        return Answer{};
    };
    closing = [](const QString&) { return Answer{{QStringLiteral("#B91")}, 100}; };
    EXPECT_TRUE(WriteConf(comms, planOf(3), bar));
    EXPECT_EQ(countPrefix("#46"), 2);
    EXPECT_EQ(countPrefix("#45000"), 2);
}

// Only an answer that arrives after the closing request was sent can
// complete the upload: a "#B91" already waiting, one received by an earlier
// exchange or a closed port never does.
TEST_F(UploadDriverTest, StaleRepliesNeverCompleteTheUpload)
{
    openCable();
    lineAnswer = [](const QString& r) {
        if (r.startsWith(QLatin1String("#45002")))
            return Answer{{QStringLiteral("#BA1"), QStringLiteral("#B91")}, 5};
        return Answer{};
    };
    closing = [](const QString&) { return Answer{}; };
    receiveEarlierAnswer(QStringLiteral("#B91"));
    EXPECT_FALSE(WriteConf(comms, planOf(3), bar));
    EXPECT_EQ(countPrefix("#46"), 3);
    EXPECT_NE(bar.Value, bar.Max);

    // A port that closes during the upload.
    port.lines.clear();
    lineAnswer = [](const QString&) { return Answer{}; };
    closing = [](const QString&) { return Answer{{QStringLiteral("#B91")}, 20}; };
    clock.scheduleIn(250, [&] { port.vanish(); });
    receiveEarlierAnswer(QStringLiteral("#B91"));
    EXPECT_FALSE(WriteConf(comms, planOf(3), bar));
    EXPECT_EQ(countPrefix("#46"), 0);
    EXPECT_FALSE(comms.CommsBusy());
}

TEST_F(UploadDriverTest, ProgressStopsBelowItsMaximumUntilSuccess)
{
    openCable();
    device.DeviceFeatures = 0x400;
    device.FeaturesKnown = true;
    ASSERT_TRUE(WriteConf(comms, planOf(400), bar));
    ASSERT_GE(values.size(), 2);
    EXPECT_EQ(values[values.size() - 2], UploadProgressMax - 1);
    EXPECT_EQ(values.back(), UploadProgressMax);
    EXPECT_TRUE(port.requests().back() == QStringLiteral("#46400"));
}

// The whole store, model and features of the connected device.
TEST_F(UploadDriverTest, UploadsTheStoreAsBuilt)
{
    openCable();
    device.DeviceFeatures = 0x400 | 0x800;
    UploadCase u("Bravik RX5");
    u.store->GeneralSettings.DeviceName = QStringLiteral("Pozo 3");
    // Not built, nor sent, until the device has reported its features.
    EXPECT_FALSE(WriteConf(comms, *u.store, bar));
    EXPECT_TRUE(port.requests().isEmpty());
    device.FeaturesKnown = true;
    ASSERT_TRUE(WriteConf(comms, *u.store, bar));
    const QStringList statements = BuildUploadStatements(*u.store, model, device.DeviceFeatures).statements;
    const QStringList sent = port.requests();
    ASSERT_EQ(sent.size(), statements.size() + 1);
    EXPECT_EQ(sent.front(), QStringLiteral("#45000ID=Pozo 3"));
    EXPECT_EQ(sent[57], ConfigUploadLine(57, statements[57]));
    EXPECT_EQ(sent.back(), UploadEndRequest(static_cast<int>(statements.size())));
}
