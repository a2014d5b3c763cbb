#pragma once

#include "shell/ini.h"
#include "shell/models.h"
#include "shell/store.h"
#include "shell/translate_fn.h"

namespace Caudal {

// Defaults of flow inputs 0..8: name and unit empty, input off, 1.0 unit
// per pulse, time base 0, and alarm slots 0..3 at their defaults except
// Persistence and Condition, which are kept. TotalRatio belongs to the flow
// settings page and is left as it is; so are slot 4, the action lists and
// input 9.
void Clear(ConfigStore& store, const ModelState& model);

// Sections "CAUDAL 0" .. "CAUDAL 8": "NOMBRE", "UNIDAD", "INTERFAZ",
// "TIMEBASE", "RATIO", then the analog slot keys of slots 0..3 (thresholds
// as held in the store, persistence "PERSISTENCIA("). "TOTALRATIO" belongs to
// the flow settings page.
void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& model);
// Clear, then those keys; each slot starts from its defaults (Persistence,
// Condition and action positions 0..7 included). A missing key or a value
// that does not convert leaves the default.
void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& translate = {});

} // namespace Caudal
