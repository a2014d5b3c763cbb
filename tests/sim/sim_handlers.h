#pragma once

#include "sim/sim_device.h"

// Each file of request handlers registers its requests here; DefaultSimHandlers
// (sim_device.cpp) calls every one of them. A new group of requests gets a
// file of its own and one line there.

// "#40" hello and "#11" password.
void AddHelloHandlers(SimHandlerTable& table);
// "#44" device information.
void AddInfoHandlers(SimHandlerTable& table);
// "#42" configuration download, "#45"/"#46" configuration upload.
void AddConfigHandlers(SimHandlerTable& table);
