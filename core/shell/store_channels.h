#pragma once

#include "shell/time_of_day.h"

#include <QString>
#include <array>
#include <cstdint>

// Channel records of the configuration store. Every field starts at zero
// (numbers 0, flags false, texts empty); the pages' Clear functions then
// write the defaults. Arrays have the device's fixed bounds: an array with
// indexes 0..N has N+1 elements, whatever the selected model uses of it.

// The actions of one alarm slot or one timer: action codes in positions
// 0..8, 0 = empty position. Positions 0..7 are used; position 8 is never
// written by the pages, the action editor or the download.
using ActionList = std::array<int16_t, 9>;

// One alarm configuration (slot) of a channel record. A record carries an
// array of these. The flavour of the record decides which fields mean
// something:
//   analog  (A): every field except Rearm
//   digital (D): every field except Minimum, Maximum, Hysteresis, ActionsNormal
//   flag    (F): digital without Condition
struct AlarmConfig {
    bool Enabled = false;
    bool SendRestore = false;     // also notify when the condition ends
    bool Resend = false;          // repeat the notification
    bool NotifySms = false;
    bool NotifyVoice = false;
    bool NotifyGprs = false;
    QString AlarmText;
    float Minimum = 0;            // A only
    float Maximum = 0;            // A only
    float Hysteresis = 0;         // A only
    float Persistence = 0;
    float Rearm = 0;              // D and F only
    bool Always = false;          // watched at all hours on all days
    TimeOfDay StartTime;          // daily watch window
    TimeOfDay EndTime;
    uint8_t Weekdays = 0;         // bit 0 Monday .. bit 6 Sunday, 127 every day
    int16_t Condition = 0;        // 0 always; k = 1..16 only while flag F(k-1) is true (A and D)
    ActionList ActionsHigh{};     // high threshold crossed; D: the input closes
    ActionList ActionsLow{};      // low alarm; D: the input opens
    ActionList ActionsNormal{};   // back to normal (A only)

    friend bool operator==(const AlarmConfig&, const AlarmConfig&) = default;
};

// Five slots on most records: slots 0..3 are the four alarm configurations
// the pages offer, slot 4 is written only by a download.
using AlarmSlots5 = std::array<AlarmConfig, 5>;
// Two slots: slot 0 is used, slot 1 is written only by a download.
using AlarmSlots2 = std::array<AlarmConfig, 2>;

// Slots of a record that the pages show, save and upload.
inline constexpr int UsedSlotsOf5 = 4;
inline constexpr int UsedSlotsOf2 = 1;

// A pulse flow-meter input (FlowInputs, 0..9; "CAUDAL" i). Alarm flavour A.
struct FlowInputConfig {
    QString Name;
    QString Unit;
    int16_t Interface = 0;        // 0 off, 6 pulse counting
    float Ratio = 0;              // engineering units per pulse
    int16_t TimeBase = 0;         // seconds
    float TotalRatio = 0;         // cubic metres per totalizer count
    AlarmSlots5 Alarms{};

    friend bool operator==(const FlowInputConfig&, const FlowInputConfig&) = default;
};

// An analog input (AnalogInputs, 0..4; "ANALOG" i). Alarm flavour A.
struct AnalogInputConfig {
    QString Name;
    QString Unit;
    int16_t Interface = 0;        // 0 off, 1 4-20 mA, 2 0-5 V, 3 0-10 V, 7 pressure sensor
    float InputStart = 0;
    float InputEnd = 0;
    float ScaleStart = 0;
    float ScaleEnd = 0;
    int16_t Group = 0;            // analog group 0..3
    AlarmSlots5 Alarms{};

    friend bool operator==(const AnalogInputConfig&, const AnalogInputConfig&) = default;
};

// A digital input (DigitalInputs, 0..9; "DIGITAL" i). Alarm flavour D.
struct DigitalInputConfig {
    QString Name;
    bool NormallyClosed = false;
    AlarmSlots5 Alarms{};

    friend bool operator==(const DigitalInputConfig&, const DigitalInputConfig&) = default;
};

// The alarm on one equation flag (FlagAlarms, 0..16; "FLAG" i), flavour F.
// The flag block has two slots, but its Persistence and Rearm have five: a
// download may store Persistence and Rearm for slots 0..4 and every other
// field for slots 0..1 only. Slots 2..4 therefore hold nothing but those two
// fields. The page uses slot 0.
inline constexpr int FlagAlarmSlots = 2;          // slots of every field but Persistence and Rearm
inline constexpr int FlagAlarmTimingSlots = 5;    // slots of Persistence and Rearm
struct FlagAlarmConfig {
    std::array<AlarmConfig, FlagAlarmTimingSlots> Alarms{};

    friend bool operator==(const FlagAlarmConfig&, const FlagAlarmConfig&) = default;
};

// A computed channel (MathChannels, 0..16; "MATH" i). Alarm flavour A.
struct MathChannelConfig {
    QString Name;
    QString Unit;
    int16_t Interface = 0;        // 0 off, 6 on
    QString Equation;             // sent to the device unchanged
    AlarmSlots2 Alarms{};

    friend bool operator==(const MathChannelConfig&, const MathChannelConfig&) = default;
};

// A value read from a MODBUS slave (ModbusChannels, 0..96; "MODBUS" i).
// Alarm flavour A.
struct ModbusChannelConfig {
    QString Name;
    QString Unit;
    int16_t Group = 0;            // 0..3, sent on the J400 MODBUS only
    bool AnalogMode = false;      // true: Multiplier and Constant; false: Mask and Negate
    int16_t SlaveAddress = 0;     // 0 = channel not read
    int32_t RegisterAddress = 0;
    int16_t ValueType = 0;        // 0 16-bit register, 1 32-bit value, 2 float
    bool LittleEndian = false;
    float Multiplier = 0;
    float Constant = 0;
    int32_t Mask = 0;
    bool Negate = false;
    AlarmSlots2 Alarms{};

    friend bool operator==(const ModbusChannelConfig&, const ModbusChannelConfig&) = default;
};

// A 1-Wire probe (OneWireProbes, 0..96; "1WIRE" i). Alarm flavour A.
struct OneWireProbeConfig {
    QString Name;
    QString Unit;
    int16_t Interface = 0;        // 0 off, 4 temperature, 5 humidity
    bool UseProbeId = false;      // addressed by its 8-byte identifier
    QString Address1;             // first four identifier bytes, "ddd.ddd.ddd.ddd"
    QString Address2;             // last four identifier bytes
    AlarmSlots5 Alarms{};

    friend bool operator==(const OneWireProbeConfig&, const OneWireProbeConfig&) = default;
};

// An auxiliary analog input (AuxInputs, 0..4). Never saved to a file nor
// uploaded. Alarm flavour A.
struct AuxInputConfig {
    QString Name;
    QString Unit;
    int16_t Interface = 0;        // 0 off, 6 on
    float InputStart = 0;
    float InputEnd = 0;
    float ScaleStart = 0;
    float ScaleEnd = 0;
    AlarmSlots5 Alarms{};

    friend bool operator==(const AuxInputConfig&, const AuxInputConfig&) = default;
};

// The five parts of an expansion channel; all are kept side by side and the
// channel's Mode picks the one shown, saved and uploaded.

// Mode 1, "MINPUT.D" i. Alarm flavour D.
struct ExpDigitalConfig {
    QString Name;
    bool NormallyClosed = false;
    AlarmSlots2 Alarms{};

    friend bool operator==(const ExpDigitalConfig&, const ExpDigitalConfig&) = default;
};

// Mode 2, "MINPUT.Q" i. Alarm flavour A.
struct ExpFlowConfig {
    QString Name;
    QString Unit;
    float Ratio = 0;              // engineering units per pulse
    int16_t TimeBase = 0;         // seconds
    AlarmSlots2 Alarms{};

    friend bool operator==(const ExpFlowConfig&, const ExpFlowConfig&) = default;
};

// Mode 3, "MINPUT.C" i.
struct ExpCounterConfig {
    QString Name;
    QString Unit;
    float Ratio = 0;

    friend bool operator==(const ExpCounterConfig&, const ExpCounterConfig&) = default;
};

// Mode 4, "MINPUT.A" i. Alarm flavour A.
struct ExpAnalogConfig {
    QString Name;
    QString Unit;
    int16_t Interface = 0;        // 1 4-20 mA, 3 0-10 V
    float InputStart = 0;
    float InputEnd = 0;
    float ScaleStart = 0;
    float ScaleEnd = 0;
    AlarmSlots2 Alarms{};

    friend bool operator==(const ExpAnalogConfig&, const ExpAnalogConfig&) = default;
};

// Mode 5, "MINPUT.DO" i.
struct ExpOutputConfig {
    QString Name;

    friend bool operator==(const ExpOutputConfig&, const ExpOutputConfig&) = default;
};

// One channel of an expansion module (ExpChannels, 0..128; "MINPUT" i).
struct ExpChannelConfig {
    int16_t Mode = 0;             // 0 off, 1 digital in, 2 flow, 3 counter, 4 analog in, 5 digital out
    int16_t Address = 0;          // module address 0..15
    int16_t IoNumber = 0;         // input or output 0..7 on the module
    int16_t Group = 0;            // 0..15
    ExpDigitalConfig Digital;
    ExpFlowConfig Flow;
    ExpCounterConfig Counter;
    ExpAnalogConfig Analog;
    ExpOutputConfig Output;

    friend bool operator==(const ExpChannelConfig&, const ExpChannelConfig&) = default;
};
