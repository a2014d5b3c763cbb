#pragma once

#include <cstdint>

// Bits of DeviceFeatures, the feature mask the device reports under
// "FEATURES". A set bit means the firmware has the feature.
namespace DeviceFeature {
inline constexpr int32_t ResendSettings = 0x1;          // "RETRYMAX=" / "RETRYTIME=" statements
inline constexpr int32_t Gprs = 0x2;                    // APN and server statements
inline constexpr int32_t FlagAlarms = 0x4;              // "+ALMF" statements
inline constexpr int32_t AnalogAlarmPersistence = 0x8;  // ",P=" on "+ALMA"
inline constexpr int32_t Ftp = 0x10;                    // FTP statements
inline constexpr int32_t ModbusExtras = 0x20;           // ",CONST=", ",MASK=", ",NEGATE", MODBUS alarm persistence
inline constexpr int32_t MathChannels = 0x40;           // math statements and live values
inline constexpr int32_t NormallyClosedInputs = 0x80;   // ",NC" on "DINAME"
inline constexpr int32_t OldPhoneMaskAllInputs = 0x100; // old phone mask for all inputs reads as -1 (else 65535)
inline constexpr int32_t ModbusValueTypes = 0x200;      // ",32BIT" and ",FLOAT"
inline constexpr int32_t FastUploadAck = 0x400;         // upload lines acknowledged within 10 ms
inline constexpr int32_t MonthlyTimers = 0x800;         // "MT" statements
inline constexpr int32_t VoiceList = 0x1000;            // voice-authorised list, macro run on calls
inline constexpr int32_t ModbusSlave = 0x2000;          // MODBUS slave mode
inline constexpr int32_t ExtendedPhoneMasks = 0x10000;  // "+TLF=" with ",MASK=" and ",MASKMODE"
inline constexpr int32_t SampleRate = 0x80000;          // "SAMPLERATE=" (VF model)
inline constexpr int32_t TotalizerWeight = 0x100000;    // "TOTALRATIO" statements
inline constexpr int32_t FlowAlarmEngineeringUnits = 0x200000; // flow alarm thresholds in engineering units
inline constexpr int32_t FlagAlarmPersistence = 0x400000;      // ",PC=" and ",PO=" on "+ALMF"
inline constexpr int32_t CombinedSmsGprsAlarms = 0x800000;     // combined SMS and GPRS alarm notification
inline constexpr int32_t ModbusLittleEndian = 0x1000000;       // ",LITTLEENDIAN"
inline constexpr int32_t ModbusParityStopBits = 0x2000000;     // ",EVEN", ",ODD", ",NONE", ",STOPBITS="
} // namespace DeviceFeature

inline constexpr bool HasFeature(int32_t features, int32_t bit)
{
    return (features & bit) != 0;
}
