#pragma once

#include <QList>
#include <QString>
#include <cstdint>

class Comms;
struct ModelState;
struct RealTimeRecord;

// The live values of the connected device for the live views: channel names
// and units (read once after a link opens) and the present values and
// states (read on every tick of a live view), into RealTimeData.
//
// Both operations send all their requests at once and read the answers
// afterwards (pipelining). An answer is taken by its reply code, in the
// order of the batch: a missing answer loses only its own fields, and a line
// whose code the rest of the batch does not expect is dropped. Lines that
// arrived before the batch was sent are dropped unread, and a batch that
// ends short waits for the device to fall quiet before the link is free
// again, so a late answer of one batch is never taken for the next one.
//
// Two answers with the same code ("#D4", "#D0") cannot be told apart: when
// one of them is missing, the next takes its place.

// One request of a batch and the reply code its answer carries.
struct LiveRequest {
    QString request;   // "#20"
    QString reply;     // "#DF"
    friend bool operator==(const LiveRequest&, const LiveRequest&) = default;
};

// The requests of each operation for a model and a DeviceFeatures mask, in
// the order sent.
QList<LiveRequest> IoParameterRequests(const ModelState& model, int32_t features);
QList<LiveRequest> RealTimeRequests(const ModelState& model, int32_t features);

// Names and units into `live`. Fails at once, sending nothing, while another
// device operation holds the busy flag or when the port is closed; true when
// every answer of the batch came (names of the answers that came are stored
// either way).
bool ReadIOParameter(Comms& comms, RealTimeRecord& live);

// Values and states into `live`. Fails at once, sending nothing, while
// another device operation holds the busy flag or when the port is closed; true
// when the status answer "#DC" (inputs, outputs, flags, analog values) came.
// The totals go to CounterTotals, not to the link's FlowTotals.
bool ReadRealTime(Comms& comms, RealTimeRecord& live);

// The J400 channel code (29 + c for channels 0..31, 85 + c for 32..95) of
// channel index c.
int J400ChannelCode(int channel);
