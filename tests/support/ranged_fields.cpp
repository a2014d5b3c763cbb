/*
 * Pairs device configuration lines with the numeric field each one sets and the value expected
 * there, and turns such a row into a filled store. DownloadedStore() clears a store for the row's
 * model, then gives the line to the download parser together with the row's feature mask. The
 * row's value function reads the field back as a double, the type of the expected value, so one
 * table serves fields of different types.
 */
#include "support/ranged_fields.h"

#include "link/device_features.h"
#include "link/download_parser.h"
#include "shell/clear_all_pages.h"
#include "support/store_fixtures.h"

namespace {

using namespace DeviceFeature;

// Goes to the parser with the MODBUS.PRM rows, which set the port's speed, parity and stop bits.
constexpr int32_t PortFeatures = ModbusSlave | ModbusParityStopBits;
// Goes to the parser with the MODBUS rows, which describe a channel rather than the port.
constexpr int32_t ChannelFeatures = ModbusExtras | ModbusValueTypes | ModbusLittleEndian;

// DownloadedStore() looks the model up by this text through ModelNamed(), so it has to stay a name
// that function knows.
const char* const J400M = "Bravik J400 MODBUS";

// The GPRS line with the APN attempts, the server port and the FTP attempts
// given; every other field ordinary.
std::string gprs(const char* apnRetries, const char* port, const char* ftpRetries)
{
    // The values are passed as text so that out-of-range ones go in exactly as written: gprs("-5",
    // "70000", "-4") puts -5 after "user", 70000 before "300" and -4 before the last "60".
    // Starting from a std::string is what lets + join the pieces, since two plain character
    // pointers cannot be added.
    return std::string("GPRS,internet,pw,user,") + apnRetries + ",60,120,0,10.0.0.1," + port + ",300,1,0,/data,u,p,"
        + ftpRetries + ",60";
}

// Each row gives the field, model, features, line, reader and expected value, in the member order
// of RangedField, then the page's list name. Rows without a list leave the last one out and get
// nullptr from the member's default.
std::vector<RangedField> build()
{
    // Turns a pointer to a member into a reader for that member. The pointer is captured by value,
    // so the reader still works after build() has returned.
    auto g = [](auto member) { return [member](const ConfigStore& s) { return double(s.GeneralSettings.*member); }; };
    auto gp = [](auto member) { return [member](const ConfigStore& s) { return double(s.GprsSettings.*member); }; };
    const auto speed = g(&GeneralConfig::ModbusSpeed);
    const auto parity = g(&GeneralConfig::ModbusParity);
    const auto stopBits = g(&GeneralConfig::ModbusStopBits);
    // The rows for this reader send index 0, matching FlowInputs[0]. The row for 0.01 expects
    // double(0.01f), because the nearest float to 0.01, once widened, differs from the double
    // 0.01; 0.5 and -2 are exact in both types.
    const auto weight = [](const ConfigStore& s) { return double(s.FlowInputs[0].TotalRatio); };
    // Index 1 matches the number after GROUP in the rows. One line can serve two readers:
    // "GROUP,1,9,5,100" gives 9 here and 5 for the voltage.
    const auto output = [](const ConfigStore& s) { return double(s.AnalogGroups[1].Output); };
    const auto voltage = [](const ConfigStore& s) { return double(s.AnalogGroups[1].ExcitationVoltage); };
    // This and the next two readers look at phone entry 0, the index in the TLF rows. A line
    // ending in 9,7,0,3,21 gives priority 9, privilege 7 and mask mode 3.
    const auto priority = [](const ConfigStore& s) { return double(s.GeneralSettings.PhonePriority[0]); };
    const auto privilege = [](const ConfigStore& s) { return double(s.GeneralSettings.PhonePrivilege[0]); };
    const auto maskMode = [](const ConfigStore& s) { return double(s.GeneralSettings.PhoneMaskMode[0]); };
    // Each line varies three fields at once, so several rows share it and check different fields.
    // The rows hold their own copies of the text, so this array need not outlive build().
    const std::string lines[] = {gprs("5", "8080", "3"), gprs("-5", "70000", "-4"), gprs("99", "-1", "32767")};

    // The expected value is what the store holds, not always the number in the line: "SRATE,1"
    // expects 256, "SRATE,7" expects 64, and a stop-bit count of 0 expects 1. The monthly timer
    // rows include 2^31 and 2^33, which exceed a signed 32-bit integer but are exact in a double.
    return {
        // The MODBUS port: any speed, parity and stop-bit count the device sends.
        {"ModbusSpeed", J400M, PortFeatures, "MODBUS.PRM,19200,0,1,2,2", speed, 19200, "ComboVelocidad"},
        {"ModbusSpeed", J400M, PortFeatures, "MODBUS.PRM,9,0,1,0,1", speed, 9, "ComboVelocidad"},
        {"ModbusSpeed", J400M, PortFeatures, "MODBUS.PRM,-9600,0,1,0,1", speed, -9600, "ComboVelocidad"},
        {"ModbusSpeed", J400M, PortFeatures, "MODBUS.PRM,115200,0,1,0,1", speed, 115200, "ComboVelocidad"},
        {"ModbusParity", J400M, PortFeatures, "MODBUS.PRM,9600,0,1,2,1", parity, 2, "ComboParidad"},
        {"ModbusParity", J400M, PortFeatures, "MODBUS.PRM,9600,0,1,-1,1", parity, -1, "ComboParidad"},
        {"ModbusParity", J400M, PortFeatures, "MODBUS.PRM,9600,0,1,3,1", parity, 3, "ComboParidad"},
        {"ModbusStopBits", J400M, PortFeatures, "MODBUS.PRM,9600,0,1,0,2", stopBits, 2, "ComboStop"},
        {"ModbusStopBits", J400M, PortFeatures, "MODBUS.PRM,9600,0,1,0,7", stopBits, 7, "ComboStop"},
        {"ModbusStopBits", J400M, PortFeatures, "MODBUS.PRM,9600,0,1,0,-2", stopBits, -2, "ComboStop"},
        {"ModbusStopBits", J400M, PortFeatures, "MODBUS.PRM,9600,0,1,0,0", stopBits, 1, "ComboStop"},
        // GPRS: attempt counts and the server port outside the boxes' ranges.
        {"ApnRetries", "Bravik RX6", 0, lines[0], gp(&GprsConfig::ApnRetries), 5},
        {"ApnRetries", "Bravik RX6", 0, lines[1], gp(&GprsConfig::ApnRetries), -5},
        {"ServerPort", "Bravik RX6", 0, lines[0], gp(&GprsConfig::ServerPort), 8080},
        {"ServerPort", "Bravik RX6", 0, lines[1], gp(&GprsConfig::ServerPort), 70000},
        {"ServerPort", "Bravik RX6", 0, lines[2], gp(&GprsConfig::ServerPort), -1},
        {"FtpRetries", "Bravik RX6", 0, lines[1], gp(&GprsConfig::FtpRetries), -4},
        {"FtpRetries", "Bravik RX6", 0, lines[2], gp(&GprsConfig::FtpRetries), 32767},
        // Totalizer weights: stored as received.
        {"TotalRatio", "Bravik PVA410", 0, "TOTALRATIO,0,0.01", weight, double(0.01f), "ComboT0"},
        {"TotalRatio", "Bravik PVA410", 0, "TOTALRATIO,0,0.5", weight, 0.5, "ComboT0"},
        {"TotalRatio", "Bravik PVA410", 0, "TOTALRATIO,0,-2", weight, -2, "ComboT0"},
        {"SampleCount", "Sorvo VF", 0, "SRATE,1", g(&GeneralConfig::SampleCount), 256, "ComboSampleRate"},
        {"SampleCount", "Sorvo VF", 0, "SRATE,7", g(&GeneralConfig::SampleCount), 64, "ComboSampleRate"},
        // Analog groups: output and excitation voltage.
        {"Output", "Sorvo VE", 0, "GROUP,1,3,24,100", output, 3, "ComboSalida1"},
        {"Output", "Sorvo VE", 0, "GROUP,1,9,5,100", output, 9, "ComboSalida1"},
        {"Output", "Sorvo VE", 0, "GROUP,1,-1,-12,100", output, -1, "ComboSalida1"},
        {"ExcitationVoltage", "Sorvo VE", 0, "GROUP,1,9,5,100", voltage, 5, "ComboTension1"},
        {"ExcitationVoltage", "Sorvo VE", 0, "GROUP,1,-1,-12,100", voltage, -12, "ComboTension1"},
        // The telephone entry: priority, privilege and mask mode as received.
        {"PhonePriority", J400M, ExtendedPhoneMasks, "TLF,0,+34600111222,8,3,0,2,21", priority, 8},
        {"PhonePriority", J400M, ExtendedPhoneMasks, "TLF,0,+34600111222,9,7,0,3,21", priority, 9},
        {"PhonePriority", J400M, ExtendedPhoneMasks, "TLF,0,+34600111222,-1,-2,0,-1,21", priority, -1},
        {"PhonePrivilege", J400M, ExtendedPhoneMasks, "TLF,0,+34600111222,9,7,0,3,21", privilege, 7},
        {"PhonePrivilege", J400M, ExtendedPhoneMasks, "TLF,0,+34600111222,-1,-2,0,-1,21", privilege, -2},
        {"PhoneMaskMode", J400M, ExtendedPhoneMasks, "TLF,0,+34600111222,9,7,0,3,21", maskMode, 3},
        {"PhoneMaskMode", J400M, ExtendedPhoneMasks, "TLF,0,+34600111222,-1,-2,0,-1,21", maskMode, -1},
        // Lists of channel pages, whatever number the device sends.
        {"ModbusChannel.ValueType", J400M, ChannelFeatures, "MODBUS,0,P,bar,1,40001,0.01,0,0,0,7,0,9",
         [](const ConfigStore& s) { return double(s.ModbusChannels[0].ValueType); }, 7},
        {"ModbusChannel.Group", J400M, ChannelFeatures, "MODBUS,0,P,bar,1,40001,0.01,0,0,0,1,0,-9",
         [](const ConfigStore& s) { return double(s.ModbusChannels[0].Group); }, -9},
        {"ExpChannel.Address", "Bravik J400", 0, "EXPINPUT.A,0,40,9,-3,Nivel,m,1,0,0,10,100",
         [](const ConfigStore& s) { return double(s.ExpChannels[0].Address); }, 40},
        {"ExpChannel.Group", "Bravik J400", 0, "EXPINPUT.A,0,40,9,-3,Nivel,m,1,0,0,10,100",
         [](const ConfigStore& s) { return double(s.ExpChannels[0].Group); }, -3},
        {"ExpChannel.Flow.TimeBase", "Bravik J400", 0, "EXPINPUT.Q,0,1,2,0,Caudal,m3,-5,1",
         [](const ConfigStore& s) { return double(s.ExpChannels[0].Flow.TimeBase); }, -5},
        {"FlowInput.TimeBase", "Bravik RX6", 0, "CAUDAL,0,Caudal,m3,-5,1",
         [](const ConfigStore& s) { return double(s.FlowInputs[0].TimeBase); }, -5},
        {"FlowInput.Ratio", "Bravik RX6", 0, "CAUDAL,0,Caudal,m3,60,0",
         [](const ConfigStore& s) { return double(s.FlowInputs[0].Ratio); }, 0},
        // Days of a monthly timer, as received.
        {"MonthlyTimer.DaysOfMonth", "Bravik RX6", 0, "MTIMER,0,2147483648,3600",
         [](const ConfigStore& s) { return s.MonthlyTimers[0].DaysOfMonth; }, 2147483648.0},
        {"MonthlyTimer.DaysOfMonth", "Bravik RX6", 0, "MTIMER,0,-1,3600",
         [](const ConfigStore& s) { return s.MonthlyTimers[0].DaysOfMonth; }, -1},
        {"MonthlyTimer.DaysOfMonth", "Bravik RX6", 0, "MTIMER,0,5.5,3600",
         [](const ConfigStore& s) { return s.MonthlyTimers[0].DaysOfMonth; }, 5.5},
        {"MonthlyTimer.DaysOfMonth", "Bravik RX6", 0, "MTIMER,0,8589934592,3600",
         [](const ConfigStore& s) { return s.MonthlyTimers[0].DaysOfMonth; }, 8589934592.0},
        {"AnalogInput.Group", "Sorvo VE", 0, "ANALOG,0,Nivel,m,1,7,0,0,20,100",
         [](const ConfigStore& s) { return double(s.AnalogInputs[0].Group); }, 7},
        {"CyclicTimer.Condition", "Bravik RX6", 0, "CTIMER,0,127,0,86399,60,99",
         [](const ConfigStore& s) { return double(s.CyclicTimers[0].Condition); }, 99},
        {"CyclicTimer.Condition", "Bravik RX6", 0, "CTIMER,0,127,0,86399,60,-1",
         [](const ConfigStore& s) { return double(s.CyclicTimers[0].Condition); }, -1},
    };
}

} // namespace

const std::vector<RangedField>& RangedFields()
{
    // Built on the first call, so the table does not depend on the order in which globals of other
    // files are initialised. It then lives until the program ends, and callers may keep references
    // to its rows.
    static const std::vector<RangedField> fields = build();
    return fields;
}

// The caller owns the returned store and must check for nullptr before passing it to f.value.
std::unique_ptr<ConfigStore> DownloadedStore(const RangedField& f)
{
    const ModelState model = ModelNamed(f.model);
    auto store = std::make_unique<ConfigStore>();
    // Clearing has to come before parsing, or it could wipe out the value just downloaded. Fields
    // the line does not set keep what the clearing left.
    ClearAllPages(*store, model);
    store->SourceModel = model.CurrentModelName;   // as a download leaves it
    ConfigDownloadParser parser(*store, f.features);
    parser.startAttempt();
    // The row holds only the body of the line, so the prefix is added here: "SRATE,1" reaches the
    // parser as "#BD000SRATE,1".
    if (!parser.ParseConfigLine(QStringLiteral("#BD000") + QString::fromStdString(f.line)))
        return nullptr;
    return store;
}
