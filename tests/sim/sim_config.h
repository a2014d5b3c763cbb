#pragma once

#include "sim/sim_device.h"

#include <QByteArray>
#include <QList>
#include <cstdint>

// The simulated datalogger's configuration and how its firmware takes an
// upload.
//
// The device keeps its configuration as the lines it answers the
// configuration request "#42" with, each without the "#BD" prefix and line
// number ("DNAME,Pozo 3", "CTIMER,2,31,3600,72000,60,0"); SimOptions::
// configLines holds them, from the fixture's [config] section at first.
//
// An upload is a numbered run of statements ("#45000ID=Pozo 3", ...)
// closed by "#46" and the count. When the count is the number of lines the
// device took, it answers "#B91" and applies the statements in order, each
// one replacing the lines it describes, so the next "#42" serves what was
// uploaded. The firmware's own reading of every statement is below; it keeps
// what the device cannot express in its lines to itself (see
// SimApplyStatements).

// The device's feature mask: the "FEATURES" line of its information answer,
// 0 without one.
int32_t SimFeatures(const SimOptions& options);

// What the device makes of a complete upload: the configuration lines after
// taking the statements in order, starting from `lines`. Each statement
// replaces the lines of what it sets:
//   - a channel, timer or alarm slot statement replaces that element's line
//     (an alarm slot: its ".ALM" and ".ACT" lines); a statement that switches
//     an element off ("DISAI", "-CT", "-ALMD", "DISEXPINPUT", ...) removes
//     its lines, so the device no longer reports it;
//   - "CLRTLF" and "CLEARMACRO" empty the telephone list and the macro pool;
//     "+TLF=" and the pool lines fill them again in order;
//   - the MODBUS port and GPRS statements set their field of the one
//     "MODBUS.PRM" / "GPRS" line.
// Lines no statement touches (the Zentaro settings, say) stay as they are.
// `features` picks the firmware's line forms (the telephone mask format, the
// "all channels" value of the old format). A statement the firmware does not
// know is passed over and, when `unknown` is given, added to it.
QList<QByteArray> SimApplyStatements(const QList<QByteArray>& lines, const QList<QByteArray>& statements,
                                     int32_t features, QList<QByteArray>* unknown = nullptr);
