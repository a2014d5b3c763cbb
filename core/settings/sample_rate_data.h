#pragma once

#include "shell/ini.h"
#include "shell/models.h"
#include "shell/store.h"
#include "shell/translate_fn.h"

#include <array>

namespace SampleRate {

// Defaults of the flow settings page: SampleCount 64 and TotalRatio 1.0
// (one cubic metre per count) of flow inputs 0..7; input 8 is not touched.
void Clear(ConfigStore& store, const ModelState& model);

// On the VF only, "SAMPLERATE" in section "GENERAL"; for flow inputs
// 0..FlowCount-1, "TOTALRATIO" at the end of their "CAUDAL" i sections.
void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& model);
// Clear, then the same keys under the same model conditions. A missing key
// or a value that does not convert keeps the default; a rate or a weight that
// no list item stands for is kept as written (the download stores any
// weight), and the page shows no selection for it.
void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& translate = {});

// The lists of the page: the sampling rates and the totalizer weights with
// the item texts that stand for them (fixed, not translated).
inline constexpr std::array<int16_t, 2> SampleRates{64, 256};
inline constexpr std::array<const char*, 2> SampleRateItems{"64Hz", "256Hz"};
inline constexpr std::array<float, 5> TotalizerWeights{0.001f, 0.01f, 0.1f, 1.0f, 10.0f};
inline constexpr std::array<const char*, 5> TotalizerWeightItems{"0.001m3", "0.01m3", "0.1m3", "1m3", "10m3"};

// The item of a rate or weight (exact single-precision match); -1 when no
// item stands for it.
int SampleRateItem(int16_t rate);
int TotalizerWeightItem(float weight);

// The flow inputs whose weights the page shows and saves: 0..FlowCount-1,
// at most 8.
int WeightedInputs(const ModelState& model);

} // namespace SampleRate
