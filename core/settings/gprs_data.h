#pragma once

#include "shell/models.h"
#include "shell/store.h"

namespace GPRS {

// Defaults of GprsSettings: texts empty except both server addresses
// "0", 10 attempts 60 s apart, connection time-out 120 s, server port 0 and
// time-out 300 s, not always connected, GPRS off, 10 FTP attempts 60 s apart.
void Clear(ConfigStore& store, const ModelState& model);

} // namespace GPRS
