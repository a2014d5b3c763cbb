#pragma once

#include <QString>
#include <cstdint>
#include <functional>

class Comms;
struct VoiceAuthConfig;

// The list of telephone numbers whose voice calls the device accepts, and
// the macro it runs on such a call, moved between VoiceAuthSettings and the
// device. Both transfers are proved by comparing the device's CRC-16 of its
// list ("#4E", answered "#B1" and four hexadecimal digits) with the
// program's own.

// Progress of a transfer: the bar's position and maximum.
using VoiceListProgress = std::function<void(int value, int maximum)>;

// The most numbers the device's list (and the store's TelList) can hold.
inline constexpr int VoiceListCapacity = 251;

// CRC-16/MODBUS (start 0xFFFF, reflected polynomial 0xA001, no final
// inversion) over the low eight bits of every character of TelList(0) to
// TelList(TelCount - 1), joined without separator; the 16-bit result is
// returned sign-extended (an empty list gives 0xFFFF, that is -1). This is
// the value TelCrc holds.
int32_t VoiceListCrc(const VoiceAuthConfig& list);

// Whether a number can travel in a list statement: no control character,
// no "," and nothing outside ISO-8859-1.
bool VoiceNumberFitsStatement(const QString& number);

// Replaces the device's list and macro with the store's: up to three
// attempts, each clearing the device's list ("#41CLRTEL"), sending one
// upload line "+TEL=<number>" per non-empty entry of TelList(0 ..
// TelCount - 1), closing the upload ("#46" and the line count), comparing
// the device's CRC with TelCrc, and setting the macro ("#41VCAUTMACRO=<n>",
// or "#41CLRVCAUTMACRO" when TelMacro is negative). True when an attempt
// passed every check. Fails at once, sending nothing, while another device
// operation holds the busy flag, when the port is closed, or when a number
// cannot travel in a statement (VoiceNumberFitsStatement). The store is not
// changed; Comms::LineCount() is left at the number of lines sent.
bool WriteAutVoz(Comms& comms, const VoiceAuthConfig& list, const VoiceListProgress& progress = {});

// Reads the device's list and macro ("#4F": "#B00", one "#B01<number>" per
// number, "#B02", "#B03[<macro>]") and proves it with the device's CRC; up
// to three attempts. On success the store holds exactly the numbers read
// (TelList(TelCount..250) emptied), TelCount, TelMacro (-1 for none) and
// TelCrc, and the result is true. On failure the store is left as it was.
// TelSendAck is never touched. Fails at once while another device operation
// holds the busy flag or when the port is closed.
bool ReadAutVozList(Comms& comms, VoiceAuthConfig& list, const VoiceListProgress& progress = {});
