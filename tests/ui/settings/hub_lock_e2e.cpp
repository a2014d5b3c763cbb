// The hub's own exchanges and requests, through the window against the
// simulated device over a pseudo-terminal:
//   - the standard keys for open and save, pressed while the link is being
//     opened, ask for no file and leave the connection as it would have
//     been; once it is open they work again;
//   - from the click on "Escribir conf." that the hub accepts to the tick
//     that serves it, nothing reaches the configuration: no key asks for a
//     file, no page takes typing, no second transfer can be asked for, and
//     the device gets the configuration of the click;
//   - a download accepted with a red box showing leaves no write to click,
//     so no refusal comes in its way.

#include "settings/general_page.h"
#include "settings/gprs_page.h"

#include "shell/config_page.h"
#include "support/store_fixtures.h"
#include "support/window_fixture.h"
#include "support/case_name.h"

#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

namespace {

std::string Text(const QString& s)
{
    return s.toStdString();
}

struct KeyCase {
    const char* name;
    QKeySequence::StandardKey key;
};

void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

const auto BothKeys = ::testing::Values(KeyCase{"Save", QKeySequence::Save}, KeyCase{"Open", QKeySequence::Open});

// The window on a PVA410, its active window ready for the keys, and every
// file dialog noted and answered at once: "Guardar" with a file of the
// temporary folder, "Abrir" with a PVA410 file under another name and
// another data server.
class HubLockE2e : public WindowFixture {
protected:
    using WindowFixture::WindowFixture;

    void showWindow(bool handTicked)
    {
        startShowingHub(QStringLiteral("Bravik PVA410"), handTicked);
        app.window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&app.window()));
        keyOpenPath = writeModelFile("Bravik PVA410", QStringLiteral("otro.bvk"), [](ConfigStore& s) {
            s.GeneralSettings.DeviceName = QStringLiteral("Del archivo");
            s.GprsSettings.ServerIp = QStringLiteral("10.9.9.9");
        });
        watchFileKeys();
    }

    // Both keys once the hub is idle: a save holds the window's device
    // name, and the open replaces it with the file's.
    void keysWorkAgain(const std::string& name)
    {
        asked.clear();
        press(QKeySequence::Save);
        EXPECT_EQ(asked.join(QLatin1Char(' ')).toStdString(), "save") << "the save key afterwards";
        EXPECT_EQ(NameInFile(keySavePath), name) << "the file the save key wrote afterwards";
        press(QKeySequence::Open);
        EXPECT_EQ(asked.join(QLatin1Char(' ')).toStdString(), "save open") << "the open key afterwards";
        EXPECT_EQ(Text(general->NameBox->text()), "Del archivo") << "the page after the open key";
    }

    void clickButton(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // The hub's tick as its timer runs it; it returns once what it served
    // has ended.
    void tick() { hub->TimerComms_Timer(); }
};

// ---- the keys while the link is being opened -----------------------------------

class ConnectKeysE2e : public HubLockE2e, public ::testing::WithParamInterface<KeyCase> {
protected:
    ConnectKeysE2e() : HubLockE2e(QtSerialPort::LineBytesPerSecond) {}

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(showWindow(false));
        // Every answer at the 9600-baud pace: the connection takes a moment.
        ASSERT_NO_FATAL_FAILURE(startSim(QStringLiteral("pva410.txt"), 60000, [](SimOptions& o) { o.pace = true; }));
    }
};

// Pressed in the middle of the connection (the hub says "Detectando" and
// has asked the device for its channel names, not yet for its clock), the
// key asks for no file: the name on the page and in the store, the window's
// title and the file the save key names stay as they were, and the
// connection ends as one without the key. Afterwards both keys ask for a
// file again.
TEST_P(ConnectKeysE2e, KeysWhileConnectingAskForNoFileAndChangeNothing)
{
    const KeyCase c = GetParam();
    const std::string name = "Antes de conectar";
    general->NameBox->setText(QString::fromStdString(name));
    ASSERT_TRUE(open(QStringLiteral("General")));   // stores the page
    const QString title = app.window().windowTitle();

    bool pressed = false;
    QString statusAtPress;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!hub->ComStat->text().startsWith(QLatin1String("Detectando"))
            || sim->requestCount(QStringLiteral("#2C")) == 0)
            return;
        watch.stop();
        press(c.key);
        statusAtPress = hub->ComStat->text();
        pressed = statusAtPress.startsWith(QLatin1String("Detectando"))
                  && sim->requestCount(QStringLiteral("#5D")) == 0;   // the clock not yet read
    });
    watch.start();
    clickButton(hub->IniCom);
    EXPECT_TRUE(waitForStatus(QStringLiteral("Comunicacion iniciada"), 30000))
        << "status: " << qPrintable(hub->ComStat->text()) << " / " << qPrintable(prompts.messages.value(0).text);
    ASSERT_TRUE(pressed) << "the key came outside the middle of the connection; status then: "
                         << qPrintable(statusAtPress);

    EXPECT_EQ(asked.join(QLatin1Char(' ')).toStdString(), "") << "a file was asked for while connecting";
    EXPECT_FALSE(QFile::exists(keySavePath)) << "saved while connecting with NOMBRE=" << NameInFile(keySavePath);
    EXPECT_EQ(Text(general->NameBox->text()), name) << "the page's device name";
    EXPECT_EQ(Text(app.store().GeneralSettings.DeviceName), name) << "the store's device name";
    EXPECT_EQ(Text(app.window().windowTitle()), Text(title)) << "the window's title";

    // The connection as without the key: the device's information shown,
    // the transfers offered, no message.
    EXPECT_TRUE(device.ConnectionActive);
    EXPECT_EQ(Text(hub->SerialText->text()), "P4107");
    EXPECT_TRUE(hub->Leer->isEnabled() && hub->Escribir->isEnabled()) << "the transfer buttons after connecting";
    EXPECT_TRUE(prompts.messages.isEmpty()) << qPrintable(prompts.messages.value(0).text);

    ASSERT_NO_FATAL_FAILURE(keysWorkAgain(name));
}

INSTANTIATE_TEST_SUITE_P(Keys, ConnectKeysE2e, BothKeys, CaseName());

// ---- from the accepted click to the tick -----------------------------------------

// The hub on a tick of the test's own: the window between a click and the
// tick that serves it lasts as long as the test wants.
class PendingTransferE2e : public HubLockE2e {
protected:
    PendingTransferE2e() : HubLockE2e(0) {}

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(showWindow(true));
        ASSERT_NO_FATAL_FAILURE(startSim(QStringLiteral("pva410_server_names.txt"), 30000));
        clickButton(hub->IniCom);
        tick();
        ASSERT_EQ(Text(hub->ComStat->text()), "Comunicacion iniciada");
    }

    int requests(const char* prefix) { return sim->requestCount(QString::fromLatin1(prefix)); }
};

class PendingWriteKeysE2e : public PendingTransferE2e, public ::testing::WithParamInterface<KeyCase> {};

// "Escribir conf." accepted, and before the tick serves it: the key asks
// for no file, typing into the device name reaches neither the page nor the
// store, and neither transfer button can be clicked again. The tick then
// sends the statements a plain write of the configuration of the click
// sends, and nothing else is asked of the device.
TEST_P(PendingWriteKeysE2e, FromTheAcceptedClickToTheTickNothingReachesTheConfiguration)
{
    const KeyCase c = GetParam();
    const std::string name = "Antes de escribir";
    general->NameBox->setText(QString::fromStdString(name));
    ASSERT_TRUE(open(QStringLiteral("General")));   // stores the page

    // The statements of the configuration of the click, as a plain write
    // sends them.
    clickButton(hub->Escribir);
    tick();
    ASSERT_EQ(Text(hub->ComStat->text()), "Configuracion escrita con exito")
        << qPrintable(prompts.messages.value(0).text);
    const QList<QByteArray> plain = sim->uploaded();
    const auto atClick = std::make_unique<ConfigStore>(app.store());

    clickButton(hub->Escribir);
    ASSERT_TRUE(app.hub().writePending()) << "the write was not accepted: "
                                          << qPrintable(prompts.messages.value(0).text);
    EXPECT_FALSE(hub->Escribir->isEnabled()) << "\"Escribir conf.\" still enabled after the accepted click";
    EXPECT_FALSE(hub->Leer->isEnabled()) << "\"Leer conf.\" still enabled after the accepted click";
    press(c.key);
    TypeOver(general->NameBox, QStringLiteral("Tecleado"));
    clickButton(hub->Escribir);
    clickButton(hub->Leer);
    EXPECT_EQ(asked.join(QLatin1Char(' ')).toStdString(), "") << "a file was asked for before the tick";
    EXPECT_FALSE(QFile::exists(keySavePath)) << "saved before the tick with NOMBRE=" << NameInFile(keySavePath);
    EXPECT_EQ(Text(general->NameBox->text()), name) << "the page's device name before the tick";
    EXPECT_FALSE(app.hub().readPending()) << "a download was asked for before the tick";

    const int writesBefore = requests("#46");
    tick();
    EXPECT_EQ(Text(hub->ComStat->text()), "Configuracion escrita con exito")
        << qPrintable(prompts.messages.value(0).text);
    EXPECT_EQ(requests("#46"), writesBefore + 1) << "uploads confirmed by the tick";
    EXPECT_EQ(requests("#42"), 0) << "a download ran";
    const QList<QByteArray> sent = sim->uploaded();
    EXPECT_EQ(Text(QString::fromLatin1(statementStarting(sent, "ID="))), "ID=" + name) << "the device name sent";
    EXPECT_EQ(Text(QString::fromLatin1(statementStarting(sent, "SERVERIP="))),
              Text(QString::fromLatin1(statementStarting(plain, "SERVERIP="))))
        << "the data server sent";
    EXPECT_EQ(FirstDifference(plain, sent), "") << "the write of the click against a plain one";
    EXPECT_EQ(StoreDifferences(*atClick, app.store()), "") << "the store against the one of the click";
    EXPECT_EQ(Text(general->NameBox->text()), name) << "the page's device name after the write";
    EXPECT_TRUE(hub->Leer->isEnabled() && hub->Escribir->isEnabled()) << "the transfer buttons after the write";

    ASSERT_NO_FATAL_FAILURE(keysWorkAgain(name));
}

INSTANTIATE_TEST_SUITE_P(Keys, PendingWriteKeysE2e, BothKeys, CaseName());

// With the data server's box red on the GPRS page, "Leer conf." is accepted
// (a download replaces the box) and leaves "Escribir conf." disabled until
// it ends: no refusal of the red box comes before the download, which runs
// as it would alone.
TEST_F(PendingTransferE2e, AcceptedReadLeavesNoWriteToClickWithARedBox)
{
    ASSERT_TRUE(open(QStringLiteral("GPRS")));
    QLineEdit* box = pages.communication.gprs->IPInputBox;
    TypeOver(box, QStringLiteral("srv.miempresa.com"));
    ASSERT_TRUE(open(QStringLiteral("General")));
    ASSERT_TRUE(IsShownRed(box)) << qPrintable(box->text());
    prompts.messages.clear();

    clickButton(hub->Leer);
    ASSERT_TRUE(app.hub().readPending()) << "the download was not accepted";
    EXPECT_FALSE(hub->Escribir->isEnabled()) << "\"Escribir conf.\" still enabled after the accepted download";
    clickButton(hub->Escribir);
    EXPECT_TRUE(prompts.messages.isEmpty()) << "message: " << qPrintable(prompts.messages.value(0).text);
    EXPECT_NE(Text(hub->ComStat->text()), "Error!") << "status before the tick";

    tick();
    EXPECT_EQ(Text(hub->ComStat->text()), "Configuracion descargada con exito");
    EXPECT_EQ(requests("#42"), 1) << "downloads";
    EXPECT_EQ(requests("#45") + requests("#46"), 0) << "upload requests";
    EXPECT_EQ(Text(box->text()), "datos.ejemplo.net") << "the data server after the download";
    EXPECT_FALSE(IsShownRed(box)) << "the box is still red after the download";
    EXPECT_TRUE(prompts.messages.isEmpty()) << "message: " << qPrintable(prompts.messages.value(0).text);
}

} // namespace
