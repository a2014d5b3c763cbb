// Around a configuration transfer, through the window against the simulated
// device over a pseudo-terminal:
//   - the standard keys for open and save, pressed while a download or an
//     upload runs at 9600 baud, ask for no file and leave the transfer as it
//     would have been; once it ends they work again;
//   - a write refused for a red box says "Error!" on the status line, and a
//     download or an opened file shows its own text in the box, no longer red;
//   - the 1-Wire probe identifier of an RX5 opened from a file: halves that
//     are no identifier are refused before anything is sent, eight groups go
//     to the device as they are.

#include "settings/general_page.h"
#include "settings/gprs_page.h"

#include "shell/clear_all_pages.h"
#include "shell/config_file.h"
#include "shell/config_page.h"
#include "support/store_fixtures.h"
#include "support/window_fixture.h"
#include "support/case_name.h"

#include <QApplication>
#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

class GuardE2e : public WindowFixture {
protected:
    using WindowFixture::WindowFixture;

    // A transfer run again from the hub's button: the status line may still
    // read the words of the last one, so the wait is for the device to have
    // had the request as well.
    void downloadAgain(int timeoutMs) { rerun(hub->Leer, "#42", "Configuracion descargada con exito", timeoutMs); }
    void writeAgain(int timeoutMs) { rerun(hub->Escribir, "#46", "Configuracion escrita con exito", timeoutMs); }

private:
    void rerun(QPushButton* button, const char* request, const char* status, int timeoutMs)
    {
        const int before = sim->requestCount(QString::fromLatin1(request));
        button->click();
        ASSERT_TRUE(clock.waitFor(timeoutMs, [&] {
            return sim->requestCount(QString::fromLatin1(request)) > before && !app.hub().transferRunning()
                   && hub->ComStat->text() == QLatin1String(status);
        })) << qPrintable(hub->ComStat->text()) << qPrintable(prompts.messages.value(0).text);
    }
};

// ---- the standard keys during a transfer -----------------------------------------

enum class Transfer { Download, Upload };

struct KeyCase {
    const char* name;
    Transfer transfer;
    QKeySequence::StandardKey key;
};

void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class TransferKeysE2e : public GuardE2e, public ::testing::WithParamInterface<KeyCase> {
protected:
    TransferKeysE2e() : GuardE2e(QtSerialPort::LineBytesPerSecond) {}

    void SetUp() override
    {
        startShowingHub(QStringLiteral("Bravik PVA410"));
        ASSERT_NO_FATAL_FAILURE(linkSlowPva410(180000));
        app.window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&app.window()));

        // Every file dialog the program asks for is noted and answered at
        // once: "Guardar" with a file of the temporary folder, "Abrir" with
        // a file of the same model under another name.
        keyOpenPath = writeModelFile("Bravik PVA410", QStringLiteral("otro.bvk"),
                                     [](ConfigStore& s) { s.GeneralSettings.DeviceName = QStringLiteral("Del archivo"); });
        watchFileKeys();
    }

    bool underWay(Transfer transfer)
    {
        if (!app.hub().transferRunning())
            return false;
        return transfer == Transfer::Download ? hub->PBar->value() > 0
                                              : sim->requestCount(QStringLiteral("#45")) >= 5;
    }

    // Runs the transfer as the user starts it, pressing key once it is under
    // way; whether the key was pressed while it ran.
    bool transferPressing(Transfer transfer, QKeySequence::StandardKey key)
    {
        bool pressed = false;
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!underWay(transfer))
                return;
            watch.stop();
            press(key);
            pressed = app.hub().transferRunning();
        });
        watch.start();
        if (transfer == Transfer::Download) {
            hub->Leer->click();
            EXPECT_TRUE(waitForStatus(QStringLiteral("Configuracion descargada con exito"), 90000))
                << qPrintable(hub->ComStat->text());
        } else {
            hub->Escribir->click();
            EXPECT_TRUE(waitForStatus(QStringLiteral("Configuracion escrita con exito"), 90000))
                << qPrintable(hub->ComStat->text()) << qPrintable(prompts.messages.value(0).text);
        }
        return pressed;
    }

};

// While the transfer runs the key asks for no file, and the transfer ends as
// one without the key: a download leaves the device's configuration, an
// upload sends the same statements and leaves the window's configuration.
// Afterwards both keys ask for a file again, and save what the window holds.
TEST_P(TransferKeysE2e, KeysDuringATransferAskForNoFileAndChangeNothing)
{
    const KeyCase c = GetParam();
    const bool download = c.transfer == Transfer::Download;
    const std::string name = download ? "Estacion Rio" : "Antes de escribir";
    if (!download) {
        general->NameBox->setText(QString::fromStdString(name));
        ASSERT_TRUE(open(QStringLiteral("General")));   // stores the page
    }
    const auto before = std::make_unique<ConfigStore>(app.store());

    ASSERT_TRUE(transferPressing(c.transfer, c.key)) << "the key came after the transfer";
    EXPECT_EQ(asked.join(QLatin1Char(' ')).toStdString(), "") << "a file was asked for during the transfer";
    EXPECT_FALSE(QFile::exists(keySavePath)) << "saved during the transfer with NOMBRE=" << NameInFile(keySavePath);
    EXPECT_EQ(general->NameBox->text().toStdString(), name);
    const auto keyed = std::make_unique<ConfigStore>(app.store());
    const QList<QByteArray> keyedSent = sim->uploaded();

    // The same transfer without the key gives the same configuration and
    // the same statements.
    if (download) {
        ASSERT_NO_FATAL_FAILURE(downloadAgain(90000));
        EXPECT_EQ(StoreDifferences(*keyed, app.store()), "");
    } else {
        EXPECT_EQ(StoreDifferences(*before, *keyed), "");
        EXPECT_EQ(statementStarting(keyedSent, "ID=").toStdString(), "ID=" + name);
        EXPECT_EQ(sim->requestCount(QStringLiteral("#45")), keyedSent.size());
        EXPECT_EQ(sim->requestCount(QStringLiteral("#46")), 1);
        ASSERT_NO_FATAL_FAILURE(writeAgain(90000));
        EXPECT_EQ(FirstDifference(keyedSent, sim->uploaded()), "");
    }

    // The transfer over, the keys work: the file saved holds the window's
    // configuration, and the file opened replaces it.
    asked.clear();
    press(QKeySequence::Save);
    EXPECT_EQ(asked.join(QLatin1Char(' ')).toStdString(), "save");
    EXPECT_EQ(NameInFile(keySavePath), name);
    press(QKeySequence::Open);
    EXPECT_EQ(asked.join(QLatin1Char(' ')).toStdString(), "save open");
    EXPECT_EQ(general->NameBox->text().toStdString(), "Del archivo");
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TransferKeysE2e,
    ::testing::Values(KeyCase{"SaveDuringDownload", Transfer::Download, QKeySequence::Save},
                      KeyCase{"OpenDuringDownload", Transfer::Download, QKeySequence::Open},
                      KeyCase{"SaveDuringUpload", Transfer::Upload, QKeySequence::Save},
                      KeyCase{"OpenDuringUpload", Transfer::Upload, QKeySequence::Open}),
    CaseName());

// ---- a write refused for a red box --------------------------------------------------

enum class Restore { Download, OpenFile };

struct RedBoxCase {
    const char* name;
    const char* typed;   // keys pressed in the server's address box
    const char* held;    // the server address of the device or of the file
    Restore restore;
};

void PrintTo(const RedBoxCase& c, std::ostream* os)
{
    *os << c.name;
}

class RefusedWriteE2e : public GuardE2e, public ::testing::WithParamInterface<RedBoxCase> {
protected:
    RefusedWriteE2e() : GuardE2e(0) {}

    void SetUp() override
    {
        const QByteArray held = GetParam().held;
        startShowingHub(QStringLiteral("Bravik PVA410"));
        // The device names its data server by held.
        ASSERT_NO_FATAL_FAILURE(startSim(QStringLiteral("pva410_server_names.txt"), 60000, [held](SimOptions& o) {
            for (QByteArray& line : o.configLines)
                if (line.startsWith("GPRS,"))
                    line.replace(",datos.ejemplo.net,9000,", "," + held + ",9000,");
        }));
        ASSERT_NO_FATAL_FAILURE(openLink());
    }

    int uploadRequests() { return sim->requestCount(QStringLiteral("#45")) + sim->requestCount(QStringLiteral("#46")); }
};

// After a write that succeeded, a typed server address that is no address
// refuses the next write: the message names the box, nothing goes to the
// device and the status line says "Error!". The device's configuration read
// again, or a file opened, shows its address in the box, no longer red, and
// the write goes through with it.
TEST_P(RefusedWriteE2e, TheRefusalSaysErrorAndWhatIsShownAgainIsNotRed)
{
    const RedBoxCase c = GetParam();
    const QString held = QString::fromLatin1(c.held);
    ASSERT_NO_FATAL_FAILURE(downloadConfig(8000));
    ASSERT_NO_FATAL_FAILURE(uploadConfig(8000));

    ASSERT_TRUE(open(QStringLiteral("GPRS")));
    QLineEdit* box = pages.communication.gprs->IPInputBox;
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QString::fromLatin1(c.typed));
    ASSERT_TRUE(open(QStringLiteral("General")));
    ASSERT_TRUE(IsShownRed(box)) << qPrintable(box->text());
    const int sentBefore = uploadRequests();
    prompts.messages.clear();

    // The hub on the test's tick for the refusal: the tick after the click
    // would start a write still pending.
    hub->TimerComms->stop();
    hub->Escribir->click();
    EXPECT_EQ(hub->ComStat->text().toStdString(), "Error!");
    EXPECT_FALSE(app.hub().writePending());
    hub->TimerComms_Timer();
    hub->TimerComms->start();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.contains("Parametros GPRS: Direccion IP del servidor"))
        << qPrintable(prompts.messages[0].text);
    EXPECT_EQ(uploadRequests(), sentBefore);
    ASSERT_TRUE(IsShownRed(box));

    if (c.restore == Restore::Download) {
        ASSERT_NO_FATAL_FAILURE(downloadConfig(8000));
    } else {
        const QString path = writeModelFile("Bravik PVA410", QStringLiteral("servidor.bvk"),
                                            [&](ConfigStore& s) { s.GprsSettings.ServerIp = held; });
        app.askFilePath = [path](bool, const QStringList&) { return path; };
        app.openAction()->trigger();
    }
    EXPECT_EQ(box->text().toStdString(), c.held);
    EXPECT_FALSE(IsShownRed(box)) << "the box is still red";
    // As the page shows it again.
    ASSERT_TRUE(open(QStringLiteral("GPRS")));
    EXPECT_EQ(box->text().toStdString(), c.held);
    EXPECT_FALSE(IsShownRed(box)) << "the box is still red on the page shown again";

    ASSERT_TRUE(open(QStringLiteral("General")));
    prompts.messages.clear();
    ASSERT_NO_FATAL_FAILURE(writeAgain(8000));
    EXPECT_TRUE(prompts.messages.isEmpty()) << qPrintable(prompts.messages.value(0).text);
    EXPECT_EQ(statementStarting(sim->uploaded(), "SERVERIP=").toStdString(), "SERVERIP=" + std::string(c.held));
}

// "srv.miempresa.com" typed leaves its dots only: no address. "10.1.1"
// typed is no address either, yet the very text the device or the file
// holds, which shows it unchanged.
INSTANTIATE_TEST_SUITE_P(
    Boxes, RefusedWriteE2e,
    ::testing::Values(RedBoxCase{"HostNameThenDownload", "srv.miempresa.com", "datos.ejemplo.net", Restore::Download},
                      RedBoxCase{"HostNameThenFile", "srv.miempresa.com", "datos.ejemplo.net", Restore::OpenFile},
                      RedBoxCase{"SameTextThenDownload", "10.1.1", "10.1.1", Restore::Download},
                      RedBoxCase{"SameTextThenFile", "10.1.1", "10.1.1", Restore::OpenFile}),
    CaseName());

// ---- the 1-Wire probe identifier of an RX5 --------------------------------------------

class ProbeIdE2e : public WindowFixture {
protected:
    ProbeIdE2e() : WindowFixture(0) {}

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startLinked(QStringLiteral("Bravik RX5"), QStringLiteral("rx5_info.txt"), 30000));
    }

    // Opens from the toolbar an RX5 file whose probe 0 measures temperature
    // and is addressed by the identifier of the two halves.
    void openProbeFile(const QString& half1, const QString& half2)
    {
        const QString path = writeModelFile("Bravik RX5", QStringLiteral("rx5.bvk"), [&](ConfigStore& s) {
            OneWireProbeConfig& p = s.OneWireProbes[0];
            p.Name = QStringLiteral("Camara");
            p.Unit = QStringLiteral("C");
            p.Interface = 4;
            p.UseProbeId = true;
            p.Address1 = half1;
            p.Address2 = half2;
        });
        app.askFilePath = [path](bool, const QStringList&) { return path; };
        app.openAction()->trigger();
        ASSERT_TRUE(prompts.messages.isEmpty()) << qPrintable(prompts.messages.value(0).text);
        const OneWireProbeConfig& p = app.store().OneWireProbes[0];
        ASSERT_TRUE(p.UseProbeId);
        ASSERT_EQ(p.Address1, half1);
        ASSERT_EQ(p.Address2, half2);
    }
};

// Halves of one group each are no identifier: the write names both and
// sends nothing.
TEST_F(ProbeIdE2e, HalvesThatAreNoIdentifierAreRefusedBeforeAnythingIsSent)
{
    ASSERT_NO_FATAL_FAILURE(openProbeFile(QStringLiteral("0"), QStringLiteral("0")));

    hub->Escribir->click();
    EXPECT_TRUE(waitForStatus(QStringLiteral("Error!"), 6000)) << qPrintable(hub->ComStat->text());
    ASSERT_EQ(prompts.messages.size(), 1) << "sent: " << statementStarting(sim->uploaded(), "ONEWCONF0=").constData();
    EXPECT_TRUE(prompts.messages[0].text.contains("Sonda 1-Wire 0: direccion 1")) << qPrintable(prompts.messages[0].text);
    EXPECT_TRUE(prompts.messages[0].text.contains("Sonda 1-Wire 0: direccion 2")) << qPrintable(prompts.messages[0].text);
    EXPECT_EQ(sim->requestCount(QStringLiteral("#45")), 0);
    EXPECT_EQ(sim->requestCount(QStringLiteral("#46")), 0);
}

// Four groups in each half: the statement carries the eight groups as they
// are, and the device confirms the line count.
TEST_F(ProbeIdE2e, AnEightGroupIdentifierGoesAsItIs)
{
    ASSERT_NO_FATAL_FAILURE(openProbeFile(QStringLiteral("040.001.002.003"), QStringLiteral("004.005.006.007")));

    ASSERT_NO_FATAL_FAILURE(uploadConfig(15000));
    EXPECT_TRUE(prompts.messages.isEmpty()) << qPrintable(prompts.messages.value(0).text);
    const QList<QByteArray> sent = sim->uploaded();
    const QByteArray probe = statementStarting(sent, "ONEWCONF0=");
    EXPECT_TRUE(probe.contains(",ONEWADD=040.001.002.003.004.005.006.007,")) << probe.constData();
    EXPECT_EQ(sim->requestCount(QStringLiteral("#45")), sent.size());
    EXPECT_EQ(sim->requestCount(QStringLiteral("#46")), 1);
}

} // namespace
