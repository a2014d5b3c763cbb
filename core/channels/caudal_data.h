#pragma once

#include "shell/models.h"
#include "shell/store.h"

namespace Caudal {

// Defaults of flow inputs 0..8: name and unit empty, input off, 1.0 unit
// per pulse, time base 0, and alarm slots 0..3 at their defaults except
// Persistence and Condition, which are kept. TotalRatio belongs to the flow
// settings page and is left as it is; so are slot 4, the action lists and
// input 9.
void Clear(ConfigStore& store, const ModelState& model);

} // namespace Caudal
