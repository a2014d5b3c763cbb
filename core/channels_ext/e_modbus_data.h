#pragma once

#include "shell/ini.h"
#include "shell/models.h"
#include "shell/store.h"
#include "shell/translate_fn.h"

namespace E_MODBUS {

// Number of MODBUS channels that Clear resets: every channel of the selected
// model (0..ModbusCount-1) and no other; none on a model without MODBUS
// channels.
int ClearedChannelCount(const ModelState& model);

// Defaults of the MODBUS channels 0..ClearedChannelCount-1: name and unit
// empty, slave address 0 (not read), register 0, 16-bit big-endian value,
// multiplier 1.0, mask 0, not negated, alarm slot 0 at its defaults.
// Group, AnalogMode, Constant, slot 0's Persistence and Condition, slot 1,
// the action lists and the channels beyond are left as they are.
void Clear(ConfigStore& store, const ModelState& model);

// Sections "MODBUS 0" .. "MODBUS " ModbusCount-1: "NOMBRE", "UNIDAD",
// "GRUPO", "SLAVE", "REGADD", "MULT", "ANALOG_MODE", "CONSTANTE", "MASCARA",
// "NEGATE", "TYPE", "ENDIAN", then the analog slot keys of slot 0 with
// "PERSIST(" for the persistence. Saved on the PVA410 and J400 MODBUS only.
void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& model);
// Clear, then those keys for the selected model's channels. Group,
// AnalogMode, Constant and the slot fields that Clear keeps read as 0/false
// when the file lacks them. An older key "SIZE32" holding "True" marks a
// 32-bit channel (ValueType 1) and "TYPE" is then not read. A missing key or
// a value that does not convert leaves the default.
void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& translate = {});

} // namespace E_MODBUS
