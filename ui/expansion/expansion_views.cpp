/*
 * Builds the five channel views and carries each one's part of the channel record into its
 * controls and back. The digital, flow and analog views delegate their fields to an editor object
 * and their alarm to an AlarmPanel; the counter and output views handle their own boxes. A view is
 * constructed first, given its panel where it takes one, captioned by loadText, and then refilled
 * by load for each channel shown. store has to receive the channel of the last load, because the
 * panel's store is not told which channel it writes.
 */
#include "expansion/expansion_views.h"

#include "channels/alarm_panel.h"
#include "channels/input_editors.h"
#include "channels/input_page_parts.h"
#include "expansion/e_modular_view.h"
#include "shell/config_page.h"
#include "shell/page_parts.h"
#include "shell/store_fit.h"
#include "shell/text_forms.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <span>

namespace {

// A frame of a view under its name; frames keep their height, the alarm
// panel below takes the rest.
QGroupBox* namedFrame(QWidget* parent, const char* name)
{
    auto* frame = Named(new QGroupBox(parent), name);
    frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    return frame;
}

// The expansion views name their controls with the view's prefix and show
// their tool tips in Spanish.
EditorStyle ExpansionStyle(const char* prefix)
{
    return {prefix, false};
}

// A frame holding one text box that travels to the device (a name, a unit).
QLineEdit* framedText(QWidget* parent, QGroupBox*& frame, const char* frameName, const char* boxName,
                      int maxLength, const char* toolTip)
{
    // The frame is handed back through the reference, so the caller's member is set by the same
    // call that returns the box. Qt's parent chain owns both: the box belongs to the frame, the
    // frame to the view.
    frame = namedFrame(parent, frameName);
    auto* box = Named(new QLineEdit(frame), boxName);
    // QLineEdit applies this limit in characters to text set by code as well as to typing, so a
    // longer stored name is shown cut to the limit.
    box->setMaxLength(maxLength);
    box->setToolTip(QString::fromUtf8(toolTip));
    GuardDeviceFieldText(box);
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(6, 2, 6, 4);
    layout->addWidget(box);
    return box;
}

// A numeric box for a field of type T: red while its text is no number the
// field can hold.
template <typename T>
QLineEdit* numberBox(QWidget* parent, const char* name)
{
    auto* box = Named(new QLineEdit(parent), name);
    box->setMaximumWidth(90);
    // T sets the range that counts as valid, so it should be the type of the field that
    // storeNumber later fills; otherwise the colour and the stored result could disagree.
    WatchField(box, [](QStringView text) { return NumberField<T>(text).verdict; });
    return box;
}

QLineEdit* floatBox(QWidget* parent, const char* name)
{
    return numberBox<float>(parent, name);
}

// Stores a numeric box into its field only when its text converts and fits.
template <typename T>
void storeNumber(const QLineEdit* box, T& field)
{
    // The condition tests whether a value exists, not whether it is nonzero. With a field of 2.5,
    // the text "0" stores 0, while "abc" leaves 2.5 in place.
    if (const std::optional<T> v = NumberField<T>(box->text()).value)
        field = *v;
}

QString say(const TranslateFn& translate, const char* spanish)
{
    return TranslateWith(translate, QString::fromUtf8(spanish));
}

// The layout installs itself on the view, and a widget takes only one layout, so each constructor
// calls this once.
QVBoxLayout* viewLayout(QWidget* view)
{
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    return layout;
}

// The one alarm slot of an expansion part.
std::span<AlarmConfig> usedSlots(AlarmSlots2& alarms)
{
    // The span points at the record's own slots, not at a copy. This is why load takes a channel
    // that is not const, and why the record must stay in place while the panel works on it.
    return std::span<AlarmConfig>(alarms).first(UsedSlotsOf2);
}

} // namespace

void ExpansionView::placeAlarmPanel(AlarmPanel* panel)
{
    // For the digital, flow and analog views only: the other two leave panelPlace null. The
    // pointer is kept for loadText, load and store, which skip the alarm part while it is null.
    // Adding the panel to the layout also makes it a child of the view. One call per view is
    // expected, since a second panel would join the first in the layout but replace it in
    // m_alarms.
    m_alarms = panel;
    panelPlace->addWidget(panel);
}

// ---- digital input ---------------------------------------------------------------

ExpDigitalView::ExpDigitalView(QWidget* parent) : ExpansionView(parent)
{
    Element = new DigitalEditor(this, ExpansionStyle("D_"));
    // These members are further pointers to the editor's widgets, not new ones. The view needs the
    // frames to place them in its own layout; contents still travel through Element.
    D_FrameNombre = Element->FrameNombre;
    D_Nombre = Element->Nombre;
    D_FrameInterface = Element->FrameInterface;
    D_Int_NA = Element->Int_NA;
    D_Int_NC = Element->Int_NC;

    auto* layout = viewLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(D_FrameNombre, 2);
    top->addWidget(D_FrameInterface, 1);
    layout->addLayout(top);
    // Left empty until placeAlarmPanel fills it. It joins the view's layout now so that the panel
    // gets the right parent later, and its stretch of 1 gives the panel the height the frames
    // leave over.
    panelPlace = new QVBoxLayout;
    layout->addLayout(panelPlace, 1);
}

void ExpDigitalView::loadText(const TranslateFn& translate)
{
    Element->loadText(translate);
    if (m_alarms) {
        // The panel's captions come first, because the two labels set next replace what it writes;
        // in the other order the panel would overwrite them.
        m_alarms->LoadText();
        // The digital view's persistence caption is the same in every language.
        m_alarms->NumberLabels[int(AlarmNumber::Persistence)]->setText(QStringLiteral("Persist:"));
        m_alarms->NumberLabels[int(AlarmNumber::Rearm)]->setText(QStringLiteral("Rearme:"));
    }
}

void ExpDigitalView::load(ExpChannelConfig& channel, int /*index*/)
{
    Element->load(channel.Digital);
    if (m_alarms)
        m_alarms->load(usedSlots(channel.Digital.Alarms));
}

void ExpDigitalView::store(ExpChannelConfig& channel)
{
    Element->store(channel.Digital);
    // The editor and the panel write different members of channel.Digital, so neither undoes the
    // other.
    if (m_alarms)
        m_alarms->store();
}

// ---- flow meter ----------------------------------------------------------------

ExpFlowView::ExpFlowView(QWidget* parent) : ExpansionView(parent)
{
    // The view converts no threshold through the ratio: it stores a ratio
    // of 0 as typed.
    Element = new FlowEditor(this, ExpansionStyle("Q_"));
    Q_FrameNombre = Element->FrameNombre;
    Q_Nombre = Element->Nombre;
    Q_FrameUnidad = Element->FrameUnidad;
    Q_Unidad = Element->Unidad;
    Q_FrameConversion = Element->FrameConversion;
    Q_Label1 = Element->Label1;
    Q_Ratio = Element->Ratio;
    Q_RatioUnit = Element->RatioUnit;
    Q_HelpBut = Element->HelpBut;
    Q_FrameTimeBase = Element->FrameTimeBase;
    Q_TimeBase = Element->TimeBase;
    Q_Label8 = Element->Label8;

    Q_Notice = Named(new QLabel(this), "Q_Notice");
    Q_Notice->setWordWrap(true);

    // openCalculator is looked up at the click, not at construction, so the page can set it after
    // building the view. While it is empty the button does nothing.
    connect(Q_HelpBut, &QPushButton::clicked, this, [this] {
        if (openCalculator)
            openCalculator();
    });

    auto* layout = viewLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(Q_FrameNombre, 3);
    top->addWidget(Q_FrameUnidad, 1);
    layout->addLayout(top);
    auto* middle = new QHBoxLayout;
    middle->addWidget(Q_FrameConversion, 3);
    middle->addWidget(Q_FrameTimeBase, 1);
    layout->addLayout(middle);
    panelPlace = new QVBoxLayout;
    layout->addLayout(panelPlace, 1);
    layout->addWidget(Q_Notice);
}

void ExpFlowView::loadText(const TranslateFn& translate)
{
    Element->loadText(translate);
    // The leading star ties this note to the star put on the persistence label below. By its
    // formula, a persistence of 3 with a time base of 10 means T = 30, in the unit of the time
    // base.
    Q_Notice->setText(say(translate, "* La persistencia se expresa en ciclos de la base de tiempo. "
                                    "T= Persistencia * Base de tiempos."));
    if (m_alarms) {
        m_alarms->LoadText();
        // The persistence counts time-base cycles: the note below says so.
        QLabel* persistence = m_alarms->NumberLabels[int(AlarmNumber::Persistence)];
        // The star is appended to the caption the panel has just set, so LoadText has to run first
        // each time; appending alone would add another star at every call.
        persistence->setText(persistence->text() + QStringLiteral(" *"));
    }
}

void ExpFlowView::load(ExpChannelConfig& channel, int /*index*/)
{
    Element->load(channel.Flow);
    if (m_alarms)
        m_alarms->load(usedSlots(channel.Flow.Alarms));
}

void ExpFlowView::store(ExpChannelConfig& channel)
{
    Element->store(channel.Flow);
    if (m_alarms)
        m_alarms->store();
}

// ---- counter -------------------------------------------------------------------

ExpCounterView::ExpCounterView(QWidget* parent) : ExpansionView(parent)
{
    // The name may take 31 characters and the unit 9. Both boxes get the device text guard from
    // framedText, unlike C_Ratio, which is checked as a number.
    C_Nombre = framedText(this, C_FrameNombre, "C_FrameNombre", "C_Nombre", 31, SignalNameTip);
    C_Unidad = framedText(this, C_FrameUnidad, "C_FrameUnidad", "C_Unidad", 9, SignalUnitTip);

    C_FrameConversion = namedFrame(this, "C_FrameConversion");
    C_Label1 = Named(new QLabel(C_FrameConversion), "C_Label1");
    C_Ratio = floatBox(C_FrameConversion, "C_Ratio");
    T_RatioUnit = Named(new QLabel(C_FrameConversion), "T_RatioUnit");
    T_RatioUnit->setMinimumWidth(50);
    auto* conversion = new QHBoxLayout(C_FrameConversion);
    conversion->setContentsMargins(6, 2, 6, 4);
    conversion->addWidget(C_Label1);
    conversion->addWidget(C_Ratio);
    conversion->addWidget(T_RatioUnit);
    // The stretch takes the spare width, keeping label, ratio and unit together at the left.
    conversion->addStretch(1);
    // The unit of the ratio is the counter's unit.
    connect(C_Unidad, &QLineEdit::textChanged, T_RatioUnit, &QLabel::setText);

    // The device reports no count of an expansion counter to this page: the
    // frame holds only the button that writes a new one.
    C_FrameTotal = namedFrame(this, "C_FrameTotal");
    C_TotalText = Named(new QLabel(C_FrameTotal), "C_TotalText");
    // The view connects nothing to this button: the click belongs to the page, which knows the
    // channel and opens the counter dialog.
    C_BotonModificar = Named(new QPushButton(C_FrameTotal), "C_BotonModificar");
    auto* total = new QHBoxLayout(C_FrameTotal);
    total->setContentsMargins(6, 2, 6, 4);
    total->addWidget(C_TotalText, 1);
    total->addWidget(C_BotonModificar);

    auto* layout = viewLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(C_FrameNombre, 3);
    top->addWidget(C_FrameUnidad, 1);
    layout->addLayout(top);
    layout->addWidget(C_FrameConversion);
    layout->addWidget(C_FrameTotal);
    // No alarm panel fills this view, so the stretch takes the spare height and holds the frames
    // at the top.
    layout->addStretch(1);
}

void ExpCounterView::loadText(const TranslateFn& translate)
{
    CaptionFrame(C_FrameNombre, C_Nombre, say(translate, "Nombre"));
    CaptionFrame(C_FrameUnidad, C_Unidad, say(translate, "Unidad"));
    C_FrameConversion->setTitle(say(translate, "Equivalencia pulsos - unidad de ingenieria"));
    C_Label1->setText(say(translate, "Un pulso equivale a:"));
    // Copied from the label, so it must follow the line that translates the label's text.
    C_Ratio->setAccessibleName(C_Label1->text());
    C_FrameTotal->setTitle(say(translate, "Totalizador"));
    C_BotonModificar->setText(say(translate, "Modificar"));
}

void ExpCounterView::load(ExpChannelConfig& channel, int /*index*/)
{
    const ExpCounterConfig& c = channel.Counter;
    ShowFromStart(C_Nombre, c.Name);
    // Changing this box also updates T_RatioUnit through its textChanged connection, so the
    // ratio's unit needs no line of its own here.
    ShowFromStart(C_Unidad, c.Unit);
    ShowFromStart(C_Ratio, FormatDecimal(c.Ratio));
}

void ExpCounterView::store(ExpChannelConfig& channel)
{
    // Name and unit are taken as they stand, including empty text; the ratio alone can be refused
    // and keep its former value.
    ExpCounterConfig& c = channel.Counter;
    c.Name = C_Nombre->text();
    c.Unit = C_Unidad->text();
    storeNumber(C_Ratio, c.Ratio);
}

// ---- analog input --------------------------------------------------------------

ExpAnalogView::ExpAnalogView(QWidget* parent) : ExpansionView(parent)
{
    // The order of the two entries matters: the view picks its radio buttons by position,
    // Interfaces[0] for 4/20mA and Interfaces[1] for 0-10V.
    Element = new AnalogEditor(this, ExpansionStyle("A_"),
                               {{"Int_4_20", "4/20mA", 1}, {"Int_0_10", "0-10V", 3}});
    Element->showInterface(1);
    A_FrameNombre = Element->FrameNombre;
    A_Nombre = Element->Nombre;
    A_FrameUnidad = Element->FrameUnidad;
    A_Unidad = Element->Unidad;
    A_FrameInterface = Element->FrameInterface;
    A_Int_4_20 = Element->Interfaces[0];
    A_Int_0_10 = Element->Interfaces[1];
    A_FrameConversion = Element->FrameConversion;
    A_Label1 = Element->Label1;
    A_IE = Element->IE;
    A_Label3 = Element->Label3;
    A_EqIE = Element->EqIE;
    A_Label2 = Element->Label2;
    A_FE = Element->FE;
    A_Label4 = Element->Label4;
    A_EqFE = Element->EqFE;

    auto* layout = viewLayout(this);
    auto* top = new QHBoxLayout;
    // The stretches 2, 1 and 1 give the name about half of the row and the unit and interface
    // about a quarter each.
    top->addWidget(A_FrameNombre, 2);
    top->addWidget(A_FrameUnidad, 1);
    top->addWidget(A_FrameInterface, 1);
    layout->addLayout(top);
    layout->addWidget(A_FrameConversion);
    panelPlace = new QVBoxLayout;
    layout->addLayout(panelPlace, 1);
}

void ExpAnalogView::loadText(const TranslateFn& translate)
{
    Element->loadText(translate);
    // The panel's own captions stand here, where the digital and flow views alter some of them
    // afterwards.
    if (m_alarms)
        m_alarms->LoadText();
}

void ExpAnalogView::load(ExpChannelConfig& channel, int /*index*/)
{
    Element->load(channel.Analog);
    if (m_alarms)
        m_alarms->load(usedSlots(channel.Analog.Alarms));
}

void ExpAnalogView::store(ExpChannelConfig& channel)
{
    Element->store(channel.Analog);
    if (m_alarms)
        m_alarms->store();
}

// ---- digital output ------------------------------------------------------------

ExpOutputView::ExpOutputView(QWidget* parent) : ExpansionView(parent)
{
    DO_Nombre = framedText(this, DO_FrameNombre, "DO_FrameNombre", "DO_Nombre", 31, SignalNameTip);
    HelpText = Named(new QPlainTextEdit(this), "HelpText");
    HelpText->setReadOnly(true);
    auto* layout = viewLayout(this);
    layout->addWidget(DO_FrameNombre);
    // With no alarm panel in this view, the read-only command text takes the remaining height.
    layout->addWidget(HelpText, 1);
}

void ExpOutputView::loadText(const TranslateFn& translate)
{
    // Kept because the command text is built anew in load, which receives no translator; loadText
    // therefore has to run before the first load.
    m_translate = translate;
    CaptionFrame(DO_FrameNombre, DO_Nombre, say(translate, "Nombre"));
}

void ExpOutputView::load(ExpChannelConfig& channel, int index)
{
    ShowFromStart(DO_Nombre, channel.Output.Name);
    // The commands depend on the channel number, so the text is rebuilt for each channel shown.
    // This is the one view that uses index.
    HelpText->setPlainText(E_Modular::OutputCommandText(index, m_translate));
}

void ExpOutputView::store(ExpChannelConfig& channel)
{
    // HelpText is derived from the index and never enters the record.
    channel.Output.Name = DO_Nombre->text();
}
