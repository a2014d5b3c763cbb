#pragma once

#include "shell/models.h"
#include "shell/store.h"

namespace E_MODBUS {

// Number of MODBUS channels that Clear resets: every channel of the selected
// model (0..ModbusCount-1), and never fewer than channels 0..3, which are
// reset on every model.
int ClearedChannelCount(const ModelState& model);

// Defaults of the MODBUS channels 0..ClearedChannelCount-1: name and unit
// empty, slave address 0 (not read), register 0, 16-bit big-endian value,
// multiplier 1.0, mask 0, not negated, alarm slot 0 at its defaults.
// Group, AnalogMode, Constant, slot 0's Persistence and Condition, slot 1,
// the action lists and the channels beyond are left as they are.
void Clear(ConfigStore& store, const ModelState& model);

} // namespace E_MODBUS
