#pragma once

#include "shell/ini.h"
#include "shell/models.h"
#include "shell/store.h"
#include "shell/translate_fn.h"

namespace CONF_MODBUS {

// Defaults of the MODBUS port fields of GeneralSettings: 9600 baud, no
// parity, 1 stop bit, master, own slave address 1.
void Clear(ConfigStore& store, const ModelState& model);

// Section "MODBUS" (no number): "BAUD", "PARITY", "STOPBITS", "MASTER",
// "SLAVE_ADDRESS".
void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& model);
// Clear, then those keys. A stop-bit count of 0 reads as 1. A file without a
// "MASTER" value (written before the slave role existed) gives the master
// role and ignores "SLAVE_ADDRESS". A missing key or a value that does not
// convert leaves the default.
void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& translate = {});

} // namespace CONF_MODBUS
