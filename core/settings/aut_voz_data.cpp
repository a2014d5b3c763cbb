#include "settings/aut_voz_data.h"

namespace Aut_Voz {

void Clear(ConfigStore& /*store*/, const ModelState& /*model*/)
{
}

} // namespace Aut_Voz
