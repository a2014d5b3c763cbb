#pragma once

#include "shell/models.h"
#include "shell/store.h"

namespace General {

// Defaults of the general page's fields of GeneralSettings: device name,
// SMS centre, own number and restore message empty, resend time 10 minutes
// and count 3, phone numbers 0..20 emptied. The phone list's priorities,
// privileges, mask modes and masks are left as they are.
void Clear(ConfigStore& store, const ModelState& model);

} // namespace General
