#pragma once

#include "shell/models.h"
#include "shell/store.h"

namespace E_Math {

// Defaults of math channels 0..MathCount-1 of the selected model: name,
// unit and equation empty, channel off, alarm slot 0 at its defaults. The
// other channels, slot 1 and the action lists are left as they are.
void Clear(ConfigStore& store, const ModelState& model);

} // namespace E_Math
