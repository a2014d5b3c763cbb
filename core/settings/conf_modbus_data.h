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

// A stop-bit count as the download and the file read it: 0 means one stop
// bit; every other count is kept as it is.
inline int16_t StopBitsRead(int16_t stopBits)
{
    return stopBits == 0 ? 1 : stopBits;
}

// The word the upload sends for a parity: the item's text in capitals
// ("NONE", "ODD", "EVEN"); empty for a parity the list does not offer.
QString ParityWord(int16_t parity);

// A connected device that has reported, on this link, that its firmware
// cannot be a MODBUS slave (its features are known and lack bit 0x2000): the
// page shows the master role and the role cannot be changed. Features not
// read yet on this link are no such report.
bool ForcedMaster(const DeviceState& device);

// The role the page stores (true: master). chosenMaster: the option the page
// shows; shownForced: the page was shown forced to master (ForcedMaster when
// it last showed the store), so the options say nothing of the user's;
// stored: the role the store holds. The forcing never reaches the store:
// shown forced, the page leaves the stored role as the user set it, so that
// the role comes back once the forcing ends. Otherwise the option chosen is
// stored.
bool StoredMaster(bool chosenMaster, bool shownForced, bool stored);

// The port's role in effect now (true: master), as the port page shows it,
// a configuration file saved now gives it and the MODBUS channel page
// follows it: master while linked to a device that forces it (ForcedMaster)
// on a model with MODBUS channels; otherwise the role the store holds.
bool MasterInEffect(const GeneralConfig& g, const ModelState& model, const DeviceState& device);

// Defaults of the MODBUS port fields of GeneralSettings: 9600 baud, no
// parity, 1 stop bit, master, own slave address 1.
void Clear(ConfigStore& store, const ModelState& model);

// Section "MODBUS" (no number): "BAUD", "PARITY", "STOPBITS", "MASTER",
// "SLAVE_ADDRESS". With no device the role is the store's; a save while
// linked gives the device's state, and the role is MasterInEffect.
void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& model);
void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& model, const DeviceState& device);
// Clear, then those keys. A stop-bit count of 0 reads as 1. A file without a
// "MASTER" value (written before the slave role existed) gives the master
// role and ignores "SLAVE_ADDRESS". A missing key or a value that does not
// convert leaves the default; a speed, parity or stop-bit count the lists do
// not offer is kept as written, as the download keeps it.
void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& translate = {});

} // namespace CONF_MODBUS
