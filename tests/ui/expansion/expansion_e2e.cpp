/*
 * Runs the expansion page against a simulated device, from a click on the page to what the device
 * holds. SetUp wraps the handler of request 41 so that expansion writes can go unanswered, and
 * connectDevice() opens the link from the hub, after which a test has to show its channel again.
 * One test takes a counter value through the dialog into the device; the other takes a channel
 * through download, edit, upload, saved file and reopening. Page edits reach the store when the
 * page is left, which is why the hub is shown before the upload.
 */
#include "channels/alarm_panel.h"
#include "expansion/e_modular_page.h"
#include "expansion/exp_set_total_dialog.h"
#include "expansion/expansion_views.h"

#include "shell/nav_tree_widget.h"
#include "support/window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Every window of the program on the J400, against the simulated J400 of
// tests/data/sim/j400.txt over a pseudo-terminal. The hub's timer is ticked
// by hand until a test starts it.
class ExpansionE2e : public WindowFixture {
protected:
    void SetUp() override
    {
        configure(QStringLiteral("Bravik J400"));
        installProgram();
        startProgram(true);
        // The device can be told to leave expansion counter writes unanswered.
        SimHandlerTable handlers = DefaultSimHandlers();
        // Copied before add() puts the new handler under the same key, and captured by value so
        // that the wrapper can still call it after SetUp has returned.
        const SimHandler settings41 = *handlers.find("41");
        handlers.add("41", [this, settings41](SimDevice& d, const SimRequest& r) {
            // Only data starting with EXP goes silent: the request is noted and gets no reply.
            // Other 41 requests still reach the default handler.
            if (silentExp && r.data.startsWith("EXP"))
                d.note(QStringLiteral("! silent ") + QString::fromLatin1(r.line));
            else
                settings41(d, r);
        });
        // The handler table is handed over here, so the wrapper has to be in it by now. A failed
        // start ends SetUp, and the test body is then skipped.
        ASSERT_NO_FATAL_FAILURE(startSim(QStringLiteral("j400.txt"), 40000, {}, handlers));
    }

    void connectDevice()
    {
        app.core().hooks.showHub();
        pages.general->connection()->IniCom->click();
        // One tick by hand takes the connection begun by the click to its result.
        pages.general->connection()->TimerComms_Timer();
        // The first message raised goes into the failure text; value(0) is empty if there was
        // none.
        ASSERT_TRUE(device.ConnectionActive) << qPrintable(prompts.messages.value(0).text);
    }

    void show(int i) { open(QStringLiteral("Modulo_") + QString::number(i)); }
    QColor nodeColor(int i) { return WindowFixture::nodeColor(QStringLiteral("Modulo_") + QString::number(i)); }

    // Set by the test and read inside the simulator's handler, hence atomic.
    std::atomic<bool> silentExp{false};
};

} // namespace

// The counter dialog writes the channel's counter on the device; a failed
// write shows "Error!", and a value that cannot be sent sends nothing and
// says why.
TEST_F(ExpansionE2e, CounterDialogWritesTheDeviceCounter)
{
    ExpansionPage* page = pages.expansion;
    // Mode 3 selects the counter view. It is set before show(), which loads the page from the
    // store.
    app.store().ExpChannels[7].Mode = 3;
    show(7);
    ASSERT_EQ(page->SSTab1->currentWidget(), page->counter);

    // No device yet.
    page->counter->C_BotonModificar->click();
    ExpSetTotalDialog* dialog = page->setTotalDialog();
    ASSERT_NE(dialog, nullptr);
    // Form_Load sets the label from the state of the link: "Sin comunicacion" without one; with
    // one, as further down, it queries the device with #20 and shows "Preparado".
    dialog->Form_Load();
    EXPECT_EQ(dialog->LabelEstado->text(), "Sin comunicacion");
    dialog->TextNew->setText(QStringLiteral("1500"));
    dialog->OKButton->click();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, "No hay comunicacion con el dispositivo");
    EXPECT_EQ(prompts.messages[0].title, "Bravik J400");
    dialog->CancelButton->click();
    // A deferred delete waits for the event loop. Flushing it here destroys the cancelled dialog,
    // so that setTotalDialog() gives null and the next click makes a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(page->setTotalDialog(), nullptr);

    connectDevice();
    // Connecting moved the window to the hub, so the channel is shown again.
    show(7);
    page->counter->C_BotonModificar->click();
    dialog = page->setTotalDialog();
    ASSERT_NE(dialog, nullptr);
    // Earlier traffic may already include #20, so only the increase is checked.
    const int totalsBefore = sim->requestCount(QStringLiteral("#20"));
    dialog->Form_Load();
    EXPECT_EQ(dialog->windowTitle(), "Introduzca el nuevo valor");
    EXPECT_EQ(dialog->LabelEstado->text(), "Preparado");
    EXPECT_GT(sim->requestCount(QStringLiteral("#20")), totalsBefore);

    dialog->TextNew->setText(QStringLiteral("1500"));
    dialog->OKButton->click();
    EXPECT_EQ(dialog->LabelEstado->text(), "Ok");
    qint64 counter = 0;
    // Read from the simulated device itself, so the label's "Ok" is not taken as proof of the
    // write.
    sim->withDevice([&](SimDevice& d) { counter = SimExpCounter(d, 7); });
    EXPECT_EQ(counter, 1500);

    // Not a whole number: a message, nothing sent.
    const int writes = sim->requestCount(QStringLiteral("#41EXP"));
    dialog->TextNew->setText(QStringLiteral("12.5"));
    dialog->OKButton->click();
    EXPECT_EQ(prompts.messages.last().text, "Escriba un valor numerico valido");
    // Beyond the 32-bit range: the totalizer dialog's message, nothing sent.
    for (const char* tooLarge : {"2147483648", "99999999999"}) {
        // 2147483648 is one above the largest value allowed and 99999999999 is far above it; both
        // must be refused and not wrapped.
        dialog->TextNew->setText(QString::fromLatin1(tooLarge));
        dialog->OKButton->click();
        EXPECT_EQ(prompts.messages.last().text,
                  "El valor no cabe en el totalizador (de -2147483648 a 2147483647)");
        EXPECT_EQ(prompts.messages.last().title, "Bravik J400");
        // Still the "Ok" of the 1500 written earlier: a refused value does not touch the label.
        EXPECT_EQ(dialog->LabelEstado->text(), "Ok");
    }
    // The unchanged count covers 12.5 and both oversized values.
    EXPECT_EQ(sim->requestCount(QStringLiteral("#41EXP")), writes);

    // No answer: "Error!", and the controls stay disabled while it waits.
    silentExp = true;
    // Starts as true, so the test also fails if the timer never fires during the wait.
    bool enabledWhileWaiting = true;
    // Fires 300 ms into the wait, while click() below has not yet returned.
    QTimer::singleShot(300, dialog, [&] { enabledWhileWaiting = dialog->OKButton->isEnabled(); });
    dialog->TextNew->setText(QStringLiteral("-3"));
    dialog->OKButton->click();
    EXPECT_EQ(dialog->LabelEstado->text(), "Error!");
    EXPECT_FALSE(enabledWhileWaiting);
    EXPECT_TRUE(dialog->OKButton->isEnabled());
    // Proves that -3 was sent and the error came from the missing answer; more than one attempt is
    // accepted.
    EXPECT_GT(sim->requestCount(QStringLiteral("#41EXP7=-3")), 0);
    sim->withDevice([&](SimDevice& d) { counter = SimExpCounter(d, 7); });
    EXPECT_EQ(counter, 1500);
}

// A download colours the channels it describes; channel 17 set up as an
// analog input on the page reaches the device, and a saved file gives it
// back.
TEST_F(ExpansionE2e, AnalogChannelUploadedSavedAndReopened)
{
    ExpansionPage* page = pages.expansion;
    connectDevice();
    // From here the hub ticks by itself, as the download and upload need.
    pages.general->connection()->TimerComms->start();
    ASSERT_NO_FATAL_FAILURE(downloadConfig(8000));
    EXPECT_EQ(nodeColor(3), QColor(Qt::red));
    EXPECT_EQ(nodeColor(40), QColor(Qt::red));
    // Channel 17 is not in the downloaded configuration, so its later red can come only from the
    // edit below.
    EXPECT_EQ(nodeColor(17), QColor(Qt::black));

    show(3);
    EXPECT_EQ(page->SSTab1->currentWidget(), page->digital);
    EXPECT_EQ(page->digital->D_Nombre->text(), "Puerta");
    EXPECT_TRUE(page->digital->D_Int_NC->isChecked());
    EXPECT_EQ(page->AddressCombo->currentText(), "2");

    show(17);
    page->ModeCombo->setCurrentIndex(4);
    // The index is the stored address: 10 here is the 10 after the channel number in the
    // configuration line checked below, followed by input 5 and group 3.
    page->AddressCombo->setCurrentIndex(10);
    page->InputCombo->setCurrentIndex(5);
    page->GroupCombo->setCurrentIndex(3);
    page->analog->A_Nombre->setText(QStringLiteral("Nivel"));
    page->analog->A_Unidad->setText(QStringLiteral("m"));
    page->analog->A_Int_0_10->click();
    page->analog->A_IE->setText(QStringLiteral("0"));
    page->analog->A_FE->setText(QStringLiteral("10"));
    page->analog->A_EqIE->setText(QStringLiteral("0"));
    page->analog->A_EqFE->setText(QStringLiteral("5.5"));
    AlarmPanel* alarm = page->analog->alarms();
    ASSERT_NE(alarm, nullptr);
    alarm->AlarmaHabil->click();
    alarm->Numbers[int(AlarmNumber::Maximum)]->setText(QStringLiteral("4.5"));
    alarm->TextoAlarma->setText(QStringLiteral("Nivel alto"));

    // Back to the hub (the page stores), then the upload.
    app.core().hooks.showHub();
    EXPECT_EQ(nodeColor(17), QColor(Qt::red));
    ASSERT_NO_FATAL_FAILURE(uploadConfig(15000));
    QByteArray statement;
    for (const QByteArray& s : sim->uploaded())
        if (s.startsWith("EXPINPUTACONF"))
            statement = s;
    EXPECT_TRUE(statement.contains("Nivel")) << statement.constData();
    // The two lines arrive separately, so each flag stays set once its line has been seen.
    bool held = false;
    bool alarmHeld = false;
    for (const QByteArray& line : sim->configLines()) {
        // After the unit come interface 3 (the 0-10 button), the two starts 0 and 0, then the
        // input end 10 and the scale end 5.5.
        held = held || line.startsWith("EXPINPUT.A,17,10,5,3,Nivel,m,3,0,0,10,5.5");
        alarmHeld = alarmHeld || line.startsWith("EXPINPUT.A.ALM,17,0,Nivel alto,0,4.5,");
    }
    EXPECT_TRUE(held);
    EXPECT_TRUE(alarmHeld);

    saveConfig(QStringLiteral("j400.bvk"));
    // Emptied so that the values checked next can come only from the file.
    app.store().ExpChannels[17] = ExpChannelConfig{};
    app.openAction()->trigger();
    const ExpChannelConfig& ch = app.store().ExpChannels[17];
    EXPECT_EQ(ch.Mode, 4);
    EXPECT_EQ(ch.Address, 10);
    EXPECT_EQ(ch.Analog.Name, "Nivel");
    EXPECT_EQ(ch.Analog.Interface, 3);
    // 5.5, like the 4.5 below, is exact in binary, so plain equality holds for the float.
    EXPECT_EQ(ch.Analog.ScaleEnd, 5.5f);
    EXPECT_TRUE(ch.Analog.Alarms[0].Enabled);
    EXPECT_EQ(ch.Analog.Alarms[0].Maximum, 4.5f);
    EXPECT_EQ(ch.Analog.Alarms[0].AlarmText, "Nivel alto");
    show(17);
    EXPECT_EQ(page->analog->A_EqFE->text(), "5.5");
    EXPECT_TRUE(page->analog->A_Int_0_10->isChecked());
    EXPECT_TRUE(alarm->AlarmaHabil->isChecked());
    EXPECT_EQ(alarm->Numbers[int(AlarmNumber::Maximum)]->text(), "4.5");
    // No message is expected anywhere in this test; each one raised is reported with its text.
    for (const auto& shown : prompts.messages)
        ADD_FAILURE() << "message: " << qPrintable(shown.title) << ": " << qPrintable(shown.text);
}
