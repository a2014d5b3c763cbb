#pragma once

#include "shell/models.h"
#include "shell/store.h"

namespace Zentaro {

// The Zentaro page's Clear resets only its two selection lists; it writes
// nothing into ZentaroSettings, which keeps what a download, a file or the
// page last put there. Kept so every page has its Clear in the start-up and
// download sequences.
void Clear(ConfigStore& store, const ModelState& model);

// What the page does to the store when it shows the settings: an off time
// outside 1..3 becomes 1 and a sampling rate other than 3, 5, 10, 20 or 30
// becomes 3. Returns true when a field was changed.
bool CorrectSettings(ZentaroConfig& settings);

} // namespace Zentaro
