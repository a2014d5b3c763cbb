#pragma once

#include "shell/ini.h"
#include "shell/models.h"
#include "shell/store.h"
#include "shell/translate_fn.h"

namespace Macros {

// Empties the pool entries 0..55; entry 56 and MacroLineCount are left as
// they are.
void Clear(ConfigStore& store, const ModelState& model);

// Section "MACROS": "LINE( 0)" .. "LINE( 55)", empty entries included.
void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& model);
// Clear, then those keys; entries keep their file positions, gaps included.
void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& translate = {});

} // namespace Macros
