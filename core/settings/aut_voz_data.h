#pragma once

#include "shell/models.h"
#include "shell/store.h"

namespace Aut_Voz {

// The voice-list page's Clear empties only its own list, number box and
// macro choice; it writes nothing into VoiceAuthSettings. (The page sets
// TelMacro to -1, "no macro", when its window is first loaded, not here.)
// Kept so every page has its Clear in the start-up and download sequences.
void Clear(ConfigStore& store, const ModelState& model);

} // namespace Aut_Voz
