#pragma once

#include "shell/ini.h"
#include "shell/models.h"
#include "shell/store.h"
#include "shell/translate_fn.h"

namespace Grupos {

// Every field of analog groups 0..3 becomes 0; group 4 is not touched.
void Clear(ConfigStore& store, const ModelState& model);

// Sections "GRUPO 0" .. "GRUPO 3": "SALIDA", "VOLTAJE", "PERIOD".
void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& model);
// Clear, then those keys; a missing key or a value that does not convert
// leaves 0.
void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& translate = {});

} // namespace Grupos
