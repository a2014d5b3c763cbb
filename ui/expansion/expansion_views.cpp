#include "expansion/expansion_views.h"

#include "channels/alarm_panel.h"
#include "expansion/e_modular_view.h"
#include "shell/config_page.h"
#include "shell/page_parts.h"
#include "shell/store_fit.h"
#include "shell/text_forms.h"

#include <QButtonGroup>
#include <QGridLayout>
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

const char* const SignalNameTip = "Nombre de la señal";
const char* const SignalUnitTip = "Unidad de medida de la señal";
const char* const InterfaceTip = "Seleccione la interfaz electrica";

// A frame holding one text box that travels to the device (a name, a unit).
QLineEdit* framedText(QWidget* parent, QGroupBox*& frame, const char* frameName, const char* boxName,
                      int maxLength, const char* toolTip)
{
    frame = namedFrame(parent, frameName);
    auto* box = Named(new QLineEdit(frame), boxName);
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
    WatchField(box, [](QStringView text) { return NumberField<T>(text).verdict; });
    return box;
}

QLineEdit* floatBox(QWidget* parent, const char* name)
{
    return numberBox<float>(parent, name);
}

QLineEdit* int16Box(QWidget* parent, const char* name)
{
    return numberBox<int16_t>(parent, name);
}

// Stores a numeric box into its field only when its text converts and fits.
template <typename T>
void storeNumber(const QLineEdit* box, T& field)
{
    if (const std::optional<T> v = NumberField<T>(box->text()).value)
        field = *v;
}

void setText(QLineEdit* box, const QString& text)
{
    box->setText(text);
    box->setCursorPosition(0);
}

QString say(const TranslateFn& translate, const char* spanish)
{
    return TranslateWith(translate, QString::fromUtf8(spanish));
}

// A frame title and the name the frame's box answers to.
void caption(QGroupBox* frame, QLineEdit* box, const QString& text)
{
    frame->setTitle(text);
    box->setAccessibleName(text);
}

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
    return std::span<AlarmConfig>(alarms).first(UsedSlotsOf2);
}

} // namespace

void ExpansionView::placeAlarmPanel(AlarmPanel* panel)
{
    m_alarms = panel;
    panelPlace->addWidget(panel);
}

// ---- digital input ---------------------------------------------------------------

ExpDigitalView::ExpDigitalView(QWidget* parent) : ExpansionView(parent)
{
    D_Nombre = framedText(this, D_FrameNombre, "D_FrameNombre", "D_Nombre", 19, SignalNameTip);
    D_FrameInterface = namedFrame(this, "D_FrameInterface");
    D_Int_NA = Named(new QRadioButton(D_FrameInterface), "D_Int_NA");
    D_Int_NC = Named(new QRadioButton(D_FrameInterface), "D_Int_NC");
    for (QRadioButton* option : {D_Int_NA, D_Int_NC})
        option->setToolTip(QString::fromLatin1(InterfaceTip));
    D_Int_NA->setChecked(true);
    auto* contact = new QHBoxLayout(D_FrameInterface);
    contact->setContentsMargins(6, 2, 6, 4);
    contact->addWidget(D_Int_NA);
    contact->addWidget(D_Int_NC);

    auto* layout = viewLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(D_FrameNombre, 2);
    top->addWidget(D_FrameInterface, 1);
    layout->addLayout(top);
    panelPlace = new QVBoxLayout;
    layout->addLayout(panelPlace, 1);
}

void ExpDigitalView::loadText(const TranslateFn& translate)
{
    caption(D_FrameNombre, D_Nombre, say(translate, "Nombre"));
    D_FrameInterface->setTitle(say(translate, "Interfaz"));
    D_Int_NA->setText(say(translate, "N.A."));
    D_Int_NC->setText(say(translate, "N.C."));
    if (m_alarms) {
        m_alarms->LoadText();
        // The digital view's persistence caption is the same in every language.
        m_alarms->NumberLabels[int(AlarmNumber::Persistence)]->setText(QStringLiteral("Persist:"));
        m_alarms->NumberLabels[int(AlarmNumber::Rearm)]->setText(QStringLiteral("Rearme:"));
    }
}

void ExpDigitalView::load(ExpChannelConfig& channel, int /*index*/)
{
    const ExpDigitalConfig& d = channel.Digital;
    setText(D_Nombre, d.Name);
    (d.NormallyClosed ? D_Int_NC : D_Int_NA)->setChecked(true);
    if (m_alarms)
        m_alarms->load(usedSlots(channel.Digital.Alarms));
}

void ExpDigitalView::store(ExpChannelConfig& channel)
{
    ExpDigitalConfig& d = channel.Digital;
    d.Name = D_Nombre->text();
    d.NormallyClosed = D_Int_NC->isChecked();
    if (m_alarms)
        m_alarms->store();
}

// ---- flow meter ----------------------------------------------------------------

ExpFlowView::ExpFlowView(QWidget* parent) : ExpansionView(parent)
{
    Q_Nombre = framedText(this, Q_FrameNombre, "Q_FrameNombre", "Q_Nombre", 31, SignalNameTip);
    Q_Unidad = framedText(this, Q_FrameUnidad, "Q_FrameUnidad", "Q_Unidad", 9, SignalUnitTip);

    Q_FrameConversion = namedFrame(this, "Q_FrameConversion");
    Q_Label1 = Named(new QLabel(Q_FrameConversion), "Q_Label1");
    Q_Ratio = floatBox(Q_FrameConversion, "Q_Ratio");
    Q_RatioUnit = Named(new QLabel(Q_FrameConversion), "Q_RatioUnit");
    Q_RatioUnit->setMinimumWidth(50);
    Q_HelpBut = Named(new QPushButton(Q_FrameConversion), "Q_HelpBut");
    auto* conversion = new QHBoxLayout(Q_FrameConversion);
    conversion->setContentsMargins(6, 2, 6, 4);
    conversion->addWidget(Q_Label1);
    conversion->addWidget(Q_Ratio);
    conversion->addWidget(Q_RatioUnit);
    conversion->addStretch(1);
    conversion->addWidget(Q_HelpBut);

    Q_FrameTimeBase = namedFrame(this, "Q_FrameTimeBase");
    Q_TimeBase = int16Box(Q_FrameTimeBase, "Q_TimeBase");
    Q_TimeBase->setMaxLength(6);
    Q_Label8 = Named(new QLabel(Q_FrameTimeBase), "Q_Label8");
    auto* timeBase = new QHBoxLayout(Q_FrameTimeBase);
    timeBase->setContentsMargins(6, 2, 6, 4);
    timeBase->addWidget(Q_TimeBase);
    timeBase->addWidget(Q_Label8);

    Q_Notice = Named(new QLabel(this), "Q_Notice");
    Q_Notice->setWordWrap(true);

    // The unit follows the unit box at once.
    connect(Q_Unidad, &QLineEdit::textChanged, Q_RatioUnit, &QLabel::setText);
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
    caption(Q_FrameNombre, Q_Nombre, say(translate, "Nombre"));
    caption(Q_FrameUnidad, Q_Unidad, say(translate, "Unidad"));
    Q_FrameConversion->setTitle(say(translate, "Equivalencia pulsos - unidad de ingenieria"));
    Q_Label1->setText(say(translate, "Un pulso equivale a:"));
    Q_Ratio->setAccessibleName(Q_Label1->text());
    Q_HelpBut->setText(say(translate, "Ayuda"));
    Q_FrameTimeBase->setTitle(say(translate, "Base de tiempo"));
    Q_TimeBase->setAccessibleName(Q_FrameTimeBase->title());
    Q_Label8->setText(say(translate, "Seg."));
    Q_Notice->setText(say(translate, "* La persistencia se expresa en ciclos de la base de tiempo. "
                                    "T= Persistencia * Base de tiempos."));
    if (m_alarms) {
        m_alarms->LoadText();
        // The persistence counts time-base cycles: the note below says so.
        QLabel* persistence = m_alarms->NumberLabels[int(AlarmNumber::Persistence)];
        persistence->setText(persistence->text() + QStringLiteral(" *"));
    }
}

void ExpFlowView::load(ExpChannelConfig& channel, int /*index*/)
{
    const ExpFlowConfig& q = channel.Flow;
    setText(Q_Nombre, q.Name);
    setText(Q_Unidad, q.Unit);
    setText(Q_TimeBase, BlankNumber(q.TimeBase));
    setText(Q_Ratio, FormatDecimal(q.Ratio));
    if (m_alarms)
        m_alarms->load(usedSlots(channel.Flow.Alarms));
}

void ExpFlowView::store(ExpChannelConfig& channel)
{
    ExpFlowConfig& q = channel.Flow;
    q.Name = Q_Nombre->text();
    q.Unit = Q_Unidad->text();
    storeNumber(Q_TimeBase, q.TimeBase);
    storeNumber(Q_Ratio, q.Ratio);
    if (m_alarms)
        m_alarms->store();
}

// ---- counter -------------------------------------------------------------------

ExpCounterView::ExpCounterView(QWidget* parent) : ExpansionView(parent)
{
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
    conversion->addStretch(1);
    // The unit of the ratio is the counter's unit.
    connect(C_Unidad, &QLineEdit::textChanged, T_RatioUnit, &QLabel::setText);

    // The device reports no count of an expansion counter to this page: the
    // frame holds only the button that writes a new one.
    C_FrameTotal = namedFrame(this, "C_FrameTotal");
    C_TotalText = Named(new QLabel(C_FrameTotal), "C_TotalText");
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
    layout->addStretch(1);
}

void ExpCounterView::loadText(const TranslateFn& translate)
{
    caption(C_FrameNombre, C_Nombre, say(translate, "Nombre"));
    caption(C_FrameUnidad, C_Unidad, say(translate, "Unidad"));
    C_FrameConversion->setTitle(say(translate, "Equivalencia pulsos - unidad de ingenieria"));
    C_Label1->setText(say(translate, "Un pulso equivale a:"));
    C_Ratio->setAccessibleName(C_Label1->text());
    C_FrameTotal->setTitle(say(translate, "Totalizador"));
    C_BotonModificar->setText(say(translate, "Modificar"));
}

void ExpCounterView::load(ExpChannelConfig& channel, int /*index*/)
{
    const ExpCounterConfig& c = channel.Counter;
    setText(C_Nombre, c.Name);
    setText(C_Unidad, c.Unit);
    setText(C_Ratio, FormatDecimal(c.Ratio));
}

void ExpCounterView::store(ExpChannelConfig& channel)
{
    ExpCounterConfig& c = channel.Counter;
    c.Name = C_Nombre->text();
    c.Unit = C_Unidad->text();
    storeNumber(C_Ratio, c.Ratio);
}

// ---- analog input --------------------------------------------------------------

ExpAnalogView::ExpAnalogView(QWidget* parent) : ExpansionView(parent)
{
    A_Nombre = framedText(this, A_FrameNombre, "A_FrameNombre", "A_Nombre", 19, SignalNameTip);
    A_Unidad = framedText(this, A_FrameUnidad, "A_FrameUnidad", "A_Unidad", 9, SignalUnitTip);

    A_FrameInterface = namedFrame(this, "A_FrameInterface");
    A_Int_4_20 = Named(new QRadioButton(A_FrameInterface), "A_Int_4_20");
    A_Int_0_10 = Named(new QRadioButton(A_FrameInterface), "A_Int_0_10");
    for (QRadioButton* option : {A_Int_4_20, A_Int_0_10})
        option->setToolTip(QString::fromLatin1(InterfaceTip));
    A_Int_4_20->setChecked(true);
    m_interface = new QButtonGroup(this);
    m_interface->addButton(A_Int_4_20);
    m_interface->addButton(A_Int_0_10);
    auto* iface = new QHBoxLayout(A_FrameInterface);
    iface->setContentsMargins(6, 2, 6, 4);
    iface->addWidget(A_Int_4_20);
    iface->addWidget(A_Int_0_10);

    A_FrameConversion = namedFrame(this, "A_FrameConversion");
    A_Label1 = Named(new QLabel(A_FrameConversion), "A_Label1");
    A_IE = floatBox(A_FrameConversion, "A_IE");
    A_Label3 = Named(new QLabel(A_FrameConversion), "A_Label3");
    A_EqIE = floatBox(A_FrameConversion, "A_EqIE");
    A_Label2 = Named(new QLabel(A_FrameConversion), "A_Label2");
    A_FE = floatBox(A_FrameConversion, "A_FE");
    A_Label4 = Named(new QLabel(A_FrameConversion), "A_Label4");
    A_EqFE = floatBox(A_FrameConversion, "A_EqFE");
    auto* conversion = new QGridLayout(A_FrameConversion);
    conversion->setContentsMargins(6, 2, 6, 4);
    conversion->setVerticalSpacing(2);
    conversion->addWidget(A_Label1, 0, 0);
    conversion->addWidget(A_IE, 0, 1);
    conversion->addWidget(A_Label3, 0, 2, Qt::AlignRight);
    conversion->addWidget(A_EqIE, 0, 3);
    conversion->addWidget(A_Label2, 1, 0);
    conversion->addWidget(A_FE, 1, 1);
    conversion->addWidget(A_Label4, 1, 2, Qt::AlignRight);
    conversion->addWidget(A_EqFE, 1, 3);
    conversion->setColumnStretch(2, 1);

    auto* layout = viewLayout(this);
    auto* top = new QHBoxLayout;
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
    caption(A_FrameNombre, A_Nombre, say(translate, "Nombre"));
    caption(A_FrameUnidad, A_Unidad, say(translate, "Unidad"));
    A_FrameInterface->setTitle(say(translate, "Interfaz"));
    A_Int_4_20->setText(say(translate, "4/20mA"));
    A_Int_0_10->setText(say(translate, "0-10V"));
    A_FrameConversion->setTitle(say(translate, "Parametros conversion a unidad de ingenieria"));
    A_Label1->setText(say(translate, "Inicio escala:"));
    A_Label2->setText(say(translate, "Fondo escala:"));
    const QString equivalent = say(translate, "--> Equivalencia en unidad ingenieria:");
    A_Label3->setText(equivalent);
    A_Label4->setText(equivalent);
    A_IE->setAccessibleName(A_Label1->text());
    A_FE->setAccessibleName(A_Label2->text());
    A_EqIE->setAccessibleName(EquivalentCaption(equivalent, A_Label1->text()));
    A_EqFE->setAccessibleName(EquivalentCaption(equivalent, A_Label2->text()));
    if (m_alarms)
        m_alarms->LoadText();
}

void ExpAnalogView::load(ExpChannelConfig& channel, int /*index*/)
{
    const ExpAnalogConfig& a = channel.Analog;
    setText(A_Nombre, a.Name);
    setText(A_Unidad, a.Unit);
    // A code the view does not offer shows no option and is kept until the
    // user picks one.
    if (a.Interface == 1 || a.Interface == 3) {
        (a.Interface == 3 ? A_Int_0_10 : A_Int_4_20)->setChecked(true);
    } else {
        m_interface->setExclusive(false);
        A_Int_4_20->setChecked(false);
        A_Int_0_10->setChecked(false);
        m_interface->setExclusive(true);
    }
    setText(A_IE, FormatDecimal(a.InputStart));
    setText(A_FE, FormatDecimal(a.InputEnd));
    setText(A_EqIE, FormatDecimal(a.ScaleStart));
    setText(A_EqFE, FormatDecimal(a.ScaleEnd));
    if (m_alarms)
        m_alarms->load(usedSlots(channel.Analog.Alarms));
}

void ExpAnalogView::store(ExpChannelConfig& channel)
{
    ExpAnalogConfig& a = channel.Analog;
    a.Name = A_Nombre->text();
    a.Unit = A_Unidad->text();
    if (A_Int_4_20->isChecked())
        a.Interface = 1;
    else if (A_Int_0_10->isChecked())
        a.Interface = 3;
    storeNumber(A_IE, a.InputStart);
    storeNumber(A_FE, a.InputEnd);
    storeNumber(A_EqIE, a.ScaleStart);
    storeNumber(A_EqFE, a.ScaleEnd);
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
    layout->addWidget(HelpText, 1);
}

void ExpOutputView::loadText(const TranslateFn& translate)
{
    m_translate = translate;
    caption(DO_FrameNombre, DO_Nombre, say(translate, "Nombre"));
}

void ExpOutputView::load(ExpChannelConfig& channel, int index)
{
    setText(DO_Nombre, channel.Output.Name);
    HelpText->setPlainText(E_Modular::OutputCommandText(index, m_translate));
}

void ExpOutputView::store(ExpChannelConfig& channel)
{
    channel.Output.Name = DO_Nombre->text();
}
