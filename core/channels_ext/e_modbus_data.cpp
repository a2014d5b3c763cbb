#include "channels_ext/e_modbus_data.h"

#include "shell/alarm_keys.h"
#include "shell/file_keys.h"

#include "shell/alarm_defaults.h"

#include <algorithm>

namespace E_MODBUS {

int ClearedChannelCount(const ModelState& model)
{
    const int channels = static_cast<int>(std::tuple_size_v<decltype(ConfigStore::ModbusChannels)>);
    return std::clamp<int>(std::max<int>(4, model.ModbusCount), 0, channels);
}

void Clear(ConfigStore& store, const ModelState& model)
{
    const int count = ClearedChannelCount(model);
    for (int i = 0; i < count; ++i) {
        ModbusChannelConfig& m = store.ModbusChannels[i];
        m.Name.clear();
        m.Unit.clear();
        m.SlaveAddress = 0;
        m.RegisterAddress = 0;
        m.ValueType = 0;
        m.LittleEndian = false;
        m.Multiplier = 1.0f;
        m.Mask = 0;
        m.Negate = false;
        ClearAlarmSlots(m.Alarms, UsedSlotsOf2, AlarmFlavour::Analog, AlarmKeep::PersistenceAndCondition);
    }
}

namespace {

int FileChannels(const ModelState& model)
{
    return std::clamp<int>(model.ModbusCount, 0, static_cast<int>(std::tuple_size_v<decltype(ConfigStore::ModbusChannels)>));
}

} // namespace

void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& model)
{
    for (int i = 0; i < FileChannels(model); ++i) {
        const ModbusChannelConfig& m = store.ModbusChannels[i];
        const QString section = NumberedSection(u"MODBUS", i);
        WriteTextKey(ini, section, QStringLiteral("NOMBRE"), m.Name);
        WriteTextKey(ini, section, QStringLiteral("UNIDAD"), m.Unit);
        WriteNumberKey(ini, section, QStringLiteral("GRUPO"), m.Group);
        WriteNumberKey(ini, section, QStringLiteral("SLAVE"), m.SlaveAddress);
        WriteNumberKey(ini, section, QStringLiteral("REGADD"), m.RegisterAddress);
        WriteNumberKey(ini, section, QStringLiteral("MULT"), m.Multiplier);
        WriteFlagKey(ini, section, QStringLiteral("ANALOG_MODE"), m.AnalogMode);
        WriteNumberKey(ini, section, QStringLiteral("CONSTANTE"), m.Constant);
        WriteNumberKey(ini, section, QStringLiteral("MASCARA"), m.Mask);
        WriteFlagKey(ini, section, QStringLiteral("NEGATE"), m.Negate);
        WriteNumberKey(ini, section, QStringLiteral("TYPE"), m.ValueType);
        WriteFlagKey(ini, section, QStringLiteral("ENDIAN"), m.LittleEndian);
        WriteAlarmSlots(ini, section, m.Alarms, UsedSlotsOf2, ModbusSlotKeys);
    }
}

void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& /*translate*/)
{
    Clear(store, model);
    for (int i = 0; i < FileChannels(model); ++i) {
        ModbusChannelConfig& m = store.ModbusChannels[i];
        const QString section = NumberedSection(u"MODBUS", i);
        // Clear keeps these; a file that lacks them means their zero values.
        m.Group = 0;
        m.AnalogMode = false;
        m.Constant = 0;
        ReadTextKey(file, section, u"NOMBRE", m.Name);
        ReadTextKey(file, section, u"UNIDAD", m.Unit);
        ReadNumberKey(file, section, u"GRUPO", m.Group);
        ReadNumberKey(file, section, u"SLAVE", m.SlaveAddress);
        ReadNumberKey(file, section, u"REGADD", m.RegisterAddress);
        ReadNumberKey(file, section, u"MULT", m.Multiplier);
        ReadFlagKey(file, section, u"ANALOG_MODE", m.AnalogMode);
        ReadNumberKey(file, section, u"CONSTANTE", m.Constant);
        ReadNumberKey(file, section, u"MASCARA", m.Mask);
        ReadFlagKey(file, section, u"NEGATE", m.Negate);
        ReadFlagKey(file, section, u"ENDIAN", m.LittleEndian);
        bool size32 = false;
        ReadFlagKey(file, section, u"SIZE32", size32);
        if (size32)
            m.ValueType = 1;
        else
            ReadNumberKey(file, section, u"TYPE", m.ValueType);
        ReadAlarmSlots(file, section, m.Alarms, UsedSlotsOf2, ModbusSlotKeys);
    }
}

} // namespace E_MODBUS
