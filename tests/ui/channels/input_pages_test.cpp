#include "channels/alarm_panel.h"
#include "channels/caudal_page.h"
#include "channels/e_analog_page.h"
#include "channels/e_digital_page.h"
#include "channels/set_total_dialog.h"
#include "settings/sample_rate_page.h"

#include "link/comms.h"
#include "shell/application_shell.h"
#include "shell/nav_tree.h"
#include "support/fake_serial_port.h"
#include "support/shell_fixture.h"
#include "support/virtual_clock.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

bool IsRed(QWidget* box)
{
    return IsShownRed(box);
}

// The shell with the four direct-input pages, started on a model.
class InputPagesTest : public ShellFixture {
protected:
    void start(const char* target)
    {
        configure(QString::fromLatin1(target));
        caudal = InstallCaudalPage(app, comms);
        analog = InstallAnalogPage(app);
        digital = InstallDigitalPage(app);
        sampleRate = InstallSampleRatePage(app);
        app.start({});
        app.window().show();
    }

    // A click on a tree node, as the tree does it.
    void open(const char* key) { app.pages().apply(NavDispatch(QString::fromLatin1(key), model)); }

    ConfigStore& store() { return app.store(); }

    VirtualClock clock;
    FakeSerialPort port{clock};
    Comms comms{port, clock, prompts, device, model};
    CaudalPage* caudal = nullptr;
    E_AnalogPage* analog = nullptr;
    E_DigitalPage* digital = nullptr;
    SampleRatePage* sampleRate = nullptr;
};

} // namespace

TEST_F(InputPagesTest, FlowElementBoxesAndInterface)
{
    start("Bravik RX5");
    store().FlowInputs[1].Name = QStringLiteral("Pozo");
    store().FlowInputs[1].Interface = 6;
    store().FlowInputs[1].TimeBase = 60;
    store().FlowInputs[2].Interface = 3;   // no option stands for it
    open("Caudal_1");
    EXPECT_EQ(caudal->Titulo->text(), QStringLiteral("Configuracion caudalimetro 1"));
    EXPECT_EQ(caudal->Nombre->text(), QStringLiteral("Pozo"));
    EXPECT_TRUE(caudal->Int_Habil->isChecked());
    EXPECT_EQ(caudal->TimeBase->text(), QStringLiteral(" 60"));

    // Boxes that do not convert turn red as they are typed and leave their
    // fields; the unit caption follows the unit.
    caudal->TimeBase->setText(QStringLiteral("70000"));
    caudal->Ratio->setText(QStringLiteral("1,5"));
    caudal->Unidad->setText(QStringLiteral("m3"));
    EXPECT_TRUE(IsRed(caudal->TimeBase));
    EXPECT_TRUE(IsRed(caudal->Ratio));
    EXPECT_EQ(caudal->RatioUnit->text(), QStringLiteral("m3"));

    // An element with an unknown code selects nothing and keeps its code;
    // the previous element's choice does not carry over.
    open("Caudal_2");
    EXPECT_EQ(store().FlowInputs[1].TimeBase, 60);
    EXPECT_EQ(store().FlowInputs[1].Ratio, 1.0f);
    EXPECT_EQ(store().FlowInputs[1].Unit, QStringLiteral("m3"));
    EXPECT_FALSE(caudal->Int_Habil->isChecked());
    EXPECT_FALSE(caudal->Int_NoHabil->isChecked());
    open("Caudal_0");
    EXPECT_EQ(store().FlowInputs[2].Interface, 3);

    // "No Habil." disables the element boxes, not the totalizer.
    caudal->Int_Habil->click();
    EXPECT_TRUE(caudal->Nombre->isEnabled());
    caudal->Int_NoHabil->click();
    EXPECT_FALSE(caudal->Nombre->isEnabled());
    EXPECT_FALSE(caudal->Ratio->isEnabled());
    EXPECT_FALSE(caudal->HelpBut->isEnabled());
    EXPECT_TRUE(caudal->BotonModificar->isEnabled());
    open("Caudal_1");
    EXPECT_EQ(store().FlowInputs[0].Interface, 0);
}

// A ratio of 0 typed on the meter page is stored like any number: not red,
// named by no save or upload. The thresholds then show 0, and typing one
// changes nothing: nothing is divided by the ratio.
TEST_F(InputPagesTest, FlowRatioOfZeroIsStoredAsTyped)
{
    start("Bravik RX5");
    const int max = int(AlarmNumber::Maximum);
    FlowInputConfig& flow = store().FlowInputs[1];
    flow.Interface = 6;
    flow.Alarms[0].Maximum = 40;
    open("Caudal_1");
    TypeOver(caudal->Ratio, QStringLiteral("0"));
    EXPECT_FALSE(IsRed(caudal->Ratio));
    EXPECT_TRUE(caudal->InvalidFieldNames().isEmpty());
    open("Caudal_2");
    EXPECT_EQ(flow.Ratio, 0.0f);
    EXPECT_EQ(flow.Alarms[0].Maximum, 40.0f);

    open("Caudal_1");
    EXPECT_EQ(caudal->Ratio->text(), QStringLiteral("0"));
    EXPECT_FALSE(IsRed(caudal->Ratio));
    EXPECT_EQ(caudal->Alarms->Numbers[max]->text(), QStringLiteral("0"));
    TypeOver(caudal->Alarms->Numbers[max], QStringLiteral("25"));
    EXPECT_FALSE(IsRed(caudal->Alarms->Numbers[max]));
    EXPECT_TRUE(app.typedInvalidFields().isEmpty());
    open("Caudal_2");
    EXPECT_EQ(flow.Alarms[0].Maximum, 40.0f);
    EXPECT_EQ(flow.Ratio, 0.0f);
}

// The thresholds as the page shows and takes them, with and without the
// device's bit 0x200000; the store keeps pulses while the bit is clear.
TEST_F(InputPagesTest, FlowThresholdsThroughTheRatio)
{
    start("Bravik RX5");
    const int min = int(AlarmNumber::Minimum);
    const int max = int(AlarmNumber::Maximum);
    const int persist = int(AlarmNumber::Persistence);
    const struct {
        int32_t features;
        float ratio;
        const char* shownMin;        // Minimum 10 as the page shows it
        const char* typedRatio;      // typed with the thresholds ("" leaves the box)
        float keptMin;               // after typing Minimo 8
        float keptMax;               // after typing Maximo 30
        float keptRatio;
        bool ratioRed;
    } cases[] = {
        {0, 0.5f, "5", "", 16, 60, 0.5f, false},
        {0, 1.0f, "10", "2", 4, 15, 2.0f, false},
        {0, 0.0f, "0", "", 10, 20, 0.0f, false},    // nothing can be converted: kept
        {0, 1.0f, "10", "0", 10, 20, 0.0f, false},  // a typed 0 is stored first: nothing converts
        {0, 1.0f, "10", "abc", 8, 30, 1.0f, true},  // a refused ratio: the stored 1 converts
        {0x200000, 0.5f, "10", "", 8, 30, 0.5f, false},
        {0x200000, 0.0f, "10", "", 8, 30, 0.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "features " << c.features << " ratio " << c.ratio);
        device.DeviceFeatures = c.features;
        device.FeaturesKnown = true;
        FlowInputConfig& flow = store().FlowInputs[1];
        flow.Ratio = c.ratio;
        flow.Alarms[2].Minimum = 10;
        flow.Alarms[2].Maximum = 20;
        flow.Alarms[2].Persistence = 3;
        open("Caudal_0");
        open("Caudal_1");
        caudal->Alarms->selectSlot(2);
        EXPECT_EQ(caudal->Alarms->Numbers[min]->text(), QString::fromLatin1(c.shownMin));
        EXPECT_EQ(caudal->Alarms->Numbers[persist]->text(), QStringLiteral("3"));
        if (*c.typedRatio)
            caudal->Ratio->setText(QString::fromLatin1(c.typedRatio));
        caudal->Alarms->Numbers[min]->setText(QStringLiteral("8"));
        caudal->Alarms->Numbers[max]->setText(QStringLiteral("30"));
        EXPECT_EQ(IsRed(caudal->Ratio), c.ratioRed);
        caudal->Alarms->selectSlot(0);
        open("Caudal_0");
        EXPECT_EQ(flow.Alarms[2].Minimum, c.keptMin);
        EXPECT_EQ(flow.Alarms[2].Maximum, c.keptMax);
        EXPECT_EQ(flow.Alarms[2].Persistence, 3.0f);
        EXPECT_EQ(flow.Ratio, c.keptRatio);
    }
}

// Opening a meter and leaving it unedited changes none of its thresholds.
TEST_F(InputPagesTest, FlowVisitKeepsThresholds)
{
    start("Bravik RX5");
    FlowInputConfig& flow = store().FlowInputs[0];
    flow.Ratio = 0.3f;
    const float pulses[] = {7, 1, 123457, 0.5f, -40};
    for (int c = 0; c < 4; ++c) {
        flow.Alarms[c].Minimum = pulses[c];
        flow.Alarms[c].Maximum = pulses[c + 1];
    }
    const FlowInputConfig before = flow;
    caudal->LoadData();   // as after a file was read
    open("Caudal_0");
    for (int c = 1; c < 4; ++c)
        caudal->Alarms->selectSlot(c);
    open("Caudal_1");
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(flow.Alarms[c].Minimum, before.Alarms[c].Minimum) << c;
        EXPECT_EQ(flow.Alarms[c].Maximum, before.Alarms[c].Maximum) << c;
    }
    EXPECT_TRUE(flow == before);
}

// Without a link the dialog says so and sends nothing; the page's label
// shows the count as the dialog left it.
TEST_F(InputPagesTest, TotalizerDialogWithoutLink)
{
    start("Bravik RX5");
    device.FlowTotals[3] = 1234;
    open("Caudal_3");
    QString status;
    QString shown;
    caudal->runTotalDialog = [&](SetTotalDialog& dialog) {
        status = dialog.LabelEstado->text();
        shown = dialog.LabelPreValue->text();
        dialog.TextNew->setText(QStringLiteral("12.5"));
        dialog.OKButton->click();
        dialog.TextNew->setText(QStringLiteral("99"));
        dialog.OKButton->click();
        device.FlowTotals[3] = 77;
    };
    caudal->BotonModificar->click();
    EXPECT_EQ(status, QStringLiteral("Sin comunicacion"));
    EXPECT_EQ(shown, QStringLiteral(" 1234"));
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("Escriba un valor numerico valido"));
    EXPECT_EQ(prompts.messages[1].text, QStringLiteral("No hay comunicacion con el dispositivo"));
    EXPECT_EQ(prompts.messages[1].title, QStringLiteral("Bravik RX5"));
    EXPECT_EQ(caudal->TotalText->text(), QStringLiteral(" 77"));
}

TEST_F(InputPagesTest, AnalogLayoutPicturesAndUnknownCodes)
{
    start("Sorvo VE");
    store().AnalogInputs[1].Interface = 5;   // no option stands for it
    store().AnalogInputs[2].Interface = 2;
    store().AnalogInputs[2].Group = 7;
    store().AnalogInputs[2].InputStart = 4;
    open("E_Analog_0");
    EXPECT_TRUE(analog->Interfaces[2]->isEnabled());
    EXPECT_FALSE(analog->Interfaces[4]->isEnabled());
    EXPECT_FALSE(analog->Jumper->isHidden());
    EXPECT_FALSE(analog->Notice->isHidden());
    analog->Interfaces[3]->click();
    EXPECT_EQ(analog->jumperPicture(), 2);
    analog->Interfaces[0]->click();
    EXPECT_EQ(analog->jumperPicture(), 2) << "No habil. keeps the picture";

    open("E_Analog_1");
    EXPECT_EQ(store().AnalogInputs[0].Interface, 0);
    EXPECT_EQ(analog->currentInterface(), 5);
    for (QRadioButton* b : analog->Interfaces)
        EXPECT_FALSE(b->isChecked());

    // A group outside the list selects nothing and is kept; an interface
    // shows its picture.
    open("E_Analog_2");
    EXPECT_EQ(store().AnalogInputs[1].Interface, 5);
    EXPECT_TRUE(analog->Interfaces[2]->isChecked());
    EXPECT_EQ(analog->jumperPicture(), 1);
    EXPECT_EQ(analog->Grupo->currentIndex(), -1);
    analog->IE->setText(QStringLiteral("4,5"));
    EXPECT_TRUE(IsRed(analog->IE));
    open("E_Analog_3");
    EXPECT_EQ(store().AnalogInputs[2].Group, 7);
    EXPECT_EQ(store().AnalogInputs[2].InputStart, 4.0f);

    // Another model: the layout follows at the next showing.
    app.core().TargetDeviceChange(QStringLiteral("Sorvo VF"));
    open("E_Analog_0");
    EXPECT_TRUE(analog->Interfaces[4]->isEnabled());
    EXPECT_FALSE(analog->Interfaces[1]->isEnabled());
    EXPECT_TRUE(analog->Jumper->isHidden());
    EXPECT_FALSE(analog->IE->isEnabled());
    EXPECT_TRUE(analog->EqFE->isEnabled());
}

TEST_F(InputPagesTest, DigitalContactSurvivesSwitchingInputs)
{
    start("Bravik RX6");
    open("E_Digital_8");
    EXPECT_EQ(digital->Titulo->text(), QStringLiteral("Configuracion entrada digital  8"));
    digital->Int_NC->click();
    digital->Nombre->setText(QStringLiteral("Red"));
    open("E_Digital_0");
    EXPECT_TRUE(digital->Int_NA->isChecked());
    open("E_Digital_8");
    EXPECT_TRUE(digital->Int_NC->isChecked());
    EXPECT_TRUE(store().DigitalInputs[8].NormallyClosed);
    EXPECT_EQ(store().DigitalInputs[8].Name, QStringLiteral("Red"));
    EXPECT_FALSE(store().DigitalInputs[0].NormallyClosed);
}

TEST_F(InputPagesTest, SamplingAndWeightsFollowTheModel)
{
    start("Sorvo VF");
    store().FlowInputs[1].TotalRatio = 0.5f;   // no item stands for it
    store().GeneralSettings.SampleCount = 256;
    sampleRate->LoadData();
    open("Caudal");
    EXPECT_FALSE(sampleRate->ComboSampleRate->isHidden());
    EXPECT_FALSE(sampleRate->WarningMsg->isHidden());
    EXPECT_EQ(sampleRate->ComboSampleRate->currentText(), QStringLiteral("256Hz"));
    EXPECT_FALSE(sampleRate->ComboT[1]->isHidden());
    EXPECT_TRUE(sampleRate->ComboT[2]->isHidden());
    EXPECT_EQ(sampleRate->ComboT[1]->currentIndex(), -1);
    sampleRate->ComboT[0]->setCurrentIndex(0);
    open("General");
    EXPECT_EQ(store().FlowInputs[0].TotalRatio, 0.001f);
    EXPECT_EQ(store().FlowInputs[1].TotalRatio, 0.5f);

    // The VF's pressure input as its defaults leave it.
    open("E_Analog_0");
    EXPECT_EQ(analog->Unidad->text(), QStringLiteral("bar"));
    EXPECT_EQ(analog->EqFE->text(), QStringLiteral("10"));
    EXPECT_TRUE(analog->Interfaces[0]->isChecked());

    app.core().TargetDeviceChange(QStringLiteral("Bravik RX5"));
    open("Caudal");
    EXPECT_TRUE(sampleRate->ComboSampleRate->isHidden());
    EXPECT_FALSE(sampleRate->ComboT[7]->isHidden());
    EXPECT_EQ(sampleRate->LabelT[7]->text(), QStringLiteral("Totalizador 7, un pulso equivale a:"));
}

// Every flow, analog and digital node of every model, and the flow group
// node, show their page on their element.
TEST_F(InputPagesTest, EveryInputNodeShowsItsPage)
{
    start("Bravik RX5");
    for (const QString& name : ModelNames()) {
        SCOPED_TRACE(name.toStdString());
        app.core().TargetDeviceChange(name);
        int nodes = 0;
        for (const NavNode& node : BuildNavNodes(model)) {
            const QString& parent = node.parentKey;
            ConfigPage* page = parent == QLatin1String("Caudal")      ? static_cast<ConfigPage*>(caudal)
                               : parent == QLatin1String("E_Analog")  ? static_cast<ConfigPage*>(analog)
                               : parent == QLatin1String("E_Digital") ? static_cast<ConfigPage*>(digital)
                               : node.key == QLatin1String("Caudal")  ? static_cast<ConfigPage*>(sampleRate)
                                                                      : nullptr;
            if (!page)
                continue;
            ++nodes;
            app.pages().apply(NavDispatch(node.key, model));
            EXPECT_TRUE(IsCurrentPage(app.window(), page)) << node.key.toStdString();
            const int16_t index = node.key.section(QLatin1Char('_'), -1).toShort();
            if (page == caudal)
                EXPECT_EQ(caudal->index(), index);
            if (page == analog)
                EXPECT_EQ(analog->index(), index);
            if (page == digital)
                EXPECT_EQ(digital->index(), index);
        }
        EXPECT_EQ(nodes, 1 + model.FlowCount + model.AnalogCount + model.DigitalCount);
    }
    // The RX6's mains-failure input.
    app.core().TargetDeviceChange(QStringLiteral("Bravik RX6"));
    for (const NavNode& node : BuildNavNodes(model))
        if (node.key == QLatin1String("E_Digital_8"))
            EXPECT_EQ(node.caption, QStringLiteral("8 (Fallo red)"));
}
