#pragma once

#include "shell/models.h"
#include "shell/store.h"

namespace Flags {

// Defaults of slot 0 of flag alarms 0..15: as every alarm slot, but not
// notified by SMS, with NotifyGprs left as it is, Persistence and Rearm 0.
// Slot 1, the action lists and element 16 are left as they are.
void Clear(ConfigStore& store, const ModelState& model);

} // namespace Flags
