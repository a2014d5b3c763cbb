/*
 * Factory test windows are driven against a simulated board, from the tree's "TEST" action to the
 * verdict and the serial number written. The fixture installs the windows before the shell starts,
 * and a callback plays the part of the hub's connect button. A test opens a board, marks the link
 * active, applies the action and clicks start. That click returns when the sequence has ended, so
 * anything meant to happen during a run is scheduled on the clock or hooked in beforehand.
 */
#include "core/tools/factory_test_fixture.h"

#include "shell/application_shell.h"
#include "tools/factory_test_form.h"

#include <QCheckBox>
#include <QLCDNumber>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// The factory test windows in the program's main window, on a link to the
// simulated board; the hub's connect button closes the link.
class FactoryTestFormTest : public FactoryTestFixture {
protected:
    void SetUp() override
    {
        app.core().langFile = dir.filePath(QStringLiteral("Lang.txt"));
        app.core().hooks.askLanguage = [] {};
        settings.values = {{"Idioma", " 1"}, {"Target", "Sorvo VE"}};
        // The callback counts its calls, closes the port and clears the connection flag, because
        // the start button depends on that flag.
        forms = InstallFactoryTests(app, comms, pc, &counter, [this] {
            ++iniComClicks;
            comms.CloseComs(false);
            device.ConnectionActive = false;
        });
        app.start({});
        app.window().show();
    }

    // Connects a board of the family and opens its window through the tree's
    // hidden key, as a click on it would.
    FactoryTestForm* showTest(FactoryTestKind kind, const QByteArray& serial = "0")
    {
        openBoard(kind, serial);
        device.ConnectionActive = true;
        const NavAction action = NavDispatch(QStringLiteral("TEST"), model);
        EXPECT_TRUE(app.pages().apply(action));
        // Returns the visible window, or null if there is none. Callers compare it with the one
        // they expect, so a wrong window for the model fails there.
        for (FactoryTestForm* form : {forms.Test, forms.TestRX6, forms.TestVF, forms.TestJ400})
            if (form->isVisible())
                return form;
        return nullptr;
    }

    QTemporaryDir dir;
    MemorySettingsStore settings;
    Lang lang;
    // Takes the model, device and prompts of the base fixture, which is built first, and the
    // settings and language declared above.
    ApplicationShell app{settings, lang, model, device, &prompts};
    FactoryTestForms forms;
    int iniComClicks = 0;
};

TEST_F(FactoryTestFormTest, EachModelRunsItsOwnSequenceThroughTheDispatch)
{
    struct Case {
        const char* model;
        FactoryTestKind kind;
        // A pointer to member: a row names a slot, and forms.*c.form reads the window from it.
        FactoryTestForm* FactoryTestForms::*form;
    } cases[] = {
        {"Sorvo VE", FactoryTestKind::VE, &FactoryTestForms::Test},
        {"Bravik RX6", FactoryTestKind::RX6, &FactoryTestForms::TestRX6},
        {"Sorvo VF", FactoryTestKind::VF, &FactoryTestForms::TestVF},
        {"Bravik J400", FactoryTestKind::J400, &FactoryTestForms::TestJ400},
        {"Bravik J400 MODBUS", FactoryTestKind::J400, &FactoryTestForms::TestJ400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        // The simulator, the prompts and the click count live on from row to row; clearing them
        // lets the checks below count this board alone.
        sim.records.clear();
        prompts.messages.clear();
        iniComClicks = 0;
        // Must be in place before ReadInfo asks the board for these lines.
        sim.options().infoLines = BoardInfo(c.kind, c.kind == FactoryTestKind::RX6 ? "-1" : "0");
        open(QString::fromLatin1(c.model));
        comms.ReadInfo();
        device.ConnectionActive = true;
        ASSERT_TRUE(app.pages().apply(NavDispatch(QStringLiteral("TEST"), model)));
        FactoryTestForm* form = forms.*c.form;
        ASSERT_TRUE(form->isVisible());
        // Both J400 rows use one window, so on the second its label can still hold the verdict of
        // the first.
        if (c.model != QLatin1String("Bravik J400 MODBUS")) {   // the J400's window once more
            EXPECT_EQ(form->LabelTest->text(), QLatin1String("Preparado"));
        }
        EXPECT_TRUE(form->Command1->isEnabled());
        EXPECT_DOUBLE_EQ(form->DigitVin->value(), c.kind == FactoryTestKind::J400 ? 12 : 7.2);

        SetPassingBoard(sim, prompts, c.kind);
        // The start button stays disabled while the sequence runs.
        bool enabledDuringRun = true;
        // Called from inside the sequence. The variable starts as true, so the check also fails if
        // the hook is never reached.
        form->test().hooks.signalLevel = [&](int) { enabledDuringRun = form->Command1->isEnabled(); };
        form->Command1->click();

        EXPECT_FALSE(enabledDuringRun);
        EXPECT_EQ(form->LabelTest->text(), QLatin1String(FactoryVerdictPassed));
        EXPECT_EQ(SimWrittenSerials(sim).size(), 1);
        EXPECT_EQ(form->DigitSerial->value(), SimWrittenSerials(sim).value(0).toDouble());
        // The J400 leaves the link open; the others close it and wait for
        // the next board.
        EXPECT_EQ(iniComClicks, c.kind == FactoryTestKind::J400 ? 0 : 1);
        // Where the link was closed the button stays off until another board is connected; the
        // J400 can be started again at once.
        EXPECT_EQ(form->Command1->isEnabled(), c.kind == FactoryTestKind::J400);
    }
    // The counter is not reset between rows: five boards pass and take one number each.
    EXPECT_EQ(counter.value(QStringLiteral("NS")), QLatin1String("5"));
}

TEST_F(FactoryTestFormTest, NoWindowForModelsWithoutAFactoryTest)
{
    for (const char* name : {"Bravik RX5", "Bravik PVA410"}) {
        // The model is switched directly, without the shell; the action made from it must be
        // refused by apply.
        ASSERT_TRUE(model.TargetDeviceChange(QString::fromLatin1(name)));
        EXPECT_FALSE(app.pages().apply(NavDispatch(QStringLiteral("TEST"), model))) << name;
    }
}

TEST_F(FactoryTestFormTest, FormDifferencesAndStartNeedsALink)
{
    FactoryTestForm* ve = forms.Test;
    EXPECT_NE(ve->Picture1, nullptr);
    EXPECT_EQ(forms.TestRX6->Label1->text(), QLatin1String("Iniciar el test con la bateria desconectada."));
    EXPECT_EQ(forms.TestVF->Check1->text(), QLatin1String("No probar ED"));
    // The J400 window has no such picture, so code shared by the windows must allow for a null
    // pointer here.
    EXPECT_EQ(forms.TestJ400->Picture1, nullptr);

    // Without a link the button is off and a click sends nothing.
    ve->Timer1_Timer();
    EXPECT_FALSE(ve->Command1->isEnabled());
    // A disabled button ignores click(), so the handler is called directly to show that it checks
    // the link itself.
    ve->Command1_Click();
    EXPECT_EQ(ve->LabelTest->text(), QLatin1String("Preparado"));
}

TEST_F(FactoryTestFormTest, VfCheckBoxSkipsTheKeySteps)
{
    FactoryTestForm* form = showTest(FactoryTestKind::VF);
    ASSERT_EQ(form, forms.TestVF);
    form->Check1->setChecked(true);
    QStringList statuses;
    form->test().hooks.status = [&](const QString& text) { statuses << text; };
    form->Command1->click();
    // With the box ticked, the second status is already the GSM step. The verdict is not looked
    // at, so no passing board is set up. If there were fewer statuses, value(1) would give an
    // empty text and the comparison would fail without a crash.
    EXPECT_EQ(statuses.value(1), QLatin1String("Comprobando GSM..."));
}

TEST_F(FactoryTestFormTest, CommunicationButtonStopsARunningSequence)
{
    FactoryTestForm* form = showTest(FactoryTestKind::VE);
    ASSERT_EQ(form, forms.Test);
    SetPassingBoard(sim, prompts, FactoryTestKind::VE);
    // Scheduled before the start, because the start click does not return until the run is over;
    // the stop then comes from within the sequence's waits.
    clock.scheduleIn(7000, [form] { form->Command2->click(); });
    form->Command1->click();
    EXPECT_EQ(form->LabelTest->text(), QLatin1String(FactoryVerdictFailed));
    EXPECT_EQ(iniComClicks, 1);
    // The run must end soon after the stop at 7000 ms, with no serial written and the link no
    // longer busy.
    EXPECT_LT(clock.nowMs(), 15000);
    EXPECT_TRUE(SimWrittenSerials(sim).isEmpty());
    EXPECT_FALSE(comms.CommsBusy());
}

TEST_F(FactoryTestFormTest, LostLinkEndsTheRunAndTheButtonWaitsForTheNextBoard)
{
    FactoryTestForm* form = showTest(FactoryTestKind::RX6, "-1");
    ASSERT_EQ(form, forms.TestRX6);
    SetPassingBoard(sim, prompts, FactoryTestKind::RX6);
    // The port disappears 6000 ms into the run, which must end as failed, without a serial
    // written, and not hang.
    clock.scheduleIn(6000, [this] { port.vanish(); });
    form->Command1->click();
    EXPECT_EQ(form->LabelTest->text(), QLatin1String(FactoryVerdictFailed));
    EXPECT_FALSE(form->Command1->isEnabled());
    EXPECT_TRUE(SimWrittenSerials(sim).isEmpty());
}

} // namespace
