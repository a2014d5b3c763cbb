#pragma once

#include "shell/ini.h"
#include "shell/models.h"
#include "shell/store.h"
#include "shell/translate_fn.h"

namespace E_Digital {

// Defaults of digital inputs 0..8: name empty, normally open, alarm slots
// 0..3 at their defaults. Slot 4, the action lists and input 9 are left as
// they are.
void Clear(ConfigStore& store, const ModelState& model);

// Sections "DIGITAL 0" .. "DIGITAL 8": "NOMBRE", "NC", then the digital slot
// keys of slots 0..3 ("PERSIST(", "REARM(", no "ACTNO(").
void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& model);
// Clear, then those keys; a missing key or a value that does not convert
// leaves the default.
void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& translate = {});

} // namespace E_Digital
