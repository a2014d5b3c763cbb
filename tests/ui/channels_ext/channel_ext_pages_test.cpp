/*
 * Checks the math, 1-Wire, MODBUS and auxiliary pages as views of one shared ConfigStore. Tests
 * put values straight into the store, show them with loadPages(), then navigate with go(), edit
 * widgets and read the store back. An edit stays in its page until the page is left, by leave() or
 * by go() to another channel, so assertions on stored edits come after one of these. Entries a
 * page cannot parse, and codes it has no option for, must leave the stored values alone.
 */
#include "channel_ext_fixture.h"

#include "channels_ext/e_modbus_data.h"
#include "settings/hub_files.h"
#include "shell/calculator_dialogs.h"
#include "shell/text_forms.h"
#include "support/store_fixtures.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The round-trip test pairs this array with its expected[] by index, so a model added or moved
// here needs the same change there and in the loop's bound.
const char* const AllModels[] = {"Bravik RX5", "Bravik RX6", "Bravik PVA410", "Bravik J400",
                                 "Bravik J400 MODBUS", "Sorvo VF", "Sorvo VE"};

// Builds the node list afresh from the model instead of reading the tree widget, so the count does
// not depend on what the window shows.
int NodesWithPrefix(const ModelState& model, const QString& prefix)
{
    int n = 0;
    for (const NavNode& node : BuildNavNodes(model))
        n += node.key.startsWith(prefix) ? 1 : 0;
    return n;
}

} // namespace

// Per model: every math, probe and MODBUS node shows its page on its own
// channel, an edit of the last channel reaches the store and comes back on
// the next visit, and the visits change nothing else.
TEST_F(ChannelExtPagesTest, EachModelsChannelsRoundTripThroughTheirPages)
{
    start("Bravik RX5");
    struct Expect {
        int math, probes, modbus;
    };
    // Row m belongs to AllModels[m]. Row 2, {4, 0, 32}, is the PVA410: its last math channel is 3,
    // the probe blocks are skipped and its last MODBUS channel is 31, against 95 for the J400
    // MODBUS in row 4.
    const Expect expected[] = {{4, 4, 0}, {4, 4, 0}, {4, 0, 32}, {16, 0, 0}, {16, 0, 96}, {4, 0, 0}, {4, 0, 0}};
    for (int m = 0; m < 7; ++m) {
        SCOPED_TRACE(AllModels[m]);
        switchModel(QString::fromLatin1(AllModels[m]));
        const Expect e = expected[m];
        EXPECT_EQ(NodesWithPrefix(model, QStringLiteral("E_Math_")), e.math);
        EXPECT_EQ(NodesWithPrefix(model, QStringLiteral("E_OneWire_")), e.probes);
        EXPECT_EQ(NodesWithPrefix(model, QStringLiteral("MODBUS_")), e.modbus);

        // Values that differ from every default, set behind the pages.
        MathChannelConfig& math = store().MathChannels[e.math - 1];
        // A name longer than can be typed (from a file) shows whole.
        math.Name = QStringLiteral("Caudal total de la planta norte");
        math.Interface = 6;
        math.Equation = QStringLiteral("(A0 + A1) * 0.5");
        // Models with probes have four, so index 3 is the last one. Interface 5 is the code
        // Int_1WHum stands for; a click on Int_1WTemp later stores 4.
        if (e.probes) {
            OneWireProbeConfig& p = store().OneWireProbes[3];
            p.Name = QStringLiteral("Camara");
            p.Interface = 5;
            p.UseProbeId = true;
            p.Address1 = QStringLiteral("040.001.002.003");
            p.Address2 = QStringLiteral("004.005.006.007");
        }
        if (e.modbus) {
            ModbusChannelConfig& c = store().ModbusChannels[e.modbus - 1];
            c.SlaveAddress = 12;
            c.RegisterAddress = 4000001;   // longer than the box's typing limit
            c.ValueType = 2;
            c.LittleEndian = true;
            // Digital mode disables the multiplier and constant boxes, yet a visit must still
            // leave both stored numbers unchanged.
            c.AnalogMode = false;
            c.Mask = 255;
            c.Negate = true;
            c.Multiplier = 0.25f;
            c.Constant = -0.0001234567f;
            // The PVA410 shows no group list: a group a device or a file
            // gave its channel stays as it is.
            c.Group = model.IsJ400Modbus ? 2 : 1;
        }
        app.loadPages();
        // Copied after the values are set and loaded, so the later comparison sees only what the
        // visits did.
        const auto before = std::make_unique<ConfigStore>(store());
        for (const NavNode& node : BuildNavNodes(model)) {
            const NavAction action = NavDispatch(node.key, model);
            // A node that shows no page or sets no index has no channel to compare page->index()
            // with.
            if (!action.show || !action.changeIndex)
                continue;
            if (*action.show != NavPage::E_Math && *action.show != NavPage::E_OneWire && *action.show != NavPage::E_MODBUS)
                continue;
            go(node.key);
            ChannelExtPage* page = *action.show == NavPage::E_Math ? static_cast<ChannelExtPage*>(pages.math)
                : *action.show == NavPage::E_OneWire               ? static_cast<ChannelExtPage*>(pages.oneWire)
                                                                   : static_cast<ChannelExtPage*>(pages.modbus);
            EXPECT_EQ(page->index(), action.index) << qPrintable(node.key);
            EXPECT_TRUE(page->Titulo->text().endsWith(BlankNumber(action.index))) << qPrintable(node.key);
            EXPECT_TRUE(page->isVisible()) << qPrintable(node.key);
        }
        // During the loop each page is stored when the next node is visited; the last one needs
        // this leave() to be part of the comparison.
        leave();
        EXPECT_EQ(StoreDifferences(store(), *before), "") << "a visit changed the store";

        // Edits on the pages.
        go(QStringLiteral("E_Math_") + QString::number(e.math - 1));
        EXPECT_EQ(pages.math->Ecuacion->text(), math.Equation);
        EXPECT_TRUE(pages.math->Int_Habil->isChecked());
        TypeOver(pages.math->Ecuacion, QStringLiteral("MB0*2 + 1.5E-3"));
        pages.math->Int_NoHabil->click();
        leave();
        // math refers into the store, so it holds the new equation after leave() without a second
        // lookup.
        EXPECT_EQ(math.Equation, QStringLiteral("MB0*2 + 1.5E-3"));
        EXPECT_EQ(math.Interface, 0);
        if (e.probes) {
            go(QStringLiteral("E_OneWire_3"));
            EXPECT_TRUE(pages.oneWire->Int_1WHum->isChecked());
            EXPECT_EQ(pages.oneWire->ID1->text(), QStringLiteral("004.005.006.007"));
            TypeOver(pages.oneWire->ID0, QStringLiteral("10.20.30.255"));
            pages.oneWire->Int_1WTemp->click();
            leave();
            EXPECT_EQ(store().OneWireProbes[3].Address1, QStringLiteral("010.020.030.255"));
            EXPECT_EQ(store().OneWireProbes[3].Interface, 4);
        }
        if (e.modbus) {
            const QString key = QStringLiteral("MODBUS_") + QString::number(e.modbus - 1);
            go(key);
            ModbusPage* p = pages.modbus;
            // The text is padded to three places, so 12 shows with one leading blank.
            EXPECT_EQ(p->SlaveAddres->text(), QStringLiteral(" 12"));
            EXPECT_TRUE(p->OptDigital->isChecked());
            EXPECT_TRUE(p->SizeFloatOpt->isChecked());
            EXPECT_EQ(p->ComboEndian->currentText(), QStringLiteral("Little"));
            EXPECT_EQ(p->Mascara->text(), QStringLiteral("255"));
            EXPECT_TRUE(p->CheckNegar->isChecked());
            // isVisibleTo(p) tells whether the frame would show when its page does, so the answer
            // does not depend on the page being on screen.
            EXPECT_EQ(p->FrameGrupo->isVisibleTo(p), !model.IsPVA410);
            if (model.IsJ400Modbus) {
                EXPECT_EQ(p->Grupo->currentIndex(), 2);
                p->Grupo->setCurrentIndex(3);
            }
            TypeOver(p->SlaveAddres, QStringLiteral("7"));
            p->OptAnalog->click();
            TypeOver(p->Multiplicador, QStringLiteral("0.5"));
            // The three size options stand for ValueType 0, 1 and 2: the channel was loaded as
            // float, 2, and this click makes it 1.
            p->Size32Opt->click();
            leave();
            const ModbusChannelConfig& c = store().ModbusChannels[e.modbus - 1];
            EXPECT_EQ(c.SlaveAddress, 7);
            EXPECT_EQ(c.Multiplier, 0.5f);
            EXPECT_TRUE(c.AnalogMode);
            EXPECT_EQ(c.ValueType, 1);
            // Only the J400 MODBUS changed its group on the page, from 2 to 3; the PVA410 keeps
            // the 1 set behind it.
            EXPECT_EQ(c.Group, model.IsJ400Modbus ? 3 : 1);
            EXPECT_EQ(c.Mask, 255);   // kept in analog mode
        }
    }
}

// Codes no option stands for select nothing, are kept, and never take the
// option of the channel shown before.
TEST_F(ChannelExtPagesTest, UnknownCodesSelectNothingAndAreKept)
{
    start("Bravik J400 MODBUS");
    // Channel 0 gets codes that have an option, channel 1 codes that have none. Visiting 0 first
    // leaves options checked, so a page that merely checked the matching option would still show
    // channel 0's choice on channel 1.
    store().MathChannels[0].Interface = 6;
    store().MathChannels[1].Interface = 1;
    store().ModbusChannels[0].ValueType = 2;
    store().ModbusChannels[0].Group = 1;
    store().ModbusChannels[1].ValueType = 3;
    store().ModbusChannels[1].Group = 7;
    app.loadPages();
    go(QStringLiteral("E_Math_0"));
    go(QStringLiteral("E_Math_1"));
    EXPECT_FALSE(pages.math->Int_Habil->isChecked());
    EXPECT_FALSE(pages.math->Int_NoHabil->isChecked());
    go(QStringLiteral("MODBUS_0"));
    go(QStringLiteral("MODBUS_1"));
    ModbusPage* p = pages.modbus;
    for (QRadioButton* b : {p->Size16Opt, p->Size32Opt, p->SizeFloatOpt})
        EXPECT_FALSE(b->isChecked()) << qPrintable(b->objectName());
    EXPECT_EQ(p->Grupo->currentIndex(), -1);
    EXPECT_FALSE(p->ComboEndian->isEnabled());
    leave();
    EXPECT_EQ(store().MathChannels[1].Interface, 1);
    EXPECT_EQ(store().ModbusChannels[1].ValueType, 3);
    EXPECT_EQ(store().ModbusChannels[1].Group, 7);

    // A choice made on such a channel is stored.
    go(QStringLiteral("MODBUS_1"));
    p->Size16Opt->click();
    p->Grupo->setCurrentIndex(0);
    // Showing another channel on the same page stores channel 1 just as leave() does.
    go(QStringLiteral("MODBUS_0"));
    EXPECT_EQ(store().ModbusChannels[1].ValueType, 0);
    EXPECT_EQ(store().ModbusChannels[1].Group, 0);
}

// Takes one page through digital and analog mode, the value types and both port roles, checking
// which fields are enabled. State carries over from step to step, so the order matters.
TEST_F(ChannelExtPagesTest, ModbusLayoutFollowsModeTypeAndPortRole)
{
    start("Bravik PVA410");
    // Set before the page is shown, because the port role takes effect as the page comes into
    // view.
    store().GeneralSettings.ModbusMaster = true;
    go(QStringLiteral("MODBUS_0"));
    ModbusPage* p = pages.modbus;
    p->OptDigital->click();
    EXPECT_FALSE(p->Multiplicador->isEnabled());
    EXPECT_FALSE(p->Constante->isEnabled());
    EXPECT_TRUE(p->Mascara->isEnabled());
    EXPECT_TRUE(p->HelpBut->isEnabled());
    EXPECT_TRUE(p->CheckNegar->isEnabled());
    // Digital mode relabels the threshold boxes; the boxes keep their fields.
    auto label = [p](AlarmNumber n) { return p->Alarms->NumberLabels[int(n)]->text(); };
    EXPECT_EQ(label(AlarmNumber::Minimum), QStringLiteral("Rearme:"));
    EXPECT_EQ(label(AlarmNumber::Maximum), QStringLiteral("Persisten:"));
    EXPECT_EQ(label(AlarmNumber::Hysteresis), QString());
    EXPECT_EQ(label(AlarmNumber::Persistence), QString());
    p->Alarms->AlarmaHabil->click();
    // The box labelled "Rearme:" is still the Minimum box, so 30 lands in Alarms[0].Minimum once
    // the page moves on to channel 1.
    TypeOver(p->Alarms->Numbers[int(AlarmNumber::Minimum)], QStringLiteral("30"));
    go(QStringLiteral("MODBUS_1"));
    EXPECT_EQ(store().ModbusChannels[0].Alarms[0].Minimum, 30.0f);
    EXPECT_FALSE(store().ModbusChannels[0].AnalogMode);
    // Channel 0 was stored as digital, so coming back has to bring up the digital labels again
    // after the fields are refilled.
    go(QStringLiteral("MODBUS_0"));
    EXPECT_EQ(label(AlarmNumber::Minimum), QStringLiteral("Rearme:")) << "a reload keeps the mode's labels";
    p->OptAnalog->click();
    EXPECT_EQ(label(AlarmNumber::Minimum), QStringLiteral("Minimo:"));
    EXPECT_EQ(label(AlarmNumber::Hysteresis), QStringLiteral("Histeresis:"));
    EXPECT_TRUE(p->Multiplicador->isEnabled());
    EXPECT_FALSE(p->Mascara->isEnabled());

    p->Size16Opt->click();
    EXPECT_FALSE(p->ComboEndian->isEnabled());
    p->SizeFloatOpt->click();
    EXPECT_TRUE(p->ComboEndian->isEnabled());
    EXPECT_TRUE(p->SlaveAddres->isEnabled());

    // The port settings make the device a slave: the reading parameters
    // grey out when the page comes into view again.
    leave();
    store().GeneralSettings.ModbusMaster = false;
    go(QStringLiteral("MODBUS_1"));
    for (QWidget* w : std::initializer_list<QWidget*>{p->SlaveAddres, p->RegAddres, p->Size16Opt, p->Size32Opt, p->SizeFloatOpt})
        EXPECT_FALSE(w->isEnabled()) << qPrintable(w->objectName());

    // "Ayuda" opens the bit-mask calculator without owner; the mask stays.
    p->OptDigital->click();
    TypeOver(p->Mascara, QStringLiteral("12"));
    p->HelpBut->click();
    // Ends the test here if no dialog was made, before the lines below would use a null pointer.
    ASSERT_TRUE(p->calculator);
    EXPECT_TRUE(p->calculator->isVisible());
    EXPECT_EQ(p->calculator->parent(), nullptr);
    EXPECT_EQ(p->Mascara->text(), QStringLiteral("12"));
    p->calculator->close();
}

TEST_F(ChannelExtPagesTest, InvalidNumbersArePaintedAndNotStored)
{
    start("Bravik J400 MODBUS");
    // Starting values that differ from what a partial parse would give: 0 from "0,5" or 1 from
    // "1.5" would show up as a changed store.
    store().ModbusChannels[4].Multiplier = 2;
    store().ModbusChannels[4].Mask = 15;
    store().ModbusChannels[4].SlaveAddress = 9;
    store().ModbusChannels[4].AnalogMode = true;
    app.loadPages();
    go(QStringLiteral("MODBUS_4"));
    ModbusPage* p = pages.modbus;
    TypeOver(p->Multiplicador, QStringLiteral("0,5"));
    TypeOver(p->SlaveAddres, QStringLiteral("1.5"));
    EXPECT_TRUE(IsPaintedRed(p->Multiplicador));
    EXPECT_TRUE(IsPaintedRed(p->SlaveAddres));
    EXPECT_TRUE(p->InvalidFieldNames().contains(QStringLiteral("Configuracion canal MODBUS 4: Multiplicador")));
    // The mask box is enabled only in digital mode, so the mode changes before the mask is typed.
    p->OptDigital->click();
    // Ten digits of 9 exceed 4294967295, the largest unsigned 32-bit value: the text is a number,
    // but not one the mask can hold.
    TypeOver(p->Mascara, QStringLiteral("9999999999"));
    leave();
    const ModbusChannelConfig& c = store().ModbusChannels[4];
    EXPECT_EQ(c.Multiplier, 2.0f);
    EXPECT_EQ(c.Mask, 15);
    EXPECT_EQ(c.SlaveAddress, 9);
    // Fields are judged one by one: the mode switch is stored although three numbers on the same
    // page are refused.
    EXPECT_FALSE(c.AnalogMode);
    EXPECT_TRUE(IsPaintedRed(p->Mascara)) << "beyond 32 bits";
    EXPECT_TRUE(p->InvalidFieldNames().contains(QStringLiteral("Configuracion canal MODBUS 4: Mascara")));
}

// A node is red while its channel's slave address is not 0: after an edit
// on the page, after a download and after a file was opened.
TEST_F(ChannelExtPagesTest, ModbusNodeColoursFollowTheStore)
{
    start("Bravik J400 MODBUS");
    const QColor red(255, 0, 0);
    const QColor black(0, 0, 0);
    EXPECT_EQ(nodeColor(QStringLiteral("MODBUS_5")), black);

    go(QStringLiteral("MODBUS_5"));
    TypeOver(pages.modbus->SlaveAddres, QStringLiteral("1"));
    EXPECT_EQ(nodeColor(QStringLiteral("MODBUS_5")), black) << "not stored yet";
    leave();
    EXPECT_EQ(nodeColor(QStringLiteral("MODBUS_5")), red);
    go(QStringLiteral("MODBUS_5"));
    TypeOver(pages.modbus->SlaveAddres, QStringLiteral("0"));
    leave();
    EXPECT_EQ(nodeColor(QStringLiteral("MODBUS_5")), black);

    // A download fills the store, then the pages show it.
    store().ModbusChannels[95].SlaveAddress = 4;
    app.loadPages();
    EXPECT_EQ(nodeColor(QStringLiteral("MODBUS_95")), red);

    // A file: channel 95 no longer read, channel 30 read.
    ConfigStore saved = store();
    // The copy becomes the file's content while the store itself keeps channel 95 at 4, so a black
    // node 95 afterwards can come only from the opened file.
    saved.ModbusChannels[95].SlaveAddress = 0;
    saved.ModbusChannels[30].SlaveAddress = 2;
    // files works on store(), so the copy is swapped in to be saved and swapped out again before
    // the file is opened.
    std::swap(saved, store());
    ConfigFileHubFiles files(store(), model, prompts);
    const QString path = dir.filePath(QStringLiteral("planta.bvk"));
    ASSERT_TRUE(files.save(path, DeviceState{}));
    std::swap(saved, store());
    ASSERT_TRUE(files.open(path, false, false).read);
    app.loadPages();
    EXPECT_EQ(nodeColor(QStringLiteral("MODBUS_95")), black);
    EXPECT_EQ(nodeColor(QStringLiteral("MODBUS_30")), red);

    // A rebuilt tree is coloured again.
    switchModel(QStringLiteral("Bravik J400 MODBUS"));
    // Choosing the same model again keeps the store, so channel 30 still has slave address 2 and
    // its new node must be red.
    EXPECT_EQ(nodeColor(QStringLiteral("MODBUS_30")), red);
}

TEST_F(ChannelExtPagesTest, SingleProbeModeShowsTheStoredIdentifierUntilChosen)
{
    start("Bravik RX6");
    OneWireProbeConfig& p = store().OneWireProbes[1];
    // The identifier is stored but not in use, so the page shows it in disabled boxes.
    p.UseProbeId = false;
    p.Address1 = QStringLiteral("040.001.002.003");
    p.Address2 = QStringLiteral("004.005.006.007");
    app.loadPages();
    go(QStringLiteral("E_OneWire_1"));
    OneWirePage* page = pages.oneWire;
    EXPECT_TRUE(page->OptionNoId->isChecked());
    EXPECT_FALSE(page->ID0->isEnabled());
    EXPECT_FALSE(page->BotonLeerId->isEnabled());
    EXPECT_EQ(page->ID0->text(), p.Address1);
    leave();
    EXPECT_EQ(p.Address1, QStringLiteral("040.001.002.003")) << "kept through a store";

    go(QStringLiteral("E_OneWire_1"));
    page->OptionId->click();
    EXPECT_TRUE(page->ID0->isEnabled());
    // Choosing single-probe mode by hand resets the shown identifier to zeros, unlike loading a
    // channel that is already in that mode.
    page->OptionNoId->click();
    EXPECT_EQ(page->ID0->text(), QStringLiteral("000.000.000.000"));
    page->OptionId->click();
    // Two groups out of four are no identifier. The halves are stored separately: ID0 still holds
    // the zeros and goes to Address1, while the refused ID1 leaves Address2 as it was.
    TypeOver(page->ID1, QStringLiteral("1.2"));
    EXPECT_TRUE(IsPaintedRed(page->ID1));
    leave();
    EXPECT_TRUE(p.UseProbeId);
    EXPECT_EQ(p.Address1, QStringLiteral("000.000.000.000"));
    EXPECT_EQ(p.Address2, QStringLiteral("004.005.006.007")) << "an unfinished identifier is not stored";
}

TEST_F(ChannelExtPagesTest, AuxiliaryInputsAreReachedThroughTheirKeysOnly)
{
    start("Sorvo VE");
    // No tree node leads to these inputs; go() still reaches them because it hands the key
    // straight to NavDispatch.
    EXPECT_EQ(NodesWithPrefix(model, QStringLiteral("E_Aux_")), 0);
    const char* const titles[] = {" (15VCC)", " (150mVCC)", " (100VCA)", " (100VCC)"};
    // The ends run from 10 to 13, one per input, so FE would reveal a page still showing the
    // previous input.
    for (int i = 0; i < 4; ++i)
        store().AuxInputs[i].InputEnd = 10.0f + i;
    app.loadPages();
    for (int i = 0; i < 4; ++i) {
        go(QStringLiteral("E_Aux_") + QString::number(i));
        AuxPage* page = pages.aux;
        EXPECT_EQ(page->index(), i);
        EXPECT_EQ(page->Titulo->text(),
                  QStringLiteral("Configuracion entrada auxiliar ") + BlankNumber(i) + QLatin1String(titles[i]));
        EXPECT_EQ(page->FE->text(), FormatDecimal(10.0f + i));
        // EqFE is stored as ScaleEnd and IE as InputStart; the comma makes the second entry
        // invalid, so InputStart stays 0.
        TypeOver(page->EqFE, QStringLiteral("250.5"));
        TypeOver(page->IE, QStringLiteral("4,5"));
        page->Int_Habil->click();
    }
    // The same window was shown four times in a row; leaving it still
    // stores the input it shows.
    leave();
    // Inputs 0 to 2 were stored by the go() that followed them, input 3 by leave().
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(store().AuxInputs[i].ScaleEnd, 250.5f);
        EXPECT_EQ(store().AuxInputs[i].InputStart, 0.0f) << "a decimal comma is not stored";
        EXPECT_EQ(store().AuxInputs[i].Interface, 6);
    }
}

// Four alarm slots per probe: a slot edited on one probe stays with it, and
// every probe opens on slot 0.
TEST_F(ChannelExtPagesTest, ProbeSlotsStayWithTheirProbe)
{
    start("Bravik RX5");
    go(QStringLiteral("E_OneWire_1"));
    AlarmPanel* panel = pages.oneWire->Alarms;
    panel->Config[2]->click();
    // The edits below go to the current slot, so the test stops here if that is not slot 2.
    ASSERT_EQ(panel->currentSlot(), 2);
    panel->AlarmaHabil->click();
    TypeOver(panel->TextoAlarma, QStringLiteral("Helada"));
    // This one step stores slot 2 of probe 1 and then opens probe 2 on slot 0.
    go(QStringLiteral("E_OneWire_2"));
    EXPECT_EQ(panel->currentSlot(), 0);
    EXPECT_TRUE(store().OneWireProbes[1].Alarms[2].Enabled);
    EXPECT_EQ(store().OneWireProbes[1].Alarms[2].AlarmText, QStringLiteral("Helada"));
    // A stray edit would show in another slot of the same probe or in the same slot of the next
    // probe; these two lines check one of each.
    EXPECT_FALSE(store().OneWireProbes[1].Alarms[0].Enabled);
    EXPECT_FALSE(store().OneWireProbes[2].Alarms[2].Enabled);
    go(QStringLiteral("E_OneWire_1"));
    // The page reopened on slot 0, so slot 2 has to be chosen again before its text can be read.
    panel->Config[2]->click();
    EXPECT_EQ(panel->TextoAlarma->text(), QStringLiteral("Helada"));
}
