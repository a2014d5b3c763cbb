#pragma once

#include "shell/models.h"
#include "shell/store.h"

namespace MTimer {

// Defaults of monthly timers 0..15: disabled, run time 0:00:00, no day.
// The action lists are left as they are.
void Clear(ConfigStore& store, const ModelState& model);

} // namespace MTimer
