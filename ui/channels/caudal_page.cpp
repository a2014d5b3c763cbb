/*
 * Lets the user edit one pulse flow meter and moves its settings between the widgets and the
 * shell's store. A FlowEditor holds the name, unit, time base and ratio and an AlarmPanel the
 * alarm slots, while the page itself adds the interface options and the totalizer. LoadData fills
 * all of it from the record at m_index and StoreData writes it back. Alarm thresholds pass through
 * two converters that depend on the ratio box and on m_shownInPulses, so both routines deal with
 * the element before the alarms.
 */
#include "channels/caudal_page.h"

#include "channels/alarm_panel.h"
#include "channels/caudal_data.h"
#include "channels/input_editors.h"
#include "channels/input_page_parts.h"
#include "channels/set_total_dialog.h"
#include "shell/application_shell.h"
#include "shell/calculator_dialogs.h"
#include "shell/page_parts.h"
#include "shell/text_forms.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CaudalPage::CaudalPage(ApplicationShell& shell, Comms& comms, QWidget* parent)
    : ConfigPage(parent), m_shell(shell), m_comms(comms)
{
    setObjectName(QStringLiteral("Caudal"));
    const TranslateFn tr = shell.translator();

    QVBoxLayout* page = AddPageHeading(this, shell, QStringLiteral("Flow"), Titulo, Help);
    page->setSpacing(4);
    Element = new FlowEditor(this, {});
    // The editor created these controls with this page as their parent. The members are aliases
    // that last as long as the page does.
    Nombre = Element->Nombre;
    Unidad = Element->Unidad;
    TimeBase = Element->TimeBase;
    Ratio = Element->Ratio;
    RatioUnit = Element->RatioUnit;
    HelpBut = Element->HelpBut;
    Int_NoHabil = new QRadioButton(this);
    Int_Habil = new QRadioButton(this);
    auto* group = new QButtonGroup(this);
    group->addButton(Int_NoHabil);
    group->addButton(Int_Habil);
    TotalText = new QLabel(this);
    BotonModificar = new QPushButton(this);
    Notice = new QLabel(this);
    Notice->setWordWrap(true);

    m_frameInterface = InputFrame({Int_NoHabil, Int_Habil}, this);
    auto* total = new QHBoxLayout;
    total->addWidget(TotalText, 1);
    total->addWidget(BotonModificar);
    m_frameTotal = InputFrame(QString(), total, this);
    // These frames are switched on and off together with the interface. The interface frame stays
    // out of the list, or a meter turned off could not be turned on again.
    m_elementFrames = {Element->FrameNombre, Element->FrameUnidad, Element->FrameTimeBase, Element->FrameConversion};

    auto* grid = new QGridLayout;
    grid->addWidget(Element->FrameNombre, 0, 0);
    grid->addWidget(Element->FrameUnidad, 0, 1);
    grid->addWidget(m_frameInterface, 0, 2);
    grid->addWidget(Element->FrameTimeBase, 1, 0);
    grid->addWidget(m_frameTotal, 1, 1, 1, 2);
    grid->addWidget(Element->FrameConversion, 2, 0, 1, 3);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    page->addLayout(grid);
    // Thresholds travel through the ratio while the device holds them in
    // pulses (see ThresholdsInPulses), as it did when the page showed them:
    // what the boxes hold was shown, or typed, in those units.
    AlarmPanelSpec spec = AlarmPanelSpec::For(AlarmFlavour::Analog, UsedSlotsOf5);
    // The converters read the ratio and the flag at each call, not once here. A ratio typed after
    // the load therefore counts, and both directions use the unit recorded by LoadData.
    spec.thresholds.toShown = [this](float stored) {
        return Caudal::ThresholdShown(stored, ratioNow(), m_shownInPulses);
    };
    spec.thresholds.toStored = [this](float shown) {
        return Caudal::ThresholdStored(shown, ratioNow(), m_shownInPulses);
    };
    Alarms = new AlarmPanel(spec, shell.store(), shell.core().model(), tr, shell.core().prompts(), this);
    page->addWidget(Alarms);
    page->addWidget(Notice);
    page->addStretch(1);

    // In Qt, clicked comes from a user's click and not from setChecked, so ShowInterface can
    // select a button without coming back through interfaceClicked.
    connect(Int_NoHabil, &QRadioButton::clicked, this, [this] { interfaceClicked(Caudal::InterfaceOff); });
    connect(Int_Habil, &QRadioButton::clicked, this, [this] { interfaceClicked(Caudal::InterfacePulses); });
    connect(BotonModificar, &QPushButton::clicked, this, &CaudalPage::BotonModificar_Click);
    connect(HelpBut, &QPushButton::clicked, this, [this] { showPulseCalculator(this, m_shell.translator()); });

    // The dialog asks the device for its totals as it opens: it rests while
    // the window's lock holds.
    shell.restWhileLocked(BotonModificar);
    // The dialog handed over lives on the stack of BotonModificar_Click, so a replacement must be
    // done with it before returning.
    runTotalDialog = [](SetTotalDialog& dialog) { dialog.exec(); };
    LoadText();
    LoadData();
}

void CaudalPage::LoadText()
{
    const TranslateFn tr = m_shell.translator();
    auto t = [&](const char* text) { return TranslateWith(tr, QString::fromUtf8(text)); };
    setWindowTitle(t("Configuracion entrada caudal"));
    Titulo->setText(t("Configuracion caudalimetro") + BlankNumber(m_index));
    Element->loadText(tr);
    m_frameInterface->setTitle(t("Interfaz"));
    m_frameTotal->setTitle(t("Totalizador"));
    Int_NoHabil->setText(t("No Habil."));
    Int_Habil->setText(t("Habil."));
    Int_NoHabil->setToolTip(t("Seleccione la interfaz electrica"));
    Int_Habil->setToolTip(t("Seleccione la interfaz electrica"));
    BotonModificar->setText(t("Modificar"));
    Alarms->LoadText();
    // The star ties this caption to the note below. It has to follow Alarms->LoadText(), which is
    // relied on to set the plain caption again; otherwise each call would add another star.
    if (QLabel* persist = Alarms->NumberLabels[int(AlarmNumber::Persistence)])
        persist->setText(QStringLiteral("* ") + persist->text());
    Notice->setText(t("* La persistencia se expresa en ciclos de la base de tiempo. T= Persistencia * Base de tiempos."));
}

void CaudalPage::ChangeIndex(int16_t newIndex)
{
    SwitchElement(*this, m_index, newIndex, 8);
}

// With 2.5 in the store, a box that parses to 0.5 converts with 0.5, and a box whose text
// RatioField gives no value for converts with 2.5.
float CaudalPage::ratioNow() const
{
    // A ratio typed on the page converts the thresholds typed with it, as it
    // is stored before them; an invalid one leaves the stored ratio in force.
    return Element->typedRatio().value_or(m_shell.store().FlowInputs[m_index].Ratio);
}

bool CaudalPage::thresholdsInPulses() const
{
    // An unknown mask counts as the bit clear.
    return Caudal::ThresholdsInPulses(m_shell.core().device().ReportedFeatures().value_or(0));
}

// True when the device now reports another threshold unit than the one the page was loaded with.
// Until the page is shown again, its boxes go on being converted by the recorded flag.
bool CaudalPage::shownUnderOtherState() const
{
    return m_shownInPulses != thresholdsInPulses();
}

// Reloading replaces texts that were not stored yet. The slot is read beforehand and selected
// again afterwards, so the user stays on the same alarm whatever the load does to the selection.
void CaudalPage::showStoreAgain()
{
    const int slot = Alarms->currentSlot();
    LoadData();
    Alarms->showSlot(slot);
}

// The order matters: the flag first, then the ratio box, then the alarms, whose conversion uses
// both. With the alarms loaded earlier, the ratio still in the box from the previous meter would
// convert this meter's thresholds.
void CaudalPage::LoadData()
{
    m_shownInPulses = thresholdsInPulses();
    const FlowInputConfig& flow = m_shell.store().FlowInputs[m_index];
    Element->load(flow);
    ShowInterface(flow.Interface);
    TotalText->setText(BlankNumber(m_shell.core().device().FlowTotals[m_index]));
    // The span is a view of the store's own slots, not a copy. The array must hold at least
    // UsedSlotsOf5 entries, as first() requires.
    Alarms->load(std::span(m_shell.store().FlowInputs[m_index].Alarms).first(UsedSlotsOf5));
}

// Writes the remembered interface code and not the checked button, so a code without a button
// survives a load and a store.
void CaudalPage::StoreData()
{
    FlowInputConfig& flow = m_shell.store().FlowInputs[m_index];
    flow.Interface = m_currentInterface;
    Element->store(flow);
    Alarms->store();
}

void CaudalPage::ShowInterface(int16_t code)
{
    // A code neither option stands for (from a file) selects nothing; the
    // meter keeps it until an option is clicked.
    m_currentInterface = code;
    if (code == Caudal::InterfaceOff || code == Caudal::InterfacePulses) {
        (code == Caudal::InterfaceOff ? Int_NoHabil : Int_Habil)->setChecked(true);
    } else {
        // An exclusive group does not let its checked button be cleared, so exclusivity is lifted
        // for a moment and restored for later clicks.
        auto* group = Int_Habil->group();
        group->setExclusive(false);
        Int_NoHabil->setChecked(false);
        Int_Habil->setChecked(false);
        group->setExclusive(true);
    }
    // Just InterfaceOff disables the frames; with a code neither button stands for they stay
    // editable.
    for (QWidget* w : m_elementFrames)
        w->setEnabled(code != Caudal::InterfaceOff);
}

// The clicked button has already checked itself, so the code and the frames are all that is left
// to update. The store changes later, in StoreData.
void CaudalPage::interfaceClicked(int16_t code)
{
    m_currentInterface = code;
    for (QWidget* w : m_elementFrames)
        w->setEnabled(code != Caudal::InterfaceOff);
}

void CaudalPage::BotonModificar_Click()
{
    // The method is public and can be called without the button, so the resting button alone would
    // not keep requests back during a lock.
    if (!DeviceRequestsAllowed(m_shell.lock()))
        return;
    SetTotalDialog dialog(m_comms, m_shell.core().device(), m_shell.core().prompts(), m_shell.translator(),
                          m_shell.core().model().CurrentModelName, this);
    dialog.SetIndex(m_index);
    runTotalDialog(dialog);
    // The total is read again however the dialog ended, since the dialog works on the same device
    // object.
    TotalText->setText(BlankNumber(m_shell.core().device().FlowTotals[m_index]));
}

// The page keeps references to the shell and to comms, so both must outlive it.
CaudalPage* InstallCaudalPage(ApplicationShell& shell, Comms& comms)
{
    auto* page = new CaudalPage(shell, comms);
    shell.addConfigPage(NavPage::Caudal, page);
    return page;
}
