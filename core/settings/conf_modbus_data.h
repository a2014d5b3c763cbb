#pragma once

#include "shell/ini.h"
#include "shell/models.h"
#include "shell/store.h"
#include "shell/device_state.h"
#include "shell/translate_fn.h"

#include <QList>
#include <QString>
#include <array>
#include <utility>

namespace CONF_MODBUS {

// The line settings the port offers, as (item text, value) in list order.
// The page reads the value, never the text.
const QList<std::pair<QString, int>>& SpeedItems();    // "1200" .. "57600"
const QList<std::pair<QString, int>>& ParityItems();   // "None" 0, "Odd" 1, "Even" 2
const QList<std::pair<QString, int>>& StopBitItems();  // "1", "2"

bool IsModbusSpeed(int32_t speed);
bool IsModbusParity(int16_t parity);
bool IsModbusStopBits(int16_t stopBits);

// A connected device whose firmware cannot be a MODBUS slave: the page shows
// the master role and the role cannot be changed.
bool ForcedMaster(const DeviceState& device);

// Defaults of the MODBUS port fields of GeneralSettings: 9600 baud, no
// parity, 1 stop bit, master, own slave address 1.
void Clear(ConfigStore& store, const ModelState& model);

// Section "MODBUS" (no number): "BAUD", "PARITY", "STOPBITS", "MASTER",
// "SLAVE_ADDRESS".
void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& model);
// Clear, then those keys. A stop-bit count of 0 reads as 1. A file without a
// "MASTER" value (written before the slave role existed) gives the master
// role and ignores "SLAVE_ADDRESS". A missing key, a value that does not
// convert, and a speed, parity or stop-bit count the port does not offer
// leave the default, so the page, the file and the upload agree.
void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& translate = {});

} // namespace CONF_MODBUS
