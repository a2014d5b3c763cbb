#include "settings/sample_rate_data.h"

namespace SampleRate {

void Clear(ConfigStore& store, const ModelState& /*model*/)
{
    store.GeneralSettings.SampleCount = 64;
    for (int i = 0; i <= 7; ++i)
        store.FlowInputs[i].TotalRatio = 1.0f;
}

} // namespace SampleRate
