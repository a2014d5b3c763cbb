#include "channels/e_analog_page.h"

#include "channels/alarm_panel.h"
#include "channels/e_analog_data.h"
#include "channels/input_page_parts.h"
#include "shell/application_shell.h"
#include "shell/page_parts.h"
#include "shell/text_forms.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

const char* const OptionCaptions[] = {"No habil.", "4/20mA", "0-5V", "0-10V", "Presion"};

} // namespace

QPixmap JumperPixmap(int picture)
{
    // Four two-pin positions in a column; a fitted jumper bridges the pair.
    static const QList<int> fitted[] = {{}, {0}, {1}, {2}, {1, 3}, {2, 3}};
    QPixmap pixmap(133, 149);
    pixmap.fill(QColor(0, 110, 60));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(230, 230, 230));
    p.drawRect(8, 8, 116, 132);
    const QList<int>& on = fitted[(picture >= 0 && picture <= 5) ? picture : 0];
    for (int row = 0; row < 4; ++row) {
        const int y = 22 + row * 32;
        p.setPen(Qt::white);
        p.drawText(QRect(14, y - 8, 24, 16), Qt::AlignCenter, QStringLiteral("J%1").arg(row + 1));
        p.setBrush(QColor(200, 170, 60));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(62, y), 5, 5);
        p.drawEllipse(QPointF(92, y), 5, 5);
        if (on.contains(row)) {
            p.setBrush(QColor(20, 20, 20));
            p.drawRoundedRect(QRectF(52, y - 8, 50, 16), 3, 3);
        }
    }
    return pixmap;
}

E_AnalogPage::E_AnalogPage(ApplicationShell& shell, QWidget* parent) : ConfigPage(parent), m_shell(shell)
{
    setObjectName(QStringLiteral("E_Analog"));
    const TranslateFn tr = shell.translator();
    auto t = [&](const char* text) { return TranslateWith(tr, QString::fromUtf8(text)); };

    QVBoxLayout* page = AddPageHeading(this, shell, QStringLiteral("Analog"), Titulo, Help);
    page->setSpacing(4);
    Nombre = SignalNameBox(tr, 19, this);
    Unidad = SignalUnitBox(tr, this);
    m_options = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        Interfaces[i] = new QRadioButton(this);
        m_options->addButton(Interfaces[i], i);
        connect(Interfaces[i], &QRadioButton::clicked, this, [this, i] { optionClicked(i); });
    }
    Label11 = new QLabel(this);
    Jumper = new QLabel(this);
    Jumper->setFixedSize(133, 149);
    Jumper->setPixmap(JumperPixmap(0));
    Label1 = new QLabel(this);
    Label2 = new QLabel(this);
    m_label3 = new QLabel(this);
    m_label4 = new QLabel(this);
    IE = InputTextBox(t("Inicio escala:"), 0, false, this);
    FE = InputTextBox(t("Fondo escala:"), 0, false, this);
    // The scale boxes share one caption; the row's caption tells them apart.
    auto scaleName = [&](const char* row) {
        return EquivalentCaption(t("--> Equivalencia en unidad ingenieria:"), t(row));
    };
    EqIE = InputTextBox(scaleName("Inicio escala:"), 0, false, this);
    EqFE = InputTextBox(scaleName("Fondo escala:"), 0, false, this);
    for (QLineEdit* box : rangeBoxes())
        connect(box, &QLineEdit::textChanged, this, &E_AnalogPage::checkRange);
    Grupo = new QComboBox(this);
    Grupo->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    Notice = new QLabel(this);
    Notice->setWordWrap(true);

    m_frames[0] = InputFrame({Nombre}, this);
    m_frames[1] = InputFrame({Unidad}, this);
    auto* iface = new QHBoxLayout;
    for (QRadioButton* option : Interfaces)
        iface->addWidget(option);
    m_frames[2] = InputFrame(QString(), iface, this);
    auto* conv = new QGridLayout;
    conv->addWidget(Label1, 0, 0);
    conv->addWidget(IE, 0, 1);
    conv->addWidget(m_label3, 0, 2);
    conv->addWidget(EqIE, 0, 3);
    conv->addWidget(Label2, 1, 0);
    conv->addWidget(FE, 1, 1);
    conv->addWidget(m_label4, 1, 2);
    conv->addWidget(EqFE, 1, 3);
    m_frames[3] = InputFrame(QString(), conv, this);
    m_frames[4] = InputFrame({Grupo}, this);

    auto* grid = new QGridLayout;
    grid->addWidget(m_frames[0], 0, 0);
    grid->addWidget(m_frames[1], 0, 1);
    grid->addWidget(m_frames[4], 0, 2);
    grid->addWidget(m_frames[2], 1, 0, 1, 3);
    grid->addWidget(m_frames[3], 2, 0, 1, 3);
    auto* jumper = new QVBoxLayout;
    jumper->addWidget(Label11);
    jumper->addWidget(Jumper);
    jumper->addStretch(1);
    grid->addLayout(jumper, 0, 3, 3, 1);
    page->addLayout(grid);
    Alarms = new AlarmPanel(AlarmPanelSpec::For(AlarmFlavour::Analog, UsedSlotsOf5), shell.store(),
                            shell.core().model(), tr, shell.core().prompts(), this);
    page->addWidget(Alarms);
    page->addWidget(Notice);
    page->addStretch(1);

    LoadText();
    Form_Activate();
}

void E_AnalogPage::LoadText()
{
    const TranslateFn tr = m_shell.translator();
    auto t = [&](const char* text) { return TranslateWith(tr, QString::fromUtf8(text)); };
    setWindowTitle(t("Configuracion entrada analogica"));
    Titulo->setText(t("Configuracion entrada analogica ") + BlankNumber(m_index));
    const char* frames[] = {"Nombre", "Unidad", "Interfaz", "Parametros conversion a unidad de ingenieria", "Grupo"};
    for (int i = 0; i < 5; ++i)
        m_frames[i]->setTitle(t(frames[i]));
    for (int i = 0; i < 5; ++i) {
        Interfaces[i]->setText(t(OptionCaptions[i]));
        Interfaces[i]->setToolTip(t("Seleccione la interfaz electrica"));
    }
    Label11->setText(t("Jumpers:"));
    Label1->setText(t("Inicio escala:"));
    Label2->setText(t("Fondo escala:"));
    m_label3->setText(t("--> Equivalencia en unidad ingenieria:"));
    m_label4->setText(t("--> Equivalencia en unidad ingenieria:"));
    Alarms->LoadText();
    if (QLabel* persist = Alarms->NumberLabels[int(AlarmNumber::Persistence)])
        m_persistCaption = persist->text();
    Notice->setText(t("* La persistencia se expresa en numero de lecturas del canal. La frecuencia de lectura "
                      "depende del temporizador configurado."));
}

void E_AnalogPage::Form_Activate()
{
    const E_Analog::ModelLayout layout = E_Analog::LayoutFor(m_shell.core().model());
    for (int i = 0; i < 5; ++i)
        Interfaces[i]->setEnabled(layout.optionEnabled[i]);
    Label11->setVisible(layout.jumperShown);
    Jumper->setVisible(layout.jumperShown);
    Notice->setVisible(layout.noticeShown);
    // The "*" before the persistence goes with the note.
    if (QLabel* persist = Alarms->NumberLabels[int(AlarmNumber::Persistence)])
        persist->setText(layout.noticeShown ? QStringLiteral("* ") + m_persistCaption : m_persistCaption);
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2), static_cast<QWidget*>(IE),
                       static_cast<QWidget*>(FE), static_cast<QWidget*>(Grupo)})
        w->setEnabled(layout.rangeEnabled);
    LoadData();
}

void E_AnalogPage::ChangeIndex(int16_t newIndex)
{
    SwitchElement(*this, m_index, newIndex, 3);
}

void E_AnalogPage::LoadData()
{
    const AnalogInputConfig& input = m_shell.store().AnalogInputs[m_index];
    const E_Analog::ElementTexts t = E_Analog::ElementFromStore(input);
    Nombre->setText(t.name);
    Unidad->setText(t.unit);
    ShowInterface(input.Interface);
    IE->setText(t.inputStart);
    FE->setText(t.inputEnd);
    EqIE->setText(t.scaleStart);
    EqFE->setText(t.scaleEnd);
    Grupo->setCurrentIndex(t.group);
    checkRange();
    Alarms->load(std::span(m_shell.store().AnalogInputs[m_index].Alarms).first(UsedSlotsOf5));
}

void E_AnalogPage::StoreData()
{
    AnalogInputConfig& input = m_shell.store().AnalogInputs[m_index];
    const E_Analog::RangeChecks valid = E_Analog::ElementToStore(
        {Nombre->text(), Unidad->text(), IE->text(), FE->text(), EqIE->text(), EqFE->text(), Grupo->currentIndex()},
        m_currentInterface, input);
    const auto boxes = rangeBoxes();
    for (int i = 0; i < 4; ++i)
        ShowFieldVerdict(boxes[i], VerdictOf(valid[i]));
    Alarms->store();
}

void E_AnalogPage::checkRange()
{
    for (QLineEdit* box : rangeBoxes())
        ShowFieldVerdict(box, NumberField<float>(box->text()).verdict);
}

void E_AnalogPage::ShowInterface(int16_t code)
{
    // Every input shows its own code: one no option stands for (from a
    // file) selects nothing and is kept until an option is clicked.
    m_currentInterface = code;
    const int option = E_Analog::InterfaceOption(code);
    if (option < 0) {
        m_options->setExclusive(false);
        for (QRadioButton* b : Interfaces)
            b->setChecked(false);
        m_options->setExclusive(true);
        return;
    }
    Interfaces[option]->setChecked(true);
    optionClicked(option);
}

void E_AnalogPage::optionClicked(int option)
{
    m_currentInterface = E_Analog::InterfaceCodes[option];
    if (const int picture = E_Analog::JumperPicture(m_currentInterface, m_shell.core().model()))
        setPicture(picture);
}

void E_AnalogPage::setPicture(int picture)
{
    m_picture = picture;
    Jumper->setPixmap(JumperPixmap(picture));
}

void E_AnalogPage::showEvent(QShowEvent* event)
{
    ConfigPage::showEvent(event);
    // The tree shows the page: the layout of the model selected now.
    if (!event->spontaneous())
        Form_Activate();
}

E_AnalogPage* InstallAnalogPage(ApplicationShell& shell)
{
    auto* page = new E_AnalogPage(shell);
    shell.addConfigPage(NavPage::E_Analog, page);
    return page;
}
