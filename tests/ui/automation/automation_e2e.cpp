#include "automation/automation_pages.h"
#include "automation/macros_page.h"
#include "automation/wtimer_page.h"

#include "support/window_fixture.h"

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
class AutomationE2e : public WindowFixture {
protected:
    void SetUp() override
    {
        configure(QStringLiteral("Bravik PVA410"));
        installHub();
        automation = InstallAutomationPages(app);
        startProgram(true);
        app.core().hooks.showHub();
    }

    // The simulated PVA410, its configuration holding `poolLines` more
    // macro lines, connected through the hub.
    void connect(int poolLines = 0)
    {
        ASSERT_NO_FATAL_FAILURE(startSim(QStringLiteral("pva410.txt"), 30000, [poolLines](SimOptions& options) {
            for (int n = 0; n < poolLines; ++n)
                options.configLines << QStringLiteral("MACROS,%1,{M%1}").arg(n).toLatin1();
        }));

        prompts.answers = {false};   // keep the device's clock
        hub->TimerComms->start();
        ASSERT_NO_FATAL_FAILURE(openLink());
    }

    void click(const char* key) { open(QString::fromLatin1(key)); }

    AutomationPages automation;
};

TEST_F(AutomationE2e, WeeklyTimerAndMacroEditedOnThePagesAreUploaded)
{
    ASSERT_NO_FATAL_FAILURE(connect());

    click("WTimer4_7");
    auto* weekly = static_cast<WTimerPage*>(automation.timers[1]);
    weekly->rows[2].TimerHabil->setChecked(true);
    weekly->weekly[2].HoraInicio->setTime(QTime(9, 5, 0));
    weekly->weekly[2].Days[5]->setChecked(false);
    weekly->weekly[2].Days[6]->setChecked(false);

    click("Macros");   // leaving the timer page stores it
    MacrosPage* macros = automation.macros;
    macros->MacroNum->setCurrentIndex(5);
    macros->MacroCommand->setText(QStringLiteral("OUT1=1,OUT2=0"));
    macros->MacroName->setText(QStringLiteral("riego"));
    macros->AddBut->click();

    click("General");
    ASSERT_NO_FATAL_FAILURE(uploadConfig(8000));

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
    ASSERT_NO_FATAL_FAILURE(downloadConfig(8000));
    ASSERT_EQ(prompts.messages.size(), before + 1);
    EXPECT_TRUE(prompts.messages.last().text.contains(" 60")) << qPrintable(prompts.messages.last().text);
    EXPECT_EQ(automation.macros->MacroPool->count(), 56);
    EXPECT_EQ(automation.macros->MacroPool->item(55)->text(), "MACRO55={M55}");
}
