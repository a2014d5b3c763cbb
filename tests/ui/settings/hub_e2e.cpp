#include "settings/general_page.h"

#include "shell/alert_window.h"
#include "support/window_fixture.h"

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
class HubE2e : public WindowFixture {
protected:
    // fixture: the simulated device, a file of tests/data/sim; target: the
    // model selected when the program starts; lineBytesPerSecond: the pace
    // of the serial port's writes (0: the pseudo-terminal's own).
    explicit HubE2e(const char* fixture = "rx5_info.txt", const char* target = "Bravik RX5",
                    int lineBytesPerSecond = QtSerialPort::LineBytesPerSecond)
        : WindowFixture(lineBytesPerSecond), m_fixture(QString::fromLatin1(fixture)),
          m_target(QString::fromLatin1(target))
    {
    }

    void SetUp() override
    {
        configure(m_target);
        installHub();
        startProgram(true);   // ticked by hand
        app.core().hooks.showHub();
        ASSERT_NO_FATAL_FAILURE(startSim(m_fixture, 30000));
    }

    bool simReceived(const QString& prefix) { return sim->requestCount(prefix) > 0; }

    QString m_fixture;
    QString m_target;
};

TEST_F(HubE2e, ConnectReadsTheDeviceAndOffersItsClock)
{
    // The simulated clock shows March 2024: far from the PC's.
    prompts.answers = {true};
    hub->IniCom->click();
    hub->TimerComms_Timer();

    ASSERT_TRUE(device.ConnectionActive) << qPrintable(prompts.messages.value(0).text);
    EXPECT_EQ(hub->ComStat->text(), "Comunicacion iniciada");
    EXPECT_EQ(hub->IniCom->text(), "Cerrar comunicacion");
    EXPECT_TRUE(hub->Leer->isEnabled());
    EXPECT_EQ(hub->SerialText->text(), "A1234");
    EXPECT_EQ(device.ProductId, 4);
    EXPECT_TRUE(simReceived("#20")) << "totals";
    EXPECT_TRUE(simReceived("#5D")) << "clock read";
    ASSERT_EQ(prompts.questions.size(), 1);
    EXPECT_TRUE(simReceived("#5C")) << "clock set after Yes";
    // The fixture's device lacks the features from 0x400000 on.
    EXPECT_EQ(app.alerts().Counter(), 2);

    hub->IniCom->click();
    hub->TimerComms_Timer();
    EXPECT_FALSE(device.ConnectionActive);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(hub->ComStat->text(), "Comunicacion no iniciada");
    EXPECT_EQ(app.alerts().Counter(), 0);
}

TEST_F(HubE2e, LostLinkShowsTheClosedStateAndDropsTheRequest)
{
    hub->IniCom->click();
    hub->TimerComms_Timer();
    ASSERT_TRUE(device.ConnectionActive);
    app.showModelChoice();   // the hub is not active: the download waits
    hub->Leer->click();
    hub->TimerComms_Timer();
    EXPECT_TRUE(app.hub().readPending());

    sim->stop();
    clock.waitFor(3000, [&] { return !device.ConnectionActive; });
    EXPECT_FALSE(device.ConnectionActive);
    EXPECT_EQ(hub->ComStat->text(), "Comunicacion no iniciada");
    EXPECT_FALSE(hub->Leer->isEnabled());
    EXPECT_FALSE(app.hub().readPending());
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
    QObject::connect(hub->PBar, &QProgressBar::valueChanged, hub, [&] {
        seen << Seen{hub->ComStat->text(), app.window().tree()->isEnabled(), general->NameBox->isEnabled()};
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

    hub->TimerComms->start();
    ASSERT_NO_FATAL_FAILURE(openLink());
    EXPECT_EQ(model.CurrentModelName, "Bravik PVA410");


    ASSERT_NO_FATAL_FAILURE(downloadConfig(6000));
    EXPECT_EQ(general->NameBox->text(), "Estacion Rio");
    EXPECT_EQ(general->RENVN->text(), " 2");
    EXPECT_GT(stepsDuring("Descargando configuracion...", &unlocked), 0);
    EXPECT_FALSE(unlocked) << "navigation or editing open during the download";
    EXPECT_TRUE(app.window().tree()->isEnabled());
    EXPECT_TRUE(general->NameBox->isEnabled());
    EXPECT_TRUE(hub->Escribir->isEnabled());

    const QString name = QStringLiteral("Pozo Norte 7");
    general->NameBox->setText(name);
    ASSERT_NO_FATAL_FAILURE(uploadConfig(8000));
    EXPECT_TRUE(sim->uploaded().contains("ID=" + name.toLatin1()));
    EXPECT_TRUE(sim->configLines().contains("DNAME," + name.toLatin1()));
    EXPECT_FALSE(sim->configLines().contains("DNAME,Estacion Rio"));
    EXPECT_GT(stepsDuring("Escribiendo configuracion...", &unlocked), 0);
    EXPECT_FALSE(unlocked) << "navigation or editing open during the upload";

    // The device now serves the new name: a second download shows it,
    // replacing an edit that was never stored.
    general->NameBox->setText(QStringLiteral("Sin guardar"));
    ASSERT_NO_FATAL_FAILURE(downloadConfig(6000));
    EXPECT_EQ(sim->requestCount(QStringLiteral("#42")), 2);
    EXPECT_EQ(general->NameBox->text(), name);
    EXPECT_EQ(app.store().GeneralSettings.DeviceName, name);

    // Saved through the toolbar (the dialog answered by the test), then
    // reopened over another edit.
    const QString path = dir.filePath(QStringLiteral("pozo.bvk"));
    QList<bool> dialogs;
    app.askFilePath = [&](bool save, const QStringList&) {
        dialogs << save;
        return path;
    };
    app.saveAction()->trigger();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("NOMBRE=" + name.toLatin1()));
    file.close();

    general->NameBox->setText(QStringLiteral("Otro nombre"));
    app.openAction()->trigger();
    EXPECT_EQ(dialogs, (QList<bool>{true, false}));
    EXPECT_EQ(general->NameBox->text(), name);
    EXPECT_EQ(app.store().GeneralSettings.DeviceName, name);
    EXPECT_EQ(device.ConfigFileName, path);
    EXPECT_TRUE(device.ConnectionActive);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "hourglass left on";
    for (const auto& shown : prompts.messages)
        ADD_FAILURE() << "message: " << qPrintable(shown.title) << ": " << qPrintable(shown.text);
}
