/*
 * Carries what the channel pages have in common: a heading, a grid for the channel's fields, the
 * alarm panel below, and factories for the boxes and option groups placed in the grid. Index names
 * the channel shown, and a page's LoadData and StoreData work on that channel. Form_Load sets the
 * captions and then the data; ChangeIndex first stores the channel being left. Number boxes are
 * judged at each change of text and again when stored.
 */
#include "channels_ext/channel_ext_page.h"

#include "channels_ext/channel_page_rules.h"
#include "shell/application_shell.h"
#include "shell/page_parts.h"
#include "shell/text_forms.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

ChannelExtPage::ChannelExtPage(ApplicationShell& shell, const char* objectName, int alarmSlots,
                               const char* helpTopic, QWidget* parent)
    : ConfigPage(parent), m_shell(shell)
{
    setObjectName(QLatin1String(objectName));
    QVBoxLayout* layout =
        AddPageHeading(this, shell, helpTopic ? QString::fromLatin1(helpTopic) : QString(), Titulo, Help);
    layout->setSpacing(3);
    m_fields = new QGridLayout;
    m_fields->setContentsMargins(0, 0, 0, 0);
    m_fields->setHorizontalSpacing(4);
    m_fields->setVerticalSpacing(2);
    layout->addLayout(m_fields);
    Alarms = new AlarmPanel(AlarmPanelSpec::For(AlarmFlavour::Analog, alarmSlots), shell.store(),
                            shell.core().model(), shell.translator(), shell.core().prompts(), this);
    // The stretch of 1 gives spare height to the panel; the grid above is added without any.
    layout->addWidget(Alarms, 1);
}

void ChannelExtPage::ChangeIndex(int16_t newIndex)
{
    // Has to run before Index changes, because StoreData writes the boxes into the channel Index
    // names. Going from channel 0 to 2 in the other order would put the values of 0 into channel
    // 2.
    StoreData();
    Index = newIndex;
    Form_Load();
}

void ChannelExtPage::Form_Load()
{
    LoadText();
    LoadData();
}

ConfigStore& ChannelExtPage::store()
{
    return m_shell.store();
}

const ModelState& ChannelExtPage::model() const
{
    return m_shell.core().model();
}

QString ChannelExtPage::translated(const QString& spanish) const
{
    return m_shell.core().lang().Translate(spanish);
}

QString ChannelExtPage::translated(const char* spanish) const
{
    return translated(QString::fromUtf8(spanish));
}

QLineEdit* ChannelExtPage::textBox(const char* name, int maxLength)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(QLatin1String(name));
    SetTypingLimit(box, maxLength);
    GuardDeviceFieldText(box);
    return box;
}

void CheckNumberBox(QLineEdit* box, const char* kind)
{
    // Any kind other than "int" is judged as a float.
    const bool whole = qstrcmp(kind, "int") == 0;
    ShowFieldVerdict(box, whole ? NumberField<int32_t>(box->text()).verdict : NumberField<float>(box->text()).verdict);
}

QLineEdit* ChannelExtPage::numberBox(const char* name, int maxLength, const char* kind)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(QLatin1String(name));
    SetTypingLimit(box, maxLength);
    // The lambda keeps the pointer kind, not a copy of its text, so callers must pass a string
    // that outlives the box, such as a literal.
    connect(box, &QLineEdit::textChanged, box, [box, kind] { CheckNumberBox(box, kind); });
    return box;
}

QGroupBox* ChannelExtPage::frame(const char* name, QWidget* content)
{
    auto* box = new QGroupBox(this);
    box->setObjectName(QLatin1String(name));
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(4, 1, 4, 2);
    // Content may be null: AuxPage asks for an empty frame and fills its layout later, through
    // optionGroup or with a grid of its own.
    if (content)
        l->addWidget(content);
    return box;
}

void ChannelExtPage::addNameAndUnit()
{
    Nombre = textBox("Nombre", 19);
    Unidad = textBox("Unidad", 9);
    m_frameNombre = frame("FrameNombre", Nombre);
    m_frameUnidad = frame("FrameUnidad", Unidad);
    m_fields->addWidget(m_frameNombre, 0, 0);
    m_fields->addWidget(m_frameUnidad, 0, 1);
    m_fields->setColumnStretch(0, 2);
    m_fields->setColumnStretch(1, 1);
}

void ChannelExtPage::nameAndUnitTexts()
{
    m_frameNombre->setTitle(translated("Nombre"));
    m_frameUnidad->setTitle(translated("Unidad"));
    Nombre->setAccessibleName(m_frameNombre->title());
    Unidad->setAccessibleName(m_frameUnidad->title());
}

QRadioButton* ChannelExtPage::option(const char* name)
{
    // Created without a parent; optionGroup later moves the button into its frame.
    return Named(new QRadioButton, name);
}

QButtonGroup* ChannelExtPage::optionGroup(QGroupBox* frame, const QList<QAbstractButton*>& buttons, bool vertical)
{
    auto* group = new QButtonGroup(frame);
    // The cast gives the conditional a common type, which QVBoxLayout* and QHBoxLayout* do not
    // have by themselves.
    QBoxLayout* l = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout) : new QHBoxLayout;
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(vertical ? 0 : 8);
    int id = 0;
    for (QAbstractButton* b : buttons) {
        b->setParent(frame);
        group->addButton(b, id++);
        l->addWidget(b);
    }
    if (auto* outer = qobject_cast<QBoxLayout*>(frame->layout()))
        outer->addLayout(l);
    return group;
}

void ChannelExtPage::selectOption(QButtonGroup* group, int id)
{
    // button() returns null for an id the group does not hold, -1 included, and the code then
    // falls through to clearing the selection.
    if (QAbstractButton* b = group->button(id)) {
        b->setChecked(true);
        return;
    }
    // No option: an exclusive group cannot uncheck its last button.
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons())
        b->setChecked(false);
    // Exclusivity has to come back, or later clicks could leave several options checked at once.
    group->setExclusive(true);
}

template <typename T>
void ChannelExtPage::storeNumber(QLineEdit* box, T& field)
{
    ShowFieldVerdict(box, VerdictOf(StoreNumberText(box->text(), field)));
}

// The body of storeNumber is visible only in this source file, so each field type the pages store
// needs an instantiation here; a page using another type would fail to link.
template void ChannelExtPage::storeNumber<float>(QLineEdit*, float&);
template void ChannelExtPage::storeNumber<int16_t>(QLineEdit*, int16_t&);
template void ChannelExtPage::storeNumber<int32_t>(QLineEdit*, int32_t&);
