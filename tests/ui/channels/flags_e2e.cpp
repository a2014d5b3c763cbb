#include "channels/flags_page.h"

#include "automation/action_editor.h"
#include "channels/alarm_panel.h"
#include "shell/text_forms.h"
#include "sim/sim_pty.h"
#include "support/window_fixture.h"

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
class FlagsE2e : public WindowFixture {
protected:
    void SetUp() override
    {
        startShowingHub(QStringLiteral("Bravik PVA410"), true);
        ASSERT_NO_FATAL_FAILURE(startSim(QStringLiteral("pva410.txt"), 30000));
    }

    void TearDown() override
    {
        ActionEditorDialog::runner() = nullptr;
        WindowFixture::TearDown();
    }
};

TEST_F(FlagsE2e, FlagAlarmEditedSavedAndUploaded)
{
    hub->TimerComms->start();
    ASSERT_NO_FATAL_FAILURE(openLink());
    ASSERT_NO_FATAL_FAILURE(downloadConfig(6000));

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
    TypeOver(alarm->Numbers[int(AlarmNumber::Rearm)], QStringLiteral("abc"));   // red: keeps the downloaded value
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
    EXPECT_EQ(page->InvalidFieldNames(), QStringList{"Alarma en flag 3: Rearme"});

    // Saved from the hub's toolbar while the flag page still holds the edits.
    const QString path = saveConfig(QStringLiteral("flags.bvk"));
    // The red box is named and nothing is written until it is mended.
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_FALSE(prompts.messages.isEmpty());
    EXPECT_TRUE(prompts.messages.last().text.contains(QStringLiteral("Rearme")));
    alarm->Numbers[int(AlarmNumber::Rearm)]->setText(QString::number(rearm));
    prompts.messages.clear();
    app.saveAction()->trigger();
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
    ASSERT_NO_FATAL_FAILURE(uploadConfig(8000));
    QByteArray statement;
    for (const QByteArray& line : sim->uploaded())
        if (line.contains("Nivel F3"))
            statement = line;
    EXPECT_EQ(statement, "+ALMF3=Nivel F3,INDEX= 0,GPRS,ACTHI= 42,ACTLO=,PC= 2.5,PO=" + BlankNumber(rearm).toLatin1());
}
