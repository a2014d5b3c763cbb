#pragma once

class ApplicationShell;
class AuxPage;
class Comms;
class MathPage;
class ModbusPage;
class OneWirePage;

struct ChannelExtPages {
    MathPage* math = nullptr;
    OneWirePage* oneWire = nullptr;
    AuxPage* aux = nullptr;
    ModbusPage* modbus = nullptr;
};

// Creates the math, 1-Wire, auxiliary-input and MODBUS channel pages, puts
// them into the main window and registers them for their tree keys
// ("E_Math_n", "E_OneWire_n", "E_Aux_n", "MODBUS_n"). They load once the
// store holds its defaults; the MODBUS page recolours its nodes whenever the
// tree is rebuilt. Call before the shell's start().
ChannelExtPages InstallChannelExtPages(ApplicationShell& shell, Comms& comms);
