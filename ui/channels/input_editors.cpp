/*
 * Builds the controls that edit a flow meter, an analog input and a digital input, apart from the
 * page that hosts them. Each editor creates its boxes and frames as children of the host widget
 * and leaves it to the host to place the frames. The constructors set no captions: loadText does
 * that and can run again for another language. Values go in through show and come out as the texts
 * in the boxes, or as name and contact type for the digital input. Shared helpers give the
 * controls their object names, length limits and checking rules.
 */
#include "channels/input_editors.h"

#include "channels/input_page_parts.h"
#include "shell/config_page.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace {

const char* const InterfaceTip = "Seleccione la interfaz electrica";

// A control under the host's prefix and its own name.
template <typename W>
W* named(W* widget, const EditorStyle& style, const char* name)
{
    // The prefix keeps object names apart when one host holds several editors: with the prefix
    // "A_", the box "Nombre" is named "A_Nombre".
    widget->setObjectName(QLatin1String(style.prefix) + QLatin1String(name));
    return widget;
}

QString say(const TranslateFn& translate, const char* spanish)
{
    return TranslateWith(translate, QString::fromUtf8(spanish));
}

QString tip(const EditorStyle& style, const TranslateFn& translate, const char* spanish)
{
    // With translateTips false, the tips stay in Spanish whatever the language, while the captions
    // still go through say().
    return style.translateTips ? say(translate, spanish) : QString::fromUtf8(spanish);
}

// A text box that travels to the device (a name, a unit).
QLineEdit* deviceTextBox(QWidget* host, const EditorStyle& style, const char* name, int maxLength)
{
    auto* box = named(new QLineEdit(host), style, name);
    // Qt applies the maximum length to text set by the program as well as to typing, so a longer
    // text is cut when it is shown.
    box->setMaxLength(maxLength);
    GuardDeviceFieldText(box);
    return box;
}

// A numeric box shown red whenever its rule refuses its text.
QLineEdit* numberBox(QWidget* host, const EditorStyle& style, const char* name,
                     std::function<FieldVerdict(QStringView)> rule)
{
    auto* box = named(new QLineEdit(host), style, name);
    box->setMaximumWidth(90);
    // The rule is kept for later edits of the box, so it must not capture a caller's locals by
    // reference. The rules passed in below capture nothing.
    WatchField(box, std::move(rule));
    return box;
}

// A box named after the label before it.
void nameAfter(QLineEdit* box, const QLabel* label)
{
    // The label's text is copied, not followed, so this has to run after the label is set and
    // again whenever its language changes.
    box->setAccessibleName(CaptionText(label->text()));
}

// The name and unit boxes with their frames and tips.
void signalCaptions(const EditorStyle& style, const TranslateFn& translate, QGroupBox* nameFrame, QLineEdit* name,
                    QGroupBox* unitFrame, QLineEdit* unit)
{
    CaptionFrame(nameFrame, name, say(translate, "Nombre"));
    name->setToolTip(tip(style, translate, SignalNameTip));
    // A null frame means the input has no unit, as for the digital editor, and the unit box is
    // then not touched.
    if (unitFrame) {
        CaptionFrame(unitFrame, unit, say(translate, "Unidad"));
        unit->setToolTip(tip(style, translate, SignalUnitTip));
    }
}

} // namespace

// ---- flow meter ----------------------------------------------------------------

FlowEditor::FlowEditor(QWidget* host, EditorStyle style) : QObject(host), m_style(style)
{
    // The controls are children of host, and so is the editor, so the host deletes them all. The
    // name takes 31 characters here, against 19 in the other two editors.
    Nombre = deviceTextBox(host, style, "Nombre", 31);
    FrameNombre = named(InputFrame({Nombre}, host), style, "FrameNombre");
    Unidad = deviceTextBox(host, style, "Unidad", 9);
    FrameUnidad = named(InputFrame({Unidad}, host), style, "FrameUnidad");

    Label1 = named(new QLabel(host), style, "Label1");
    // The same parser serves this rule, typedRatio() and show(), so all three judge a text alike.
    Ratio = numberBox(host, style, "Ratio", [](QStringView text) { return Caudal::RatioField(text).verdict; });
    RatioUnit = named(new QLabel(host), style, "RatioUnit");
    RatioUnit->setMinimumWidth(50);
    HelpBut = named(new QPushButton(host), style, "HelpBut");
    auto* conversion = new QHBoxLayout;
    conversion->addWidget(Label1);
    conversion->addWidget(Ratio);
    conversion->addWidget(RatioUnit);
    conversion->addStretch(1);
    conversion->addWidget(HelpBut);
    FrameConversion = named(InputFrame(QString(), conversion, host), style, "FrameConversion");

    TimeBase = numberBox(host, style, "TimeBase",
                         [](QStringView text) { return NumberField<int16_t>(text).verdict; });
    // Six characters are just enough for the longest int16_t text, "-32768". A text such as
    // "99999" still fits in the box, and it is the rule above that refuses it.
    TimeBase->setMaxLength(6);
    Label8 = named(new QLabel(host), style, "Label8");
    FrameTimeBase = named(InputFrame({TimeBase, Label8}, host), style, "FrameTimeBase");

    // The ratio reads as units per pulse: its unit follows the unit box.
    connect(Unidad, &QLineEdit::textChanged, RatioUnit, &QLabel::setText);
}

void FlowEditor::loadText(const TranslateFn& translate)
{
    signalCaptions(m_style, translate, FrameNombre, Nombre, FrameUnidad, Unidad);
    FrameConversion->setTitle(say(translate, "Equivalencia pulsos - unidad de ingenieria"));
    Label1->setText(say(translate, "Un pulso equivale a:"));
    nameAfter(Ratio, Label1);
    HelpBut->setText(say(translate, "Ayuda"));
    FrameTimeBase->setTitle(say(translate, "Base de tiempo"));
    // This box has no label before it, so the frame's title names it; the title must be set first.
    TimeBase->setAccessibleName(FrameTimeBase->title());
    Label8->setText(say(translate, "Seg."));
}

// Empty when the box holds no usable ratio, which lets CaudalPage::ratioNow fall back on the
// stored one.
std::optional<float> FlowEditor::typedRatio() const
{
    return Caudal::RatioField(Ratio->text()).value;
}

Caudal::ElementTexts FlowEditor::texts() const
{
    // The fields are filled by position with four strings, so swapping two of them would compile
    // without a warning.
    return {Nombre->text(), Unidad->text(), TimeBase->text(), Ratio->text()};
}

void FlowEditor::show(const Caudal::ElementTexts& texts)
{
    ShowFromStart(Nombre, texts.name);
    // This also refreshes RatioUnit through the textChanged connection. When the text is the same
    // no signal comes, but the label already shows it.
    ShowFromStart(Unidad, texts.unit);
    ShowFromStart(TimeBase, texts.timeBase);
    ShowFromStart(Ratio, texts.ratio);
    // A text the program shows is never the user's typing, even when it
    // equals the text the box held.
    ShowFieldVerdict(TimeBase, NumberField<int16_t>(texts.timeBase).verdict);
    ShowFieldVerdict(Ratio, Caudal::RatioField(texts.ratio).verdict);
}

// ---- analog input --------------------------------------------------------------

AnalogEditor::AnalogEditor(QWidget* host, EditorStyle style, const std::vector<Option>& options)
    : QObject(host), m_style(style), m_options(options)
{
    Nombre = deviceTextBox(host, style, "Nombre", 19);
    FrameNombre = named(InputFrame({Nombre}, host), style, "FrameNombre");
    Unidad = deviceTextBox(host, style, "Unidad", 9);
    FrameUnidad = named(InputFrame({Unidad}, host), style, "FrameUnidad");

    // Kept as a member because showInterface has to lift the group's exclusivity for a moment.
    m_group = new QButtonGroup(this);
    auto* iface = new QHBoxLayout;
    for (const Option& option : m_options) {
        auto* button = named(new QRadioButton(host), style, option.name);
        m_group->addButton(button);
        iface->addWidget(button);
        // Interfaces grows in step with m_options, so position i means the same option in both;
        // loadText and showInterface rely on this.
        Interfaces.append(button);
        // The connection outlives the loop, so the lambda takes its own copy of the code.
        const int16_t code = option.code;
        // A click records the code before the signal goes out, so a receiver that asks for the
        // current interface gets the new one.
        connect(button, &QRadioButton::clicked, this, [this, code] {
            m_currentInterface = code;
            emit interfaceSelected(code);
        });
    }
    FrameInterface = named(InputFrame(QString(), iface, host), style, "FrameInterface");

    const auto rangeRule = [](QStringView text) { return NumberField<float>(text).verdict; };
    Label1 = named(new QLabel(host), style, "Label1");
    // Qt's default tab order follows creation. Creating IE, EqIE, FE and EqFE in this order makes
    // the Tab key go along the first row and then the second.
    IE = numberBox(host, style, "IE", rangeRule);
    Label3 = named(new QLabel(host), style, "Label3");
    EqIE = numberBox(host, style, "EqIE", rangeRule);
    Label2 = named(new QLabel(host), style, "Label2");
    FE = numberBox(host, style, "FE", rangeRule);
    Label4 = named(new QLabel(host), style, "Label4");
    EqFE = numberBox(host, style, "EqFE", rangeRule);
    auto* conversion = new QGridLayout;
    conversion->setVerticalSpacing(2);
    conversion->addWidget(Label1, 0, 0);
    conversion->addWidget(IE, 0, 1);
    conversion->addWidget(Label3, 0, 2, Qt::AlignRight);
    conversion->addWidget(EqIE, 0, 3);
    conversion->addWidget(Label2, 1, 0);
    conversion->addWidget(FE, 1, 1);
    conversion->addWidget(Label4, 1, 2, Qt::AlignRight);
    conversion->addWidget(EqFE, 1, 3);
    conversion->setColumnStretch(2, 1);
    FrameConversion = named(InputFrame(QString(), conversion, host), style, "FrameConversion");
}

void AnalogEditor::loadText(const TranslateFn& translate)
{
    signalCaptions(m_style, translate, FrameNombre, Nombre, FrameUnidad, Unidad);
    FrameInterface->setTitle(say(translate, "Interfaz"));
    for (int i = 0; i < Interfaces.size(); ++i) {
        // m_options keeps the source caption, so a change of language starts from that text and
        // not from the previous translation.
        Interfaces[i]->setText(say(translate, m_options[size_t(i)].caption));
        Interfaces[i]->setToolTip(tip(m_style, translate, InterfaceTip));
    }
    FrameConversion->setTitle(say(translate, "Parametros conversion a unidad de ingenieria"));
    Label1->setText(say(translate, "Inicio escala:"));
    Label2->setText(say(translate, "Fondo escala:"));
    const QString equivalent = say(translate, "--> Equivalencia en unidad ingenieria:");
    Label3->setText(equivalent);
    Label4->setText(equivalent);
    nameAfter(IE, Label1);
    nameAfter(FE, Label2);
    // The scale boxes share one caption; the row's caption tells them apart.
    EqIE->setAccessibleName(EquivalentCaption(equivalent, Label1->text()));
    EqFE->setAccessibleName(EquivalentCaption(equivalent, Label2->text()));
}

// Remembers the code even when no option has it, so it is kept until the user clicks one. A known
// code checks its button and emits interfaceSelected itself, because setChecked does not raise
// clicked. An unknown one clears the buttons and emits nothing.
void AnalogEditor::showInterface(int16_t code)
{
    m_currentInterface = code;
    for (size_t i = 0; i < m_options.size(); ++i) {
        if (m_options[i].code == code) {
            Interfaces[int(i)]->setChecked(true);
            emit interfaceSelected(code);
            return;
        }
    }
    // While the group is exclusive its checked button cannot be cleared, and the previous input's
    // option would stay selected.
    m_group->setExclusive(false);
    for (QRadioButton* button : Interfaces)
        button->setChecked(false);
    m_group->setExclusive(true);
}

E_Analog::ScaleTexts AnalogEditor::texts() const
{
    // The order is by position and differs from the rows on the screen: both input limits come
    // first, then both engineering values.
    return {Nombre->text(), Unidad->text(), IE->text(), FE->text(), EqIE->text(), EqFE->text()};
}

void AnalogEditor::show(const E_Analog::ScaleTexts& texts)
{
    ShowFromStart(Nombre, texts.name);
    ShowFromStart(Unidad, texts.unit);
    ShowFromStart(IE, texts.inputStart);
    ShowFromStart(FE, texts.inputEnd);
    ShowFromStart(EqIE, texts.scaleStart);
    ShowFromStart(EqFE, texts.scaleEnd);
    // Each verdict is taken from the box once it is filled, so it judges the text the box really
    // holds. A box is judged alone; start and end are not compared.
    for (QLineEdit* box : {IE, FE, EqIE, EqFE})
        ShowFieldVerdict(box, NumberField<float>(box->text()).verdict);
}

// ---- digital input -------------------------------------------------------------

DigitalEditor::DigitalEditor(QWidget* host, EditorStyle style) : QObject(host), m_style(style)
{
    Nombre = deviceTextBox(host, style, "Nombre", 19);
    FrameNombre = named(InputFrame({Nombre}, host), style, "FrameNombre");
    Int_NA = named(new QRadioButton(host), style, "Int_NA");
    Int_NC = named(new QRadioButton(host), style, "Int_NC");
    auto* contact = new QButtonGroup(this);
    contact->addButton(Int_NA);
    contact->addButton(Int_NC);
    // One option is checked from the start and the exclusive group keeps it that way, so
    // normallyClosed() can ask Int_NC alone.
    Int_NA->setChecked(true);
    FrameInterface = named(InputFrame({Int_NA, Int_NC}, host), style, "FrameInterface");
}

void DigitalEditor::loadText(const TranslateFn& translate)
{
    signalCaptions(m_style, translate, FrameNombre, Nombre, nullptr, nullptr);
    FrameInterface->setTitle(say(translate, "Interfaz"));
    Int_NA->setText(say(translate, "N.A."));
    Int_NC->setText(say(translate, "N.C."));
    for (QRadioButton* option : {Int_NA, Int_NC})
        option->setToolTip(tip(m_style, translate, InterfaceTip));
}

// Checking one option is enough, since the group clears the other.
void DigitalEditor::show(const QString& name, bool normallyClosed)
{
    ShowFromStart(Nombre, name);
    (normallyClosed ? Int_NC : Int_NA)->setChecked(true);
}

QString DigitalEditor::name() const
{
    return Nombre->text();
}

bool DigitalEditor::normallyClosed() const
{
    return Int_NC->isChecked();
}
