/*
 * Shows one alarm slot of a record in a set of controls and writes the controls back into that
 * record. The slots belong to the caller; m_slots only views them and m_current says which one the
 * controls stand for. Loading goes from LoadAlarmSlot through show() to the controls, storing from
 * values() to StoreAlarmSlot, and both take m_spec along. Changes by the user end in userEdit(),
 * which emits changed() unless show() is filling the controls. Action lists are the exception:
 * they are edited directly in the record, without waiting for store().
 */
#include "channels/alarm_panel.h"

#include "automation/action_editor.h"
#include "shell/config_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

constexpr int AlarmTextMaxLength = 49;

// The position in this table is the button's id in m_notifyGroup and its NotifyChoice value, so
// the order must follow that enumeration.
const char* const NotifyNames[NotifyChoiceCount] = {"NotNone", "NotSMS", "NotVoz", "NotGPRS", "NotGPRSSMS",
                                                    "NotGPRSVoz"};
// Indexed by AlarmNumber, so the order must follow that enumeration.
const char* const NumberNames[AlarmNumberCount] = {"Minimo", "Maximo", "Histeresis", "Persist", "Rearm"};
const char* const DayNames[7] = {"CheckLun", "CheckMar", "CheckMie", "CheckJue", "CheckVie", "CheckSab", "CheckDom"};

QTime toQTime(TimeOfDay t)
{
    return QTime(t.hour(), t.minute(), t.second());
}

// Only hours, minutes and seconds are carried over; milliseconds of the QTime are dropped.
TimeOfDay fromQTime(QTime t)
{
    return TimeOfDay::fromHms(t.hour(), t.minute(), t.second());
}

void tighten(QLayout* layout)
{
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(3);
}

} // namespace

AlarmPanel::AlarmPanel(const AlarmPanelSpec& spec, ConfigStore& store, const ModelState& model, TranslateFn translate,
                       UserPrompts& prompts, QWidget* parent)
    : QWidget(parent),
      m_spec(spec),
      m_store(store),
      m_model(model),
      m_translate(std::move(translate)),
      m_prompts(prompts)
{
    // Config holds four buttons and slot 0 has to exist, so a count of 0 becomes 1 and a count of
    // 6 becomes 4.
    m_spec.slotCount = std::clamp(m_spec.slotCount, 1, 4);
    setObjectName(m_spec.namePrefix + QStringLiteral("AlarmPanel"));
    // The controls must exist before LoadText and applyEnabling, which use most of them without a
    // null check.
    build();
    LoadText();
    applyEnabling();
}

// Creates the controls once, from the constructor. Controls the flavour lacks are not created and
// their pointers stay null, which the other methods test for. The signals are connected so that
// both user input and show() can pass through them; m_loading tells the two apart.
void AlarmPanel::build()
{
    const QString prefix = m_spec.namePrefix;
    const auto named = [&prefix](QWidget* w, const char* name) {
        w->setObjectName(prefix + QLatin1String(name));
        return w;
    };
    const AlarmFlavour flavour = m_spec.flavour;

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(3);

    // Slot buttons; those beyond the record's used slots stay disabled.
    auto* slotRow = new QHBoxLayout;
    m_slotGroup = new QButtonGroup(this);
    for (int c = 0; c < 4; ++c) {
        Config[c] = new QRadioButton(this);
        named(Config[c], ("Config" + std::to_string(c)).c_str());
        Config[c]->setEnabled(c < m_spec.slotCount);
        // The button id is the slot number, which lets reload() find the button by m_current.
        m_slotGroup->addButton(Config[c], c);
        slotRow->addWidget(Config[c]);
    }
    Config[0]->setChecked(true);
    slotRow->addStretch(1);
    outer->addLayout(slotRow);
    // idClicked comes only from clicks, not from setChecked, so reload() can move the mark without
    // starting another slot change. The clicked button is already checked at this point, so the
    // slot shown before is known only from m_current.
    connect(m_slotGroup, &QButtonGroup::idClicked, this, [this](int c) {
        if (c != m_current)
            selectSlot(c);
    });

    FrameAlarma = new QGroupBox(this);
    named(FrameAlarma, "FrameAlarma");
    outer->addWidget(FrameAlarma);
    auto* grid = new QGridLayout(FrameAlarma);
    tighten(grid);

    auto* checks = new QHBoxLayout;
    AlarmaHabil = new QCheckBox(FrameAlarma);
    RestHabil = new QCheckBox(FrameAlarma);
    ReenvHabil = new QCheckBox(FrameAlarma);
    named(AlarmaHabil, "AlarmaHabil");
    named(RestHabil, "RestHabil");
    named(ReenvHabil, "ReenvHabil");
    checks->addWidget(AlarmaHabil);
    checks->addWidget(RestHabil);
    checks->addWidget(ReenvHabil);
    checks->addStretch(1);
    grid->addLayout(checks, 0, 0, 1, 2);

    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    grid->addLayout(left, 1, 0);
    grid->addLayout(right, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    // Notification options, two columns.
    FrameNotificacion = new QGroupBox(FrameAlarma);
    named(FrameNotificacion, "FrameNotificacion");
    auto* notifyGrid = new QGridLayout(FrameNotificacion);
    tighten(notifyGrid);
    m_notifyGroup = new QButtonGroup(this);
    // Shown as SMS, SMS y voz, No enviar aviso | GPRS, GPRS y SMS, GPRS SMS y voz.
    static constexpr int Row[NotifyChoiceCount] = {2, 0, 1, 0, 1, 2};
    static constexpr int Col[NotifyChoiceCount] = {0, 0, 0, 1, 1, 1};
    for (int n = 0; n < NotifyChoiceCount; ++n) {
        Notify[n] = new QRadioButton(FrameNotificacion);
        named(Notify[n], NotifyNames[n]);
        // The id is the NotifyChoice value and not the position on screen: option 0 sits at row 2,
        // column 0, and option 3 at row 0, column 1.
        m_notifyGroup->addButton(Notify[n], n);
        notifyGrid->addWidget(Notify[n], Row[n], Col[n]);
    }
    left->addWidget(FrameNotificacion);

    FrameTexto = new QGroupBox(FrameAlarma);
    named(FrameTexto, "FrameTexto");
    auto* textLayout = new QHBoxLayout(FrameTexto);
    tighten(textLayout);
    TextoAlarma = new QLineEdit(FrameTexto);
    named(TextoAlarma, "TextoAlarma");
    // QLineEdit applies this limit to setText as well as to typing.
    TextoAlarma->setMaxLength(AlarmTextMaxLength);
    GuardDeviceFieldText(TextoAlarma);
    textLayout->addWidget(TextoAlarma);
    left->addWidget(FrameTexto);

    FrameConsigna = new QGroupBox(FrameAlarma);
    named(FrameConsigna, "FrameConsigna");
    auto* numbers = new QGridLayout(FrameConsigna);
    tighten(numbers);
    // Counts the boxes placed, not the values of n, so a number the flavour lacks leaves no gap.
    // Each grid row takes two label and box pairs: the third box has shown = 2 and goes to row 1,
    // with its label in column 0 and itself in column 1.
    int shown = 0;
    for (int n = 0; n < AlarmNumberCount; ++n) {
        if (!HasNumber(flavour, static_cast<AlarmNumber>(n)))
            continue;
        NumberLabels[n] = new QLabel(FrameConsigna);
        Numbers[n] = new QLineEdit(FrameConsigna);
        named(Numbers[n], NumberNames[n]);
        NumberLabels[n]->setObjectName(prefix + QLatin1String(NumberNames[n]) + QStringLiteral("Label"));
        Numbers[n]->setMaximumWidth(90);
        numbers->addWidget(NumberLabels[n], shown / 2, (shown % 2) * 2);
        numbers->addWidget(Numbers[n], shown / 2, (shown % 2) * 2 + 1);
        ++shown;
        QLineEdit* box = Numbers[n];
        // textChanged also fires for setText, so a loaded text gets its verdict painted like a
        // typed one. Only the changed() signal is held back while loading, inside userEdit.
        connect(box, &QLineEdit::textChanged, this, [this, box] {
            validate(box);
            userEdit();
        });
    }
    left->addWidget(FrameConsigna);
    left->addStretch(1);

    FrameHorario = new QGroupBox(FrameAlarma);
    named(FrameHorario, "FrameHorario");
    auto* window = new QGridLayout(FrameHorario);
    tighten(window);
    HorarioHabil = new QCheckBox(FrameHorario);
    named(HorarioHabil, "HorarioHabil");
    window->addWidget(HorarioHabil, 0, 0, 1, 4);
    LabelInicio = new QLabel(FrameHorario);
    LabelFinal = new QLabel(FrameHorario);
    named(LabelInicio, "LabelInicio");
    named(LabelFinal, "LabelFinal");
    HoraInicio = new QTimeEdit(FrameHorario);
    HoraFinal = new QTimeEdit(FrameHorario);
    named(HoraInicio, "HoraInicio");
    named(HoraFinal, "HoraFinal");
    for (QTimeEdit* t : {HoraInicio, HoraFinal}) {
        t->setDisplayFormat(QStringLiteral("H:mm:ss"));
        // timeChanged fires when show() sets the time too; userEdit drops those calls.
        connect(t, &QTimeEdit::timeChanged, this, &AlarmPanel::userEdit);
    }
    window->addWidget(LabelInicio, 1, 0);
    window->addWidget(HoraInicio, 1, 1);
    window->addWidget(LabelFinal, 1, 2);
    window->addWidget(HoraFinal, 1, 3);
    auto* days = new QGridLayout;
    for (int d = 0; d < 7; ++d) {
        Days[d] = new QCheckBox(FrameHorario);
        named(Days[d], DayNames[d]);
        // Four days to a line: Thursday (d = 3) ends the first at column 3 and Friday (d = 4)
        // starts the second at column 0.
        days->addWidget(Days[d], d / 4, d % 4);
        connect(Days[d], &QCheckBox::toggled, this, &AlarmPanel::userEdit);
    }
    window->addLayout(days, 2, 0, 1, 4);
    right->addWidget(FrameHorario);

    if (HasCondition(flavour)) {
        FrameFlag = new QGroupBox(FrameAlarma);
        named(FrameFlag, "FrameFlag");
        auto* flagRow = new QHBoxLayout(FrameFlag);
        tighten(flagRow);
        LabelFlag = new QLabel(FrameFlag);
        named(LabelFlag, "LabelFlag");
        FlagCombo = new QComboBox(FrameFlag);
        named(FlagCombo, "FlagCombo");
        const QStringList items = ConditionItems();
        for (int k = 0; k < items.size(); ++k)
            FlagCombo->addItem(items[k], k);
        LabelTrue = new QLabel(QStringLiteral("= TRUE"), FrameFlag);
        named(LabelTrue, "LabelTrue");
        flagRow->addWidget(LabelFlag);
        flagRow->addWidget(FlagCombo);
        flagRow->addWidget(LabelTrue);
        flagRow->addStretch(1);
        right->addWidget(FrameFlag);
        // activated is sent for a choice by the user only, not for the setCurrentIndex in show().
        connect(FlagCombo, &QComboBox::activated, this, &AlarmPanel::userEdit);
    }

    FrameAcciones = new QGroupBox(FrameAlarma);
    named(FrameAcciones, "FrameAcciones");
    auto* actions = new QHBoxLayout(FrameAcciones);
    tighten(actions);
    BotonAlto = new QPushButton(FrameAcciones);
    BotonBajo = new QPushButton(FrameAcciones);
    named(BotonAlto, "BotonAlto");
    named(BotonBajo, "BotonBajo");
    actions->addWidget(BotonAlto);
    actions->addWidget(BotonBajo);
    // The member pointer names the list and not a slot; editActions applies it to whichever slot
    // is shown at the time of the click.
    connect(BotonAlto, &QPushButton::clicked, this, [this] { editActions(&AlarmConfig::ActionsHigh); });
    connect(BotonBajo, &QPushButton::clicked, this, [this] { editActions(&AlarmConfig::ActionsLow); });
    if (HasNormalActions(flavour)) {
        BotonNormal = new QPushButton(FrameAcciones);
        named(BotonNormal, "BotonNormal");
        actions->addWidget(BotonNormal);
        connect(BotonNormal, &QPushButton::clicked, this, [this] { editActions(&AlarmConfig::ActionsNormal); });
    }
    right->addWidget(FrameAcciones);
    right->addStretch(1);

    // Enabling is updated before changed() goes out, so a listener finds the controls in their new
    // state.
    connect(AlarmaHabil, &QCheckBox::toggled, this, [this] {
        applyEnabling();
        userEdit();
    });
    connect(HorarioHabil, &QCheckBox::toggled, this, [this] {
        applyEnabling();
        userEdit();
    });
    connect(RestHabil, &QCheckBox::toggled, this, &AlarmPanel::userEdit);
    connect(ReenvHabil, &QCheckBox::toggled, this, &AlarmPanel::userEdit);
    // Moving from one option to another toggles two buttons, one off and one on. Reacting to the
    // one switched on gives a single changed() per choice.
    connect(m_notifyGroup, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            userEdit();
    });
    // textEdited is not sent for setText, so loading a text does not count as an edit.
    connect(TextoAlarma, &QLineEdit::textEdited, this, &AlarmPanel::userEdit);
}

// Writes captions and accessible names only and leaves the values alone, so it can run again while
// a slot with unstored edits is shown.
void AlarmPanel::LoadText()
{
    const auto tr = [this](const QString& text) { return TranslateWith(m_translate, text); };
    const auto trl = [&tr](const char* text) { return tr(QString::fromUtf8(text)); };
    // The number is joined on before translating, so the translator receives "Configuracion 2" as
    // one text.
    for (int c = 0; c < 4; ++c)
        Config[c]->setText(tr(QStringLiteral("Configuracion ") + QString::number(c)));
    FrameAlarma->setTitle(trl("Alarmas"));
    AlarmaHabil->setText(trl("Habilitar alarma"));
    RestHabil->setText(trl("Mensaje restauracion"));
    ReenvHabil->setText(trl("Reenviar"));
    FrameNotificacion->setTitle(trl("Notificacion por"));
    for (int n = 0; n < NotifyChoiceCount; ++n)
        Notify[n]->setText(tr(NotifyChoiceCaption(static_cast<NotifyChoice>(n))));
    FrameTexto->setTitle(trl("Texto de alarma"));
    TextoAlarma->setAccessibleName(trl("Texto de alarma"));
    FrameConsigna->setTitle(QStringLiteral("Parametros de consigna"));
    for (int n = 0; n < AlarmNumberCount; ++n) {
        if (!Numbers[n])
            continue;
        const QString caption = AlarmNumberCaption(m_spec.flavour, static_cast<AlarmNumber>(n));
        // The digital and flag pages keep their two labels in Spanish.
        const QString shownCaption = m_spec.flavour == AlarmFlavour::Analog ? tr(caption) : caption;
        NumberLabels[n]->setText(shownCaption);
        // The accessible name is the caption shown without its closing colon, so "Minimo:" would
        // become "Minimo".
        QString name = shownCaption;
        if (name.endsWith(QLatin1Char(':')))
            name.chop(1);
        Numbers[n]->setAccessibleName(name);
    }
    FrameHorario->setTitle(trl("Rango horario de habilitacion"));
    HorarioHabil->setText(trl("Siempre"));
    LabelInicio->setText(trl("Inicio:"));
    LabelFinal->setText(trl("Final:"));
    for (int d = 0; d < 7; ++d)
        Days[d]->setText(tr(WeekdayCaption(d)));
    if (FrameFlag) {
        FrameFlag->setTitle(trl("Flag"));
        LabelFlag->setText(trl("Habilitar sí"));
    }
    FrameAcciones->setTitle(trl("Acciones a ejecutar por alarma"));
    BotonAlto->setText(trl("Valor alto"));
    BotonBajo->setText(trl("Valor bajo"));
    if (BotonNormal)
        BotonNormal->setText(trl("Valor nominal"));
}

// Replaces the view of the slots without storing the controls first, so edits still on screen are
// lost unless the caller has called store() before. The array behind the span must outlive its use
// here.
void AlarmPanel::load(std::span<AlarmConfig> alarms)
{
    m_slots = alarms;
    m_current = 0;
    reload();
}

void AlarmPanel::reload()
{
    // The new slots may be fewer than the old ones: with slot 3 shown and a span of one, the panel
    // falls back to slot 0.
    if (m_current >= static_cast<int>(m_slots.size()))
        m_current = 0;
    m_slotGroup->button(m_current)->setChecked(true);
    // Without slots only the button mark is updated; the other controls keep what they showed.
    if (m_slots.empty())
        return;
    show(LoadAlarmSlot(m_slots[m_current], m_spec));
}

void AlarmPanel::store()
{
    // Does nothing while no slots are loaded, since m_current is then not below the size of 0.
    if (m_current < static_cast<int>(m_slots.size()))
        StoreAlarmSlot(values(), m_slots[m_current], m_spec);
}

void AlarmPanel::store(std::span<AlarmConfig> alarms)
{
    if (m_current < static_cast<int>(alarms.size()))
        StoreAlarmSlot(values(), alarms[m_current], m_spec);
}

// Keeps the edits of the slot being left, unlike showSlot. The order matters: the controls still
// hold the old slot's values, so store() must run while m_current still names that slot. Changing
// m_current first would write slot 0's values into slot 1, for example, and reload() would then
// show them there.
void AlarmPanel::selectSlot(int slot)
{
    if (slot < 0 || slot >= m_spec.slotCount || slot >= static_cast<int>(m_slots.size())) {
        // After a click Qt has already moved the mark to the refused button, so it is put back on
        // the slot still shown.
        m_slotGroup->button(m_current)->setChecked(true);
        return;
    }
    store();
    m_current = slot;
    reload();
}

// Reads the record again without writing the controls back, so unstored edits are dropped. It is
// also a way to refresh the current slot, as there is no test for slot == m_current.
void AlarmPanel::showSlot(int slot)
{
    if (slot < 0 || slot >= m_spec.slotCount || slot >= static_cast<int>(m_slots.size()))
        return;
    m_current = slot;
    reload();
}

// Does not refresh the controls: the thresholds on screen were produced with the earlier
// conversion until reload() runs, while a store() in between hands the new one to StoreAlarmSlot.
void AlarmPanel::setThresholdConversion(ThresholdConversion conversion)
{
    m_spec.thresholds = std::move(conversion);
}

void AlarmPanel::show(const AlarmPanelValues& v)
{
    // Setting the controls below fires their change signals; the flag keeps userEdit from
    // reporting them as edits by the user.
    m_loading = true;
    AlarmaHabil->setChecked(v.enabled);
    RestHabil->setChecked(v.restore);
    ReenvHabil->setChecked(v.resend);
    // With no option to show, none is selected (the group must let go of
    // the previous slot's option).
    m_notifyGroup->setExclusive(false);
    for (QRadioButton* b : Notify)
        b->setChecked(false);
    // Exclusive again before an option is checked, so that later clicks leave one option selected.
    m_notifyGroup->setExclusive(true);
    if (v.notify)
        Notify[static_cast<int>(*v.notify)]->setChecked(true);
    TextoAlarma->setText(v.text);
    for (int n = 0; n < AlarmNumberCount; ++n)
        if (Numbers[n])
            Numbers[n]->setText(v.numbers[n]);
    HorarioHabil->setChecked(v.always);
    HoraInicio->setTime(toQTime(v.start));
    HoraFinal->setTime(toQTime(v.end));
    for (int d = 0; d < 7; ++d)
        Days[d]->setChecked(v.weekdays[d]);
    // Index -1 clears the selection when there is no condition row to show; values() reads that
    // back as no conditionRow.
    if (FlagCombo)
        FlagCombo->setCurrentIndex(v.conditionRow ? *v.conditionRow : -1);
    m_loading = false;
    // The toggled handlers run only if a box really changed, so the enabling is worked out here
    // once more for a slot whose two boxes match the previous one.
    applyEnabling();
}

// The counterpart of show(): collects the controls as they stand, without checking them. Numbers
// stay text here, even when they are not valid, and fields without a control keep their defaults.
AlarmPanelValues AlarmPanel::values() const
{
    AlarmPanelValues v;
    v.enabled = AlarmaHabil->isChecked();
    v.restore = RestHabil->isChecked();
    v.resend = ReenvHabil->isChecked();
    // checkedId() is -1 when no option is selected; notify then stays unset and does not turn into
    // a choice.
    const int notify = m_notifyGroup->checkedId();
    if (notify >= 0)
        v.notify = static_cast<NotifyChoice>(notify);
    v.text = TextoAlarma->text();
    for (int n = 0; n < AlarmNumberCount; ++n)
        if (Numbers[n])
            v.numbers[n] = Numbers[n]->text();
    v.always = HorarioHabil->isChecked();
    v.start = fromQTime(HoraInicio->time());
    v.end = fromQTime(HoraFinal->time());
    for (int d = 0; d < 7; ++d)
        v.weekdays[d] = Days[d]->isChecked();
    // Both a flavour without the list and a list without a selection leave conditionRow unset.
    if (FlagCombo && FlagCombo->currentIndex() >= 0)
        v.conditionRow = FlagCombo->currentIndex();
    return v;
}

// Derives the enabled state of the controls from the two check boxes alone, so it can be called at
// any time after build(). AlarmaHabil itself is left out of the list, since the user needs it to
// switch the alarm back on.
void AlarmPanel::applyEnabling()
{
    const AlarmEnabling e = EnablingOf(AlarmaHabil->isChecked(), HorarioHabil->isChecked());
    QList<QWidget*> alarm{RestHabil, ReenvHabil, HorarioHabil, TextoAlarma, BotonAlto, BotonBajo, LabelInicio,
                          LabelFinal};
    for (QRadioButton* b : Notify)
        alarm << b;
    for (int n = 0; n < AlarmNumberCount; ++n)
        if (Numbers[n])
            alarm << Numbers[n] << NumberLabels[n];
    // These four can be null, depending on the flavour. The casts give the initializer list one
    // common element type, which the loop needs.
    for (QWidget* w : {static_cast<QWidget*>(BotonNormal), static_cast<QWidget*>(LabelFlag),
                       static_cast<QWidget*>(FlagCombo), static_cast<QWidget*>(LabelTrue)})
        if (w)
            alarm << w;
    for (QWidget* w : alarm)
        w->setEnabled(e.alarmControls);
    // The times and weekday boxes have a rule of their own that also takes HorarioHabil into
    // account, so they are not in the list above.
    HoraInicio->setEnabled(e.timeWindow);
    HoraFinal->setEnabled(e.timeWindow);
    for (QCheckBox* d : Days)
        d->setEnabled(e.timeWindow);
}

// Changes only how the box looks; the text stays as typed and still reaches StoreAlarmSlot through
// values().
void AlarmPanel::validate(QLineEdit* box)
{
    ShowFieldVerdict(box, AlarmNumberField(box->text()).verdict);
}

// The common end of the change handlers. The m_loading test is what keeps changed() from going out
// while a slot is being displayed.
void AlarmPanel::userEdit()
{
    if (!m_loading)
        emit changed();
}

// Opens the action editor on one list of the slot shown, for example ActionsLow for BotonBajo. The
// list is passed by reference from the caller's record, so no later store() is needed for it, and
// changed() is emitted only if the editor returns true.
void AlarmPanel::editActions(ActionList AlarmConfig::* list)
{
    // Without loaded slots there is no record to edit, so the click has no effect.
    if (m_current >= static_cast<int>(m_slots.size()))
        return;
    // The list of the slot shown is edited in the record at once; the other
    // controls are neither stored nor reloaded.
    if (EditActionList(m_slots[m_current].*list, m_store, m_model, m_translate, m_prompts, this))
        emit changed();
}
