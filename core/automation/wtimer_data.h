#pragma once

#include "shell/ini.h"
#include "shell/models.h"
#include "shell/store.h"
#include "shell/translate_fn.h"

namespace WTimer {

// Defaults of weekly timers 0..15: disabled, run time 0:00:00, every
// weekday. The action lists are left as they are.
void Clear(ConfigStore& store, const ModelState& model);

// Sections "WTIMER 0" .. "WTIMER 15": "HABIL", "INICIO", "SEMANA",
// "ACT( 0)" .. "ACT( 7)".
void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& model);
// Clear, then those keys; a missing key or a value that does not convert
// leaves the default (an empty action position).
void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& translate = {});

} // namespace WTimer
