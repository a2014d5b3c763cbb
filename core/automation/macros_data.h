#pragma once

#include "shell/models.h"
#include "shell/store.h"

namespace Macros {

// Empties the pool entries 0..55; entry 56 and MacroLineCount are left as
// they are.
void Clear(ConfigStore& store, const ModelState& model);

} // namespace Macros
