#pragma once

#include "shell/ini.h"
#include "shell/models.h"
#include "shell/store.h"
#include "shell/translate_fn.h"

namespace MTimer {

// Defaults of monthly timers 0..15: disabled, run time 0:00:00, no day.
// The action lists are left as they are.
void Clear(ConfigStore& store, const ModelState& model);

// Sections "MTIMER 0" .. "MTIMER 15": "HABIL", "INICIO", "MES" (the day
// mask as a whole number, up to ten digits), "ACT( 0)" .. "ACT( 7)".
void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& model);
// Clear, then those keys; "MES" is stored as read. A missing key or a value
// that does not convert leaves the default.
void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& translate = {});

} // namespace MTimer
