#pragma once

#include "shell/models.h"
#include "shell/store.h"

namespace E_OneWire {

// Defaults of 1-Wire probes 0..3: name and unit empty, probe off, both
// identifier halves "0", alarm slots 0..3 at their defaults. UseProbeId is
// left as it is (a probe in identifier mode stays so), as are slot 4, the
// action lists and probes 4 and above.
void Clear(ConfigStore& store, const ModelState& model);

} // namespace E_OneWire
