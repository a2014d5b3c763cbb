#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

class Comms;
class PcClock;

// The single device requests: totalizer counts, the device clock, digital
// outputs, and overwriting one totalizer or one expansion counter. Each is
// one framed request answered by one line, sent with the link's reply wait.
//
// Every operation fails at once, sending nothing, while another device
// operation holds the link's busy flag; otherwise it holds the flag while it
// runs. A
// closed port or a request that got no answer is a failure: an answer is
// only ever judged when it came after the request was sent.
//
// The counts go to DeviceState::FlowTotals, the clock to
// DeviceState::DeviceClock (the link's DeviceState).

// "#20", answered "#DF,<count 0>,...,<count 8>": up to three requests until
// a "#DF" answer comes. Fills FlowTotals(0..8) (a count that is not a number
// reads 0, a missing one 0; a count beyond the 32-bit range keeps the value
// it had) and returns true; false with FlowTotals unchanged when no "#DF"
// answer came.
bool ReadTotalCount(Comms& comms);

// "#5D", answered "#A2YYMMDDhhmmss": up to three requests until an "#A2"
// answer comes, which sets DeviceClock. True when the clock was read; false
// (DeviceClock unchanged) otherwise. Callers may ignore the result.
bool ReadDeviceRTC(Comms& comms);

// "#5C" followed by the PC's local date and time as YYMMDDhhmmss; true when
// the device answers exactly "#A3".
bool WriteDeviceRTC(Comms& comms, const PcClock& pc);

// Sets every digital output of the selected model (0 .. OutputCount - 1)
// from a mask, bit i = output i on: "#47<i>" switches output i on, "#48<i>"
// off, one request per output in ascending order. The content of an answer
// is not examined, but an output that got no answer at all was not switched
// for sure: the result is true only when every request was answered.
bool SetOutput(Comms& comms, int outputMask);

// "#47<output>" (value true, on) or "#48<output>" (off); true when the
// device answered.
bool SetSingleOutput(Comms& comms, int16_t output, bool value);

// "#41CNT<index>=<newVal>": sets totalizer index; true when the device
// answers exactly "#BE1". FlowTotals is not changed (read it again).
bool SetTotalCNT(Comms& comms, int16_t index, int32_t newVal);

// "#41EXP<index>=<newVal>": sets the counter of expansion channel index;
// true when the device answers exactly "#BE1".
bool SetExpValue(Comms& comms, int16_t index, int32_t newVal);

// ---- request and answer texts (also used by the tests) ---------------------

// "#47<output>" or "#48<output>".
QString OutputRequest(int output, bool on);
// "#41CNT3=1500".
QString SetTotalRequest(int16_t index, int32_t newVal);
// "#41EXP12=-1".
QString SetExpValueRequest(int16_t index, int32_t newVal);
// "#5C" followed by YYMMDDhhmmss of the given local date and time.
QString WriteClockRequest(const QDateTime& pcTime);
// The date and time of an "#A2" answer: twelve digits YYMMDDhhmmss after the
// code, the year counted from 2000. A part out of range carries into the
// next larger unit as calendar arithmetic does (month 13 is January of the
// next year, day 0 the last day of the month before, hour 24 the next day);
// a part that is not a number reads 0. Empty when the line is not an "#A2"
// answer.
std::optional<QDateTime> ParseDeviceClock(QStringView line);
