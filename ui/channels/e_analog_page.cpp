/*
 * Lets the user edit one analog input, with an AnalogEditor for the name, unit, interface and
 * scale, an AlarmPanel for the alarm slots, and a group box and a drawn jumper block of its own.
 * Form_Activate fits the controls to the selected model and ends in LoadData, which fills them
 * from the store record at m_index. The editor announces a selected option through
 * interfaceSelected, and the page answers by changing the jumper picture. StoreData takes the
 * texts, group and interface code back to the record and then has the panel store the alarms.
 */
#include "channels/e_analog_page.h"

#include "channels/alarm_panel.h"
#include "channels/e_analog_data.h"
#include "channels/input_editors.h"
#include "channels/input_page_parts.h"
#include "shell/application_shell.h"
#include "shell/page_parts.h"
#include "shell/text_forms.h"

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

// The options in page order, with the codes they stand for.
std::vector<AnalogEditor::Option> PageOptions()
{
    // The two arrays and InterfaceCodes run in parallel: entry i of each describes one option. The
    // same position is used for Interfaces and for the layout's optionEnabled, so an option that
    // is moved or added has to change in all of these places. The captions are source texts,
    // translated later by the editor's loadText.
    const char* const names[] = {"Int_NoHabil", "Int_4_20", "Int_0_5", "Int_0_10", "Int_Press"};
    const char* const captions[] = {"No habil.", "4/20mA", "0-5V", "0-10V", "Presion"};
    std::vector<AnalogEditor::Option> options;
    for (size_t i = 0; i < E_Analog::InterfaceCodes.size(); ++i)
        options.push_back({names[i], captions[i], E_Analog::InterfaceCodes[i]});
    return options;
}

} // namespace

// Draws the picture from a table of fitted rows, counted from 0 while the labels count from 1:
// picture 4 lists rows 1 and 3, so J2 and J4 carry a jumper. Like any QPixmap, it needs a running
// GUI application.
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
    // A number outside 0 to 5 falls back to the empty block, which keeps the index inside the
    // table.
    const QList<int>& on = fitted[(picture >= 0 && picture <= 5) ? picture : 0];
    for (int row = 0; row < 4; ++row) {
        // The rows lie at y = 22, 54, 86 and 118, inside the frame that ends at 140.
        const int y = 22 + row * 32;
        p.setPen(Qt::white);
        p.drawText(QRect(14, y - 8, 24, 16), Qt::AlignCenter, QStringLiteral("J%1").arg(row + 1));
        p.setBrush(QColor(200, 170, 60));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(62, y), 5, 5);
        p.drawEllipse(QPointF(92, y), 5, 5);
        // The jumper is painted after the pins so that it covers them: it spans x from 52 to 102,
        // the pins from 57 to 97.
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

    QVBoxLayout* page = AddPageHeading(this, shell, QStringLiteral("Analog"), Titulo, Help);
    page->setSpacing(4);
    Element = new AnalogEditor(this, {}, PageOptions());
    Nombre = Element->Nombre;
    Unidad = Element->Unidad;
    for (int i = 0; i < 5; ++i)
        Interfaces[i] = Element->Interfaces[i];
    IE = Element->IE;
    FE = Element->FE;
    EqIE = Element->EqIE;
    EqFE = Element->EqFE;
    Label1 = Element->Label1;
    Label2 = Element->Label2;
    // Connected before the first load further down, so that an option selected by that load
    // already finds its picture.
    connect(Element, &AnalogEditor::interfaceSelected, this, &E_AnalogPage::interfaceSelected);
    Label11 = new QLabel(this);
    Jumper = new QLabel(this);
    Jumper->setFixedSize(133, 149);
    Jumper->setPixmap(JumperPixmap(0));
    Grupo = new QComboBox(this);
    // The items are in the order of their numbers, so the combo's index is the group itself and
    // needs no conversion when loading or storing.
    Grupo->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    Notice = new QLabel(this);
    Notice->setWordWrap(true);

    m_frameGrupo = InputFrame({Grupo}, this);

    auto* grid = new QGridLayout;
    grid->addWidget(Element->FrameNombre, 0, 0);
    grid->addWidget(Element->FrameUnidad, 0, 1);
    grid->addWidget(m_frameGrupo, 0, 2);
    grid->addWidget(Element->FrameInterface, 1, 0, 1, 3);
    grid->addWidget(Element->FrameConversion, 2, 0, 1, 3);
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

    // The captions must come first, because Form_Activate builds the persistence label from
    // m_persistCaption, which LoadText fills.
    LoadText();
    Form_Activate();
}

void E_AnalogPage::LoadText()
{
    const TranslateFn tr = m_shell.translator();
    auto t = [&](const char* text) { return TranslateWith(tr, QString::fromUtf8(text)); };
    setWindowTitle(t("Configuracion entrada analogica"));
    Titulo->setText(t("Configuracion entrada analogica ") + BlankNumber(m_index));
    Element->loadText(tr);
    m_frameGrupo->setTitle(t("Grupo"));
    Label11->setText(t("Jumpers:"));
    Alarms->LoadText();
    // The plain caption is kept without a star, since Form_Activate decides for each model whether
    // the star is shown.
    if (QLabel* persist = Alarms->NumberLabels[int(AlarmNumber::Persistence)])
        m_persistCaption = persist->text();
    Notice->setText(t("* La persistencia se expresa en numero de lecturas del canal. La frecuencia de lectura "
                      "depende del temporizador configurado."));
}

// Lays the page out for the current model and notes its name for shownUnderOtherState. As it ends
// in LoadData, texts not yet stored are replaced.
void E_AnalogPage::Form_Activate()
{
    m_shownModel = m_shell.core().model().CurrentModelName;
    const E_Analog::ModelLayout layout = E_Analog::LayoutFor(m_shell.core().model());
    // This changes what can be clicked, not the interface held in the store.
    for (int i = 0; i < 5; ++i)
        Interfaces[i]->setEnabled(layout.optionEnabled[i]);
    Label11->setVisible(layout.jumperShown);
    Jumper->setVisible(layout.jumperShown);
    Notice->setVisible(layout.noticeShown);
    // The "*" before the persistence goes with the note.
    if (QLabel* persist = Alarms->NumberLabels[int(AlarmNumber::Persistence)])
        persist->setText(layout.noticeShown ? QStringLiteral("* ") + m_persistCaption : m_persistCaption);
    // EqIE and EqFE are left out, so the engineering values stay editable when the input range is
    // not. The casts give the list one common element type, which the braces need.
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2), static_cast<QWidget*>(IE),
                       static_cast<QWidget*>(FE), static_cast<QWidget*>(Grupo)})
        w->setEnabled(layout.rangeEnabled);
    LoadData();
}

// The names are compared, so a model changed and then changed back counts as the same.
bool E_AnalogPage::shownUnderOtherState() const
{
    return m_shownModel != m_shell.core().model().CurrentModelName;
}

// Calls Form_Activate and not LoadData alone, because a new model makes the layout out of date as
// well as the values.
void E_AnalogPage::showStoreAgain()
{
    const int slot = Alarms->currentSlot();
    Form_Activate();
    Alarms->showSlot(slot);
}

int16_t E_AnalogPage::currentInterface() const
{
    return Element->currentInterface();
}

void E_AnalogPage::ChangeIndex(int16_t newIndex)
{
    SwitchElement(*this, m_index, newIndex, 3);
}

void E_AnalogPage::LoadData()
{
    const AnalogInputConfig& input = m_shell.store().AnalogInputs[m_index];
    Element->load(input);
    Grupo->setCurrentIndex(E_Analog::ElementFromStore(input).group);
    Alarms->load(std::span(m_shell.store().AnalogInputs[m_index].Alarms).first(UsedSlotsOf5));
}

void E_AnalogPage::StoreData()
{
    AnalogInputConfig& input = m_shell.store().AnalogInputs[m_index];
    // The interface goes in as the code the editor reports, beside the texts, and not as the
    // position of a button.
    E_Analog::ElementToStore({Element->texts(), Grupo->currentIndex()}, Element->currentInterface(), input);
    Alarms->store();
}

// JumperPicture yields 0 when there is no picture for the code, and the last one then stays: after
// picture 2, an option that yields 0 leaves picture 2 in place.
void E_AnalogPage::interfaceSelected(int16_t code)
{
    if (const int picture = E_Analog::JumperPicture(code, m_shell.core().model()))
        setPicture(picture);
}

// The number and the pixmap change together, so jumperPicture() tells what is on the screen.
void E_AnalogPage::setPicture(int picture)
{
    m_picture = picture;
    Jumper->setPixmap(JumperPixmap(picture));
}

// Spontaneous show events come from the window system, for example when a minimised window is
// restored. Laying the page out again then would overwrite what the user has typed.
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
