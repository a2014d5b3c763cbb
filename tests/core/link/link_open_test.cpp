/*
 * Covers the life of a link: opening by cable or modem, the password exchange, closing, ending for
 * program exit, scanning and the loss of a port. The fixture tests script the port's answers
 * first, then call the link, then check the lines written, the time they took and the messages
 * shown. Time is virtual, so waits of many seconds cost nothing and can be checked to the
 * millisecond. Port, clock, prompts and device state are shared with the link through the fixture,
 * and an answer scripted for a limited number of uses makes way for a later one.
 */
#include "link/framing.h"
#include "link/qt_serial_port.h"
#include "link/read_conf.h"
#include "link_fixture.h"
#include "shell/store.h"
#include "support/case_name.h"

#include <functional>
#include <ostream>
#include <string>


namespace {
// A modem's result text comes between CR LF pairs.
const QByteArray kOk = "\r\nOK\r\n";
}

// ---- cable --------------------------------------------------------------------

TEST_F(LinkTest, CableHelloOpensTheLink)
{
    CommsBusyScope leftOver(comms);   // a flag an aborted operation left set
    port.onRequest(QStringLiteral("#40"), {QStringLiteral("#BF")}, 10);
    EXPECT_TRUE(comms.StartComs(QStringLiteral("ttyUSB0"), QString()));
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(port.openName, QStringLiteral("ttyUSB0"));
    EXPECT_FALSE(comms.CommsBusy());
    EXPECT_EQ(comms.ReplyTimeout, 1000);
    EXPECT_EQ(port.requests(), QStringList({"#40"}));
    // 1000 ms drain of the line, then the 200 ms drain of the request.
    EXPECT_GE(port.writes[0].atMs, 1200);
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// The stale "#BF" is what a device says to accept the hello. The device here really answers
// "#BE1", so an opening that succeeded would have taken the old line for the answer.
TEST_F(LinkTest, StaleLinesBeforeTheHelloAreDrained)
{
    // Lines that arrive once the port is open, before the hello.
    clock.scheduleIn(10, [&] { port.deliverFrame(QStringLiteral("#BF")); });
    clock.scheduleIn(700, [&] { port.deliverFrame(QStringLiteral("#DF,1")); });
    port.onRequest(QStringLiteral("#40"), {QStringLiteral("#BE1")}, 10);
    EXPECT_FALSE(comms.StartComs(QStringLiteral("ttyS0"), QString()));
    EXPECT_FALSE(port.isOpen());
    // The 1000 ms of the first drain start over with the line at 700 ms, and the request's own 200
    // ms come on top.
    EXPECT_GE(port.writes[0].atMs, 700 + 1200);
}

// An answer other than "#BF" ends the opening without a notice; the caller learns of it from the
// return value.
TEST_F(LinkTest, RefusedHelloClosesThePort)
{
    CommsBusyScope leftOver(comms);   // a flag an aborted operation left set
    port.onRequest(QStringLiteral("#40"), {QStringLiteral("#BE1")});
    EXPECT_FALSE(comms.StartComs(QStringLiteral("ttyS0"), QString()));
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.closeCount, 1);
    EXPECT_TRUE(comms.CommsBusy());   // only a successful opening clears it
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(LinkTest, SilentDeviceFailsWithinItsTimeOutsAndClosesThePort)
{
    const qint64 start = clock.nowMs();
    EXPECT_FALSE(comms.StartComs(QStringLiteral("ttyS0"), QString()));
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.requests(), QStringList({"#40", "#40", "#40"}));
    // 1000 ms of line drain, 200 ms of request drain and three waits of 1000 ms make 4200 ms. The
    // repeated hellos do not drain the line again.
    EXPECT_EQ(clock.nowMs() - start, 1000 + 200 + 3 * 1000);
}

// A port that cannot be opened is named with the reason, both in the
// program's language.
TEST_F(LinkTest, MissingPortNamesThePortAndTheReasonTranslated)
{
    // The brackets show which parts went through the translator: the sentence and the reason do,
    // the port name between them does not.
    comms.setTranslator([](const QString& text) { return "[" + text + "]"; });
    port.openErrors.insert(QStringLiteral("ttyS9"), QStringLiteral("el puerto no existe"));
    EXPECT_FALSE(comms.StartComs(QStringLiteral("ttyS9"), QString()));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("[No se puede abrir el puerto ]ttyS9: [el puerto no existe]"));
    EXPECT_EQ(prompts.messages[0].title, model.CurrentModelName);
    EXPECT_FALSE(port.isOpen());
}

TEST_F(LinkTest, PortLostWhileOpeningIsReportedAndLeftClosed)
{
    // 1100 ms falls after the 1000 ms line drain and inside the 200 ms request drain, so the port
    // goes before the hello is written.
    clock.scheduleIn(1100, [&] { port.vanish(QStringLiteral("el dispositivo se ha desconectado")); });
    EXPECT_FALSE(comms.StartComs(QStringLiteral("ttyUSB0"), QString()));
    EXPECT_FALSE(port.isOpen());
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("Se ha perdido el puerto ttyUSB0: el dispositivo se ha desconectado"));
    // The loss cuts the opening short instead of letting it run into the 1000 ms waits for an
    // answer.
    EXPECT_LT(clock.nowMs(), 1300);
}

// The real port reports why in Spanish, not in the system's English.
TEST(QtSerialPortTest, OpeningAMissingDeviceSaysItDoesNotExist)
{
    QtSerialPort real;
    EXPECT_FALSE(real.open(QStringLiteral("/nonexistent/ttyBRAVIK")));
    EXPECT_EQ(real.errorString(), QStringLiteral("el puerto no existe"));
}

// The previous device's values go even when the opening fails, so they cannot be mistaken for
// those of a device that did not answer. ProductId becomes 0 here, while -1 stands for an
// information read that failed.
TEST_F(LinkTest, OpeningForgetsTheEarlierDevice)
{
    device.ProductId = 3;
    device.DeviceFeatures = 0x2000;
    device.SerialNumber = QStringLiteral("A1");
    device.FlowTotals[2] = 7;
    device.DeviceClock = QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9));
    int changed = 0;
    QObject::connect(&comms, &Comms::deviceInfoChanged, [&] { ++changed; });
    comms.StartComs(QStringLiteral("ttyS0"), QString());   // fails: nobody answers
    EXPECT_EQ(device.ProductId, 0);
    EXPECT_EQ(device.DeviceFeatures, 0);
    EXPECT_TRUE(device.SerialNumber.isEmpty());
    EXPECT_EQ(device.FlowTotals[2], 0);
    EXPECT_FALSE(device.DeviceClock.isValid());
    EXPECT_EQ(comms.infoLabels().serialText, QString());
    EXPECT_GE(changed, 1);
}

// ---- password ----------------------------------------------------------------

TEST_F(LinkTest, LockedDeviceAcceptsThePassword)
{
    // A locked device asks for the password in place of "#BF". The password goes out as "#11"
    // followed by the text, and "#PassWord=1" opens the link without a second hello.
    port.onRequest(QStringLiteral("#40"), {QStringLiteral("#PASSWORD?")});
    port.onRequest(QStringLiteral("#111234"), {QStringLiteral("#PassWord=1")});
    prompts.passwords = {QStringLiteral("1234")};
    EXPECT_TRUE(comms.StartComs(QStringLiteral("ttyS0"), QString()));
    EXPECT_EQ(prompts.passwordAsks, 1);
    EXPECT_EQ(port.requests(), QStringList({"#40", "#111234"}));
}

TEST_F(LinkTest, CancelledAttemptSendsNothing)
{
    port.onRequest(QStringLiteral("#40"), {QStringLiteral("#PASSWORD?")});
    port.onRequest(QStringLiteral("#11 42"), {QStringLiteral("#PassWord=1")});
    // The missing value is a cancelled prompt: the user is asked again and no "#11" line is
    // written for it. The blank in " 42" is part of the password and is sent along.
    prompts.passwords = {std::nullopt, QStringLiteral(" 42")};
    EXPECT_TRUE(comms.StartComs(QStringLiteral("ttyS0"), QString()));
    EXPECT_EQ(prompts.passwordAsks, 2);
    EXPECT_EQ(port.requests().filter(QStringLiteral("#11")), QStringList({"#11 42"}));
}

TEST_F(LinkTest, ThreeRefusedPasswordsCloseThePortAndANewOpeningWorks)
{
    // Answered once only, so that the second opening below meets the "#BF" scripted later.
    port.onRequest(QStringLiteral("#40"), {QStringLiteral("#PASSWORD?")}, 0, 1);
    port.otherLine = [&](const QByteArray&) { port.deliverFrame(QStringLiteral("#PassWord=0"), 5); };
    // A fourth password is ready, so the count of three comes from the link's own limit and not
    // from the script running out.
    prompts.passwords = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    EXPECT_FALSE(comms.StartComs(QStringLiteral("ttyS0"), QString()));
    EXPECT_EQ(prompts.passwordAsks, 3);
    EXPECT_EQ(port.requests().filter(QStringLiteral("#11")).size(), 3);
    EXPECT_FALSE(port.isOpen());

    port.otherLine = nullptr;
    port.onRequest(QStringLiteral("#40"), {QStringLiteral("#BF")});
    EXPECT_TRUE(comms.StartComs(QStringLiteral("ttyS0"), QString()));
}

TEST_F(LinkTest, DeviceAskingForThePasswordForeverIsRefusedInBoundedTime)
{
    // The hello and the passwords alike get the password question back. The limit of three asks is
    // what ends the exchange.
    port.otherLine = [&](const QByteArray&) { port.deliverFrame(QStringLiteral("#PASSWORD?"), 5); };
    prompts.passwords = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    EXPECT_FALSE(comms.StartComs(QStringLiteral("ttyS0"), QString()));
    EXPECT_EQ(prompts.passwordAsks, 3);
    EXPECT_FALSE(port.isOpen());
    EXPECT_LT(clock.nowMs(), 5000);
}

// ---- modem ----------------------------------------------------------------------

TEST_F(LinkTest, ModemDialsAndOpensTheLink)
{
    // Echo is still on while ATE0 runs, so the command comes back ahead of its OK and must not be
    // taken for the answer.
    port.onLine("ATE0", {"ATE0\r" + kOk});
    port.onLine("AT", {kOk});
    port.onLine("AT+IFC=2,2", {kOk});
    // The call takes 15 s to connect, longer than the 10 s reply time-out, so dialling needs a
    // longer wait of its own.
    port.onLine("ATD600123456", {"\r\nCONNECT 9600\r\n"}, 15000);
    port.onRequest(QStringLiteral("#40"), {QStringLiteral("#BF")});
    EXPECT_TRUE(comms.StartComs(QStringLiteral("ttyS0"), QStringLiteral("600123456")));
    EXPECT_EQ(comms.ReplyTimeout, 10000);
    // Four modem commands and the framed hello.
    ASSERT_EQ(port.lines.size(), 5);
    EXPECT_EQ(port.lines.mid(0, 4), QList<QByteArray>({"ATE0", "AT", "AT+IFC=2,2", "ATD600123456"}));
    EXPECT_EQ(port.requests().last(), QStringLiteral("#40"));
}

TEST_F(LinkTest, ModemAnsweringErrorToAtIsRefused)
{
    port.onLine("ATE0", {kOk});
    port.onLine("AT", {"\r\nERROR\r\n"});
    EXPECT_FALSE(comms.StartComs(QStringLiteral("ttyS0"), QStringLiteral("600123456")));
    // A plain ERROR is final: AT is not repeated and nothing is dialled.
    EXPECT_EQ(port.lines, QList<QByteArray>({"ATE0", "AT"}));
    EXPECT_FALSE(port.isOpen());
}

TEST_F(LinkTest, BusyDialEndsTheOpening)
{
    port.onLine("ATE0", {kOk});
    port.onLine("AT", {kOk});
    port.onLine("AT+IFC=2,2", {kOk});
    port.onLine("ATD600123456", {"\r\nBUSY\r\n"}, 3000);
    EXPECT_FALSE(comms.StartComs(QStringLiteral("ttyS0"), QStringLiteral("600123456")));
    // A busy line is a final answer too, and the number is not dialled again.
    EXPECT_EQ(port.countLines("ATD"), 1);
    EXPECT_FALSE(port.isOpen());
}

TEST_F(LinkTest, ModemBusyErrorIsRetriedWhileOpening)
{
    port.onLine("ATE0", {kOk});
    // The last two arguments are the delay and the number of uses: AT is refused twice, then the
    // OK below applies.
    port.onLine("AT", {"\r\n+CME ERROR: 515\r\n"}, 10, 2);
    port.onLine("AT", {kOk});
    port.onLine("AT+IFC=2,2", {kOk});
    port.onLine("ATD5", {"\r\nCONNECT\r\n"});
    port.onRequest(QStringLiteral("#40"), {QStringLiteral("#BF")});
    EXPECT_TRUE(comms.StartComs(QStringLiteral("ttyS0"), QStringLiteral("5")));
    EXPECT_EQ(port.countLines("AT"), 6);   // ATE0, AT x3, AT+IFC, ATD
}

TEST_F(LinkTest, SilentModemDialIsAskedThreeTimes)
{
    port.onLine("ATE0", {kOk});
    port.onLine("AT", {kOk});
    port.onLine("AT+IFC=2,2", {kOk});
    const qint64 start = clock.nowMs();
    EXPECT_FALSE(comms.StartComs(QStringLiteral("ttyS0"), QStringLiteral("5")));
    EXPECT_EQ(port.countLines("ATD"), 3);
    // Each dial may wait up to 40 s, and 2 s are left for the drain and the commands before it.
    EXPECT_LE(clock.nowMs() - start, 3 * 40000 + 2000);
    EXPECT_FALSE(port.isOpen());
}

// ---- closing --------------------------------------------------------------------

TEST_F(LinkTest, CloseOnACableSendsNothing)
{
    openCable();
    comms.CloseComs(false);
    EXPECT_TRUE(port.writes.isEmpty());
    EXPECT_FALSE(port.isOpen());
}

// A modem takes "+++" as its escape only with silence around it. The first "+" comes after 1000
// ms, the others follow 200 ms apart, and ATH waits at least 1000 ms after the last; sent too
// early, it would travel to the far end as data.
TEST_F(LinkTest, CloseThroughAModemEscapesWithGuardTimesAndHangsUp)
{
    openCable();
    port.onLine("ATH", {kOk});
    const qint64 start = clock.nowMs();
    comms.CloseComs(true);
    ASSERT_EQ(port.writes.size(), 4);
    EXPECT_EQ(port.writes[0].bytes, QByteArray("+"));
    EXPECT_EQ(port.writes[0].atMs - start, 1000);
    EXPECT_EQ(port.writes[1].atMs - start, 1200);
    EXPECT_EQ(port.writes[2].atMs - start, 1400);
    EXPECT_EQ(port.writes[3].bytes, QByteArray("ATH\r"));
    EXPECT_GE(port.writes[3].atMs - start, 2400);
    EXPECT_FALSE(port.isOpen());
}

// ---- ending for exit ----------------------------------------------------------------

namespace {

// An exchange with a device that never answers: left alone it waits and
// sends on for seconds.
struct ExchangeInProgress {
    const char* name;
    // Blocks until the exchange is over, so its early end has to come from an event scheduled
    // beforehand on the virtual clock.
    std::function<void(Comms&)> run;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type; without it a failure would print the parameter's raw bytes.
void PrintTo(const ExchangeInProgress& e, std::ostream* os)
{
    *os << e.name;
}

class LinkExit : public LinkTest, public ::testing::WithParamInterface<ExchangeInProgress> {};

} // namespace

TEST_P(LinkExit, EndingForExitEndsTheExchangeInProgressAndSendsNothingMore)
{
    // Gives the scan at the end a port it could find, so its empty result comes from the ended
    // link.
    port.portNames = {QStringLiteral("ttyS0")};
    openCable();
    device.ConnectionActive = true;
    // At 300 ms a request is past its 200 ms drain and waits for the answer, while a hang-up is
    // still in the silence before its first "+", due at 1000 ms.
    const qint64 endAt = clock.nowMs() + 300;
    clock.schedule(endAt, [&] { comms.endForExit(); });

    GetParam().run(comms);
    EXPECT_EQ(clock.nowMs(), endAt) << "the exchange ends with the link";
    for (const FakeSerialPort::Write& w : port.writes)
        EXPECT_LT(w.atMs, endAt) << w.bytes.constData();
    EXPECT_EQ(port.escapes, 0);
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(port.dtr) << "a dialled line drops";
    EXPECT_FALSE(device.ConnectionActive);

    // The program's own event loop runs on until it ends: the closed port
    // is not taken for a lost link.
    const qsizetype writesAtEnd = port.writes.size();
    clock.advance(5000);
    EXPECT_TRUE(prompts.messages.isEmpty()) << "no lost-link notice";

    // Whatever still runs then sends nothing, opens no port and waits for
    // nothing.
    port.opened.clear();
    // From here on the clock must stand still: even Delay(5000) returns without letting time pass.
    const qint64 later = clock.nowMs();
    comms.ReadInfo();
    ConfigStore store;
    EXPECT_FALSE(ReadConf(comms, store, {}));
    EXPECT_FALSE(comms.TxSer(QStringLiteral("#44"), 1000));
    comms.Delay(5000);
    comms.CloseComs(true);
    EXPECT_FALSE(comms.StartComs(QStringLiteral("ttyS0"), QString()));
    EXPECT_TRUE(comms.ScanPorts().isEmpty());
    EXPECT_EQ(clock.nowMs(), later);
    EXPECT_EQ(port.writes.size(), writesAtEnd);
    EXPECT_TRUE(port.opened.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Exchanges, LinkExit,
    ::testing::Values(ExchangeInProgress{"DeviceInformation", [](Comms& c) { c.ReadInfo(); }},
                      ExchangeInProgress{"DownloadAndItsRetries",
                                         [](Comms& c) {
                                             // The hub's link starts no download while the
                                             // features are unknown. Marking them as reported
                                             // leaves this one no such reason to end before the
                                             // 300 ms are up.
                                             c.device().FeaturesKnown = true;
                                             ConfigStore store;
                                             ReadConf(c, store, {});
                                         }},
                      ExchangeInProgress{"PauseOnTheLink", [](Comms& c) { c.Delay(5000); }},
                      ExchangeInProgress{"ModemHangUpGuardTime", [](Comms& c) { c.CloseComs(true); }}),
    CaseName());

// ---- scanning ----------------------------------------------------------------------

TEST_F(LinkTest, ScanListsThePortsThatOpen)
{
    port.portNames = {QStringLiteral("ttyS0"), QStringLiteral("ttyS1"), QStringLiteral("ttyS2")};
    port.openErrors.insert(QStringLiteral("ttyS1"), QStringLiteral("Device or resource busy"));
    // A port is listed only if it opens, so the busy one is left out, without a message.
    EXPECT_EQ(comms.ScanPorts(), QStringList({"ttyS0", "ttyS2"}));
    EXPECT_EQ(port.opened, QStringList({"ttyS0", "ttyS1", "ttyS2"}));
    EXPECT_FALSE(port.isOpen());
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// The link and the scan share one port object, so trying other names would cost the open link. The
// scan gives an empty list instead.
TEST_F(LinkTest, ScanLeavesAnOpenLinkAlone)
{
    openCable();
    port.portNames = {QStringLiteral("ttyS0"), QStringLiteral("ttyS1")};
    port.opened.clear();
    EXPECT_TRUE(comms.ScanPorts().isEmpty());
    EXPECT_TRUE(port.opened.isEmpty());
    EXPECT_TRUE(port.isOpen());
}

// ---- carrier and lost ports ----------------------------------------------------

TEST_F(LinkTest, CarrierDropShowsTheNoticeThenClosesTheLink)
{
    port.carrier = true;
    openCable();
    device.ConnectionActive = true;
    comms.setTranslator([](const QString& text) { return QStringLiteral("[") + text + QStringLiteral("]"); });
    int lost = 0;
    QObject::connect(&comms, &Comms::linkLost, [&] { ++lost; });
    bool openWhileShown = false;
    // Records the port's state while the notice is on show, which proves the order: first the
    // notice, then the closing.
    prompts.onMessage = [&](const ScriptedPrompts::Shown&) { openWhileShown = port.isOpen(); };

    clock.scheduleIn(500, [&] { port.carrier = false; });
    clock.advance(2000);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("[Se corto la comunicacion]"));
    EXPECT_EQ(prompts.messages[0].title, model.CurrentModelName);
    EXPECT_TRUE(openWhileShown);
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(device.ConnectionActive);
    EXPECT_EQ(lost, 1);
}

// The waiting request and the link watch could both report the drop, yet just one notice appears.
// About 1200 ms of the limit are openCable's drains, which leaves ReadInfo under 600 ms instead of
// its full time-outs.
TEST_F(LinkTest, CarrierDropDuringARequestEndsItAndNoticesOnce)
{
    port.carrier = true;
    openCable();
    clock.scheduleIn(250, [&] { port.carrier = false; });   // after the drain, mid-wait
    comms.ReadInfo();
    EXPECT_EQ(prompts.messages.size(), 1);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(device.ProductId, -1);
    EXPECT_FALSE(comms.CommsBusy());
    EXPECT_LT(clock.nowMs(), 1200 + 600);
    // Gives the link watch time to run on; it must not report the same loss twice.
    clock.advance(5000);
    EXPECT_EQ(prompts.messages.size(), 1);
}

// No request is running and the port has no carrier line, so the loss has to be found by the
// link's periodic watch.
TEST_F(LinkTest, PortVanishingWhileOpenIsALostLink)
{
    openCable();
    int lost = 0;
    QObject::connect(&comms, &Comms::linkLost, [&] { ++lost; });
    clock.scheduleIn(300, [&] { port.vanish(); });
    clock.advance(1000);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(prompts.messages.size(), 1);
}

TEST_F(LinkTest, NoCarrierLineOrAClosedLinkShowsNothing)
{
    openCable();   // carrier not available on this port
    clock.advance(2000);
    EXPECT_TRUE(prompts.messages.isEmpty());

    port.carrier = true;
    port.onRequest(QStringLiteral("#40"), {QStringLiteral("#BF")}, 5, 1);
    ASSERT_TRUE(comms.StartComs(QStringLiteral("ttyS0"), QString()));
    port.onLine("ATH", {kOk});
    // The carrier falls between the first "+" at 1000 ms and ATH at 2400 ms or later. A drop
    // during the link's own closing is expected and must not bring up the lost-link notice.
    clock.scheduleIn(1500, [&] { port.carrier = false; });   // the modem hangs up while closing
    comms.CloseComs(true);
    clock.advance(2000);
    EXPECT_TRUE(prompts.messages.isEmpty());
    // Closing also stops the periodic watch, so no repeating timer is left on the clock.
    EXPECT_EQ(clock.repeatingCount(), 0);
}
