#include "expansion/e_modular_page.h"
#include "expansion/expansion_views.h"

#include "expansion/e_modular_data.h"
#include "expansion/e_modular_view.h"
#include "link/comms.h"
#include "link/upload_statements.h"
#include "shell/application_shell.h"
#include "shell/nav_tree_widget.h"
#include "shell/text_forms.h"
#include "support/fake_serial_port.h"
#include "support/shell_fixture.h"
#include "support/virtual_clock.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The J400's window with the expansion page installed, on a link that is
// never opened.
class ExpansionPageTest : public ShellFixture {
protected:
    void SetUp() override
    {
        configure(QStringLiteral("Bravik J400"));
        page = InstallExpansionPage(app, comms);
        app.start({});
        app.window().show();
    }

    ExpChannelConfig& channel(int i) { return app.store().ExpChannels[i]; }

    // A click on the channel's node.
    void show(int i) { app.pages().apply(NavDispatch(QStringLiteral("Modulo_") + QString::number(i), model)); }
    // Another window becomes the active one: the page stores.
    void leave() { app.showModelChoice(); }

    QColor nodeColor(int i)
    {
        return app.window().tree()->node(QStringLiteral("Modulo_") + QString::number(i))->foreground(0).color();
    }

    VirtualClock clock;
    FakeSerialPort port{clock};
    Comms comms{port, clock, prompts, device, model};
    ExpansionPage* page = nullptr;
};

// A channel holding something different from the defaults in every part.
ExpChannelConfig SampleChannel(int16_t mode)
{
    ExpChannelConfig ch;
    ch.Mode = mode;
    ch.Address = 11;
    ch.IoNumber = 6;
    ch.Group = 13;
    ch.Digital.Name = QStringLiteral("Puerta");
    ch.Digital.NormallyClosed = true;
    ch.Flow.Name = QStringLiteral("Caudal norte");
    ch.Flow.Unit = QStringLiteral("l");
    ch.Flow.Ratio = 0.25f;
    ch.Flow.TimeBase = 60;
    ch.Counter.Name = QStringLiteral("Pulsos");
    ch.Counter.Unit = QStringLiteral("m3");
    ch.Counter.Ratio = 2.5f;
    ch.Analog.Name = QStringLiteral("Nivel");
    ch.Analog.Unit = QStringLiteral("m");
    ch.Analog.Interface = 3;
    ch.Analog.InputStart = 4;
    ch.Analog.InputEnd = 20;
    ch.Analog.ScaleStart = -1.5f;
    ch.Analog.ScaleEnd = 10;
    ch.Output.Name = QStringLiteral("Bomba");
    for (AlarmSlots2* alarms : {&ch.Digital.Alarms, &ch.Flow.Alarms, &ch.Analog.Alarms}) {
        AlarmConfig& a = (*alarms)[0];
        a.Enabled = true;
        a.NotifyGprs = true;
        a.AlarmText = QStringLiteral("Alarma");
        a.Persistence = 3;
        a.Weekdays = 31;
        a.Condition = 5;
        a.StartTime = TimeOfDay::fromHms(8, 0, 0);
        a.EndTime = TimeOfDay::fromHms(18, 0, 0);
        a.ActionsHigh[0] = 12;
    }
    ch.Flow.Alarms[0].Minimum = 12.5f;
    ch.Analog.Alarms[0].Maximum = 90;
    ch.Digital.Alarms[0].Rearm = 7;
    return ch;
}

} // namespace

// Each mode: a visit changes nothing, whatever the mode and view shown; an
// edit of the mode's view reaches its part, and only that part.
TEST_F(ExpansionPageTest, EachModeStoresItsViewAndAVisitChangesNothing)
{
    struct Case {
        int16_t mode;
        std::function<void(ExpansionPage&)> edit;
        std::function<void(ExpChannelConfig&)> expected;   // the sample with the edit applied
    };
    const Case cases[] = {
        {0, [](ExpansionPage& p) { p.GroupCombo->setCurrentIndex(2); }, [](ExpChannelConfig& c) { c.Group = 2; }},
        {1,
         [](ExpansionPage& p) {
             p.digital->D_Nombre->setText(QStringLiteral("Valvula"));
             p.digital->D_Int_NA->click();
         },
         [](ExpChannelConfig& c) {
             c.Digital.Name = QStringLiteral("Valvula");
             c.Digital.NormallyClosed = false;
         }},
        {2,
         [](ExpansionPage& p) {
             p.flow->Q_Ratio->setText(QStringLiteral("0.5"));
             p.flow->Q_TimeBase->setText(QStringLiteral(" 300"));
             p.flow->Q_Unidad->setText(QStringLiteral("m3"));
         },
         [](ExpChannelConfig& c) {
             c.Flow.Ratio = 0.5f;
             c.Flow.TimeBase = 300;
             c.Flow.Unit = QStringLiteral("m3");
         }},
        {3,
         [](ExpansionPage& p) {
             p.counter->C_Ratio->setText(QStringLiteral("0.5"));
             p.counter->C_Nombre->setText(QStringLiteral("Agua"));
         },
         [](ExpChannelConfig& c) {
             c.Counter.Ratio = 0.5f;
             c.Counter.Name = QStringLiteral("Agua");
         }},
        {4,
         [](ExpansionPage& p) {
             p.analog->A_Int_4_20->click();
             p.analog->A_IE->setText(QStringLiteral("0"));
             p.analog->A_EqFE->setText(QStringLiteral("12.75"));
         },
         [](ExpChannelConfig& c) {
             c.Analog.Interface = 1;
             c.Analog.InputStart = 0;
             c.Analog.ScaleEnd = 12.75f;
         }},
        {5, [](ExpansionPage& p) { p.output->DO_Nombre->setText(QStringLiteral("Sirena")); },
         [](ExpChannelConfig& c) { c.Output.Name = QStringLiteral("Sirena"); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("mode " + std::to_string(k.mode));
        const ExpChannelConfig sample = SampleChannel(k.mode);
        channel(9) = sample;
        show(9);
        EXPECT_EQ(page->SSTab1->currentIndex(), k.mode);
        EXPECT_EQ(page->ModeCombo->currentIndex(), k.mode);
        EXPECT_EQ(page->AddressCombo->currentText(), "B");
        leave();
        EXPECT_TRUE(channel(9) == sample) << "a visit changed the record";

        show(9);
        k.edit(*page);
        show(10);   // the change of channel stores channel 9
        ExpChannelConfig expected = sample;
        k.expected(expected);
        EXPECT_TRUE(channel(9) == expected);
    }
}

TEST_F(ExpansionPageTest, ViewsShowTheirPart)
{
    channel(5) = SampleChannel(4);
    show(5);
    EXPECT_EQ(page->Titulo->text(), "CANAL  5");
    EXPECT_EQ(page->flow->Q_Ratio->text(), "0.25");
    EXPECT_EQ(page->flow->Q_TimeBase->text(), " 60");
    EXPECT_EQ(page->flow->Q_RatioUnit->text(), "l");
    EXPECT_EQ(page->counter->C_Ratio->text(), "2.5");
    EXPECT_TRUE(page->digital->D_Int_NC->isChecked());
    EXPECT_TRUE(page->analog->A_Int_0_10->isChecked());
    EXPECT_EQ(page->analog->A_EqIE->text(), "-1.5");
    EXPECT_EQ(page->output->HelpText->toPlainText(),
              "Comandos disponibles para esta salida:\nActivar salida: EXP5=1\nDesactivar salida: EXP5=0\n"
              "Activar salida 5 segundos: EXP5=1,T=5");
    page->flow->Q_Unidad->setText(QStringLiteral("gal"));
    EXPECT_EQ(page->flow->Q_RatioUnit->text(), "gal");
}

// The mode shown picks the view; choosing another mode hides the others'
// settings without touching them, and the record's mode changes only when
// the page stores.
TEST_F(ExpansionPageTest, TheModeDrivesTheView)
{
    channel(2) = SampleChannel(1);
    show(2);
    EXPECT_EQ(page->SSTab1->currentWidget(), page->digital);
    page->ModeCombo->setCurrentIndex(3);
    EXPECT_EQ(page->SSTab1->currentWidget(), page->counter);
    EXPECT_EQ(channel(2).Mode, 1);

    show(3);
    EXPECT_EQ(channel(2).Mode, 3);
    EXPECT_EQ(nodeColor(2), QColor(Qt::red));
    show(2);
    EXPECT_EQ(page->SSTab1->currentWidget(), page->counter);
    page->ModeCombo->setCurrentIndex(1);
    EXPECT_EQ(page->SSTab1->currentWidget(), page->digital);
    EXPECT_EQ(page->digital->D_Nombre->text(), "Puerta");
    EXPECT_TRUE(page->digital->D_Int_NC->isChecked());

    page->ModeCombo->setCurrentIndex(0);
    EXPECT_EQ(page->SSTab1->currentWidget(), page->LabelNoHabil);
}

// Values from a file outside the lists show no selection, never crash the
// page and are kept until the user picks an item; switching channel never
// carries one channel's selection into another.
TEST_F(ExpansionPageTest, ValuesOutsideTheListsAreKept)
{
    ExpChannelConfig odd = SampleChannel(7);
    odd.Address = 20;
    odd.IoNumber = -1;
    odd.Group = 99;
    odd.Analog.Interface = 2;
    channel(4) = odd;
    channel(6) = SampleChannel(2);

    show(4);
    for (QComboBox* list : {page->ModeCombo, page->AddressCombo, page->InputCombo, page->GroupCombo})
        EXPECT_EQ(list->currentIndex(), -1) << qPrintable(list->objectName());
    EXPECT_EQ(page->SSTab1->currentWidget(), page->LabelNoHabil);
    EXPECT_FALSE(page->analog->A_Int_4_20->isChecked());
    EXPECT_FALSE(page->analog->A_Int_0_10->isChecked());
    show(6);
    EXPECT_TRUE(channel(4) == odd);
    EXPECT_EQ(page->AddressCombo->currentText(), "B");
    show(4);
    EXPECT_EQ(page->AddressCombo->currentIndex(), -1);
    page->ModeCombo->setCurrentIndex(4);
    page->analog->A_Int_0_10->click();
    leave();
    EXPECT_EQ(channel(4).Mode, 4);
    EXPECT_EQ(channel(4).Analog.Interface, 3);
    EXPECT_EQ(channel(4).Address, 20);
    EXPECT_EQ(channel(4).Group, 99);
    EXPECT_EQ(channel(6).Address, 11);
}

// A box whose text does not convert is painted red and leaves its field.
TEST_F(ExpansionPageTest, InvalidBoxesAreRedAndNotStored)
{
    struct Case {
        const char* text;
        std::function<QLineEdit*(ExpansionPage&)> box;
        std::function<float(const ExpChannelConfig&)> field;
        float kept;
    };
    const Case cases[] = {
        {"0,5", [](ExpansionPage& p) { return p.counter->C_Ratio; }, [](auto& c) { return c.Counter.Ratio; }, 2.5f},
        {"", [](ExpansionPage& p) { return p.flow->Q_Ratio; }, [](auto& c) { return c.Flow.Ratio; }, 0.25f},
        {"7.5", [](ExpansionPage& p) { return p.flow->Q_TimeBase; }, [](auto& c) { return float(c.Flow.TimeBase); },
         60},
        {"40000", [](ExpansionPage& p) { return p.flow->Q_TimeBase; },
         [](auto& c) { return float(c.Flow.TimeBase); }, 60},
        {"abc", [](ExpansionPage& p) { return p.analog->A_FE; }, [](auto& c) { return c.Analog.InputEnd; }, 20},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        channel(8) = SampleChannel(2);
        show(8);
        QLineEdit* box = k.box(*page);
        TypeOver(box, QString::fromLatin1(k.text));
        EXPECT_TRUE(IsPaintedRed(box));
        EXPECT_TRUE(page->InvalidFieldNames().contains(page->fieldName(box)));
        EXPECT_TRUE(page->fieldName(box).startsWith(E_Modular::ChannelTitle(8, {}).simplified()));
        leave();
        EXPECT_EQ(k.field(channel(8)), k.kept);
        show(8);
        EXPECT_FALSE(IsPaintedRed(box)) << "the stored value is shown again";
    }
}

// The flow view converts no threshold through its ratio: a typed 0 is a
// ratio like any other, stored and shown without red.
TEST_F(ExpansionPageTest, FlowRatioOfZeroIsStored)
{
    channel(8) = SampleChannel(2);
    show(8);
    TypeOver(page->flow->Q_Ratio, QStringLiteral("0"));
    EXPECT_FALSE(IsPaintedRed(page->flow->Q_Ratio));
    EXPECT_TRUE(page->InvalidFieldNames().isEmpty());
    leave();
    EXPECT_EQ(channel(8).Flow.Ratio, 0.0f);
    EXPECT_EQ(channel(8).Flow.Alarms[0].Minimum, 12.5f);
    show(8);
    EXPECT_EQ(page->flow->Q_Ratio->text(), "0");
    EXPECT_FALSE(IsPaintedRed(page->flow->Q_Ratio));
}

// Large and exponent-form texts typed into "Fondo escala" while another box
// of the view is red: the field takes the whole number, or keeps its value
// when the box refuses the text; the page then shows the value in full
// digits, a visit that leaves the box untouched keeps it, and the upload
// sends it whole, never its leading digit.
TEST_F(ExpansionPageTest, LargeFullScaleValuesKeepTheirSize)
{
    const struct {
        const char* text;
        float value;   // what the field holds when the box takes the text
        bool plain;    // plain digits: the box must take them
    } cases[] = {
        {"99999999999999999999", 1e20f, true}, {"1E+20", 1e20f, false}, {"1e20", 1e20f, false},
        {"1.5E+20", 1.5e20f, false},           {"-1E-20", -1e-20f, false}, {"1E+38", 1e38f, false},
        {"3.4E+39", 20.0f, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        show(9);   // the page shows another channel while the store changes
        channel(8) = SampleChannel(4);
        show(8);
        page->analog->A_IE->setText(QStringLiteral("abc"));
        page->analog->A_FE->setText(QString::fromLatin1(k.text));
        const bool refused = IsPaintedRed(page->analog->A_FE);
        EXPECT_FALSE(refused && k.plain);
        leave();
        const float stored = channel(8).Analog.InputEnd;
        EXPECT_EQ(stored, refused ? 20.0f : k.value);

        show(8);
        EXPECT_EQ(page->analog->A_FE->text(), FormatDecimal(stored));
        EXPECT_FALSE(IsPaintedRed(page->analog->A_FE));
        leave();
        EXPECT_EQ(channel(8).Analog.InputEnd, stored);
        bool sent = false;
        for (const QString& s : BuildUploadStatements(app.store(), model, 0).statements)
            if (s.startsWith(QStringLiteral("EXPINPUTACONF8=")))
                sent = s.contains(QStringLiteral(",FSVAL=") + BlankNumber(stored) + QLatin1Char(','));
        EXPECT_TRUE(sent);
    }
}

// A node is red while its channel's stored mode is not 0: after the page
// stores an edit, after a reload from the store (a download, an opened
// file) and after the tree was rebuilt.
TEST_F(ExpansionPageTest, NodeColoursFollowTheStoredModes)
{
    for (int i : {0, 17, 95})
        EXPECT_EQ(nodeColor(i), QColor(Qt::black));
    show(17);
    page->ModeCombo->setCurrentIndex(4);
    EXPECT_EQ(nodeColor(17), QColor(Qt::black)) << "not stored yet";
    leave();
    EXPECT_EQ(nodeColor(17), QColor(Qt::red));

    // A download replaces the store and reloads the pages.
    E_Modular::Clear(app.store(), model);
    channel(95).Mode = 5;
    app.loadPages();
    EXPECT_EQ(nodeColor(17), QColor(Qt::black));
    EXPECT_EQ(nodeColor(95), QColor(Qt::red));

    app.core().TargetDeviceChange(QStringLiteral("Bravik J400"));
    EXPECT_EQ(nodeColor(95), QColor(Qt::red));
}

// "Ayuda" opens the pulse calculator beside the page, which stays usable;
// nothing it does reaches the ratio box.
TEST_F(ExpansionPageTest, FlowHelpOpensTheCalculatorModeless)
{
    channel(12) = SampleChannel(2);
    show(12);
    page->flow->Q_HelpBut->click();
    ASSERT_NE(page->pulseCalculator(), nullptr);
    EXPECT_TRUE(page->pulseCalculator()->isVisible());
    EXPECT_FALSE(page->pulseCalculator()->isModal());
    page->pulseCalculator()->resultBox()->setText(QStringLiteral("3.5"));
    EXPECT_EQ(page->flow->Q_Ratio->text(), "0.25");
    page->flow->Q_Ratio->setText(QStringLiteral("3.5"));
    show(13);
    EXPECT_EQ(channel(12).Flow.Ratio, 3.5f);
}
