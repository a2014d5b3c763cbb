#pragma once

#include "sim/sim_device.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>

// The simulated device's state behind the single requests (totals, clock,
// outputs, counters), the live values and the voice list. It is kept as text
// in SimDevice::records under the keys named below, so a test can set it
// before a request and look at it afterwards; a key that is not there gives
// the default.

// Totalizer counts 0..9 ("totals"), 0 by default. "#20" answers counts 0..8,
// "#41CNT<i>=<v>" sets one.
qint64 SimTotal(const SimDevice& device, int index);
void SimSetTotal(SimDevice& device, int index, qint64 value);

// Expansion channel counters 0..128 ("exp"), 0 by default; "#41EXP<i>=<v>"
// sets one.
qint64 SimExpCounter(const SimDevice& device, int index);

// Digital outputs as a mask ("outputs", 0 by default): "#47<n>" switches
// output n on, "#48<n>" off; the status answer "#DC" reports the mask.
int SimOutputs(const SimDevice& device);

// The device clock, which runs on from the moment it was set. By default it
// showed 15 March 2024 14:05:09 at the simulator's time 0. "#5C" sets it.
QDateTime SimClockAt(const SimDevice& device, qint64 nowMs);
void SimSetClock(SimDevice& device, const QDateTime& clock, qint64 atMs);

// Replaces the answer a live-value request gets (by its whole request text,
// "#23" or "#2B1D24") with a line of the test's own ("#DC,5,2,0,1,2,3,4").
void SimSetAnswer(SimDevice& device, const QByteArray& request, const QByteArray& answer);

// The identifier of the one 1-Wire probe on the bus, as "#FA" answers it
// ("#05" and eight values). By default "#05040,001,002,003,004,005,006,007";
// SimSetAnswer(device, "#FA", ...) replaces it, and an empty answer leaves the
// request unanswered.
inline constexpr const char* SimDefaultProbeIdAnswer = "#05040,001,002,003,004,005,006,007";
// Requests of this group that begin with prefix ("#20", "#41CNT") get no
// answer at all from now on.
void SimMuteRequests(SimDevice& device, const QByteArray& prefix);

// The Nth valid request (from 1, counted as SimFaults::silentRequest counts)
// is answered delayMs later than usual; the device answers in order, so
// everything it answers after that waits as well. Only the requests of this
// group honour it.
void SimDelayRequest(SimDevice& device, int requestIndex, int delayMs);

// ---- voice list ----------------------------------------------------------------

// The numbers of the device's voice list ("voice") and its macro
// ("voice.macro", -1 for none, the default).
QList<QByteArray> SimVoiceList(const SimDevice& device);
int SimVoiceMacro(const SimDevice& device);
void SimSetVoiceList(SimDevice& device, const QList<QByteArray>& numbers, int macro);
// CRC-16/MODBUS of the device's list as "#4E" reports it.
quint16 SimVoiceCrc(const SimDevice& device);
// The list line carrying this number is refused ("#BA0") once.
void SimRejectVoiceNumberOnce(SimDevice& device, const QByteArray& number);
// The next `count` CRC answers are off by one.
void SimCorruptVoiceCrc(SimDevice& device, int count);
// The CRC is answered in lower-case hexadecimal digits.
void SimVoiceCrcLowerCase(SimDevice& device, bool lower);
