#pragma once

#include "shell/ini.h"
#include "shell/models.h"
#include "shell/store.h"
#include "shell/translate_fn.h"

namespace E_OneWire {

// Defaults of 1-Wire probes 0..3: name and unit empty, probe off, both
// identifier halves "0", alarm slots 0..3 at their defaults. UseProbeId is
// left as it is (a probe in identifier mode stays so), as are slot 4, the
// action lists and probes 4 and above.
void Clear(ConfigStore& store, const ModelState& model);

// Sections "1WIRE 0" .. "1WIRE 3": "NOMBRE", "UNIDAD", "INTERFAZ", "ID",
// "ADDRESS1", "ADDRESS2", then the analog slot keys of slots 0..3. Saved on
// the RX5 and RX6 only (the page registry holds the condition).
void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& model);
// Clear, then those keys; UseProbeId, which Clear keeps, reads false when
// the file lacks "ID". A missing key or a value that does not convert leaves
// the default.
void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& translate = {});

} // namespace E_OneWire
