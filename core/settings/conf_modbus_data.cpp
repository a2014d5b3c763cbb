#include "settings/conf_modbus_data.h"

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
    ReadNumberKey(file, Section, u"BAUD", g.ModbusSpeed);
    ReadNumberKey(file, Section, u"PARITY", g.ModbusParity);
    if (ReadNumberKey(file, Section, u"STOPBITS", g.ModbusStopBits) && g.ModbusStopBits == 0)
        g.ModbusStopBits = 1;
    const QString* master = file.find(Section, u"MASTER");
    if (master && !master->isEmpty()) {
        g.ModbusMaster = TextToBool(*master) != 0;
        ReadNumberKey(file, Section, u"SLAVE_ADDRESS", g.ModbusAddress);
    }
}

} // namespace CONF_MODBUS
