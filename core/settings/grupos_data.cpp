#include "settings/grupos_data.h"

namespace Grupos {

void Clear(ConfigStore& store, const ModelState& /*model*/)
{
    for (int g = 0; g <= 3; ++g)
        store.AnalogGroups[g] = AnalogGroupConfig{};
}

} // namespace Grupos
