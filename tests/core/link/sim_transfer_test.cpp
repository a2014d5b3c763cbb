// The simulated datalogger's configuration transfers, driven directly: what
// it answers to "#42", "#45" and "#46", and its faults.

#include "link/framing.h"
#include "sim/sim_config.h"

#include <gtest/gtest.h>

namespace {

// The device lines ("#" + body) in a run of framed output; a line with a bad
// checksum shows as "!bad".
QStringList Lines(const QByteArray& output)
{
    QStringList lines;
    for (const QByteArray& raw : output.split(FrameEnd)) {
        // Each frame ends with the separator, so the split leaves an empty piece at the end;
        // silence gives one empty piece and thus an empty list.
        if (raw.isEmpty())
            continue;
        const std::optional<QByteArray> held = DecodeReplyLine(raw);
        lines << (held ? QString::fromLatin1(*held) : QStringLiteral("!bad"));
    }
    return lines;
}

QStringList Ask(SimDevice& device, const QString& request)
{
    // The request arrives at time 0 and the output is taken at 1000 s, so that a long answer is
    // complete.
    device.receive(DeviceFrame(request), 0);
    return Lines(device.takeOutput(1000000));
}

// Four configuration lines whose positions the tests rely on: the fault numbers and the expected
// "#BD" numbers both refer to this order.
SimOptions Configured()
{
    SimOptions options;
    options.infoLines = {"PRODUCT_ID,4", "FEATURES,0"};
    options.configLines = {"DNAME,Pozo", "RENVN,3", "CTIMER,0,31,3600,7200,60,0", "ZTR,2,10,0.25"};
    return options;
}

} // namespace

TEST(SimTransfer, DownloadAnswerAndItsFaults)
{
    const QStringList whole = {"#BD000DNAME,Pozo", "#BD001RENVN,3", "#BD002CTIMER,0,31,3600,7200,60,0",
                               "#BD003ZTR,2,10,0.25", "#BD"};
    struct Case {
        const char* name;
        SimTransferFaults faults;
        QStringList first;   // the first answer; every later answer is whole
    } cases[] = {
        {"none", {}, whole},
        {"corrupt 2", {.corruptLine = 2}, {whole[0], "!bad", whole[2], whole[3], "#BD"}},
        {"silent after 2", {.silentAfterLine = 2}, {whole[0], whole[1]}},
        {"lost 3", {.lostLine = 3}, {whole[0], whole[1], whole[3], "#BD"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimOptions options = Configured();
        options.transfer = c.faults;
        SimDevice device(options);
        EXPECT_EQ(Ask(device, QStringLiteral("#42")), c.first);
        // The same device answers again: by default a download fault is used up by the first
        // answer.
        EXPECT_EQ(Ask(device, QStringLiteral("#42")), whole);
    }
    SimOptions always = Configured();
    always.transfer.lostLine = 1;
    // With -1 the fault does not wear off, so the second answer also lacks "#BD000" and begins
    // with "#BD001".
    always.transfer.downloadFaultTimes = -1;
    SimDevice device(always);
    Ask(device, QStringLiteral("#42"));
    EXPECT_EQ(Ask(device, QStringLiteral("#42")).value(0), QStringLiteral("#BD001RENVN,3"));
}

TEST(SimTransfer, CompleteUploadReplacesWhatItSets)
{
    SimDevice device(Configured());
    // A line request is "#45", a three-digit line number and the statement; "#BA1" accepts it.
    EXPECT_EQ(Ask(device, QStringLiteral("#45000ID=Pozo Sur")), QStringList{"#BA1"});
    Ask(device, QStringLiteral("#45001-CT0"));
    Ask(device, QStringLiteral("#45002CT1= 30,EQ= 2,ACT= 5 9"));
    // Not yet: the configuration changes with the closing request only.
    EXPECT_EQ(Ask(device, QStringLiteral("#42")).value(0), QStringLiteral("#BD000DNAME,Pozo"));
    EXPECT_EQ(Ask(device, QStringLiteral("#46003")), QStringList{"#B91"});
    // ID sets DNAME, "-CT0" removes timer 0, and CT1 adds a CTIMER line and its action line. RENVN
    // and ZTR, which no statement names, stay, and the lines are numbered afresh.
    EXPECT_EQ(Ask(device, QStringLiteral("#42")),
              (QStringList{"#BD000DNAME,Pozo Sur", "#BD001RENVN,3", "#BD002ZTR,2,10,0.25",
                           "#BD003CTIMER,1,127,0,86400,30,2", "#BD004CTIMER.ACTION,1,5,9,0,0,0,0,0,0", "#BD"}));
    EXPECT_EQ(device.records.value("upload").size(), 3);
}

TEST(SimTransfer, UploadFaults)
{
    struct Case {
        const char* name;
        SimTransferFaults faults;
        QStringList answers;   // to "#45000ID=Otro", "#45001REST=Ok", "#46002", in order
        // Whether the next download shows the new name. A refused or unanswered close must leave
        // the old configuration.
        bool replaced;
    } cases[] = {
        {"none", {}, {"#BA1", "#BA1", "#B91"}, true},
        {"silent lines", {.silentLines = true}, {"#B91"}, true},
        {"reject 2", {.rejectLine = 2}, {"#BA1", "#BA0", "#B90"}, false},
        {"lose 1", {.loseUploadLine = 1}, {"#BA1", "#B90"}, false},   // one line short: a wrong count
        {"silent close", {.silentClose = 1}, {"#BA1", "#BA1"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimOptions options = Configured();
        options.transfer = c.faults;
        SimDevice device(options);
        // The answers are joined into one list, so a request that gets none simply makes the list
        // shorter.
        QStringList answers = Ask(device, QStringLiteral("#45000ID=Otro"));
        answers += Ask(device, QStringLiteral("#45001REST=Ok"));
        answers += Ask(device, QStringLiteral("#46002"));
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(Ask(device, QStringLiteral("#42")).value(0),
                  c.replaced ? QStringLiteral("#BD000DNAME,Otro") : QStringLiteral("#BD000DNAME,Pozo"));
    }
}

TEST(SimTransfer, NewRunStartsAtLineZeroAndUnknownStatementsAreLogged)
{
    SimDevice device(Configured());
    Ask(device, QStringLiteral("#45000ID=Primero"));
    Ask(device, QStringLiteral("#45000ID=Segundo"));   // a new attempt
    Ask(device, QStringLiteral("#45001NOSUCH=1"));
    EXPECT_EQ(Ask(device, QStringLiteral("#46002")), QStringList{"#B91"});
    EXPECT_EQ(Ask(device, QStringLiteral("#42")).value(0), QStringLiteral("#BD000DNAME,Segundo"));
    EXPECT_TRUE(device.log().contains(QStringLiteral("! unknown statement NOSUCH=1")));
}
