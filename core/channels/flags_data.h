#pragma once

#include "shell/ini.h"
#include "shell/models.h"
#include "shell/store.h"
#include "shell/translate_fn.h"

namespace Flags {

// Defaults of slot 0 of flag alarms 0..15: as every alarm slot, but not
// notified by SMS, with NotifyGprs left as it is, Persistence and Rearm 0.
// Slot 1, the action lists and element 16 are left as they are.
void Clear(ConfigStore& store, const ModelState& model);

// Sections "FLAG 0" .. "FLAG 15": the flag slot keys of slot 0 (no
// "FLAG(", no "ACTNO(").
void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& model);
// Clear, then those keys. Like every page, a missing key or a value that
// does not convert leaves the default and reading goes on with the next key
// and the next flag.
void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& translate = {});

} // namespace Flags
