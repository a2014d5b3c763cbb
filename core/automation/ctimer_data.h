#pragma once

#include "shell/ini.h"
#include "shell/models.h"
#include "shell/store.h"
#include "shell/translate_fn.h"

namespace CTimer {

// Defaults of cyclic timers 0..15: disabled, period 0, no time window
// (Always), window 0:00:00 to 0:00:00, every weekday. Condition and the
// action list are left as they are; timer 16 is not touched.
void Clear(ConfigStore& store, const ModelState& model);

// Sections "CTIMER 0" .. "CTIMER 15": "HABIL", "PERIOD", "SIEMPRE",
// "INICIO", "FINAL", "SEMANA", "EQ", "ACT( 0)" .. "ACT( 7)".
void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& model);
// Clear, then those keys. A missing key or a value that does not convert
// leaves the default (Condition 0 and empty action positions included).
void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& translate = {});

} // namespace CTimer
