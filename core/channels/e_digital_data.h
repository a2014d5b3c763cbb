#pragma once

#include "shell/models.h"
#include "shell/store.h"

namespace E_Digital {

// Defaults of digital inputs 0..8: name empty, normally open, alarm slots
// 0..3 at their defaults. Slot 4, the action lists and input 9 are left as
// they are.
void Clear(ConfigStore& store, const ModelState& model);

} // namespace E_Digital
