#pragma once

#include "shell/ini.h"
#include "shell/models.h"
#include "shell/store.h"
#include "shell/translate_fn.h"

namespace LTimer {

// Defaults of long timers 0..15: disabled, period 0 days. The action lists
// are left as they are.
void Clear(ConfigStore& store, const ModelState& model);

// Sections "LTIMER 0" .. "LTIMER 15": "HABIL", "PERIOD" (days),
// "ACT( 0)" .. "ACT( 7)".
void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& model);
// Clear, then those keys; a missing key or a value that does not convert
// leaves the default and reading goes on.
void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& translate = {});

} // namespace LTimer
