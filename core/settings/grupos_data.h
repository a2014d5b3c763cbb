#pragma once

#include "shell/models.h"
#include "shell/store.h"

namespace Grupos {

// Every field of analog groups 0..3 becomes 0; group 4 is not touched.
void Clear(ConfigStore& store, const ModelState& model);

} // namespace Grupos
