// The device's MODBUS port and the MODBUS channels it reads.
//
// Every field keeps its position in the line whatever the feature bits: a
// bit that is clear only means the field is not taken.

#include "link/download_line.h"

#include "link/device_features.h"
#include "settings/conf_modbus_data.h"

namespace {

using namespace DeviceFeature;

constexpr std::array<AlarmField, 2> ModbusAlarmTailFields{
    {{AlarmValue::Condition}, {AlarmValue::Persistence, AlarmReading::Leading, ModbusExtras}}};

std::span<AlarmConfig> modbusAlarms(ConfigStore& s, int i)
{
    return AlarmBlockOf(s.ModbusChannels, i, [](ModbusChannelConfig& c) -> auto& { return c.Alarms; });
}

constexpr AlarmSlotMember ModbusAlarm{modbusAlarms, 2, 2, AnalogAlarmTypeFields, ModbusAlarmTailFields};
constexpr AlarmActionsMember ModbusActions{modbusAlarms, 2, 3};

void modbusPort(DownloadLine& line)
{
    GeneralConfig& g = line.store.GeneralSettings;
    Put(g.ModbusSpeed, line.int32(2));
    if (line.hasFeature(ModbusSlave)) {
        g.ModbusMaster = line.leading(3) == 0;
        Put(g.ModbusAddress, line.int16(4));
    } else {
        g.ModbusMaster = true;
    }
    if (line.hasFeature(ModbusParityStopBits)) {
        Put(g.ModbusParity, line.int16(5));
        // Any parity and stop-bit count is stored as received, listed or not.
        Put(g.ModbusStopBits, line.int16(6));
        g.ModbusStopBits = CONF_MODBUS::StopBitsRead(g.ModbusStopBits);
    }
}

void modbusChannel(DownloadLine& line)
{
    ModbusChannelConfig* c = ElementAt(line.store.ModbusChannels, line.index(2));
    if (!c)
        return;
    c->Name = line.text(3);
    c->Unit = line.text(4);
    Put(c->SlaveAddress, line.int16(5));
    Put(c->RegisterAddress, line.int32(6));
    Put(c->Multiplier, line.single(7));
    if (line.hasFeature(ModbusExtras)) {
        Put(c->Constant, line.single(8));
        Put(c->Mask, line.int32(9));
        c->Negate = line.flag(10);
    }
    if (line.hasFeature(ModbusValueTypes))
        Put(c->ValueType, line.int16(11));
    else
        c->ValueType = 0;
    c->LittleEndian = line.hasFeature(ModbusLittleEndian) && line.flag(12);
    // The device sends no mode: a channel without a positive multiplier is
    // read as a digital value through Mask and Negate.
    c->AnalogMode = c->Multiplier > 0;
    Put(c->Group, line.int16(13));
}

} // namespace

void AddModbusKeys(KeyTable& table)
{
    table.insert(QStringLiteral("MODBUS"), modbusChannel);
    table.insert(QStringLiteral("MODBUS.PRM"), modbusPort);
    table.insert(QStringLiteral("MODBUS.ALM"), [](DownloadLine& l) { AlarmSlotLine(l, ModbusAlarm); });
    table.insert(QStringLiteral("MODBUS.ACT"), [](DownloadLine& l) { AlarmActionsLine(l, ModbusActions); });
}
