#include "settings/zentaro_data.h"

namespace Zentaro {

void Clear(ConfigStore& /*store*/, const ModelState& /*model*/)
{
}

bool CorrectSettings(ZentaroConfig& settings)
{
    bool changed = false;
    if (settings.ZentaroOffTime < 1 || settings.ZentaroOffTime > 3) {
        settings.ZentaroOffTime = 1;
        changed = true;
    }
    switch (settings.ZentaroSampleRate) {
    case 3: case 5: case 10: case 20: case 30:
        break;
    default:
        settings.ZentaroSampleRate = 3;
        changed = true;
    }
    return changed;
}

} // namespace Zentaro
