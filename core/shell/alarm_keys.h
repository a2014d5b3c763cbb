#pragma once

#include "shell/alarm_defaults.h"
#include "shell/file_keys.h"
#include "shell/ini.h"
#include "shell/store_channels.h"

#include <QString>
#include <QStringView>
#include <array>

// The configuration-file keys of one alarm slot, shared by every channel
// page. A slot key is the key text, the slot as BlankNumber and ")"
// ("HABIL( 0)"); an action key also carries the code position
// ("ACTHI( 0 3)"). Within a channel's section the slot keys follow the
// channel's own keys, slot after slot, in this order:
//
//   HABIL( REST( RENV( SMS( VOZ( GPRS( TEXTO(
//   analog:           MINIMO( MAXIMO( HISTERESIS( PERSISTENCIA( (or PERSIST()
//   digital and flag: PERSIST( REARM(
//   SIEMPRE( INICIO( FINAL( SEMANA(
//   analog and digital: FLAG(
//   then for code positions 0..7: ACTHI( ACTLO( and, analog only, ACTNO(
//
// Flags are "True"/"False", numbers BlankNumber, times H:MM:SS, the text
// unchanged. Position 8 of an action list is never written or read.

// Which persistence key an analog slot uses: the direct inputs, math,
// probe, auxiliary and expansion flow and analog channels write
// "PERSISTENCIA(", the MODBUS channels "PERSIST(". Digital and flag slots
// always use "PERSIST(".
enum class PersistenceKey { Long, Short };

struct AlarmKeyStyle {
    AlarmFlavour flavour;
    PersistenceKey persistence;
};

inline constexpr AlarmKeyStyle AnalogSlotKeys{AlarmFlavour::Analog, PersistenceKey::Long};
inline constexpr AlarmKeyStyle ModbusSlotKeys{AlarmFlavour::Analog, PersistenceKey::Short};
inline constexpr AlarmKeyStyle DigitalSlotKeys{AlarmFlavour::Digital, PersistenceKey::Short};
inline constexpr AlarmKeyStyle FlagSlotKeys{AlarmFlavour::Flag, PersistenceKey::Short};

// Slots that have key names: 0..4.
inline constexpr int MaxKeyedSlots = 5;
// Action code positions written and read: 0..7.
inline constexpr int FileActionPositions = 8;

// Writes the keys of slot c of a channel into section.
void WriteAlarmSlotKeys(IniClass& ini, const QString& section, const AlarmConfig& slot, int c, AlarmKeyStyle style);

// Reads slot c of a channel from section. The slot first gets the defaults
// of its flavour for every field the file holds (the page defaults, with
// NotifyGprs false and action positions 0..7 empty also where a page's
// Clear keeps them), then each key present with a value that converts; a
// missing key or a value that does not convert leaves the default and
// reading goes on. Fields the file does not hold (Rearm of analog slots,
// thresholds and ActionsNormal of digital ones, position 8) are kept.
void ReadAlarmSlotKeys(const IniFile& file, QStringView section, AlarmConfig& slot, int c, AlarmKeyStyle style);

// The same over slots 0..count-1 of a slot array.
template <std::size_t N>
void WriteAlarmSlots(IniClass& ini, const QString& section, const std::array<AlarmConfig, N>& alarms, int count,
                     AlarmKeyStyle style)
{
    for (int c = 0; c < count && c < static_cast<int>(N); ++c)
        WriteAlarmSlotKeys(ini, section, alarms[c], c, style);
}

template <std::size_t N>
void ReadAlarmSlots(const IniFile& file, QStringView section, std::array<AlarmConfig, N>& alarms, int count,
                    AlarmKeyStyle style)
{
    for (int c = 0; c < count && c < static_cast<int>(N); ++c)
        ReadAlarmSlotKeys(file, section, alarms[c], c, style);
}

// The same for a key pass (file_keys.h), so a record's key list can name
// its alarm slots.
template <std::size_t N>
void AlarmSlotKeys(KeyWriter& pass, const std::array<AlarmConfig, N>& alarms, int count, AlarmKeyStyle style)
{
    WriteAlarmSlots(pass.ini(), pass.section(), alarms, count, style);
}

template <std::size_t N>
void AlarmSlotKeys(KeyReader& pass, std::array<AlarmConfig, N>& alarms, int count, AlarmKeyStyle style)
{
    ReadAlarmSlots(pass.file(), pass.section(), alarms, count, style);
}

// Key texts, for tests and for readers of single keys: SlotKeyName("HABIL(", 0)
// is "HABIL( 0)", ActionKeyName("ACTHI(", 0, 3) is "ACTHI( 0 3)".
QString SlotKeyName(QStringView prefix, int c);
QString ActionKeyName(QStringView prefix, int c, int a);

// The action list of a timer: keys "ACT( 0)" .. "ACT( 7)", each the code of
// positions 0..7 as BlankNumber (0 for an empty position). Reading empties
// positions 0..7 first, so a missing or unreadable key gives an empty
// position; position 8 is kept.
void WriteTimerActions(IniClass& ini, const QString& section, const ActionList& actions);
void ReadTimerActions(const IniFile& file, QStringView section, ActionList& actions);
// The same for a key pass.
inline void TimerActionKeys(KeyWriter& pass, const ActionList& actions)
{
    WriteTimerActions(pass.ini(), pass.section(), actions);
}
inline void TimerActionKeys(KeyReader& pass, ActionList& actions)
{
    ReadTimerActions(pass.file(), pass.section(), actions);
}
