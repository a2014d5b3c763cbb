#pragma once

#include "shell/models.h"
#include "shell/store.h"

namespace LTimer {

// Defaults of long timers 0..15: disabled, period 0 days. The action lists
// are left as they are.
void Clear(ConfigStore& store, const ModelState& model);

} // namespace LTimer
