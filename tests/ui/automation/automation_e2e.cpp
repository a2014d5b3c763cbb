#include "automation/automation_pages.h"
#include "automation/macros_page.h"
#include "automation/wtimer_page.h"

#include "link/comms.h"
#include "link/qt_link_clock.h"
#include "link/qt_serial_port.h"
#include "settings/comms_hub_link.h"
#include "settings/general_page.h"
#include "settings/hub_files.h"
#include "shell/application_shell.h"
#include "sim/sim_pty.h"
#include "support/scripted_prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

// The timer and pool pages in the program against the simulated
// datalogger: what is edited on them reaches the device with the upload.
class AutomationE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.core().langFile = dir.filePath(QStringLiteral("Lang.txt"));
        app.core().hooks.askLanguage = [] {};
        settings.values = {{"Idioma", " 1"}, {"ComPort", " 1"}, {"Target", "Bravik PVA410"}};
        hub = InstallGeneralPage(app, link, pc);
        hub->hub().files = &files;
        ConnectCommsToHub(comms, *hub);
        pages = InstallAutomationPages(app);
        app.start({});
        hub->TimerComms->stop();
        app.window().show();
        app.core().hooks.showHub();
    }

    // The simulated PVA410, its configuration holding `poolLines` more
    // macro lines, connected through the hub.
    void connect(int poolLines = 0)
    {
        SimOptions options;
        QString error;
        ASSERT_TRUE(LoadSimFixture(QStringLiteral(BRAVIK_TEST_DATA_DIR "/sim/pva410.txt"), options, &error))
            << qPrintable(error);
        for (int n = 0; n < poolLines; ++n)
            options.configLines << QStringLiteral("MACROS,%1,{M%1}").arg(n).toLatin1();
        options.maxRunMs = 30000;
        sim = std::make_unique<SimPty>(options);
        ASSERT_TRUE(sim->start(&error)) << qPrintable(error);
        hub->Puerto->setEditText(sim->portPath());

        prompts.answers = {false};   // keep the device's clock
        hub->TimerComms->start();
        hub->IniCom->click();
        ASSERT_TRUE(waitForStatus("Comunicacion iniciada", 6000)) << qPrintable(hub->ComStat->text());
    }

    void TearDown() override
    {
        if (hub)
            hub->TimerComms->stop();
        comms.CloseComs(false);
    }

    void click(const char* key) { app.pages().apply(NavDispatch(QString::fromLatin1(key), model)); }

    bool waitForStatus(const QString& text, int timeoutMs)
    {
        return clock.waitFor(timeoutMs, [&] { return hub->ComStat->text() == text; });
    }

    QTemporaryDir dir;
    MemorySettingsStore settings;
    ScriptedPrompts prompts;
    Lang lang;
    ModelState model;
    DeviceState device;
    QtSerialPort port{0};
    QtLinkClock clock;
    ApplicationShell app{settings, lang, model, device, &prompts};
    Comms comms{port, clock, prompts, device, model};
    SystemPcClock pc;
    CommsHubLink link{comms, app.store(), model, pc};
    ConfigFileHubFiles files{app.store(), model, prompts};
    std::unique_ptr<SimPty> sim;
    GeneralPage* hub = nullptr;
    AutomationPages pages;
};

TEST_F(AutomationE2e, WeeklyTimerAndMacroEditedOnThePagesAreUploaded)
{
    ASSERT_NO_FATAL_FAILURE(connect());

    click("WTimer4_7");
    auto* weekly = static_cast<WTimerPage*>(pages.timers[1]);
    weekly->rows[2].TimerHabil->setChecked(true);
    weekly->weekly[2].HoraInicio->setTime(QTime(9, 5, 0));
    weekly->weekly[2].Days[5]->setChecked(false);
    weekly->weekly[2].Days[6]->setChecked(false);

    click("Macros");   // leaving the timer page stores it
    MacrosPage* macros = pages.macros;
    macros->MacroNum->setCurrentIndex(5);
    macros->MacroCommand->setText(QStringLiteral("OUT1=1,OUT2=0"));
    macros->MacroName->setText(QStringLiteral("riego"));
    macros->AddBut->click();

    click("General");
    hub->Escribir->click();
    ASSERT_TRUE(waitForStatus("Configuracion escrita con exito", 8000)) << qPrintable(hub->ComStat->text());

    const QList<QByteArray> sent = sim->uploaded();
    EXPECT_TRUE(sent.contains("WT6=9:05:00,WEEK=1111100,ACT=")) << sent.join('\n').toStdString();
    EXPECT_FALSE(sent.contains("-WT6"));
    const qsizetype clear = sent.indexOf("CLEARMACRO");
    ASSERT_GE(clear, 0);
    EXPECT_EQ(sent.value(clear + 1), "MACRO5={OUT1=1,OUT2=0,NAME=riego}");
}

// A device whose pool holds more lines than the 56 the program keeps: the
// download says so, and the page lists the first 56.
TEST_F(AutomationE2e, ADownloadOfMorePoolLinesThanThePoolHoldsSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(connect(60));
    const qsizetype before = prompts.messages.size();
    hub->Leer->click();
    ASSERT_TRUE(waitForStatus("Configuracion descargada con exito", 8000)) << qPrintable(hub->ComStat->text());
    ASSERT_EQ(prompts.messages.size(), before + 1);
    EXPECT_TRUE(prompts.messages.last().text.contains(" 60")) << qPrintable(prompts.messages.last().text);
    EXPECT_EQ(pages.macros->MacroPool->count(), 56);
    EXPECT_EQ(pages.macros->MacroPool->item(55)->text(), "MACRO55={M55}");
}
