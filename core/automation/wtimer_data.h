#pragma once

#include "shell/models.h"
#include "shell/store.h"

namespace WTimer {

// Defaults of weekly timers 0..15: disabled, run time 0:00:00, every
// weekday. The action lists are left as they are.
void Clear(ConfigStore& store, const ModelState& model);

} // namespace WTimer
