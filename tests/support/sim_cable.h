#pragma once

// A cable in virtual time between the fake serial port and the simulated
// datalogger, run in process.

#include "sim/sim_device.h"
#include "support/fake_serial_port.h"
#include "support/virtual_clock.h"

#include <algorithm>
#include <optional>

// Hands a line the program wrote to the simulated device, then puts the
// device's answers on the port, each when it is due.
inline void PassToSim(const QByteArray& line, SimDevice& sim, FakeSerialPort& port, const VirtualClock& clock)
{
    sim.receive(line + '\r', clock.nowMs());
    while (const std::optional<qint64> due = sim.nextOutputAt())
        port.deliver(sim.takeOutput(*due), static_cast<int>(std::max<qint64>(0, *due - clock.nowMs())));
}
