#pragma once

#include "shell/alarm_defaults.h"
#include "shell/field_rules.h"
#include "shell/store_channels.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <functional>
#include <optional>

// The rules of the alarm panel that every channel page places: which fields
// a flavour edits, how the six notification choices map to the SMS, voice
// and GPRS flags, the enabling rule, the weekday boxes, the condition list
// and the numeric boxes. The panel's widget copies its controls into an
// AlarmPanelValues and calls these; the file keys of a slot are in
// shell/alarm_keys.h and a page's Clear defaults in shell/alarm_defaults.h.

// ---------------------------------------------------------------------------
// What a page's panel looks like

// How the numeric boxes show a stored number: Plain "2.5", "0", "-1"
// (FormatDecimal); Blank " 2.5", " 0", "-1" (BlankNumber).
enum class AlarmNumberForm { Plain, Blank };

// A conversion of the three thresholds (Minimum, Maximum, Hysteresis)
// between the store and the boxes, e.g. pulses held, engineering units shown.
// toShown gives the value the box shows; toStored the value to store for a
// typed one, or none when it cannot be stored (the field keeps its value).
// Persistence and Rearm are never converted. Read afresh on every load and
// store, so it may depend on the record; a page that converts by the device
// converts by what the device reported when the page showed the slot, so
// that the boxes are read in the units they were shown in.
struct ThresholdConversion {
    std::function<float(float stored)> toShown;
    std::function<std::optional<float>(float shown)> toStored;
};

struct AlarmPanelSpec {
    AlarmFlavour flavour = AlarmFlavour::Analog;
    // Slots edited through the slot buttons: 4 (records of five slots) or 1.
    int slotCount = 4;
    // Analog pages show Plain, digital and flag pages Blank (see For).
    AlarmNumberForm numberForm = AlarmNumberForm::Plain;
    // Prefix of the controls' object names ("A_" gives "A_AlarmaHabil"), for
    // pages that hold several panels.
    QString namePrefix;
    // Empty: thresholds shown as stored.
    ThresholdConversion thresholds;

    // The usual panel of a flavour: its number form, no prefix, no conversion.
    static AlarmPanelSpec For(AlarmFlavour flavour, int slotCount);
};

// The flavour's parts.
bool HasThresholds(AlarmFlavour flavour);         // Minimum, Maximum, Hysteresis
bool HasRearm(AlarmFlavour flavour);              // digital and flag
bool HasCondition(AlarmFlavour flavour);          // analog and digital
bool HasNormalActions(AlarmFlavour flavour);      // analog

// ---------------------------------------------------------------------------
// Notification choice

// The six options in the order the panel shows them.
enum class NotifyChoice { None, Sms, SmsVoice, Gprs, GprsSms, GprsSmsVoice };
inline constexpr int NotifyChoiceCount = 6;

// Spanish captions: "No enviar aviso", "SMS", "SMS y voz", "GPRS",
// "GPRS y SMS", "GPRS, SMS y voz".
QString NotifyChoiceCaption(NotifyChoice choice);

// The option shown for a slot's flags. Combinations no option stores show
// the nearest one: SMS and voice as "SMS y voz", all three as
// "GPRS, SMS y voz".
NotifyChoice NotifyChoiceOf(const AlarmConfig& slot);
// The flags an option stores: "SMS y voz" stores voice alone and
// "GPRS, SMS y voz" voice and GPRS (the device sends the SMS with a voice
// call on its own).
void StoreNotifyChoice(AlarmConfig& slot, NotifyChoice choice);

// ---------------------------------------------------------------------------
// Enabling rule

struct AlarmEnabling {
    bool alarmControls;   // every alarm control but the enable box itself
    bool timeWindow;      // the two time pickers and the seven day boxes
};
// Alarm controls follow the enable box; the time window also needs "Siempre"
// unticked.
AlarmEnabling EnablingOf(bool alarmEnabled, bool always);

// ---------------------------------------------------------------------------
// Weekdays and condition

// Box d (0 Monday .. 6 Sunday) ticked for each set bit; bit 7 ignored.
std::array<bool, 7> WeekdayBoxes(uint8_t mask);
// The mask of the ticked boxes; bit 7 always 0.
uint8_t WeekdayMask(const std::array<bool, 7>& boxes);
// Spanish captions "Lun" .. "Dom".
QString WeekdayCaption(int day);

// The condition list: "TRUE", then "F0".."F15" (row k stands for
// Condition k).
inline constexpr int ConditionRows = 17;
QStringList ConditionItems();
// The row of a condition; none outside 0..16 (the list then shows no
// selection and the stored value is kept).
std::optional<int> ConditionRow(int16_t condition);

// ---------------------------------------------------------------------------
// Numeric boxes

// The numbers of a slot that have boxes, by flavour: analog Minimum, Maximum,
// Hysteresis, Persistence; digital and flag Persistence, Rearm.
enum class AlarmNumber { Minimum, Maximum, Hysteresis, Persistence, Rearm };
inline constexpr int AlarmNumberCount = 5;
bool HasNumber(AlarmFlavour flavour, AlarmNumber number);
// Spanish captions: "Minimo:", "Maximo:", "Histeresis:", "Persisten:"
// ("Persist:" on flag pages), "Rearme:".
QString AlarmNumberCaption(AlarmFlavour flavour, AlarmNumber number);

// The rule of every alarm number box: a number that fits a float. Anything
// else is painted red and not stored.
FieldCheck<float> AlarmNumberField(QStringView text);
QString AlarmNumberText(float value, AlarmNumberForm form);

// ---------------------------------------------------------------------------
// One slot as the panel's controls hold it

struct AlarmPanelValues {
    bool enabled = false;
    bool restore = false;
    bool resend = false;
    std::optional<NotifyChoice> notify;   // none: no option selected
    QString text;
    std::array<QString, AlarmNumberCount> numbers;   // texts of the boxes, by AlarmNumber
    bool always = false;
    TimeOfDay start;
    TimeOfDay end;
    std::array<bool, 7> weekdays{};
    std::optional<int> conditionRow;      // none: no row selected

    friend bool operator==(const AlarmPanelValues&, const AlarmPanelValues&) = default;
};

// The controls of a slot. A condition outside the list shows no row.
AlarmPanelValues LoadAlarmSlot(const AlarmConfig& slot, const AlarmPanelSpec& spec);

// The controls into a slot, field by field: a number box whose text is not a
// number (or a threshold the conversion refuses) leaves its field, no
// selected option or condition row leaves those fields. A number box whose
// text is what the slot's field shows now (through the conversion) leaves
// the field exactly as it is. Fields the flavour does not edit and the
// action lists are left as they are.
void StoreAlarmSlot(const AlarmPanelValues& values, AlarmConfig& slot, const AlarmPanelSpec& spec);
