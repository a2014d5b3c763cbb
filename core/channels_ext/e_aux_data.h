#pragma once

#include "shell/models.h"
#include "shell/store.h"

namespace E_Aux {

// Defaults of auxiliary inputs 0..3: name and unit empty, input off, ranges
// 0, alarm slots 0..3 at their defaults. Slot 4, the action lists and input
// 4 are left as they are.
void Clear(ConfigStore& store, const ModelState& model);

} // namespace E_Aux
