// Keys of the MODBUS port and channels.

#include "download_fixture.h"

#include <gtest/gtest.h>

namespace {
using S = const ConfigStore&;
// Feature bits that a row passes after its check. They decide which fields of a line are taken,
// not where those fields stand.
constexpr int32_t Extras = 0x20, ValueTypes = 0x200, Slave = 0x2000, LittleEndian = 0x1000000,
                  ParityStop = 0x2000000;
const auto g = [](S s) -> const GeneralConfig& { return s.GeneralSettings; };
// Channel 96 is the last valid one; the row for 97 changes nothing.
const auto c = [](S s) -> const ModbusChannelConfig& { return s.ModbusChannels[96]; };
} // namespace

TEST(DownloadModbusKeys, Port)
{
    RunKeyCases({
        {"MODBUS.PRM,19200,1,7,2,2", "GeneralSettings", [](S b, S s) {
             // Without feature bits only the speed is taken from this line; the address, parity
             // and stop bits it carries are ignored.
             EXPECT_EQ(g(s).ModbusSpeed, 19200);
             EXPECT_TRUE(g(s).ModbusMaster);   // no slave feature: always the master
             EXPECT_EQ(g(s).ModbusAddress, g(b).ModbusAddress);
             EXPECT_EQ(g(s).ModbusParity, g(b).ModbusParity);
             EXPECT_EQ(g(s).ModbusStopBits, g(b).ModbusStopBits);
         }},
        {"MODBUS.PRM,9600,0\nMODBUS.PRM,19200,1,7,2,2", "GeneralSettings", [](S, S s) {
             // The field after the speed is 1 for a slave, the reverse of ModbusMaster. The first
             // line sends 0, which makes the port a master, so the false here can only come from
             // the second line. An empty field also means master.
             EXPECT_FALSE(g(s).ModbusMaster);
             EXPECT_EQ(g(s).ModbusAddress, 7);
             EXPECT_EQ(g(s).ModbusParity, 2);
             EXPECT_EQ(g(s).ModbusStopBits, 2);
         }, Slave | ParityStop},
        {"MODBUS.PRM,9600,,7", "GeneralSettings", [](S, S s) { EXPECT_TRUE(g(s).ModbusMaster); }, Slave},
        {"MODBUS.PRM,9600,0,7,1,1", "GeneralSettings", [](S b, S s) {
             EXPECT_TRUE(g(s).ModbusMaster);
             EXPECT_EQ(g(s).ModbusParity, g(b).ModbusParity);
         }, Slave},
        {"MODBUS.PRM,9600,1,7,1,1", "GeneralSettings", [](S b, S s) {
             // The 1 would select the slave, but without the Slave bit it is passed over together
             // with the address. Parity depends on ParityStop alone.
             EXPECT_TRUE(g(s).ModbusMaster);
             EXPECT_EQ(g(s).ModbusAddress, g(b).ModbusAddress);
             EXPECT_EQ(g(s).ModbusParity, 1);
         }, ParityStop},
    });
}

TEST(DownloadModbusKeys, ChannelFieldsKeepTheirPlacesWhateverTheFeatures)
{
    const char* line = "MODBUS,96,Presion,bar,3,40001,0.5,1.5,255,1,2,1,3";
    RunKeyCases({
        {line, "ModbusChannels[96]", [](S b, S s) {
             EXPECT_EQ(c(s).Name, "Presion");
             EXPECT_EQ(c(s).Unit, "bar");
             EXPECT_EQ(c(s).SlaveAddress, 3);
             EXPECT_EQ(c(s).RegisterAddress, 40001);
             EXPECT_EQ(c(s).Multiplier, 0.5f);
             EXPECT_TRUE(c(s).AnalogMode);
             // Constant, mask and negate keep their old values without Extras, whereas the value
             // type and the byte order are expected at 0 and false. The group is still read from
             // the last field, behind the ones passed over.
             EXPECT_EQ(c(s).Constant, c(b).Constant);
             EXPECT_EQ(c(s).Mask, c(b).Mask);
             EXPECT_EQ(c(s).Negate, c(b).Negate);
             EXPECT_EQ(c(s).ValueType, 0);
             EXPECT_FALSE(c(s).LittleEndian);
             EXPECT_EQ(c(s).Group, 3);
         }},
        {"MODBUS,96,P,b,1,1,0,0,0,0,0,0\n" + std::string(line), "ModbusChannels[96]", [](S, S s) {
             // The first line writes zeros, so each nonzero value here comes from the second line.
             EXPECT_TRUE(c(s).AnalogMode);
             EXPECT_EQ(c(s).Constant, 1.5f);
             EXPECT_EQ(c(s).Mask, 255);
             EXPECT_TRUE(c(s).Negate);
             EXPECT_EQ(c(s).ValueType, 2);
             EXPECT_TRUE(c(s).LittleEndian);
             EXPECT_EQ(c(s).Group, 3);
         }, Extras | ValueTypes | LittleEndian},
        {"MODBUS,96,P,b,1,1,0,0,0,0,2,0,0", "ModbusChannels[96]", [](S, S s) {
             // A multiplier of 0 turns analog mode off, as the -2 below does. The value type is
             // found in the same place although Extras is absent.
             EXPECT_FALSE(c(s).AnalogMode);
             EXPECT_EQ(c(s).ValueType, 2);
         }, ValueTypes},
        {"MODBUS,96,P,b,1,1,-2", "ModbusChannels[96]", [](S, S s) { EXPECT_FALSE(c(s).AnalogMode); }},
        // A multiplier that fails keeps the old one, which decides the mode.
        {"MODBUS,96,P,b,1,1,1e39", "ModbusChannels[96]", [](S b, S s) {
             // 1e39 is beyond the range of a float.
             EXPECT_EQ(c(s).Multiplier, c(b).Multiplier);
             EXPECT_EQ(c(s).AnalogMode, c(b).Multiplier > 0);
         }},
        {"MODBUS,97,P,b,1,1,1", ""},
    });
}
