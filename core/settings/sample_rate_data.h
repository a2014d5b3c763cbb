#pragma once

#include "shell/ini.h"
#include "shell/models.h"
#include "shell/store.h"
#include "shell/translate_fn.h"

namespace SampleRate {

// Defaults of the flow settings page: SampleCount 64 and TotalRatio 1.0
// (one cubic metre per count) of flow inputs 0..7; input 8 is not touched.
void Clear(ConfigStore& store, const ModelState& model);

// On the VF only, "SAMPLERATE" in section "GENERAL"; for flow inputs
// 0..FlowCount-1, "TOTALRATIO" at the end of their "CAUDAL" i sections.
void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& model);
// Clear, then the same keys under the same model conditions.
void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& translate = {});

} // namespace SampleRate
