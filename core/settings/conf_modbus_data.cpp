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

namespace {
bool Offers(const QList<std::pair<QString, int>>& items, int value)
{
    for (const auto& item : items)
        if (item.second == value)
            return true;
    return false;
}
} // namespace

bool IsModbusSpeed(int32_t speed)
{
    return Offers(SpeedItems(), speed);
}

bool IsModbusParity(int16_t parity)
{
    return Offers(ParityItems(), parity);
}

bool IsModbusStopBits(int16_t stopBits)
{
    return Offers(StopBitItems(), stopBits);
}

bool ForcedMaster(const DeviceState& device)
{
    return device.ConnectionActive && !HasFeature(device.DeviceFeatures, DeviceFeature::ModbusSlave);
}

} // namespace CONF_MODBUS

namespace CONF_MODBUS {

namespace {
const QString Section = QStringLiteral("MODBUS");
}

void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& /*model*/)
{
    const GeneralConfig& g = store.GeneralSettings;
    WriteNumberKey(ini, Section, QStringLiteral("BAUD"), g.ModbusSpeed);
    WriteNumberKey(ini, Section, QStringLiteral("PARITY"), g.ModbusParity);
    WriteNumberKey(ini, Section, QStringLiteral("STOPBITS"), g.ModbusStopBits);
    WriteFlagKey(ini, Section, QStringLiteral("MASTER"), g.ModbusMaster);
    WriteNumberKey(ini, Section, QStringLiteral("SLAVE_ADDRESS"), g.ModbusAddress);
}

void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& /*translate*/)
{
    Clear(store, model);
    GeneralConfig& g = store.GeneralSettings;
    const GeneralConfig defaults = g;
    ReadNumberKey(file, Section, u"BAUD", g.ModbusSpeed);
    ReadNumberKey(file, Section, u"PARITY", g.ModbusParity);
    ReadNumberKey(file, Section, u"STOPBITS", g.ModbusStopBits);
    if (!IsModbusSpeed(g.ModbusSpeed))
        g.ModbusSpeed = defaults.ModbusSpeed;
    if (!IsModbusParity(g.ModbusParity))
        g.ModbusParity = defaults.ModbusParity;
    if (!IsModbusStopBits(g.ModbusStopBits))   // 0 included: one stop bit
        g.ModbusStopBits = defaults.ModbusStopBits;
    const std::optional<QStringView> master = file.find(Section, u"MASTER");
    if (master && !master->isEmpty()) {
        g.ModbusMaster = TextToBool(*master) != 0;
        ReadNumberKey(file, Section, u"SLAVE_ADDRESS", g.ModbusAddress);
    }
}

} // namespace CONF_MODBUS
