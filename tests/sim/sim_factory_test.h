#pragma once

#include "sim/sim_device.h"

#include <QByteArray>
#include <QList>

// The bench jig behind the factory test requests. The test settings ("#41"
// with VO<n>=, OUT<n>=, DISPOF, ONEWCONF0=) are acknowledged "#BE1" and set
// the jig's state, named by the setting's statements ("VO0=12",
// "OUT0=1;OUT1=1"). "#F4" answers the reading the test gave that state, else
// the reading given for every state, else a board with nothing connected.
// "#F6" writes the serial number the next "#44" reports; "#F5" and "#FB"
// put the board into its idle mode; "#F7" answers the MODBUS loop-back.

// A "#0B" reply: inputs, analog fields 0..3, charging voltage, GSM state.
QByteArray SimTestReply(int inputs, double a0, double a1, double a2, double a3, double charge = 0, int gsm = 1);

// The reading "#F4" gets while the setting holds ("" for every state).
void SimSetTestReading(SimDevice& device, const QByteArray& setting, const QByteArray& reply);
// Replies taken first, one per "#F4", before the jig's readings. An empty
// entry leaves that request without an answer.
void SimQueueTestReplies(SimDevice& device, const QList<QByteArray>& replies);
// The next `count` test settings are refused ("#BE0").
void SimRefuseTestSettings(SimDevice& device, int count);
// The answer to the MODBUS loop-back ("#0800258" by default).
void SimSetModbusTestReply(SimDevice& device, const QByteArray& reply);

// What the board received: the serial numbers written ("#F6"), the idle
// requests ("F5", "FB") and every test setting, in order.
QList<QByteArray> SimWrittenSerials(const SimDevice& device);
QList<QByteArray> SimIdleRequests(const SimDevice& device);
QList<QByteArray> SimTestSettings(const SimDevice& device);
