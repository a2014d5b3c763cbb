#pragma once

#include "shell/ini.h"
#include "shell/models.h"
#include "shell/store.h"
#include "shell/translate_fn.h"

namespace E_Math {

// Defaults of math channels 0..MathCount-1 of the selected model: name,
// unit and equation empty, channel off, alarm slot 0 at its defaults. The
// other channels, slot 1 and the action lists are left as they are.
void Clear(ConfigStore& store, const ModelState& model);

// Sections "MATH 0" .. "MATH " MathCount-1: "NOMBRE", "UNIDAD", "INTERFAZ",
// "ECUACION", then the analog slot keys of slot 0.
void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& model);
// Clear, then those keys for the selected model's channels; a missing key
// or a value that does not convert leaves the default.
void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& translate = {});

} // namespace E_Math
