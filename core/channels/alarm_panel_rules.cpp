/*
 * Turns an alarm slot into the values its panel shows and back again, with the flavour deciding
 * which numbers and whether a condition take part. LoadAlarmSlot fills an AlarmPanelValues from
 * the slot, converting thresholds and formatting numbers. StoreAlarmSlot writes the edited values
 * over a slot, whose present numbers it also reads to tell untouched boxes from edited ones, so
 * both calls need the same AlarmPanelSpec. The smaller functions map single fields, such as
 * notification flags, weekday bits and condition rows, and keep no state of their own.
 */
#include "channels/alarm_panel_rules.h"

#include "shell/text_forms.h"

#include <cmath>

AlarmPanelSpec AlarmPanelSpec::For(AlarmFlavour flavour, int slotCount)
{
    AlarmPanelSpec spec;
    spec.flavour = flavour;
    spec.slotCount = slotCount;
    // StoreAlarmSlot compares box texts in this form, so changing it between a load and a store
    // would make untouched boxes look edited.
    spec.numberForm = flavour == AlarmFlavour::Analog ? AlarmNumberForm::Plain : AlarmNumberForm::Blank;
    return spec;
}

bool HasThresholds(AlarmFlavour flavour) { return flavour == AlarmFlavour::Analog; }
bool HasRearm(AlarmFlavour flavour) { return flavour != AlarmFlavour::Analog; }
bool HasCondition(AlarmFlavour flavour) { return flavour != AlarmFlavour::Flag; }
bool HasNormalActions(AlarmFlavour flavour) { return flavour == AlarmFlavour::Analog; }

// ---- notification -----------------------------------------------------------

QString NotifyChoiceCaption(NotifyChoice choice)
{
    switch (choice) {
    case NotifyChoice::None: return QStringLiteral("No enviar aviso");
    case NotifyChoice::Sms: return QStringLiteral("SMS");
    case NotifyChoice::SmsVoice: return QStringLiteral("SMS y voz");
    case NotifyChoice::Gprs: return QStringLiteral("GPRS");
    case NotifyChoice::GprsSms: return QStringLiteral("GPRS y SMS");
    case NotifyChoice::GprsSmsVoice: return QStringLiteral("GPRS, SMS y voz");
    }
    return {};
}

NotifyChoice NotifyChoiceOf(const AlarmConfig& slot)
{
    // The order of the tests decides: the richer combinations come first, because a slot with
    // voice and GPRS would also pass the plain GPRS and voice tests further down. SMS is not
    // looked at here, so all three flags set also end in this choice.
    if (slot.NotifyVoice && slot.NotifyGprs)
        return NotifyChoice::GprsSmsVoice;
    if (slot.NotifySms && slot.NotifyGprs)
        return NotifyChoice::GprsSms;
    if (slot.NotifyGprs)
        return NotifyChoice::Gprs;
    if (slot.NotifyVoice)
        return NotifyChoice::SmsVoice;
    if (slot.NotifySms)
        return NotifyChoice::Sms;
    return NotifyChoice::None;
}

void StoreNotifyChoice(AlarmConfig& slot, NotifyChoice choice)
{
    struct Flags {
        bool sms, voice, gprs;
    };
    // Indexed by the enum value, so the rows must stay in the order of NotifyChoice and a new
    // option needs a row here.
    static constexpr Flags table[NotifyChoiceCount] = {
        {false, false, false},   // None
        {true, false, false},    // Sms
        {false, true, false},    // SmsVoice
        {false, false, true},    // Gprs
        {true, false, true},     // GprsSms
        {false, true, true},     // GprsSmsVoice
    };
    const Flags& f = table[static_cast<int>(choice)];
    slot.NotifySms = f.sms;
    slot.NotifyVoice = f.voice;
    slot.NotifyGprs = f.gprs;
}

// ---- enabling, weekdays, condition ------------------------------------------

AlarmEnabling EnablingOf(bool alarmEnabled, bool always)
{
    // The time window needs both conditions: enabled with always ticked gives {true, false}, and a
    // disabled alarm gives {false, false} whatever always says.
    return {alarmEnabled, alarmEnabled && !always};
}

std::array<bool, 7> WeekdayBoxes(uint8_t mask)
{
    std::array<bool, 7> boxes{};
    for (int d = 0; d < 7; ++d)
        boxes[d] = (mask >> d) & 1;
    return boxes;
}

uint8_t WeekdayMask(const std::array<bool, 7>& boxes)
{
    uint8_t mask = 0;
    for (int d = 0; d < 7; ++d)
        if (boxes[d])
            mask |= uint8_t(1u << d);
    return mask;
}

QString WeekdayCaption(int day)
{
    static const char* const names[7] = {"Lun", "Mar", "Mie", "Jue", "Vie", "Sab", "Dom"};
    // A day outside 0 to 6 gives an empty caption instead of reading past the table.
    return day >= 0 && day < 7 ? QString::fromLatin1(names[day]) : QString();
}

QStringList ConditionItems()
{
    // TRUE takes row 0, so flag k lands in row k + 1: F0 is condition 1 and F15 is condition 16,
    // which makes the 17 rows of ConditionRows.
    QStringList items{QStringLiteral("TRUE")};
    for (int k = 0; k < 16; ++k)
        items << QStringLiteral("F") + QString::number(k);
    return items;
}

std::optional<int> ConditionRow(int16_t condition)
{
    if (condition < 0 || condition >= ConditionRows)
        return std::nullopt;
    return condition;
}

// ---- numbers ----------------------------------------------------------------

bool HasNumber(AlarmFlavour flavour, AlarmNumber number)
{
    switch (number) {
    case AlarmNumber::Minimum:
    case AlarmNumber::Maximum:
    case AlarmNumber::Hysteresis: return HasThresholds(flavour);
    case AlarmNumber::Persistence: return true;
    case AlarmNumber::Rearm: return HasRearm(flavour);
    }
    return false;
}

QString AlarmNumberCaption(AlarmFlavour flavour, AlarmNumber number)
{
    switch (number) {
    case AlarmNumber::Minimum: return QStringLiteral("Minimo:");
    case AlarmNumber::Maximum: return QStringLiteral("Maximo:");
    case AlarmNumber::Hysteresis: return QStringLiteral("Histeresis:");
    case AlarmNumber::Persistence:
        return flavour == AlarmFlavour::Analog ? QStringLiteral("Persisten:") : QStringLiteral("Persist:");
    case AlarmNumber::Rearm: return QStringLiteral("Rearme:");
    }
    return {};
}

FieldCheck<float> AlarmNumberField(QStringView text)
{
    return NumberField<float>(text);
}

QString AlarmNumberText(float value, AlarmNumberForm form)
{
    return form == AlarmNumberForm::Blank ? BlankNumber(value) : FormatDecimal(value);
}

// ---- one slot ---------------------------------------------------------------

namespace {

// Returns a reference so that the same mapping serves for reading a number and for writing it.
// Rearm leaves the switch and shares the final return, which also gives every path a field to
// refer to.
float& fieldOf(AlarmConfig& slot, AlarmNumber number)
{
    switch (number) {
    case AlarmNumber::Minimum: return slot.Minimum;
    case AlarmNumber::Maximum: return slot.Maximum;
    case AlarmNumber::Hysteresis: return slot.Hysteresis;
    case AlarmNumber::Persistence: return slot.Persistence;
    case AlarmNumber::Rearm: break;
    }
    return slot.Rearm;
}

bool isThreshold(AlarmNumber number)
{
    return number == AlarmNumber::Minimum || number == AlarmNumber::Maximum || number == AlarmNumber::Hysteresis;
}

} // namespace

AlarmPanelValues LoadAlarmSlot(const AlarmConfig& slot, const AlarmPanelSpec& spec)
{
    AlarmPanelValues v;
    v.enabled = slot.Enabled;
    v.restore = slot.SendRestore;
    v.resend = slot.Resend;
    v.notify = NotifyChoiceOf(slot);
    v.text = slot.AlarmText;
    // fieldOf needs a slot it may change, and this one is const, so the numbers are read from a
    // copy.
    AlarmConfig copy = slot;
    for (int n = 0; n < AlarmNumberCount; ++n) {
        const auto number = static_cast<AlarmNumber>(n);
        // Numbers the flavour lacks keep an empty text, and StoreAlarmSlot skips them by the same
        // test, so that empty text never reaches the field.
        if (!HasNumber(spec.flavour, number))
            continue;
        float value = fieldOf(copy, number);
        if (isThreshold(number) && spec.thresholds.toShown)
            value = spec.thresholds.toShown(value);
        v.numbers[n] = AlarmNumberText(value, spec.numberForm);
    }
    v.always = slot.Always;
    v.start = slot.StartTime;
    v.end = slot.EndTime;
    v.weekdays = WeekdayBoxes(slot.Weekdays);
    if (HasCondition(spec.flavour))
        v.conditionRow = ConditionRow(slot.Condition);
    return v;
}

void StoreAlarmSlot(const AlarmPanelValues& v, AlarmConfig& slot, const AlarmPanelSpec& spec)
{
    slot.Enabled = v.enabled;
    slot.SendRestore = v.restore;
    slot.Resend = v.resend;
    // With no option selected the three flags stay as stored.
    if (v.notify)
        StoreNotifyChoice(slot, *v.notify);
    slot.AlarmText = v.text;
    for (int n = 0; n < AlarmNumberCount; ++n) {
        const auto number = static_cast<AlarmNumber>(n);
        if (!HasNumber(spec.flavour, number))
            continue;
        // A box still showing its field's value keeps the field exactly: the
        // shown text is rounded (and maybe converted), and storing it back
        // would change a value the user never touched.
        float shown = fieldOf(slot, number);
        // The comparison text has to be built as LoadAlarmSlot builds it, conversion first and
        // then formatting, or an untouched box would not match.
        if (isThreshold(number) && spec.thresholds.toShown)
            shown = spec.thresholds.toShown(shown);
        if (v.numbers[n] == AlarmNumberText(shown, spec.numberForm))
            continue;
        // Empty when the text is not a number; a threshold's conversion may also refuse it. Either
        // way the field keeps its value.
        std::optional<float> value = AlarmNumberField(v.numbers[n]).value;
        if (value && isThreshold(number) && spec.thresholds.toStored)
            value = spec.thresholds.toStored(*value);
        // Tested after the conversion, since a conversion could turn a finite typed number into an
        // infinity or NaN.
        if (value && std::isfinite(*value))
            fieldOf(slot, number) = *value;
    }
    slot.Always = v.always;
    slot.StartTime = v.start;
    slot.EndTime = v.end;
    slot.Weekdays = WeekdayMask(v.weekdays);
    // A stored condition of -1 loads as no row, and no row leaves the field alone here, so a value
    // outside the list survives a load and store. Flag slots skip this altogether.
    if (HasCondition(spec.flavour) && v.conditionRow && ConditionRow(int16_t(*v.conditionRow)))
        slot.Condition = static_cast<int16_t>(*v.conditionRow);
}
