#include "channels/caudal_page.h"

#include "channels/alarm_panel.h"
#include "channels/caudal_data.h"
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
    auto t = [&](const char* text) { return TranslateWith(tr, QString::fromUtf8(text)); };

    QVBoxLayout* page = AddPageHeading(this, shell, QStringLiteral("Flow"), Titulo, Help);
    page->setSpacing(4);
    Nombre = SignalNameBox(tr, 31, this);
    Unidad = SignalUnitBox(tr, this);
    Int_NoHabil = new QRadioButton(this);
    Int_Habil = new QRadioButton(this);
    auto* group = new QButtonGroup(this);
    group->addButton(Int_NoHabil);
    group->addButton(Int_Habil);
    TimeBase = InputTextBox(t("Base de tiempo"), 6, false, this);
    Ratio = InputTextBox(t("Un pulso equivale a:"), 0, false, this);
    RatioUnit = new QLabel(this);
    TotalText = new QLabel(this);
    BotonModificar = new QPushButton(this);
    HelpBut = new QPushButton(this);
    Notice = new QLabel(this);
    Notice->setWordWrap(true);
    m_label8 = new QLabel(QStringLiteral("Seg."), this);
    m_label1 = new QLabel(this);

    m_frames[0] = InputFrame({Nombre}, this);
    m_frames[1] = InputFrame({Unidad}, this);
    m_frames[2] = InputFrame({Int_NoHabil, Int_Habil}, this);
    m_frames[3] = InputFrame({TimeBase, m_label8}, this);
    auto* conv = new QHBoxLayout;
    conv->addWidget(m_label1);
    conv->addWidget(Ratio, 1);
    conv->addWidget(RatioUnit);
    conv->addWidget(HelpBut);
    m_frames[4] = InputFrame(QString(), conv, this);
    auto* total = new QHBoxLayout;
    total->addWidget(TotalText, 1);
    total->addWidget(BotonModificar);
    m_frames[5] = InputFrame(QString(), total, this);
    m_elementFrames = {m_frames[0], m_frames[1], m_frames[3], m_frames[4]};

    auto* grid = new QGridLayout;
    grid->addWidget(m_frames[0], 0, 0);
    grid->addWidget(m_frames[1], 0, 1);
    grid->addWidget(m_frames[2], 0, 2);
    grid->addWidget(m_frames[3], 1, 0);
    grid->addWidget(m_frames[5], 1, 1, 1, 2);
    grid->addWidget(m_frames[4], 2, 0, 1, 3);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    page->addLayout(grid);
    // Thresholds travel through the ratio while the device holds them in
    // pulses (see ThresholdsInPulses).
    AlarmPanelSpec spec = AlarmPanelSpec::For(AlarmFlavour::Analog, UsedSlotsOf5);
    spec.thresholds.toShown = [this](float stored) {
        return Caudal::ThresholdShown(stored, ratioNow(), thresholdsInPulses());
    };
    spec.thresholds.toStored = [this](float shown) {
        return Caudal::ThresholdStored(shown, ratioNow(), thresholdsInPulses());
    };
    Alarms = new AlarmPanel(spec, shell.store(), shell.core().model(), tr, shell.core().prompts(), this);
    page->addWidget(Alarms);
    page->addWidget(Notice);
    page->addStretch(1);

    connect(Int_NoHabil, &QRadioButton::clicked, this, [this] { interfaceClicked(Caudal::InterfaceOff); });
    connect(Int_Habil, &QRadioButton::clicked, this, [this] { interfaceClicked(Caudal::InterfacePulses); });
    connect(Unidad, &QLineEdit::textChanged, RatioUnit, &QLabel::setText);
    connect(TimeBase, &QLineEdit::textChanged, this, &CaudalPage::checkBoxes);
    connect(Ratio, &QLineEdit::textChanged, this, &CaudalPage::checkBoxes);
    connect(BotonModificar, &QPushButton::clicked, this, &CaudalPage::BotonModificar_Click);
    connect(HelpBut, &QPushButton::clicked, this, [this] { showPulseCalculator(this, m_shell.translator()); });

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
    const char* frames[] = {"Nombre", "Unidad", "Interfaz", "Base de tiempo",
                            "Equivalencia pulsos - unidad de ingenieria", "Totalizador"};
    for (int i = 0; i < 6; ++i)
        m_frames[i]->setTitle(t(frames[i]));
    Int_NoHabil->setText(t("No Habil."));
    Int_Habil->setText(t("Habil."));
    Int_NoHabil->setToolTip(t("Seleccione la interfaz electrica"));
    Int_Habil->setToolTip(t("Seleccione la interfaz electrica"));
    m_label1->setText(t("Un pulso equivale a:"));
    BotonModificar->setText(t("Modificar"));
    HelpBut->setText(t("Ayuda"));
    Alarms->LoadText();
    if (QLabel* persist = Alarms->NumberLabels[int(AlarmNumber::Persistence)])
        persist->setText(QStringLiteral("* ") + persist->text());
    Notice->setText(t("* La persistencia se expresa en ciclos de la base de tiempo. T= Persistencia * Base de tiempos."));
}

void CaudalPage::ChangeIndex(int16_t newIndex)
{
    SwitchElement(*this, m_index, newIndex, 8);
}

float CaudalPage::ratioNow() const
{
    // A ratio typed on the page converts the thresholds typed with it, as it
    // is stored before them; an invalid one leaves the stored ratio in force.
    return Caudal::RatioField(Ratio->text()).value.value_or(m_shell.store().FlowInputs[m_index].Ratio);
}

bool CaudalPage::thresholdsInPulses() const
{
    return Caudal::ThresholdsInPulses(m_shell.core().device().DeviceFeatures);
}

void CaudalPage::LoadData()
{
    const FlowInputConfig& flow = m_shell.store().FlowInputs[m_index];
    const Caudal::ElementTexts t = Caudal::ElementFromStore(flow);
    Nombre->setText(t.name);
    Unidad->setText(t.unit);
    ShowInterface(flow.Interface);
    TimeBase->setText(t.timeBase);
    Ratio->setText(t.ratio);
    TotalText->setText(BlankNumber(m_shell.core().device().FlowTotals[m_index]));
    checkBoxes();
    Alarms->load(std::span(m_shell.store().FlowInputs[m_index].Alarms).first(UsedSlotsOf5));
}

void CaudalPage::StoreData()
{
    FlowInputConfig& flow = m_shell.store().FlowInputs[m_index];
    const Caudal::ElementChecks checks = Caudal::ElementToStore(
        {Nombre->text(), Unidad->text(), TimeBase->text(), Ratio->text()}, m_currentInterface, flow);
    ShowFieldVerdict(TimeBase, VerdictOf(checks.timeBaseValid));
    ShowFieldVerdict(Ratio, VerdictOf(checks.ratioValid));
    Alarms->store();
}

void CaudalPage::checkBoxes()
{
    ShowFieldVerdict(TimeBase, NumberField<int16_t>(TimeBase->text()).verdict);
    ShowFieldVerdict(Ratio, Caudal::RatioField(Ratio->text()).verdict);
}

void CaudalPage::ShowInterface(int16_t code)
{
    // A code neither option stands for (from a file) selects nothing; the
    // meter keeps it until an option is clicked.
    m_currentInterface = code;
    if (code == Caudal::InterfaceOff || code == Caudal::InterfacePulses) {
        (code == Caudal::InterfaceOff ? Int_NoHabil : Int_Habil)->setChecked(true);
    } else {
        auto* group = Int_Habil->group();
        group->setExclusive(false);
        Int_NoHabil->setChecked(false);
        Int_Habil->setChecked(false);
        group->setExclusive(true);
    }
    for (QWidget* w : m_elementFrames)
        w->setEnabled(code != Caudal::InterfaceOff);
}

void CaudalPage::interfaceClicked(int16_t code)
{
    m_currentInterface = code;
    for (QWidget* w : m_elementFrames)
        w->setEnabled(code != Caudal::InterfaceOff);
}

void CaudalPage::BotonModificar_Click()
{
    SetTotalDialog dialog(m_comms, m_shell.core().device(), m_shell.core().prompts(), m_shell.translator(),
                          m_shell.core().model().CurrentModelName, this);
    dialog.SetIndex(m_index);
    runTotalDialog(dialog);
    TotalText->setText(BlankNumber(m_shell.core().device().FlowTotals[m_index]));
}

CaudalPage* InstallCaudalPage(ApplicationShell& shell, Comms& comms)
{
    auto* page = new CaudalPage(shell, comms);
    shell.addConfigPage(NavPage::Caudal, page);
    return page;
}
