#pragma once

#include "shell/ini.h"
#include "shell/models.h"
#include "shell/store.h"
#include "shell/translate_fn.h"

namespace E_Analog {

// Defaults of analog inputs 0..3: name and unit empty, input off, ranges 0,
// group 0, alarm slots 0..3 at their defaults. On the VF model input 0 is a
// pressure reading shown in bar: its ScaleEnd becomes 10 and its Unit the
// translation of "bar" (the Spanish text when translate is empty). Slot 4,
// the action lists and input 4 are left as they are.
void Clear(ConfigStore& store, const ModelState& model, const TranslateFn& translate = {});

// Sections "ANALOG 0" .. "ANALOG 3" on every model: "NOMBRE", "UNIDAD",
// "INTERFAZ", "IE", "FE", "EqIE", "EqFE", "GRUPO", then the analog slot keys
// of slots 0..3.
void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& model);
// Clear (with the VF defaults), then those keys; a missing key or a value
// that does not convert leaves the default.
void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& translate = {});

} // namespace E_Analog
