#pragma once

#include "link/comms.h"
#include "shell/device_state.h"
#include "shell/models.h"
#include "support/fake_serial_port.h"
#include "support/scripted_prompts.h"
#include "support/virtual_clock.h"

// The parts of a link on a scripted fake port in virtual time: the link
// fixtures, the fuzz targets' device link, and a test that needs a fresh
// link per case.
struct FakeLinkParts {
    VirtualClock clock;
    FakeSerialPort port{clock};
    ScriptedPrompts prompts;
    DeviceState device;
    ModelState model;
    Comms comms{port, clock, prompts, device, model};
};
