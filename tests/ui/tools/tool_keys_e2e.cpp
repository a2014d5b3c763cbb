// The standard keys for open and save pressed while a tool holds the link,
// through the whole program against the simulated device at 9600 baud: the
// terminal's "Enviar archivo" and the firmware update ask for no file, change
// nothing the keys could change, and reach the device whole; once they end
// both keys work again.

#include "sim/sim_tools.h"
#include "support/store_fixtures.h"
#include "support/tool_fixtures.h"
#include "support/window_fixture.h"
#include "tools/firmware_window.h"
#include "tools/terminal_window.h"
#include "support/case_name.h"

#include <QElapsedTimer>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

enum class Tool { TerminalFile, Firmware };

struct ToolKeyCase {
    const char* name;
    Tool tool;
    QKeySequence::StandardKey key;
};

void PrintTo(const ToolKeyCase& c, std::ostream* os)
{
    *os << c.name;
}

constexpr int kCommands = 150;       // lines of the terminal's command file
constexpr int kImageRecords = 100;   // records of the firmware image: 4.5 kB, some 5 s at 9600 baud

class ToolKeysE2e : public WindowFixture, public ::testing::WithParamInterface<ToolKeyCase> {
protected:
    ToolKeysE2e() : WindowFixture(QtSerialPort::LineBytesPerSecond) {}

    void SetUp() override
    {
        startShowingHub(QStringLiteral("Bravik RX5"));
        ASSERT_NO_FATAL_FAILURE(startSim(QStringLiteral("rx5_info.txt"), 120000, [](SimOptions& o) { o.pace = true; }));
        hub->IniCom->click();
        ASSERT_TRUE(waitForStatus(QStringLiteral("Comunicacion iniciada"), 30000)) << qPrintable(hub->ComStat->text());
        app.window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&app.window()));

        // The window's configuration carries a name of its own, stored from
        // the general page.
        general->NameBox->setText(QString::fromStdString(kWindowName));
        ASSERT_TRUE(open(QStringLiteral("General")));
        ASSERT_EQ(app.store().GeneralSettings.DeviceName.toStdString(), kWindowName);

        keyOpenPath = writeModelFile("Bravik RX5", QStringLiteral("otro.bvk"), [](ConfigStore& s) {
            s.GeneralSettings.DeviceName = QStringLiteral("Del archivo");
        });
        watchFileKeys();
    }

    // Runs the exchange from its button; once it is under way (by
    // underWay), key is pressed and pressedAt notes how far the device had
    // got, as told by progress().
    void runPressing(QPushButton* button, const std::function<bool()>& underWay, const std::function<bool()>& running,
                     QKeySequence::StandardKey key, const std::function<qsizetype()>& progress)
    {
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!underWay())
                return;
            watch.stop();
            pressedAt = progress();
            press(key);
            pressedWhileRunning = running();
        });
        watch.start();
        button->click();
        watch.stop();
    }

    const std::string kWindowName = "Ventana";
    qsizetype pressedAt = -1;   // what the device had received when the key was pressed
    bool pressedWhileRunning = false;
};

// The key pressed while the tool streams to the device opens no dialog and
// leaves the window's configuration and the file it would save alone; the
// device takes all it would have taken without the key. Afterwards "Guardar"
// saves the window's configuration and "Abrir" replaces it.
TEST_P(ToolKeysE2e, KeysWhileAToolHoldsTheLinkAskForNoFile)
{
    const ToolKeyCase c = GetParam();
    const auto before = std::make_unique<ConfigStore>(app.store());
    const QString titleBefore = app.window().windowTitle();

    if (c.tool == Tool::TerminalFile) {
        ASSERT_TRUE(open(QStringLiteral("Terminal")));
        TerminalWindow* t = pages.tools.terminal;
        QByteArray file;
        QList<QByteArray> commands;
        for (int i = 0; i < kCommands; ++i) {
            commands << "LINEA " + QByteArray::number(i).rightJustified(3, '0');
            file += "#01" + commands.last() + "\r\n";
        }
        const QString path = writeFile(QStringLiteral("ordenes.txt"), file);
        t->askOpenPath = [path](const QString&) { return path; };
        auto received = [&] {
            qsizetype n = 0;
            sim->withDevice([&](SimDevice& d) { n = SimConsoleCommands(d).size(); });
            return n;
        };
        runPressing(
            t->FileBut, [&] { return t->sendingFile() && t->PBar->value() >= CommandWindow; },
            [&] { return t->sendingFile(); }, c.key, received);

        ASSERT_TRUE(pressedWhileRunning) << "the key came after the file was sent";
        EXPECT_TRUE(pressedAt > 0 && pressedAt < kCommands)
            << "the device had " << pressedAt << " of " << kCommands << " commands when the key was pressed";
        EXPECT_EQ(asked.join(QLatin1Char(' ')).toStdString(), "") << "a file was asked for while the file was sent";
        ASSERT_FALSE(prompts.messages.isEmpty()) << "the send said nothing";
        EXPECT_EQ(prompts.messages.last().text.toStdString(), "Transmision con exito");
        QList<QByteArray> got;
        sim->withDevice([&](SimDevice& d) { got = SimConsoleCommands(d); });
        EXPECT_EQ(got.size(), kCommands)
            << "first: " << got.value(0).constData() << ", last: " << got.value(got.size() - 1).constData();
        EXPECT_TRUE(got == commands) << "the device's commands differ from the file's";
        EXPECT_TRUE(t->FileBut->isEnabled());
    } else {
        ASSERT_TRUE(open(QStringLiteral("Firmware")));
        FirmwareWindow* f = pages.tools.firmware;
        // The device's answer to the image's end is taken while the last
        // bytes leave, so the wait for the line after the image runs out:
        // a second keeps the run short.
        f->timings().afterImageMs = 1000;
        const QByteArray image = IntelHexText(kImageRecords);
        const QByteArray loader = IntelHexText(4);
        f->FirmPath->setText(writeFile(QStringLiteral("imagen.hex"), image));
        f->LoaderPath->setText(writeFile(QStringLiteral("RamStager.hex"), loader));
        auto received = [&] {
            qsizetype n = 0;
            sim->withDevice([&](SimDevice& d) { n = SimFirmwareImage(d).size(); });
            return n;
        };
        QElapsedTimer took;
        took.start();
        runPressing(
            f->StarBut, [&] { return f->updating() && f->PBar->value() >= image.size() / 4; },
            [&] { return f->updating(); }, c.key, received);
        // The update has asked the hub to close the link: the loader's start
        // rests until the hub's tick has closed it.
        const HubLock lockAfterUpdate = app.lock();
        const bool startRestedAfterUpdate = !f->StarBut->isEnabled();
        SCOPED_TRACE("the update took " + std::to_string(took.elapsed()) + " ms");

        ASSERT_TRUE(pressedWhileRunning) << "the key came after the update";
        EXPECT_TRUE(pressedAt > 0 && pressedAt < image.size())
            << "the device had " << pressedAt << " of " << image.size() << " image bytes when the key was pressed";
        EXPECT_EQ(asked.join(QLatin1Char(' ')).toStdString(), "") << "a file was asked for during the update";
        ASSERT_FALSE(prompts.messages.isEmpty()) << "the update said nothing";
        EXPECT_EQ(prompts.messages.last().text.toStdString(),
                  "NO CORTE LA ALIMENTACION MIENTRAS DURE LA ACTUALIZACION");
        EXPECT_EQ(f->LabelInfo->text().toStdString(),
                  "Escribiendo imagen en flash, espere a que el led parpadee de nuevo...");
        // Nothing answers the loader: give its last bytes the moment they
        // take to cross the line at 9600 baud.
        const bool loaderWhole = QTest::qWaitFor(
            [&] {
                qsizetype n = 0;
                sim->withDevice([&](SimDevice& d) { n = SimFirmwareLoader(d).size(); });
                return n >= loader.size();
            },
            3000);
        EXPECT_TRUE(loaderWhole) << "the loader's last bytes never reached the device";
        sim->withDevice([&](SimDevice& d) {
            EXPECT_TRUE(SimFirmwareImage(d) == image)
                << "the device took " << SimFirmwareImage(d).size() << " of " << image.size() << " image bytes";
            EXPECT_TRUE(SimFirmwareLoader(d) == loader)
                << "the device took " << SimFirmwareLoader(d).size() << " of " << loader.size() << " loader bytes";
        });
        // The update asks the hub to close the link, an exchange of its own
        // that holds the keys, and rests the loader's start, until the tick
        // has served it.
        EXPECT_EQ(lockAfterUpdate, HubLock::Link);
        EXPECT_TRUE(startRestedAfterUpdate) << "the loader's start while the link closes";
        EXPECT_TRUE(waitForStatus(QStringLiteral("Comunicacion no iniciada"), 5000)) << qPrintable(hub->ComStat->text());
        EXPECT_TRUE(f->StarBut->isEnabled()) << "once the link is closed";
    }

    // Nothing the key could change has changed.
    EXPECT_FALSE(QFile::exists(keySavePath)) << "saved during the exchange with NOMBRE=" << NameInFile(keySavePath);
    EXPECT_EQ(StoreDifferences(*before, app.store()), "") << "the configuration changed during the exchange";
    EXPECT_EQ(app.window().windowTitle().toStdString(), titleBefore.toStdString());

    // The exchange over, the keys work: the file saved holds the window's
    // configuration, and the file opened replaces it.
    asked.clear();
    press(QKeySequence::Save);
    EXPECT_EQ(asked.join(QLatin1Char(' ')).toStdString(), "save");
    EXPECT_EQ(NameInFile(keySavePath), kWindowName);
    press(QKeySequence::Open);
    EXPECT_EQ(asked.join(QLatin1Char(' ')).toStdString(), "save open");
    EXPECT_EQ(app.store().GeneralSettings.DeviceName.toStdString(), "Del archivo");
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ToolKeysE2e,
    ::testing::Values(ToolKeyCase{"OpenDuringTerminalFile", Tool::TerminalFile, QKeySequence::Open},
                      ToolKeyCase{"SaveDuringTerminalFile", Tool::TerminalFile, QKeySequence::Save},
                      ToolKeyCase{"OpenDuringFirmwareUpdate", Tool::Firmware, QKeySequence::Open},
                      ToolKeyCase{"SaveDuringFirmwareUpdate", Tool::Firmware, QKeySequence::Save}),
    CaseName());

} // namespace
