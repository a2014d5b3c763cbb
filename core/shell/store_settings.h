#pragma once

#include "shell/store_channels.h"

#include <QString>
#include <array>
#include <cstdint>

// Timer, settings and live-value records of the configuration store. Zero at
// construction like the channel records.

// Timers: arrays 0..16, timers 0..15 used. No Clear writes an action list
// or a cyclic timer's Condition.

// "CTIMER" k: runs its actions every Period seconds inside its window.
struct CyclicTimerConfig {
    bool Enabled = false;
    float Period = 0;             // seconds
    bool Always = false;          // no time window
    TimeOfDay StartTime;
    TimeOfDay EndTime;
    uint8_t Weekdays = 0;         // bit 0 Monday .. bit 6 Sunday
    int16_t Condition = 0;        // 0 always; k = 1..16 only while flag F(k-1) is true
    ActionList Actions{};

    friend bool operator==(const CyclicTimerConfig&, const CyclicTimerConfig&) = default;
};

// "WTIMER" k: runs once on each selected weekday.
struct WeeklyTimerConfig {
    bool Enabled = false;
    TimeOfDay RunTime;
    uint8_t Weekdays = 0;
    ActionList Actions{};

    friend bool operator==(const WeeklyTimerConfig&, const WeeklyTimerConfig&) = default;
};

// "MTIMER" k: runs once on each selected day of the month.
struct MonthlyTimerConfig {
    bool Enabled = false;
    TimeOfDay RunTime;
    // A 32-bit day mask held as a whole number: bit d-1 is day d (1..31),
    // bit 31 the last day of the month, so 0 .. 2^32-1. Kept as a double so
    // the full mask stays a positive whole number.
    double DaysOfMonth = 0;
    ActionList Actions{};

    friend bool operator==(const MonthlyTimerConfig&, const MonthlyTimerConfig&) = default;
};

// "LTIMER" k: runs every PeriodDays days.
struct LongTimerConfig {
    bool Enabled = false;
    int16_t PeriodDays = 0;
    ActionList Actions{};

    friend bool operator==(const LongTimerConfig&, const LongTimerConfig&) = default;
};

// The general settings, shared by the general page, the MODBUS port page and
// the flow settings page.
inline constexpr int PhoneEntries = 21;       // 0..20; entries 0..19 used
inline constexpr int PhoneMaskPositions = 17; // 0..16; positions 0..15 used, 255 = empty
struct GeneralConfig {
    QString DeviceName;
    QString SmsCentre;
    int32_t ResendTime = 0;       // minutes between alarm repetitions
    int16_t ResendCount = 0;
    QString OwnPhone;
    QString RestoreMessage;
    std::array<QString, PhoneEntries> PhoneNumbers{};          // "" = free entry
    std::array<int16_t, PhoneEntries> PhonePriority{};         // 0 none, 1..8
    std::array<int16_t, PhoneEntries> PhonePrivilege{};        // 0 user, 1 advanced, 2 administrator, 3 Vexa
    std::array<int16_t, PhoneEntries> PhoneMaskMode{};         // 0 none, 1 listed only, 2 all but listed
    std::array<std::array<int16_t, PhoneMaskPositions>, PhoneEntries> PhoneMask{};  // channel codes
    int32_t ModbusSpeed = 0;      // baud
    int16_t ModbusParity = 0;     // 0 none, 1 odd, 2 even
    int16_t ModbusStopBits = 0;   // 1 or 2
    bool ModbusMaster = false;    // false: the device is a slave
    int16_t ModbusAddress = 0;    // the device's own slave address
    int16_t SampleCount = 0;      // flow sampling, 64 or 256 (VF)

    friend bool operator==(const GeneralConfig&, const GeneralConfig&) = default;
};

// The macro and equation pool ("MACROS"): entries 0..55 saved and uploaded.
inline constexpr int MacroPoolEntries = 57;   // 0..56
inline constexpr int MacroPoolUsed = 56;      // 0..55
struct MacroTableConfig {
    std::array<QString, MacroPoolEntries> MacroLines{};   // "MACRO" n "={" body "}" or "F" n "={" body "}"; "" = free
    int16_t MacroLineCount = 0;   // entries filled by the last download

    friend bool operator==(const MacroTableConfig&, const MacroTableConfig&) = default;
};

// Settings of the cathodic-protection (Zentaro) device ("ZTR"). No Clear
// writes them.
struct ZentaroConfig {
    int16_t ZentaroOffTime = 0;       // 1..3
    int16_t ZentaroSampleRate = 0;    // 3, 5, 10, 20 or 30
    float ZentaroAux1Ratio = 0;       // shunt voltage to amperes

    friend bool operator==(const ZentaroConfig&, const ZentaroConfig&) = default;
};

// The numbers authorised to call the device ("AUT_VOZ"). No Clear writes it.
inline constexpr int VoiceListEntries = 251;  // 0..250
struct VoiceAuthConfig {
    std::array<QString, VoiceListEntries> TelList{};
    int16_t TelMacro = 0;         // macro run for an authorised call, 0..39; -1 none
    bool TelSendAck = false;
    int16_t TelCount = 0;         // entries of TelList in use
    int32_t TelCrc = 0;           // CRC-16 of the list, sign-extended

    friend bool operator==(const VoiceAuthConfig&, const VoiceAuthConfig&) = default;
};

// GPRS and FTP settings ("GPRS").
struct GprsConfig {
    QString ApnServer;
    QString ApnPassword;
    QString ApnUser;
    int16_t ApnRetries = 0;
    int16_t ApnRetryTime = 0;     // seconds
    int16_t ApnTimeout = 0;       // seconds
    bool AlwaysConnected = false;
    bool GprsEnabled = false;
    QString ServerIp;
    int32_t ServerPort = 0;
    int16_t ServerTimeout = 0;    // seconds
    QString FtpServerIp;
    QString FtpPath;
    QString FtpUser;
    QString FtpPassword;
    int16_t FtpRetries = 0;
    int16_t FtpRetryTime = 0;     // seconds

    friend bool operator==(const GprsConfig&, const GprsConfig&) = default;
};

// An analog group (AnalogGroups, 0..4, groups 0..3 used; "GRUPO" g): sensors
// powered together from one output before they are read.
struct AnalogGroupConfig {
    int16_t Output = 0;           // 0..3
    int16_t ExcitationVoltage = 0;    // 0, 12 or 24 volts
    float ActivationPeriod = 0;   // hundredths of a second

    friend bool operator==(const AnalogGroupConfig&, const AnalogGroupConfig&) = default;
};

// The live values shown by the real-time views, as the last requests left
// them. No Clear writes it and no file holds it.
struct RealTimeRecord {
    int16_t InputStates = 0;
    int16_t OutputStates = 0;
    int32_t FlagStates = 0;
    std::array<float, 5> AnalogValues{};
    std::array<QString, 5> AnalogNames{};
    std::array<QString, 5> AnalogUnits{};
    std::array<float, 5> AuxValues{};
    std::array<float, 97> ModbusValues{};
    std::array<QString, 97> ModbusNames{};
    std::array<QString, 97> ModbusUnits{};
    std::array<float, 5> ProbeValues{};
    std::array<QString, 5> ProbeNames{};
    std::array<QString, 5> ProbeUnits{};
    std::array<double, 10> CounterTotals{};
    std::array<float, 10> FlowRates{};
    std::array<QString, 10> CounterNames{};
    std::array<QString, 10> FlowNames{};
    std::array<QString, 10> FlowUnits{};
    std::array<float, 17> MathValues{};
    std::array<QString, 17> MathNames{};
    std::array<QString, 17> MathUnits{};
    std::array<QString, 9> MathResults{};
    std::array<float, 129> ChannelValues{};
    std::array<QString, 129> ChannelNames{};
    std::array<QString, 129> ChannelUnits{};

    friend bool operator==(const RealTimeRecord&, const RealTimeRecord&) = default;
};
