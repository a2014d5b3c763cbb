#pragma once

#include "shell/ini.h"
#include "shell/models.h"
#include "shell/store.h"
#include "shell/translate_fn.h"

namespace Aut_Voz {

// The voice-list page's Clear empties only its own list, number box and
// macro choice; it writes nothing into VoiceAuthSettings. (The page sets
// TelMacro to -1, "no macro", when its window is first loaded, not here.)
// Kept so every page has its Clear in the start-up and download sequences.
void Clear(ConfigStore& store, const ModelState& model);

// Section "AUT_VOZ": "MACRO", "SEND_ACK", then "TEL 0" .. "TEL 250", empty
// entries included.
void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& model);
// The list empty, no macro (-1) and no acknowledgement, then those keys.
// TelCount and TelCrc are left as they are: the page recounts the list when
// it stores it.
void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& translate = {});

} // namespace Aut_Voz
