#pragma once

#include "link/comms.h"
#include "shell/device_state.h"
#include "shell/models.h"
#include "support/fake_serial_port.h"
#include "support/scripted_prompts.h"
#include "support/virtual_clock.h"

#include <gtest/gtest.h>

// The parts of a link on a scripted fake port in virtual time, for a test
// that needs a fresh link per case.
struct FakeLinkParts {
    VirtualClock clock;
    FakeSerialPort port{clock};
    ScriptedPrompts prompts;
    DeviceState device;
    ModelState model;
    Comms comms{port, clock, prompts, device, model};
};

// A link on a scripted fake port in virtual time.
class LinkTest : public ::testing::Test, protected FakeLinkParts {
protected:
    LinkTest()
    {
        model.TargetDeviceChange(QStringLiteral("Bravik RX5"));
    }

    // Opens a cable link to a device that says hello at once.
    void openCable()
    {
        port.onRequest(QStringLiteral("#40"), {QStringLiteral("#BF")}, 5, 1);
        ASSERT_TRUE(comms.StartComs(QStringLiteral("ttyS0"), QString()));
        port.writes.clear();
        port.lines.clear();
    }

    // Receives `line` on the open link, as the last answer of an earlier
    // exchange: an operation that runs next must never take it for its own.
    void receiveEarlierAnswer(const QString& line)
    {
        port.deliverFrame(line);
        ASSERT_EQ(comms.RxSer(100).text(), line);
    }
};
