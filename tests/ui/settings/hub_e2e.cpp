#include "settings/general_page.h"

#include "link/comms.h"
#include "link/qt_link_clock.h"
#include "link/qt_serial_port.h"
#include "settings/comms_hub_link.h"
#include "settings/hub_files.h"
#include "shell/alert_window.h"
#include "shell/application_shell.h"
#include "shell/nav_tree_widget.h"
#include "sim/sim_pty.h"
#include "support/scripted_prompts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

// The general page against the simulated datalogger over a pseudo-terminal:
// the real link, serial port, waits and device requests behind the hub.
class HubE2e : public ::testing::Test {
protected:
    // fixture: the simulated device, a file of tests/data/sim; target: the
    // model selected when the program starts; lineBytesPerSecond: the pace
    // of the serial port's writes (0: the pseudo-terminal's own).
    explicit HubE2e(const char* fixture = "rx5_info.txt", const char* target = "Bravik RX5",
                    int lineBytesPerSecond = QtSerialPort::LineBytesPerSecond)
        : m_fixture(QString::fromLatin1(fixture)), m_target(QString::fromLatin1(target)),
          m_lineBytesPerSecond(lineBytesPerSecond)
    {
    }

    void SetUp() override
    {
        app.core().langFile = dir.filePath(QStringLiteral("Lang.txt"));
        app.core().hooks.askLanguage = [] {};
        settings.values = {{"Idioma", " 1"}, {"ComPort", " 1"}, {"Target", m_target}};
        page = InstallGeneralPage(app, link, pc);
        page->hub().files = &files;
        ConnectCommsToHub(comms, *page);
        app.start({});
        page->TimerComms->stop();   // ticked by hand
        app.window().show();
        app.core().hooks.showHub();

        SimOptions options;
        QString error;
        ASSERT_TRUE(LoadSimFixture(QStringLiteral(BRAVIK_TEST_DATA_DIR "/sim/") + m_fixture, options, &error))
            << qPrintable(error);
        options.maxRunMs = 30000;
        sim = std::make_unique<SimPty>(options);
        ASSERT_TRUE(sim->start(&error)) << qPrintable(error);
        page->Puerto->setEditText(sim->portPath());
    }

    void TearDown() override
    {
        if (page)
            page->TimerComms->stop();
        comms.CloseComs(false);
    }

    bool simReceived(const QString& prefix) { return sim->requestCount(prefix) > 0; }

    QString m_fixture;
    QString m_target;
    int m_lineBytesPerSecond;
    QTemporaryDir dir;
    MemorySettingsStore settings;
    ScriptedPrompts prompts;
    Lang lang;
    ModelState model;
    DeviceState device;
    QtSerialPort port{m_lineBytesPerSecond};
    QtLinkClock clock;
    ApplicationShell app{settings, lang, model, device, &prompts};
    Comms comms{port, clock, prompts, device, model};
    SystemPcClock pc;
    CommsHubLink link{comms, app.store(), model, pc};
    ConfigFileHubFiles files{app.store(), model, prompts};
    std::unique_ptr<SimPty> sim;
    GeneralPage* page = nullptr;
};

TEST_F(HubE2e, ConnectReadsTheDeviceAndOffersItsClock)
{
    // The simulated clock shows March 2024: far from the PC's.
    prompts.answers = {true};
    page->IniCom->click();
    page->TimerComms_Timer();

    ASSERT_TRUE(device.ConnectionActive) << qPrintable(prompts.messages.value(0).text);
    EXPECT_EQ(page->ComStat->text(), "Comunicacion iniciada");
    EXPECT_EQ(page->IniCom->text(), "Cerrar comunicacion");
    EXPECT_TRUE(page->Leer->isEnabled());
    EXPECT_EQ(page->SerialText->text(), "A1234");
    EXPECT_EQ(device.ProductId, 4);
    EXPECT_TRUE(simReceived("#20")) << "totals";
    EXPECT_TRUE(simReceived("#5D")) << "clock read";
    ASSERT_EQ(prompts.questions.size(), 1);
    EXPECT_TRUE(simReceived("#5C")) << "clock set after Yes";
    // The fixture's device lacks the features from 0x400000 on.
    EXPECT_EQ(page->alerts().Counter(), 2);

    page->IniCom->click();
    page->TimerComms_Timer();
    EXPECT_FALSE(device.ConnectionActive);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(page->ComStat->text(), "Comunicacion no iniciada");
    EXPECT_EQ(page->alerts().Counter(), 0);
}

TEST_F(HubE2e, LostLinkShowsTheClosedStateAndDropsTheRequest)
{
    page->IniCom->click();
    page->TimerComms_Timer();
    ASSERT_TRUE(device.ConnectionActive);
    app.showModelChoice();   // the hub is not active: the download waits
    page->Leer->click();
    page->TimerComms_Timer();
    EXPECT_TRUE(page->hub().readPending());

    sim->stop();
    clock.waitFor(3000, [&] { return !device.ConnectionActive; });
    EXPECT_FALSE(device.ConnectionActive);
    EXPECT_EQ(page->ComStat->text(), "Comunicacion no iniciada");
    EXPECT_FALSE(page->Leer->isEnabled());
    EXPECT_FALSE(page->hub().readPending());
    ASSERT_FALSE(prompts.messages.isEmpty());
    EXPECT_EQ(prompts.messages.last().text, "Se corto la comunicacion");
}

// A device with a configuration of its own, and its model selected at
// start-up. The window runs on its own one-second tick, as in the program;
// the port writes at the pseudo-terminal's pace, not the 9600-baud line's,
// so that a whole upload takes a moment.
class HubTransferE2e : public HubE2e {
protected:
    HubTransferE2e() : HubE2e("pva410.txt", "Bravik PVA410", 0) {}

    // Lets the window run until its status shows text.
    bool waitForStatus(const QString& text, int timeoutMs)
    {
        return clock.waitFor(timeoutMs, [&] { return page->ComStat->text() == text; });
    }
};

TEST_F(HubTransferE2e, DeviceNameReadEditedWrittenSavedAndReopened)
{
    // The window as each step of a transfer's progress bar finds it.
    struct Seen {
        QString status;
        bool navigation;
        bool editing;
    };
    QList<Seen> seen;
    QObject::connect(page->PBar, &QProgressBar::valueChanged, page, [&] {
        seen << Seen{page->ComStat->text(), app.window().tree()->isEnabled(), page->NameBox->isEnabled()};
    });
    // Steps seen with this status, and whether any of them left the window
    // open to navigation or editing.
    auto stepsDuring = [&](const QString& status, bool* unlocked) {
        int steps = 0;
        *unlocked = false;
        for (const Seen& s : seen) {
            if (s.status != status)
                continue;
            ++steps;
            *unlocked = *unlocked || s.navigation || s.editing;
        }
        return steps;
    };
    bool unlocked = false;

    page->TimerComms->start();
    page->IniCom->click();
    ASSERT_TRUE(waitForStatus("Comunicacion iniciada", 6000)) << qPrintable(page->ComStat->text());
    EXPECT_EQ(model.CurrentModelName, "Bravik PVA410");


    page->Leer->click();
    ASSERT_TRUE(waitForStatus("Configuracion descargada con exito", 6000)) << qPrintable(page->ComStat->text());
    EXPECT_EQ(page->NameBox->text(), "Estacion Rio");
    EXPECT_EQ(page->RENVN->text(), " 2");
    EXPECT_GT(stepsDuring("Descargando configuracion...", &unlocked), 0);
    EXPECT_FALSE(unlocked) << "navigation or editing open during the download";
    EXPECT_TRUE(app.window().tree()->isEnabled());
    EXPECT_TRUE(page->NameBox->isEnabled());
    EXPECT_TRUE(page->Escribir->isEnabled());

    const QString name = QStringLiteral("Pozo Norte 7");
    page->NameBox->setText(name);
    page->Escribir->click();
    ASSERT_TRUE(waitForStatus("Configuracion escrita con exito", 8000)) << qPrintable(page->ComStat->text());
    EXPECT_TRUE(sim->uploaded().contains("ID=" + name.toLatin1()));
    EXPECT_TRUE(sim->configLines().contains("DNAME," + name.toLatin1()));
    EXPECT_FALSE(sim->configLines().contains("DNAME,Estacion Rio"));
    EXPECT_GT(stepsDuring("Escribiendo configuracion...", &unlocked), 0);
    EXPECT_FALSE(unlocked) << "navigation or editing open during the upload";

    // The device now serves the new name: a second download shows it,
    // replacing an edit that was never stored.
    page->NameBox->setText(QStringLiteral("Sin guardar"));
    page->Leer->click();
    ASSERT_TRUE(waitForStatus("Configuracion descargada con exito", 6000)) << qPrintable(page->ComStat->text());
    EXPECT_EQ(sim->requestCount(QStringLiteral("#42")), 2);
    EXPECT_EQ(page->NameBox->text(), name);
    EXPECT_EQ(app.store().GeneralSettings.DeviceName, name);

    // Saved through the toolbar (the dialog answered by the test), then
    // reopened over another edit.
    const QString path = dir.filePath(QStringLiteral("pozo.bvk"));
    QList<bool> dialogs;
    page->askFilePath = [&](bool save, const QStringList&) {
        dialogs << save;
        return path;
    };
    page->SaveAction->trigger();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("NOMBRE=" + name.toLatin1()));
    file.close();

    page->NameBox->setText(QStringLiteral("Otro nombre"));
    page->OpenAction->trigger();
    EXPECT_EQ(dialogs, (QList<bool>{true, false}));
    EXPECT_EQ(page->NameBox->text(), name);
    EXPECT_EQ(app.store().GeneralSettings.DeviceName, name);
    EXPECT_EQ(device.ConfigFileName, path);
    EXPECT_TRUE(device.ConnectionActive);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "hourglass left on";
    for (const auto& shown : prompts.messages)
        ADD_FAILURE() << "message: " << qPrintable(shown.title) << ": " << qPrintable(shown.text);
}
