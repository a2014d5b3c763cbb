/*
 * Runs the flow, analog, digital and sampling pages in the main window, linked to a simulated
 * device. The three edit tests follow one path: open a page by its tree key, edit its widgets, go
 * to General so that the page left stores itself, upload, and compare the statements the device
 * received. They then save, spoil the same page, reopen the file and look for the saved values.
 * The totalizer test instead scripts the dialog through runTotalDialog and changes how the device
 * answers. Messages collected in prompts must be cleared by the test that expects them, or
 * TearDown fails it.
 */
#include "channels/alarm_panel.h"
#include "channels/caudal_page.h"
#include "channels/e_analog_page.h"
#include "channels/e_digital_page.h"
#include "channels/set_total_dialog.h"
#include "settings/general_page.h"
#include "settings/sample_rate_page.h"

#include "support/window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

// The direct-input pages in the whole program against the simulated
// PVA410 over a pseudo-terminal: an edit on a page reaches the upload and a
// saved file, and the totalizer dialog talks to the device.
class InputPagesE2e : public WindowFixture {
protected:
    // A fatal failure while linking ends the setup, and the test framework then skips the test
    // body.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startLinked(QStringLiteral("Bravik PVA410"), QStringLiteral("pva410.txt"), 30000));
    }

    // The base class is torn down first, so a message raised while closing is reported as well.
    void TearDown() override
    {
        WindowFixture::TearDown();
        for (const auto& shown : prompts.messages)
            ADD_FAILURE() << "message: " << qPrintable(shown.text);
    }

    // This overload hides the base class's open, hence the qualified call.
    void open(const char* key) { WindowFixture::open(QString::fromLatin1(key)); }

    // Back to the hub (the page left stores itself), then the upload; the
    // statements the device confirmed.
    QList<QByteArray> upload()
    {
        open("General");
        uploadConfig(8000);
        return sim->uploaded();
    }

    // Saves the configuration, lets `spoil` change the page, reopens the
    // file.
    void saveAndReopen(const std::function<void()>& spoil)
    {
        // Saving writes the store, so the page has to be left first for its edits to be in the
        // file.
        open("General");
        saveConfig(QStringLiteral("e2e.bvk"));
        spoil();
        // Leaving the page again puts the spoiled values into the store. The checks that follow
        // can then find the old values only if the file brought them back.
        open("General");
        app.openAction()->trigger();
    }
};

TEST_F(InputPagesE2e, FlowMeterEditReachesUploadAndFile)
{
    CaudalPage* page = pages.caudal;
    open("Caudal_2");
    page->Int_Habil->click();
    page->Nombre->setText(QStringLiteral("Rio"));
    page->Unidad->setText(QStringLiteral("m3"));
    page->TimeBase->setText(QStringLiteral("30"));
    page->Ratio->setText(QStringLiteral("2.5"));
    // The device takes thresholds in engineering units: sent as typed.
    page->Alarms->selectSlot(1);
    page->Alarms->AlarmaHabil->click();
    // With the ratio at 2.5, a threshold converted to pulses would be 12.5 / 2.5 = 5; the
    // statement must still carry 12.5.
    page->Alarms->Numbers[int(AlarmNumber::Maximum)]->setText(QStringLiteral("12.5"));
    const QList<QByteArray> sent = upload();
    EXPECT_TRUE(sent.contains("FLOWCONF2=Rio,UNIT=m3,TB= 30,REGDAYMIN,RATIO=2.5"));
    // Slot 1 goes out as INDEX= 1, and the empty alarm text leaves nothing between the equals sign
    // and the comma. The commas around MAX make the whole field match, so 12.55 would not pass.
    EXPECT_TRUE(statementStarting(sent, "+ALMFLOW2=,INDEX= 1,").contains(",MAX= 12.5,")) << statementStarting(sent, "+ALMFLOW2=").data();

    saveAndReopen([&] {
        open("Caudal_2");
        page->Nombre->setText(QStringLiteral("Otro"));
        page->Int_NoHabil->click();
    });
    open("Caudal_2");
    EXPECT_EQ(page->Nombre->text(), QStringLiteral("Rio"));
    EXPECT_TRUE(page->Int_Habil->isChecked());
    EXPECT_EQ(page->Ratio->text(), QStringLiteral("2.5"));
    // The threshold boxes show one slot at a time, so the edited slot is selected again before
    // reading them.
    page->Alarms->selectSlot(1);
    EXPECT_EQ(page->Alarms->Numbers[int(AlarmNumber::Maximum)]->text(), QStringLiteral("12.5"));
}

TEST_F(InputPagesE2e, AnalogInputEditReachesUploadAndFile)
{
    E_AnalogPage* page = pages.analog;
    open("E_Analog_1");
    page->Interfaces[1]->click();   // 4/20mA
    EXPECT_EQ(page->jumperPicture(), 5);
    page->Nombre->setText(QStringLiteral("Tanque"));
    page->Unidad->setText(QStringLiteral("bar"));
    page->IE->setText(QStringLiteral("4"));
    page->FE->setText(QStringLiteral("20"));
    page->EqFE->setText(QStringLiteral("10"));
    // The list position is itself the group number: item 2 is sent as GROUP= 2.
    page->Grupo->setCurrentIndex(2);
    // No slot was selected here, so the edit belongs to the first alarm, sent as INDEX= 0.
    page->Alarms->AlarmaHabil->click();
    page->Alarms->Numbers[int(AlarmNumber::Minimum)]->setText(QStringLiteral("1.5"));
    const QList<QByteArray> sent = upload();
    EXPECT_TRUE(statementStarting(sent, "+ALMA1=,INDEX= 0,").contains(",MIN= 1.5,")) << statementStarting(sent, "+ALMA1=").data();
    EXPECT_TRUE(sent.contains("AICONF1=Tanque,UNIT=bar,CURRENT,BSVAL= 4,FSVAL= 20,BSUNIT= 0,FSUNIT= 10,GROUP= 2"));

    saveAndReopen([&] {
        open("E_Analog_1");
        page->Interfaces[3]->click();
        page->FE->setText(QStringLiteral("5"));
    });
    open("E_Analog_1");
    EXPECT_TRUE(page->Interfaces[1]->isChecked());
    EXPECT_EQ(page->FE->text(), QStringLiteral("20"));
    EXPECT_EQ(page->Grupo->currentIndex(), 2);
}

TEST_F(InputPagesE2e, DigitalInputAndWeightsReachUploadAndFile)
{
    open("E_Digital_3");
    pages.digital->Nombre->setText(QStringLiteral("Puerta"));
    pages.digital->Int_NC->click();
    pages.digital->Alarms->AlarmaHabil->click();
    pages.digital->Alarms->Numbers[int(AlarmNumber::Persistence)]->setText(QStringLiteral("5"));
    // Without an index the key stands for the flow group and shows the sampling page, not a meter.
    // Opening it also leaves the digital page, which stores the edits above.
    open("Caudal");
    pages.sampleRate->ComboT[2]->setCurrentIndex(1);   // 0.01m3
    const QList<QByteArray> sent = upload();
    EXPECT_TRUE(sent.contains("DINAME3=Puerta,NC"));
    // Totalizer weights are sent without the zero before the point, so 0.01 becomes " .01".
    EXPECT_TRUE(sent.contains("TOTALRATIO2= .01"));
    EXPECT_TRUE(statementStarting(sent, "+ALMD3=,INDEX= 0,").contains(",PC= 5,")) << statementStarting(sent, "+ALMD3=").data();

    // Both pages are spoiled: opening the second stores the first, and the helper's return to
    // General stores the second.
    saveAndReopen([&] {
        open("E_Digital_3");
        pages.digital->Int_NA->click();
        open("Caudal");
        pages.sampleRate->ComboT[2]->setCurrentIndex(4);
    });
    open("E_Digital_3");
    EXPECT_TRUE(pages.digital->Int_NC->isChecked());
    open("Caudal");
    EXPECT_EQ(pages.sampleRate->ComboT[2]->currentText(), QStringLiteral("0.01m3"));
}

// Read, write, read back; a value beyond 32 bits sends nothing; a failed
// reading on opening and a setting left unanswered are reported.
TEST_F(InputPagesE2e, TotalizerDialogAgainstTheDevice)
{
    // The count is set in the device alone, so seeing 4321 in the dialog proves that it was read
    // over the link.
    sim->withDevice([](SimDevice& d) { SimSetTotal(d, 1, 4321); });
    open("Caudal_1");
    QStringList statuses;
    QStringList counts;
    QStringList lockedDuring;   // the statuses seen while the controls were disabled
    // Stands in for the user: it is called with the dialog after its first reading, and the dialog
    // is finished when it returns.
    pages.caudal->runTotalDialog = [&](SetTotalDialog& dialog) {
        // The handler already installed is copied into the lambda before being replaced, and is
        // called first so that the dialog still handles the status. The opening reading came too
        // early to be heard here, which is why SetIndex repeats it.
        dialog.session().onStatus = [&, shown = dialog.session().onStatus](const QString& status) {
            shown(status);
            if (!dialog.OKButton->isEnabled() && !dialog.TextNew->isEnabled() && !dialog.CancelButton->isEnabled())
                lockedDuring << status;
        };
        dialog.SetIndex(1);   // opened again: the totals are read afresh
        statuses << dialog.LabelEstado->text();
        counts << dialog.LabelPreValue->text();
        dialog.TextNew->setText(QStringLiteral("1500"));
        dialog.OKButton->click();
        statuses << dialog.LabelEstado->text();
        counts << dialog.LabelPreValue->text();
        EXPECT_TRUE(dialog.OKButton->isEnabled());

        // Far above 2147483647, the largest 32-bit count, so OK must end in a message rather than
        // a request.
        dialog.TextNew->setText(QStringLiteral("99999999999"));
        prompts.onMessage = [&](const ScriptedPrompts::Shown&) { statuses << QStringLiteral("message"); };
        dialog.OKButton->click();
        // The handler refers to locals of this test while prompts belongs to the fixture, so it
        // must not stay installed.
        prompts.onMessage = nullptr;
    };
    pages.caudal->BotonModificar->click();
    EXPECT_EQ(statuses, (QStringList{"Preparado", "Ok", "message"}));
    EXPECT_EQ(lockedDuring, (QStringList{"Actualizando...", "Escribiendo..."}));
    EXPECT_EQ(counts, (QStringList{" 4321", " 1500"}));
    EXPECT_EQ(pages.caudal->TotalText->text(), QStringLiteral(" 1500"));
    // The one request is the write of 1500; the oversized value added none.
    EXPECT_EQ(sim->requestCount(QStringLiteral("#41CNT")), 1);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("El valor no cabe en el totalizador (de -2147483648 a 2147483647)"));
    // This message was expected; left in the list, it would be reported as a failure by TearDown.
    prompts.messages.clear();

    // The totals come back garbled and the setting gets no answer.
    sim->withDevice([](SimDevice& d) {
        SimSetAnswer(d, "#20", "#D0");
        SimMuteRequests(d, "#41CNT");
    });
    pages.caudal->runTotalDialog = [&](SetTotalDialog& dialog) {
        // Assigned rather than appended, which drops the first visit's entries. The failed reading
        // is already on the label when the script begins.
        statuses = {dialog.LabelEstado->text()};
        dialog.TextNew->setText(QStringLiteral("7"));
        dialog.OKButton->click();
        statuses << dialog.LabelEstado->text();
        counts = {dialog.LabelPreValue->text()};
    };
    pages.caudal->BotonModificar->click();
    EXPECT_EQ(statuses, (QStringList{"Error al leer los totalizadores", "Error!"}));
    // Neither the failed reading nor the unanswered write of 7 replaces the last count known,
    // 1500.
    EXPECT_EQ(counts, (QStringList{" 1500"}));
}
