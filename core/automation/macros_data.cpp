#include "automation/macros_data.h"

namespace Macros {

void Clear(ConfigStore& store, const ModelState& /*model*/)
{
    for (int i = 0; i < MacroPoolUsed; ++i)
        store.MacroTable.MacroLines[i].clear();
}

} // namespace Macros
