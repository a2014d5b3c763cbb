#pragma once

#include "shell/models.h"
#include "shell/store.h"

namespace SampleRate {

// Defaults of the flow settings page: SampleCount 64 and TotalRatio 1.0
// (one cubic metre per count) of flow inputs 0..7; input 8 is not touched.
void Clear(ConfigStore& store, const ModelState& model);

} // namespace SampleRate
