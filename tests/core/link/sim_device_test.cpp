/*
 * Drives a simulated device directly: bytes go in through receive and come out through takeOutput,
 * both with a time in milliseconds that the test chooses. Requests are framed with a checksum, and
 * answers are mostly compared as whole frames. The device keeps fault counts, the password lock
 * and the modem's mode between requests, so the order of steps in a test matters.
 */
#include "link/framing.h"
#include "sim/sim_device.h"

#include <gtest/gtest.h>

namespace {

// Sends a request to the device and returns what it answers at once.
QByteArray ask(SimDevice& device, const QString& request, qint64 atMs = 0)
{
    device.receive(DeviceFrame(request), atMs);
    // Collecting 100 s after the request lets delayed output fall due.
    return device.takeOutput(atMs + 100000);
}

} // namespace

TEST(SimDevice, FixtureFillsTheInformationAnswer)
{
    SimOptions options;
    QString error;
    ASSERT_TRUE(LoadSimFixture(QStringLiteral(BRAVIK_TEST_DATA_DIR "/sim/rx5_info.txt"), options, &error)) << qPrintable(error);
    ASSERT_EQ(options.infoLines.size(), 8);
    EXPECT_EQ(options.infoLines[0], QByteArray("PRODUCT_ID,4"));
    SimDevice device(options);
    const QByteArray out = ask(device, QStringLiteral("#44"));
    EXPECT_TRUE(out.startsWith(DeviceFrame(QStringLiteral("#BB000PRODUCT_ID,4"))));
    EXPECT_TRUE(out.endsWith(DeviceFrame(QStringLiteral("#BB007LOG.USE,125")) + DeviceFrame(QStringLiteral("#BB"))));
    EXPECT_FALSE(LoadSimFixture(QStringLiteral(BRAVIK_TEST_DATA_DIR "/sim/missing.txt"), options));
}

TEST(SimDevice, FaultsOnTheirTurn)
{
    SimOptions options;
    // Faults count from one: request 1 gets the noise, 2 a damaged reply, 3 nothing, and 4 is
    // answered normally again.
    options.faults.corruptReply = 2;
    options.faults.silentRequest = 3;
    options.faults.noise = "\n~";
    options.faults.noiseReply = 1;
    SimDevice device(options);
    EXPECT_EQ(ask(device, QStringLiteral("#40")), "\n~" + DeviceFrame(QStringLiteral("#BF")));
    const QByteArray corrupted = ask(device, QStringLiteral("#40"));
    // Everything after the two checksum digits is intact, so the damage lies before the semicolon.
    EXPECT_EQ(corrupted.mid(3), QByteArray(";BF\r"));
    EXPECT_FALSE(CheckReplyChecksum(QByteArrayView(corrupted).chopped(1)));
    EXPECT_TRUE(ask(device, QStringLiteral("#40")).isEmpty());   // silent
    EXPECT_EQ(ask(device, QStringLiteral("#40")), DeviceFrame(QStringLiteral("#BF")));
    // A request with a bad checksum, or an unknown one, gets no answer.
    device.receive("#00;40\r", 0);
    // The checksum of "40" is 0x34 + 0x30 = 0x64, so 00 does not match.
    EXPECT_TRUE(device.takeOutput(1000).isEmpty());
    EXPECT_TRUE(ask(device, QStringLiteral("#99")).isEmpty());
}

TEST(SimDevice, LockedDeviceAndPasswordNeverLogged)
{
    SimOptions options;
    options.password = QStringLiteral("4321");
    SimDevice device(options);
    EXPECT_EQ(ask(device, QStringLiteral("#40")), DeviceFrame(QStringLiteral("#PASSWORD?")));
    EXPECT_EQ(ask(device, QStringLiteral("#44")), DeviceFrame(QStringLiteral("#PASSWORD?")));
    // The password follows "#11" directly: 1111 is refused, 4321 unlocks the device for the
    // requests after it.
    EXPECT_EQ(ask(device, QStringLiteral("#111111")), DeviceFrame(QStringLiteral("#PassWord=0")));
    EXPECT_EQ(ask(device, QStringLiteral("#114321")), DeviceFrame(QStringLiteral("#PassWord=1")));
    EXPECT_EQ(ask(device, QStringLiteral("#40")), DeviceFrame(QStringLiteral("#BF")));
    // The successful try counts too.
    EXPECT_EQ(device.passwordTries(), 2);
    const QString log = device.log().join(QLatin1Char('\n'));
    EXPECT_FALSE(log.contains(QStringLiteral("4321")));
    EXPECT_FALSE(log.contains(QStringLiteral("1111")));
}

TEST(SimDevice, ModemDialEscapeAndHangUp)
{
    SimOptions options;
    options.modem.enabled = true;
    options.modem.dialDelayMs = 500;
    SimDevice device(options);
    device.receive("ATE0\r", 0);
    EXPECT_EQ(device.takeOutput(0), QByteArray("ATE0\r\r\nOK\r\n"));   // echo until ATE0 takes effect
    device.receive("ATD123\r", 10);
    EXPECT_TRUE(device.takeOutput(400).isEmpty());
    // Dialled at 10 with a delay of 500, the call connects at 510.
    EXPECT_EQ(device.takeOutput(510), QByteArray("\r\nCONNECT 9600\r\n"));
    EXPECT_EQ(ask(device, QStringLiteral("#40"), 600), DeviceFrame(QStringLiteral("#BF")));
    device.receive("+", 2000);
    device.receive("+", 2200);
    device.receive("+", 2400);
    // No byte follows the last plus, so tick has to bring the passing time to the device: 100 ms
    // of silence here, 900 ms at 3300.
    device.tick(2500);
    EXPECT_TRUE(device.takeOutput(2500).isEmpty());   // guard time not over yet
    device.tick(3300);
    EXPECT_EQ(device.takeOutput(3300), QByteArray("\r\nOK\r\n"));
    device.receive("ATH\r", 3400);
    EXPECT_EQ(device.takeOutput(3400), QByteArray("\r\nOK\r\n"));
    EXPECT_FALSE(device.modemCallUp());
}
