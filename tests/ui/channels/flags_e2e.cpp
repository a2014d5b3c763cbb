#include "channels/flags_page.h"

#include "automation/action_editor.h"
#include "channels/alarm_panel.h"
#include "link/comms.h"
#include "link/qt_link_clock.h"
#include "link/qt_serial_port.h"
#include "settings/comms_hub_link.h"
#include "settings/general_page.h"
#include "settings/hub_files.h"
#include "shell/application_shell.h"
#include "shell/program_pages.h"
#include "shell/text_forms.h"
#include "sim/sim_pty.h"
#include "support/scripted_prompts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

// The whole program against the simulated datalogger: download, edit a flag
// alarm and its actions on the flag page, save the file and upload.
class FlagsE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.core().langFile = dir.filePath(QStringLiteral("Lang.txt"));
        app.core().hooks.askLanguage = [] {};
        settings.values = {{"Idioma", " 1"}, {"ComPort", " 1"}, {"Target", "Bravik PVA410"}};
        ProgramServices services{comms, link, pc, files};
        pages = InstallProgramPages(app, services);
        app.start({});
        general()->TimerComms->stop();
        app.window().show();
        app.core().hooks.showHub();

        SimOptions options;
        QString error;
        ASSERT_TRUE(LoadSimFixture(QStringLiteral(BRAVIK_TEST_DATA_DIR "/sim/pva410.txt"), options, &error))
            << qPrintable(error);
        options.maxRunMs = 30000;
        sim = std::make_unique<SimPty>(options);
        ASSERT_TRUE(sim->start(&error)) << qPrintable(error);
        general()->Puerto->setEditText(sim->portPath());
    }

    void TearDown() override
    {
        ActionEditorDialog::runner() = nullptr;
        if (pages.general)
            general()->TimerComms->stop();
        comms.CloseComs(false);
    }

    GeneralPage* general() { return pages.general; }
    bool waitForStatus(const QString& text, int timeoutMs)
    {
        return clock.waitFor(timeoutMs, [&] { return general()->ComStat->text() == text; });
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
    ProgramPages pages;
};

TEST_F(FlagsE2e, FlagAlarmEditedSavedAndUploaded)
{
    general()->TimerComms->start();
    general()->IniCom->click();
    ASSERT_TRUE(waitForStatus("Comunicacion iniciada", 6000)) << qPrintable(general()->ComStat->text());
    general()->Leer->click();
    ASSERT_TRUE(waitForStatus("Configuracion descargada con exito", 6000)) << qPrintable(general()->ComStat->text());

    // The tree's node of flag 3 shows the page on that flag.
    ASSERT_TRUE(app.pages().apply(NavDispatch(QStringLiteral("Flag_3"), model)));
    FlagsPage* page = pages.flags;
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Titulo->text(), "Alarma en flag  3");
    AlarmPanel* alarm = page->Alarm;

    if (!alarm->AlarmaHabil->isChecked())
        alarm->AlarmaHabil->click();
    alarm->TextoAlarma->setText(QStringLiteral("Nivel F3"));
    alarm->Notify[int(NotifyChoice::Gprs)]->click();
    alarm->Numbers[int(AlarmNumber::Persistence)]->setText(QStringLiteral("2.5"));
    alarm->Numbers[int(AlarmNumber::Rearm)]->setText(QStringLiteral("abc"));   // red: keeps the downloaded value
    const float rearm = app.store().FlagAlarms[3].Alarms[0].Rearm;
    ActionEditorDialog::runner() = [](ActionEditorDialog& d) {
        while (d.DeviceList->count() > 0) {
            d.DeviceList->setCurrentRow(0);
            d.DeviceList->item(0)->setSelected(true);
            d.DelButton->click();
        }
        const auto clockItem = d.RefList->findItems(QStringLiteral("42 - "), Qt::MatchStartsWith);
        d.RefList->setCurrentItem(clockItem.value(0));
        clockItem.value(0)->setSelected(true);
        d.AddButton->click();
        d.OKButton->click();
        return d.result();
    };
    alarm->BotonAlto->click();
    EXPECT_EQ(app.store().FlagAlarms[3].Alarms[0].ActionsHigh[0], 42);
    EXPECT_EQ(page->InvalidFieldNames(), QStringList{"Rearme"});

    // Saved from the hub's toolbar while the flag page still holds the edits.
    const QString path = dir.filePath(QStringLiteral("flags.bvk"));
    general()->askFilePath = [&](bool, const QStringList&) { return path; };
    general()->SaveAction->trigger();
    // The red box is named and nothing is written until it is mended.
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_FALSE(prompts.messages.isEmpty());
    EXPECT_TRUE(prompts.messages.last().text.contains(QStringLiteral("Rearme")));
    alarm->Numbers[int(AlarmNumber::Rearm)]->setText(QString::number(rearm));
    prompts.messages.clear();
    general()->SaveAction->trigger();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    const qsizetype section = text.indexOf("[FLAG 3]");
    ASSERT_GE(section, 0);
    const QByteArray flag3 = text.mid(section, text.indexOf("[FLAG 4]") - section);
    for (const QByteArray& line :
         {QByteArray("HABIL( 0)=True"), QByteArray("SMS( 0)=False"), QByteArray("GPRS( 0)=True"),
          QByteArray("TEXTO( 0)=Nivel F3"), QByteArray("PERSIST( 0)= 2.5"),
          QByteArray("REARM( 0)=") + BlankNumber(rearm).toLatin1(), QByteArray("ACTHI( 0 0)= 42"),
          QByteArray("ACTHI( 0 1)= 0")})
        EXPECT_TRUE(flag3.contains(line + "\r\n")) << line.constData() << "\n" << flag3.constData();

    // The upload runs from the hub, as the user reaches it through the tree.
    ASSERT_TRUE(app.pages().apply(NavDispatch(QStringLiteral("General"), model)));
    general()->Escribir->click();
    ASSERT_TRUE(waitForStatus("Configuracion escrita con exito", 8000))
        << qPrintable(general()->ComStat->text()) << qPrintable(prompts.messages.value(0).text);
    QByteArray statement;
    for (const QByteArray& line : sim->uploaded())
        if (line.contains("Nivel F3"))
            statement = line;
    EXPECT_EQ(statement, "+ALMF3=Nivel F3,INDEX= 0,GPRS,ACTHI= 42,ACTLO=,PC= 2.5,PO=" + BlankNumber(rearm).toLatin1());
}
