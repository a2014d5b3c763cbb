/*
 * Drives the flag alarm page in a started shell, without opening a link. Edits go into the alarm
 * panel's widgets; ChangeIndex or StoreData then moves them into the store, where the tests read
 * them back through flag(). The last two tests go on to the FLAG section of a configuration file,
 * one writing it and the other reading it. Page and tests share one store, so a value a test
 * writes there shows on the panel once its flag is loaded.
 */
#include "channels/flags_page.h"

#include "channels/alarm_panel.h"
#include "channels/flags_data.h"
#include "shell/application_shell.h"
#include "shell/settings_store.h"
#include "support/shell_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <gtest/gtest.h>

class FlagsPageTest : public ShellFixture {
protected:
    // Language file, hook and settings are in place before start(), and so is the page, so the
    // shell starts with them.
    void SetUp() override
    {
        app.core().langFile = dir.filePath(QStringLiteral("Lang.txt"));
        app.core().hooks.askLanguage = [] {};
        settings.values = {{"Idioma", " 1"}, {"Target", "Sorvo VE"}};
        page = InstallFlagsPage(app);
        app.start({});
    }

    // A reference into the live store, not a copy: tests use it both to prepare a flag and to see
    // what the page stored.
    AlarmConfig& flag(int f) { return app.store().FlagAlarms[f].Alarms[0]; }

    FlagsPage* page = nullptr;
};

TEST_F(FlagsPageTest, StartsOnTheFlagDefaults)
{
    AlarmPanel* a = page->Alarm;
    EXPECT_TRUE(a->Notify[int(NotifyChoice::None)]->isChecked());
    EXPECT_EQ(a->Numbers[int(AlarmNumber::Persistence)]->text(), " 0");
    EXPECT_EQ(a->Numbers[int(AlarmNumber::Rearm)]->text(), " 0");
    EXPECT_TRUE(a->HorarioHabil->isChecked());
    for (QCheckBox* day : a->Days)
        EXPECT_TRUE(day->isChecked());
    page->ChangeIndex(12);
    EXPECT_EQ(page->Titulo->text(), "Alarma en flag  12");
    // Enabling a flag without touching the notification gives it none.
    a->AlarmaHabil->click();
    // No change of flag follows, so the panel has to be stored explicitly before the store is
    // checked.
    page->StoreData();
    EXPECT_TRUE(flag(12).Enabled);
    EXPECT_FALSE(flag(12).NotifySms || flag(12).NotifyVoice || flag(12).NotifyGprs);
}

// Changing flag stores the one left; visiting one changes nothing.
TEST_F(FlagsPageTest, ChangeIndexStoresTheFlagLeftOnly)
{
    flag(4).NotifySms = true;
    flag(4).NotifyVoice = true;   // as a download may bring it
    flag(4).Weekdays = 255;
    // A full copy, taken before the page shows flag 4, to compare with the live store at the end.
    const ConfigStore before = app.store();
    page->ChangeIndex(4);
    // Going to the flag already shown stores and reloads it; SMS plus voice must come through that
    // as one choice.
    page->ChangeIndex(4);
    EXPECT_TRUE(page->Alarm->Notify[int(NotifyChoice::SmsVoice)]->isChecked());
    page->Alarm->TextoAlarma->setText(QStringLiteral("F4 activo"));
    page->ChangeIndex(5);
    EXPECT_EQ(flag(4).AlarmText, "F4 activo");
    EXPECT_TRUE(flag(4).NotifyVoice);
    EXPECT_EQ(page->Alarm->TextoAlarma->text(), "");
    // Flag 5 is shown but not yet left and flag 16 was never visited, so both must equal the copy.
    EXPECT_EQ(app.store().FlagAlarms[5], before.FlagAlarms[5]);
    EXPECT_EQ(app.store().FlagAlarms[16], before.FlagAlarms[16]);
}

// What the panel shows goes into the flag's section key by key.
TEST_F(FlagsPageTest, PanelEditsGiveTheFlagSection)
{
    page->ChangeIndex(5);
    // Put straight into the store, not typed on the panel: StoreData must leave these actions as
    // they are.
    flag(5).ActionsLow = {48, 42, 0, 0, 0, 0, 0, 0, 0};
    AlarmPanel* a = page->Alarm;
    a->AlarmaHabil->click();
    a->ReenvHabil->click();
    a->Notify[int(NotifyChoice::GprsSms)]->click();
    a->TextoAlarma->setText(QStringLiteral("Bomba parada"));
    a->Numbers[int(AlarmNumber::Persistence)]->setText(QStringLiteral("2.5"));
    a->Numbers[int(AlarmNumber::Rearm)]->setText(QStringLiteral("2,5"));   // red: stays 0
    a->HorarioHabil->click();
    a->HoraInicio->setTime(QTime(9, 5, 0));
    a->HoraFinal->setTime(QTime(18, 30, 0));
    // The day boxes start ticked, which is 127. Clearing days 5 and 6 takes away 32 and 64,
    // leaving the 31 expected in SEMANA.
    a->Days[5]->click();
    a->Days[6]->click();
    page->StoreData();

    IniClass ini;
    Flags::SaveConf(ini, app.store(), model);
    const QStringList keys = ini.GetSection(QStringLiteral("FLAG 5"));
    QStringList lines;
    for (const QString& key : keys)
        lines << key + QLatin1Char('=') + ini.ReadKey(QStringLiteral("FLAG 5"), key);
    QStringList expected{"HABIL( 0)=True",     "REST( 0)=False",    "RENV( 0)=True",
                         "SMS( 0)=True",       "VOZ( 0)=False",     "GPRS( 0)=True",
                         "TEXTO( 0)=Bomba parada", "PERSIST( 0)= 2.5", "REARM( 0)= 0",
                         "SIEMPRE( 0)=False",  "INICIO( 0)=9:05:00", "FINAL( 0)=18:30:00",
                         "SEMANA( 0)= 31"};
    // High and low actions alternate by position: ACTLO has 48 at 0, 42 at 1 and 0 from there on.
    // The lists are compared whole, so key order counts too.
    for (int p = 0; p < 8; ++p)
        expected << QStringLiteral("ACTHI( 0 %1)= 0").arg(p)
                 << QStringLiteral("ACTLO( 0 %1)= %2").arg(p).arg(p == 0 ? 48 : p == 1 ? 42 : 0);
    EXPECT_EQ(lines, expected);
}

// A file read shows what it read, also on the flag shown.
TEST_F(FlagsPageTest, OpenedFileIsShown)
{
    page->ChangeIndex(2);
    IniClass ini;
    ini.WriteKey(QStringLiteral("FLAG 2"), QStringLiteral("TEXTO( 0)"), QStringLiteral("Desde archivo"));
    ini.WriteKey(QStringLiteral("FLAG 2"), QStringLiteral("SEMANA( 0)"), QStringLiteral(" 300"));
    Flags::RestoreConf(IniFile::fromText(ini.OutputINI()), app.store(), model);
    // RestoreConf fills the store, and this makes the page read it again. Changing flag instead
    // would first store the old panel over what the file brought.
    app.loadPages();
    EXPECT_EQ(page->Alarm->TextoAlarma->text(), "Desde archivo");
    EXPECT_EQ(flag(2).Weekdays, 127);   // 300 does not fit: the default stays
}
