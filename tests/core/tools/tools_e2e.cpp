/*
 * Runs the firmware update, the command file sender and the live poller over a real serial link to
 * a simulated datalogger, and judges them by what the device received. ToolsE2e::start selects the
 * model, starts the simulator with the given options, opens the link and marks the connection
 * active, in that order. Each test then drives one tool and reads the device's side back through
 * onDevice or the request counts. Faults are set in SimOptions before start, because the simulator
 * receives them there.
 */
#include "link/comms.h"
#include "link/qt_link_clock.h"
#include "link/qt_serial_port.h"
#include "shell/device_state.h"
#include "shell/models.h"
#include "shell/store_settings.h"
#include "sim/sim_pty.h"
#include "sim/sim_requests.h"
#include "sim/sim_tools.h"
#include "support/pty_link_fixture.h"
#include "support/tool_fixtures.h"
#include "tools/firmware.h"
#include "tools/live_view.h"
#include "tools/terminal.h"

#include <gtest/gtest.h>

#include <memory>

// The service tools' exchanges against the simulated datalogger over a
// pseudo-terminal.
class ToolsE2e : public PtyLinkFixture {
protected:
    ToolsE2e() : PtyLinkFixture(0) {}

    // A failed ASSERT in here returns from start only; the calling test goes on and fails at its
    // own checks.
    void start(const SimOptions& options = {}, const QString& modelName = QStringLiteral("Bravik RX5"))
    {
        ASSERT_TRUE(model.TargetDeviceChange(modelName));
        ASSERT_NO_FATAL_FAILURE(startSim(options, 60000));
        ASSERT_TRUE(comms.StartComs(sim->portPath(), QString()));
        // Set by hand once the link is open. The tools look at this flag as well as at the port,
        // and tests clear it to imitate a lost connection.
        device.ConnectionActive = true;
    }

    void TearDown() override { comms.CloseComs(false); }

    // Runs f on the device inside withDevice and hands the result out by value, so f should not
    // return anything that points into the device. Callers name T explicitly, since it cannot be
    // deduced from a lambda.
    template <typename T>
    T onDevice(const std::function<T(SimDevice&)>& f)
    {
        T out{};
        sim->withDevice([&](SimDevice& d) { out = f(d); });
        return out;
    }
    QList<QByteArray> console() { return onDevice<QList<QByteArray>>([](SimDevice& d) { return SimConsoleCommands(d); }); }
    QByteArray image() { return onDevice<QByteArray>([](SimDevice& d) { return SimFirmwareImage(d); }); }
    QByteArray loader() { return onDevice<QByteArray>([](SimDevice& d) { return SimFirmwareLoader(d); }); }

};

// ---- firmware ----------------------------------------------------------------------

class FirmwareE2e : public ToolsE2e {
protected:
    // Sends with shortened waits, so that a device that never answers fails the update in about a
    // second for each stage.
    FirmwareLoader::Result run(const FirmwareFiles& files)
    {
        FirmwareLoader loader(comms);
        loader.timings.eraseMs = 1000;
        loader.timings.readyMs = 1000;
        loader.timings.afterImageMs = 1000;
        loader.timings.ramReadyMs = 1000;
        loader.timings.dotsGraceMs = 300;
        loader.status = [this](const QString& s) { statuses << s; };
        loader.progress = [this](qint64 done, qint64 total) { lastProgress = {done, total}; };
        return loader.Send(files);
    }
    QStringList statuses;
    // Starts at -1 so that a missing progress report differs from a report of zero bytes.
    std::pair<qint64, qint64> lastProgress{-1, -1};
};

TEST_F(FirmwareE2e, SendsEveryByteOfBothFiles)
{
    start();
    // About 20000 bytes of image: the echo is looked for after 8193 and
    // 16386 bytes; the loader ends without a line end.
    const FirmwareFiles files{IntelHexText(444), IntelHexText(20, "\n", false)};
    // The size must lie between two and three stretches, so that the echo is looked for exactly
    // twice. These two checks guard that if the generated text or the constant changes.
    ASSERT_GT(files.image.size(), 2 * FirmwareEchoStretch);
    ASSERT_LT(files.image.size(), 3 * FirmwareEchoStretch);

    EXPECT_EQ(run(files), FirmwareLoader::Result::Done);
    EXPECT_EQ(image(), files.image);
    // Nothing answers the loader: give the device a moment to take it all.
    clock.waitFor(3000, [&] { return loader().size() >= files.loader.size(); });
    EXPECT_EQ(loader(), files.loader);
    // The last report must have reached the total, and the total counts the image alone, without
    // the loader.
    EXPECT_EQ(lastProgress, std::make_pair(qint64(files.image.size()), qint64(files.image.size())));
    EXPECT_EQ(statuses, QStringList({"Borrando flash...", "Cargando imagen...", "Cargando RamStager en RAM...",
                                     "Escribiendo imagen en flash, espere a que el led parpadee de nuevo..."}));
    EXPECT_FALSE(comms.CommsBusy());
}

TEST_F(FirmwareE2e, DeviceFaultsStopTheUpdateWhereItIs)
{
    const FirmwareFiles files{IntelHexText(444), IntelHexText(4)};
    // An erase that fails or never becomes ready stops the update before the first image byte.
    // Without an echo exactly one stretch has gone out, because the next one waits for it.
    struct Case {
        const char* what;
        std::function<void(SimOptions&)> fault;
        qint64 imageBytes;   // what the device got of the image
    } cases[] = {
        {"wrong answer to the erase", [](SimOptions& o) { o.tools.eraseReply = "#DWLD_BUSY"; }, 0},
        {"never ready", [](SimOptions& o) { o.tools.neverReady = true; }, 0},
        {"no echo", [](SimOptions& o) { o.tools.dotsEvery = 0; }, FirmwareEchoStretch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimOptions options;
        // The fault goes into the options before start; each row gets its own simulator.
        c.fault(options);
        start(options);
        statuses.clear();
        EXPECT_EQ(run(files), FirmwareLoader::Result::Failed);
        EXPECT_EQ(image().size(), c.imageBytes);
        // The update must stop before the "#F1" request, whichever stage failed.
        EXPECT_EQ(sim->requestCount("#F1"), 0);
        // value() gives an empty string if no status arrived, so the check fails cleanly where
        // last() would need a non-empty list.
        EXPECT_EQ(statuses.value(statuses.size() - 1), QString::fromUtf8("¡Error!"));
        EXPECT_TRUE(comms.isOpen()) << "the link stays open";
        // The link is closed before its simulator stops, and the next row opens both again.
        comms.CloseComs(false);
        sim->stop();
    }
}

TEST_F(FirmwareE2e, RefusedWhileTheLinkIsBusyOrClosed)
{
    start();
    const FirmwareFiles files{IntelHexText(2), IntelHexText(2)};
    std::optional<CommsBusyScope> other(std::in_place, comms);   // another operation holds the link
    EXPECT_EQ(run(files), FirmwareLoader::Result::Busy);
    other.reset();
    // Only the flag changes while the port stays open, so this shows that the flag alone is enough
    // for a refusal.
    device.ConnectionActive = false;
    EXPECT_EQ(run(files), FirmwareLoader::Result::NotConnected);
    EXPECT_EQ(sim->requestCount("#F0"), 0);
}

// ---- command files -----------------------------------------------------------------

class CommandFileE2e : public ToolsE2e {
protected:
    // Sends with short waits and records the first number of each progress report, the commands
    // done so far.
    CommandFileResult send(const QStringList& commands)
    {
        CommandFileTimings timings;
        timings.ackMs = 1000;
        timings.drainMs = 300;
        return SendCommandFile(comms, commands, [this](int done, int) { progress << done; }, timings);
    }
    // Makes "#01L0", "#01L1" and so on. The numbers keep the lines distinct, and the device logs
    // each one without its "#01".
    static QStringList lines(int count)
    {
        QStringList out;
        for (int i = 0; i < count; ++i)
            out << QStringLiteral("#01L%1").arg(i);
        return out;
    }
    QList<int> progress;
};

TEST_F(CommandFileE2e, EveryLineEndFormSendsEveryCommand)
{
    for (const QByteArray& end : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
        SCOPED_TRACE(end.toHex().constData());
        // The comment line holds no command and "junk " is cut off before the hash, so exactly
        // three commands remain.
        start();
        // The last command has no line end.
        const QByteArray file = "; comment" + end + "#01A" + end + "junk #01B" + end + "#01C";
        EXPECT_EQ(send(CommandFileCommands(file)), CommandFileResult::Sent);
        EXPECT_EQ(console(), QList<QByteArray>({"A", "B", "C"}));
        comms.CloseComs(false);
        sim->stop();
    }
}

TEST_F(CommandFileE2e, SixtyLinesGoInWindowsOfTwentyFive)
{
    start();
    EXPECT_EQ(send(lines(60)), CommandFileResult::Sent);
    EXPECT_EQ(console().size(), 60);
    // One report of 0 before the first window, then one after each window: 25, 25 and the
    // remaining 10.
    EXPECT_EQ(progress, QList<int>({0, 25, 50, 60}));
}

TEST_F(CommandFileE2e, AMissingAcknowledgementSendsTheWindowAgain)
{
    SimOptions options;
    options.faults.silentRequest = 3;   // "#40" opened the link; the second command gets no answer
    start(options);
    EXPECT_EQ(send(lines(3)), CommandFileResult::Sent);
    // All three commands fit in one window, and the window is the unit that is repeated: 2 * 3 = 6
    // requests. The device took two of them the first time and three the second, so L0 and L2 were
    // carried out twice.
    EXPECT_EQ(sim->requestCount("#01"), 6) << "the window went twice";
    EXPECT_EQ(console().size(), 5) << "the silent line is the only one not taken";
}

TEST_F(CommandFileE2e, ThreeRejectionsOfAWindowFailTheRun)
{
    SimOptions options;
    // Far more rejections than the 75 lines of three tries, so the device never starts to accept
    // within this test.
    options.tools.consoleRejects = 1000;
    start(options);
    // Two windows: the first is tried three times, the second never goes.
    EXPECT_EQ(send(lines(30)), CommandFileResult::Failed);
    // Rejected lines are logged by the device too, which makes the number of tries countable.
    EXPECT_EQ(console().size(), 3 * CommandWindow);
    // Only the starting report: a window that fails does not count as progress.
    EXPECT_EQ(progress, QList<int>({0}));
}

TEST_F(CommandFileE2e, EmptyFileAndBusyLink)
{
    start();
    // A file without a command sends nothing and does not pass for a success.
    EXPECT_EQ(send({}), CommandFileResult::NoCommands);
    std::optional<CommsBusyScope> other(std::in_place, comms);   // another operation holds the link
    EXPECT_EQ(send(lines(2)), CommandFileResult::Busy);
    other.reset();
    EXPECT_TRUE(console().isEmpty());
}

// ---- live polling ------------------------------------------------------------------

TEST_F(ToolsE2e, ToggleSwitchesTheOutputFromItsLastReadState)
{
    // RequestToggle only notes the switch; Poll sends it and then reads the outputs back into
    // `live`. Output 2 is bit 2, so switching it on gives 4.
    start();
    RealTimeRecord live;
    LivePoller poller(comms, live);
    EXPECT_FALSE(poller.RequestToggle(2)) << "the view is not active";
    poller.ViewActive = true;
    // Outputs are numbered from 0, so 5 is the highest one accepted.
    EXPECT_FALSE(poller.RequestToggle(6)) << "the RX5 has six outputs";

    ASSERT_TRUE(poller.RequestToggle(2));
    EXPECT_TRUE(poller.Poll().polled);
    EXPECT_EQ(onDevice<int>([](SimDevice& d) { return SimOutputs(d); }), 4);
    EXPECT_EQ(live.OutputStates, 4) << "read after the switch";
    // The new state is derived from live.OutputStates. Had the first Poll not refreshed it, this
    // request would switch the output on again instead of off.
    ASSERT_TRUE(poller.RequestToggle(2));
    poller.Poll();
    EXPECT_EQ(onDevice<int>([](SimDevice& d) { return SimOutputs(d); }), 0);
}

// A switch requested on one link must not act on a device connected later, so a Poll without a
// link discards it.
TEST_F(ToolsE2e, ASwitchIsNotKeptForALaterLink)
{
    start();
    RealTimeRecord live;
    LivePoller poller(comms, live);
    poller.ViewActive = true;
    ASSERT_TRUE(poller.RequestToggle(1));
    ASSERT_TRUE(poller.RequestMaskToggle(3));
    device.ConnectionActive = false;   // the link closed before the tick
    EXPECT_FALSE(poller.Poll().polled);
    // Both the single switch and the mask switch must be gone by now, before the connection comes
    // back.
    EXPECT_FALSE(poller.pending());
    EXPECT_FALSE(poller.RequestToggle(1)) << "refused without a link";

    device.ConnectionActive = true;
    EXPECT_TRUE(poller.Poll().polled);
    // The Poll on the new link only reads; neither of the two output requests goes out.
    EXPECT_EQ(sim->requestCount("#47"), 0);
    EXPECT_EQ(sim->requestCount("#48"), 0);
}

TEST_F(ToolsE2e, MaskToggleSetsEveryOutput)
{
    start();
    RealTimeRecord live;
    LivePoller poller(comms, live);
    poller.ViewActive = true;
    ASSERT_TRUE(poller.RequestMaskToggle(1));
    const LivePoller::Tick tick = poller.Poll();
    EXPECT_TRUE(tick.outputSent);
    // Bit 1 alone is set, so the other five outputs were sent their unchanged off state.
    EXPECT_EQ(onDevice<int>([](SimDevice& d) { return SimOutputs(d); }), 2);
    // The two counts are added because the test does not fix how the six requests divide between
    // the two codes.
    EXPECT_EQ(sim->requestCount("#47") + sim->requestCount("#48"), 6) << "one request per output of the RX5";
}
