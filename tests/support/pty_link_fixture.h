#pragma once

// The real link (Qt serial port, real waits) to the simulated datalogger of
// tests/sim served over a pseudo-terminal, without the program's windows.

#include "link/comms.h"
#include "link/qt_link_clock.h"
#include "link/qt_serial_port.h"
#include "shell/device_state.h"
#include "shell/models.h"
#include "sim/sim_device.h"
#include "sim/sim_pty.h"
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

#include <memory>

class PtyLinkFixture : public ::testing::Test {
protected:
    // lineBytesPerSecond: the pace of the serial port's writes (0: the
    // pseudo-terminal's own).
    explicit PtyLinkFixture(int lineBytesPerSecond = QtSerialPort::LineBytesPerSecond) : port{lineBytesPerSecond} {}

    // Serves the simulated device of options for at most maxRunMs; a
    // fixture of tests/data/sim, when named, is read into options first.
    void startSim(SimOptions options, int maxRunMs, const char* fixture = nullptr)
    {
        QString error;
        if (fixture) {
            ASSERT_TRUE(LoadSimFixture(QStringLiteral(BRAVIK_TEST_DATA_DIR "/sim/") + QLatin1String(fixture), options,
                                       &error))
                << qPrintable(error);
        }
        options.maxRunMs = maxRunMs;
        sim = std::make_unique<SimPty>(options);
        ASSERT_TRUE(sim->start(&error)) << qPrintable(error);
    }

    QtSerialPort port;
    QtLinkClock clock;
    ScriptedPrompts prompts;
    DeviceState device;
    ModelState model;
    Comms comms{port, clock, prompts, device, model};
    std::unique_ptr<SimPty> sim;
};
