#pragma once

#include "sim/sim_device.h"

#include <QByteArray>
#include <QList>

// What the simulated device received from the terminal and the firmware
// loader (sim_tools.cpp).

// The raw bytes of the last firmware image and RAM loader it took.
QByteArray SimFirmwareImage(const SimDevice& device);
QByteArray SimFirmwareLoader(const SimDevice& device);
// The console commands ("#01" + text) received, as their texts.
QList<QByteArray> SimConsoleCommands(const SimDevice& device);
// Whether the device's trace output is on ("#041" / "#040").
bool SimTraceOn(const SimDevice& device);
