#pragma once

#include "shell/models.h"
#include "shell/store.h"

namespace CTimer {

// Defaults of cyclic timers 0..15: disabled, period 0, no time window
// (Always), window 0:00:00 to 0:00:00, every weekday. Condition and the
// action list are left as they are; timer 16 is not touched.
void Clear(ConfigStore& store, const ModelState& model);

} // namespace CTimer
