#pragma once

#include "shell/models.h"
#include "shell/store.h"

namespace CONF_MODBUS {

// Defaults of the MODBUS port fields of GeneralSettings: 9600 baud, no
// parity, 1 stop bit, master, own slave address 1.
void Clear(ConfigStore& store, const ModelState& model);

} // namespace CONF_MODBUS
