#include "settings/conf_modbus_data.h"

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
