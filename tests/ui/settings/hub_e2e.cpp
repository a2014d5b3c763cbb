#include "settings/general_page.h"

#include "link/comms.h"
#include "link/qt_link_clock.h"
#include "link/qt_serial_port.h"
#include "settings/comms_hub_link.h"
#include "shell/alert_window.h"
#include "shell/application_shell.h"
#include "sim/sim_pty.h"
#include "support/scripted_prompts.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

// The general page against the simulated datalogger over a pseudo-terminal:
// the real link, serial port, waits and device requests behind the hub.
class HubE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.core().langFile = dir.filePath(QStringLiteral("Lang.txt"));
        app.core().hooks.askLanguage = [] {};
        settings.values = {{"Idioma", " 1"}, {"ComPort", " 1"}, {"Target", "Bravik RX5"}};
        page = InstallGeneralPage(app, link, pc);
        ConnectCommsToHub(comms, *page);
        app.start({});
        page->TimerComms->stop();   // ticked by hand
        app.window().show();
        app.core().hooks.showHub();

        SimOptions options;
        QString error;
        ASSERT_TRUE(LoadSimFixture(QStringLiteral(BRAVIK_TEST_DATA_DIR "/sim/rx5_info.txt"), options, &error))
            << qPrintable(error);
        options.maxRunMs = 30000;
        sim = std::make_unique<SimPty>(options);
        ASSERT_TRUE(sim->start(&error)) << qPrintable(error);
        page->Puerto->setEditText(sim->portPath());
    }

    void TearDown() override { comms.CloseComs(false); }

    bool simReceived(const QString& prefix)
    {
        for (const QString& entry : sim->log())
            if (entry.startsWith(QStringLiteral("< ") + prefix))
                return true;
        return false;
    }

    QTemporaryDir dir;
    MemorySettingsStore settings;
    ScriptedPrompts prompts;
    Lang lang;
    ModelState model;
    DeviceState device;
    QtSerialPort port;
    QtLinkClock clock;
    ApplicationShell app{settings, lang, model, device, &prompts};
    Comms comms{port, clock, prompts, device, model};
    SystemPcClock pc;
    CommsHubLink link{comms, app.store(), model, pc};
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
