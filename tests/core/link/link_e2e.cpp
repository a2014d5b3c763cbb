/*
 * Runs the link from opening to closing against a simulated device, with faults and a modem
 * switched on by options. A test fills in the options and any scripted passwords, starts the
 * simulator, opens the link on its port path and then compares the device state and the
 * simulator's log with what is expected. The simulator is started first, since the port path comes
 * from it. Time is real here, so a limit on it is a loose bound and not an exact value.
 */
#include "link/device_features.h"
#include "support/pty_link_fixture.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

// The link against the simulated datalogger over a pseudo-terminal, through
// the real serial port and real waits.
class LinkE2e : public PtyLinkFixture {
protected:
    LinkE2e() { model.TargetDeviceChange(QStringLiteral("Bravik RX5")); }

    // Hides the fixture's longer form and fills in its other two arguments, so the tests here give
    // only the options.
    void startSim(SimOptions options) { PtyLinkFixture::startSim(std::move(options), 15000, "rx5_info.txt"); }

    // Counts the log entries equal to the whole text, so a repeated request shows up as a count of
    // 2 and a longer entry that merely contains the text is left out.
    int countLog(const QString& entry)
    {
        return static_cast<int>(sim->log().count(entry));
    }

};

TEST_F(LinkE2e, ConnectReadInformationAndClose)
{
    startSim({});
    ASSERT_TRUE(comms.StartComs(sim->portPath(), QString())) << qPrintable(prompts.messages.value(0).text);
    EXPECT_TRUE(port.isOpen());
    comms.ReadInfo();
    EXPECT_EQ(device.ProductId, 4);
    EXPECT_FLOAT_EQ(device.FirmwareVersion, 215);
    // 4194303 is 2^22 - 1, a mask with the lowest 22 bits all set.
    EXPECT_EQ(device.DeviceFeatures, 4194303);
    EXPECT_TRUE(HasFeature(device.DeviceFeatures, DeviceFeature::VoiceList));
    EXPECT_EQ(device.SerialNumber, QStringLiteral("A1234"));
    EXPECT_DOUBLE_EQ(device.LogUsed, 125);
    EXPECT_EQ(comms.infoLabels().vbatText, QStringLiteral(" 3.6V"));
    comms.CloseComs(false);
    EXPECT_FALSE(port.isOpen());
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_EQ(countLog(QStringLiteral("< #40")), 1);
    EXPECT_EQ(countLog(QStringLiteral("< #44")), 1);
}

TEST_F(LinkE2e, LockedDeviceTakesThePasswordOnTheSecondTry)
{
    SimOptions options;
    options.password = QStringLiteral("1234");
    startSim(options);
    prompts.passwords = {QStringLiteral("9999"), QStringLiteral("1234")};
    ASSERT_TRUE(comms.StartComs(sim->portPath(), QString()));
    int tries = 0;
    sim->withDevice([&](SimDevice& d) { tries = d.passwordTries(); });
    EXPECT_EQ(tries, 2);
    // The accepted password must not show up in the log, not even as part of a longer entry, so
    // the search runs over the joined text.
    EXPECT_FALSE(sim->log().join(QLatin1Char('\n')).contains(QStringLiteral("1234")));
    comms.ReadInfo();
    EXPECT_EQ(device.ProductId, 4);
    comms.CloseComs(false);
}

TEST_F(LinkE2e, CorruptedHelloIsAskedAgain)
{
    SimOptions options;
    // The damaged first answer is not accepted, so the hello goes out again and the log holds two
    // of them.
    options.faults.corruptReply = 1;
    options.faults.noise = QByteArray("\n\x01zz", 4);
    startSim(options);
    ASSERT_TRUE(comms.StartComs(sim->portPath(), QString()));
    EXPECT_EQ(countLog(QStringLiteral("< #40")), 2);
    comms.CloseComs(false);
}

TEST_F(LinkE2e, PortGoneMidRequestEndsItAndClosesTheLink)
{
    SimOptions options;
    options.faults.silentRequest = 2;   // the information request goes unanswered
    startSim(options);
    ASSERT_TRUE(comms.StartComs(sim->portPath(), QString()));
    // Set by hand so that the check further down can see the lost link clear it.
    device.ConnectionActive = true;
    int lost = 0;
    QObject::connect(&comms, &Comms::linkLost, [&] { ++lost; });
    // The timer can fire inside ReadInfo only because its waits let events run; otherwise the
    // simulator would keep going until the requests had timed out.
    QTimer::singleShot(400, [&] { sim->stop(); });
    const qint64 start = clock.nowMs();
    comms.ReadInfo();
    EXPECT_LT(clock.nowMs() - start, 3000);   // not the 9.6 s of three silent requests
    clock.sleep(500);   // the window's events run on; the link watch notices
    EXPECT_EQ(device.ProductId, -1);
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(device.ConnectionActive);
    EXPECT_EQ(lost, 1);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("Se corto la comunicacion"));
}

TEST_F(LinkE2e, ModemLinkDialsAndHangsUp)
{
    SimOptions options;
    options.modem.enabled = true;
    // A modem still starting up: echo already off, busy for two commands.
    options.modem.echo = false;
    options.modem.cmeBusy = 2;
    startSim(options);
    ASSERT_TRUE(comms.StartComs(sim->portPath(), QStringLiteral("600123456"))) << qPrintable(sim->log().join(QLatin1Char('|')));
    EXPECT_EQ(comms.ReplyTimeout, 10000);
    comms.ReadInfo();
    EXPECT_EQ(device.ProductId, 4);
    comms.CloseComs(true);
    EXPECT_FALSE(port.isOpen());
    const QStringList log = sim->log();
    // Two busy answers and the one that is accepted make three.
    EXPECT_EQ(log.count(QStringLiteral("modem< ATE0")), 3);
    EXPECT_TRUE(log.contains(QStringLiteral("modem< ATD600123456")));
    EXPECT_TRUE(log.contains(QStringLiteral("modem escape")));
    EXPECT_TRUE(log.contains(QStringLiteral("modem< ATH")));
    // Starts as true so that the check below passes only if the simulator reports the call as
    // ended.
    bool callUp = true;
    sim->withDevice([&](SimDevice& d) { callUp = d.modemCallUp(); });
    EXPECT_FALSE(callUp);
}
