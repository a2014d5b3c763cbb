#pragma once

#include "sim/sim_device.h"

// Each file of request handlers registers its requests here; DefaultSimHandlers
// (sim_device.cpp) calls every one of them. A new group of requests gets a
// file of its own and one line there.

// "#40" hello and "#11" password.
void AddHelloHandlers(SimHandlerTable& table);
// "#44" device information.
void AddInfoHandlers(SimHandlerTable& table);
// Totals, clock, outputs, counter settings and live values (sim_requests.cpp).
void AddRequestHandlers(SimHandlerTable& table);
// The voice list (sim_voice.cpp). It passes upload lines and upload ends
// that are not the voice list's on to the "45"/"46" handlers registered
// before it, so it is registered after them.
void AddVoiceListHandlers(SimHandlerTable& table);
// "#42" configuration download, "#45"/"#46" configuration upload.
void AddConfigHandlers(SimHandlerTable& table);
// The terminal's console and trace, command files and the firmware update
// (sim_tools.cpp).
void AddToolHandlers(SimHandlerTable& table);
// The factory test requests "#F4"..."#F7" and test settings (sim_factory_test.cpp).
void AddFactoryTestHandlers(SimHandlerTable& table);
