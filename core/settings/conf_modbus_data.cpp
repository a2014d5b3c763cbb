/*
 * Holds the choices and defaults of the MODBUS port, works out its master or slave role, and moves
 * its settings between GeneralSettings and the MODBUS section of a file. The stored role is the
 * user's choice. A linked device that cannot be a slave overrides it only in what MasterInEffect
 * returns, and StoredMaster keeps that override out of the store.
 */
#include "settings/conf_modbus_data.h"

#include "link/device_features.h"
#include "shell/file_keys.h"

namespace CONF_MODBUS {

void Clear(ConfigStore& store, const ModelState& /*model*/)
{
    GeneralConfig& g = store.GeneralSettings;
    g.ModbusSpeed = 9600;
    g.ModbusParity = 0;
    g.ModbusStopBits = 1;
    g.ModbusMaster = true;
    g.ModbusAddress = 1;
}

const QList<std::pair<QString, int>>& SpeedItems()
{
    // Built once on first use and kept for the program's life, so the returned reference stays
    // valid.
    static const QList<std::pair<QString, int>> items = [] {
        QList<std::pair<QString, int>> list;
        for (int speed : {1200, 2400, 4800, 9600, 19200, 38400, 57600})
            list.append({QString::number(speed), speed});
        return list;
    }();
    return items;
}

const QList<std::pair<QString, int>>& ParityItems()
{
    static const QList<std::pair<QString, int>> items{
        {QStringLiteral("None"), 0}, {QStringLiteral("Odd"), 1}, {QStringLiteral("Even"), 2}};
    return items;
}

const QList<std::pair<QString, int>>& StopBitItems()
{
    static const QList<std::pair<QString, int>> items{{QStringLiteral("1"), 1}, {QStringLiteral("2"), 2}};
    return items;
}

QString ParityWord(int16_t parity)
{
    // The word sent to the device is derived from the list's item text, so rewording an item in
    // ParityItems also changes the upload.
    for (const auto& [text, value] : ParityItems())
        if (value == parity)
            return text.toUpper();
    return {};
}

bool ForcedMaster(const DeviceState& device)
{
    // FeaturesKnown is tested before the mask, so a mask not yet read is not taken for a device
    // lacking the slave feature.
    return device.ConnectionActive && device.FeaturesKnown
           && !HasFeature(device.DeviceFeatures, DeviceFeature::ModbusSlave);
}

bool StoredMaster(bool chosenMaster, bool shownForced, bool stored)
{
    // With a stored slave role (false) and a page forced to show master (true), the result is
    // false and the slave role survives.
    return shownForced ? stored : chosenMaster;
}

bool MasterInEffect(const GeneralConfig& g, const ModelState& model, const DeviceState& device)
{
    // On a model with ModbusCount 0 the device forces nothing, and a stored slave role stays in
    // effect.
    return (model.ModbusCount > 0 && ForcedMaster(device)) || g.ModbusMaster;
}

} // namespace CONF_MODBUS

namespace CONF_MODBUS {

namespace {
const QString Section = QStringLiteral("MODBUS");
}

namespace {

// The role is a separate argument because a save while linked may write one that differs from
// g.ModbusMaster; both SaveConf overloads share the other keys.
void writeSection(IniClass& ini, const GeneralConfig& g, bool master)
{
    WriteNumberKey(ini, Section, QStringLiteral("BAUD"), g.ModbusSpeed);
    WriteNumberKey(ini, Section, QStringLiteral("PARITY"), g.ModbusParity);
    WriteNumberKey(ini, Section, QStringLiteral("STOPBITS"), g.ModbusStopBits);
    WriteFlagKey(ini, Section, QStringLiteral("MASTER"), master);
    WriteNumberKey(ini, Section, QStringLiteral("SLAVE_ADDRESS"), g.ModbusAddress);
}

} // namespace

void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& /*model*/)
{
    writeSection(ini, store.GeneralSettings, store.GeneralSettings.ModbusMaster);
}

void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& model, const DeviceState& device)
{
    // The forced role goes into the file only. Restoring that file later gives master, although
    // the store it was saved from may hold slave.
    writeSection(ini, store.GeneralSettings, MasterInEffect(store.GeneralSettings, model, device));
}

void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& /*translate*/)
{
    Clear(store, model);
    GeneralConfig& g = store.GeneralSettings;
    // Values the lists do not offer are kept as the device sent them; the
    // page shows no selection for them.
    ReadNumberKey(file, Section, u"BAUD", g.ModbusSpeed);
    ReadNumberKey(file, Section, u"PARITY", g.ModbusParity);
    ReadNumberKey(file, Section, u"STOPBITS", g.ModbusStopBits);
    // Applied after the read so that a 0 in the file becomes 1; the default 1 passes through
    // unchanged.
    g.ModbusStopBits = StopBitsRead(g.ModbusStopBits);
    // Looked up directly because a missing or empty MASTER must be told apart from a false one: it
    // also decides whether the address is read.
    const std::optional<QStringView> master = file.find(Section, u"MASTER");
    if (master && !master->isEmpty()) {
        g.ModbusMaster = TextToBool(*master) != 0;
        ReadNumberKey(file, Section, u"SLAVE_ADDRESS", g.ModbusAddress);
    }
}

} // namespace CONF_MODBUS
