#pragma once

#include "shell/ini.h"
#include "shell/models.h"
#include "shell/store.h"
#include "shell/translate_fn.h"

namespace E_Aux {

// Defaults of auxiliary inputs 0..3: name and unit empty, input off, ranges
// 0, alarm slots 0..3 at their defaults. Slot 4, the action lists and input
// 4 are left as they are.
void Clear(ConfigStore& store, const ModelState& model);

// Sections "AUX 0" .. "AUX 3": "NOMBRE", "UNIDAD", "INTERFAZ", "IE", "FE",
// "EqIE", "EqFE", then the analog slot keys of slots 0..3. The configuration
// file never holds them (the file save and open do not call these).
void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& model);
void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& translate = {});

} // namespace E_Aux
