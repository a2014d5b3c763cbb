#pragma once

// Internal to the configuration download: the line being stored, the field
// conversions, the three line families shared by many keys, and the key
// tables. Only the download's own sources include this.

#include "link/download_parser.h"
#include "shell/store.h"
#include "shell/text_forms.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

// One accepted reply line while its key handler stores it. Fields are
// counted from 1 as the comma-separated pieces of the whole line: field 1 is
// "#BD", the number and the key; field 2 the first value. A field beyond the
// end of the line reads as "".
//
// Each conversion gives no value when it fails, and the handler then leaves
// the field it was to store as it was.
class DownloadLine {
public:
    DownloadLine(ConfigStore& store, int32_t features, const QString& raw);

    ConfigStore& store;

    bool hasFeature(int32_t bit) const { return (m_features & bit) != 0; }

    // The field exactly as received (no blanks removed), "" beyond the end.
    QString text(int n) const;
    // The number at the start of the field ("" and non-numbers read as 0).
    double leading(int n) const;
    // Element indexes, slots and the few fields that must be numbers: the
    // whole field as a number, rounded to 16 bits; a non-number fails.
    std::optional<int16_t> index(int n) const;
    // The leading number rounded to 16 / 32 bits (half to even); out of
    // range fails.
    std::optional<int16_t> int16(int n) const;
    std::optional<int32_t> int32(int n) const;
    // The leading number as a float / a double; beyond the range fails.
    std::optional<float> single(int n) const;
    std::optional<double> real(int n) const;
    // The whole field as a float, failing on a non-number ("" included).
    std::optional<float> strictSingle(int n) const;
    // True when the leading number is not 0.
    bool flag(int n) const { return leading(n) != 0; }
    // The text after the line's first "{" up to the next "}" (or the end);
    // "" when the line has no "{". Commas inside belong to it.
    QString braceBody() const;

private:
    int32_t m_features;
    QString m_raw;
    QStringList m_fields;
};

// Stores value into field when there is one.
template <typename T>
void Put(T& field, const std::optional<T>& value)
{
    if (value)
        field = *value;
}

// CheckSiempre with the 8 low bits of a received weekday number.
inline bool CheckSiempreWindow(int32_t startSod, int32_t stopSod, int16_t week)
{
    return CheckSiempre(startSod, stopSod, static_cast<uint8_t>(week & 0xFF));
}

// A 16-bit number stored in an 8-bit field: 0..255 only.
std::optional<uint8_t> ByteOf(int16_t value);

// The element of an array that an index names; nullptr when the index
// failed or lies outside the array.
template <typename Record, std::size_t N>
Record* ElementAt(std::array<Record, N>& array, std::optional<int16_t> index)
{
    if (!index || *index < 0 || *index >= static_cast<int>(N))
        return nullptr;
    return &array[static_cast<std::size_t>(*index)];
}

// ---------------------------------------------------------------------------
// Line families

// The alarm slots of element i of a channel array; empty when i lies
// outside the array.
using AlarmBlockFn = std::span<AlarmConfig> (*)(ConfigStore& store, int element);

template <typename Record, std::size_t N, typename Select>
std::span<AlarmConfig> AlarmBlockOf(std::array<Record, N>& array, int element, Select select)
{
    if (element < 0 || element >= static_cast<int>(N))
        return {};
    return std::span<AlarmConfig>(select(array[static_cast<std::size_t>(element)]));
}

// A number of an alarm line that is stored in the slot.
enum class AlarmValue { Minimum, Maximum, Hysteresis, Persistence, Rearm, Condition };
// How it is read: the leading number, or the whole field (a non-number
// fails).
enum class AlarmReading { Leading, Strict };
struct AlarmField {
    AlarmValue value;
    AlarmReading reading = AlarmReading::Leading;
    int32_t onlyWithFeature = 0;   // read only while this feature bit is set; 0 always
};

// A key of the alarm slot family (".ALM"):
//   f2 element, f3 slot, f4 alarm text, the type fields from f5 on, then
//   window start, window end (seconds after midnight), weekday number and
//   notify bits, then the tail fields.
struct AlarmSlotMember {
    AlarmBlockFn block;
    int slotCount;      // slots accepted for every field
    int timingSlotCount; // slots accepted for Persistence and Rearm
    std::span<const AlarmField> typeFields;
    std::span<const AlarmField> tailFields;
};
void AlarmSlotLine(DownloadLine& line, const AlarmSlotMember& member);

// A key of the alarm actions family (".ACT"): f2 element, f3 slot, then
// eight positions of two lists (High, Low) or three (High, Normal, Low).
struct AlarmActionsMember {
    AlarmBlockFn block;
    int slotCount;
    int lists;   // 2 or 3
};
void AlarmActionsLine(DownloadLine& line, const AlarmActionsMember& member);

// A key of the timer actions family (".ACTION"): f2 timer, then the eight
// action codes.
using TimerActionsFn = ActionList* (*)(ConfigStore& store, std::optional<int16_t> timer);
void TimerActionsLine(DownloadLine& line, TimerActionsFn actions);

// The type and tail fields shared by the analog-flavour members:
// Minimum, Maximum, Hysteresis; Condition, Persistence.
inline constexpr std::array<AlarmField, 3> AnalogAlarmTypeFields{
    {{AlarmValue::Minimum}, {AlarmValue::Maximum}, {AlarmValue::Hysteresis}}};
inline constexpr std::array<AlarmField, 2> AnalogAlarmTailFields{
    {{AlarmValue::Condition}, {AlarmValue::Persistence}}};
// The digital-flavour members: Persistence and Rearm read whole (a
// non-number fails); Condition.
inline constexpr std::array<AlarmField, 2> DigitalAlarmTypeFields{
    {{AlarmValue::Persistence, AlarmReading::Strict}, {AlarmValue::Rearm, AlarmReading::Strict}}};
inline constexpr std::array<AlarmField, 1> DigitalAlarmTailFields{{{AlarmValue::Condition}}};

// ---------------------------------------------------------------------------
// Key tables

using KeyHandler = std::function<void(DownloadLine&)>;
using KeyTable = QHash<QString, KeyHandler>;

void AddGeneralKeys(KeyTable& table);     // DNAME, SMC, PTLF, RENVT, RENVN, SRATE, REST, TLF, TOTALRATIO
void AddTimerKeys(KeyTable& table);       // CTIMER, WTIMER, MTIMER, LTIMER and their .ACTION
void AddInputKeys(KeyTable& table);       // DIGITAL, CAUDAL, ANALOG (.ALM, .ACT), GROUP
void AddModbusKeys(KeyTable& table);      // MODBUS, MODBUS.PRM, MODBUS.ALM, MODBUS.ACT
void AddExpansionKeys(KeyTable& table);   // EXPINPUT.*
void AddComputedKeys(KeyTable& table);    // ONEWIRE, FLAG, MATH, AUX (.ALM, .ACT)
void AddPoolKeys(KeyTable& table);        // MACROS, F, GPRS, ZTR
