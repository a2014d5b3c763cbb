/*
 * Resets, saves and restores the MODBUS channels of the selected model. Saving and restoring share
 * channelKeys, which fixes the keys and their order. Only the value type differs by direction,
 * through two valueTypeKey overloads picked by the type of the pass. Restoring calls Clear, zeroes
 * the fields that Clear keeps on purpose, and only then reads the section.
 */
#include "channels_ext/e_modbus_data.h"

#include "shell/alarm_keys.h"
#include "shell/file_keys.h"

#include "shell/alarm_defaults.h"
#include "shell/channel_keys.h"

#include <algorithm>

namespace E_MODBUS {

int ClearedChannelCount(const ModelState& model)
{
    const int channels = static_cast<int>(std::tuple_size_v<decltype(ConfigStore::ModbusChannels)>);
    // A model count above the array size is cut to that size, and a negative one gives 0, so
    // callers can index ModbusChannels with anything below the result.
    return std::clamp<int>(model.ModbusCount, 0, channels);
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
        // The keep argument spares the slot's Persistence and Condition, which an ordinary analog
        // reset, as on the math channels, does not ask for.
        ClearAlarmSlots(m.Alarms, UsedSlotsOf2, AlarmFlavour::Analog, AlarmKeep::PersistenceAndCondition);
    }
}

namespace {

int FileChannels(const ModelState& model)
{
    return std::clamp<int>(model.ModbusCount, 0, static_cast<int>(std::tuple_size_v<decltype(ConfigStore::ModbusChannels)>));
}

// The value type: "TYPE" as a number. Older files mark a 32-bit value with
// "SIZE32=True" instead, which wins over "TYPE" when reading.
void valueTypeKey(KeyWriter& p, const ModbusChannelConfig& m)
{
    p.number(QStringLiteral("TYPE"), m.ValueType);
}

void valueTypeKey(KeyReader& p, ModbusChannelConfig& m)
{
    // Stays false when the key is absent, so newer files fall through to "TYPE". A file with
    // "SIZE32=True" and "TYPE=0" gives ValueType 1, and the next save writes that as "TYPE" 1
    // without "SIZE32".
    bool size32 = false;
    p.flag(QStringLiteral("SIZE32"), size32);
    if (size32)
        m.ValueType = 1;
    else
        p.number(QStringLiteral("TYPE"), m.ValueType);
}

// The keys of one channel's section, in file order.
template <typename Pass, typename Channel>
void channelKeys(Pass& p, Channel& m)
{
    NameUnitKeys(p, m);
    p.number(QStringLiteral("GRUPO"), m.Group);
    p.number(QStringLiteral("SLAVE"), m.SlaveAddress);
    p.number(QStringLiteral("REGADD"), m.RegisterAddress);
    p.number(QStringLiteral("MULT"), m.Multiplier);
    p.flag(QStringLiteral("ANALOG_MODE"), m.AnalogMode);
    p.number(QStringLiteral("CONSTANTE"), m.Constant);
    p.number(QStringLiteral("MASCARA"), m.Mask);
    p.flag(QStringLiteral("NEGATE"), m.Negate);
    valueTypeKey(p, m);
    p.flag(QStringLiteral("ENDIAN"), m.LittleEndian);
    AlarmSlotKeys(p, m.Alarms, UsedSlotsOf2, ModbusSlotKeys);
}

} // namespace

void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& model)
{
    WriteNumberedSections(ini, u"MODBUS", store.ModbusChannels, FileChannels(model) - 1, [](KeyWriter& p, const auto& r) { channelKeys(p, r); });
}

void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& /*translate*/)
{
    Clear(store, model);
    for (int i = 0; i < FileChannels(model); ++i) {
        ModbusChannelConfig& m = store.ModbusChannels[i];
        // Clear keeps these; a file that lacks them means their zero values.
        m.Group = 0;
        m.AnalogMode = false;
        m.Constant = 0;
        KeyReader pass(file, NumberedSection(u"MODBUS", i));
        // Must come after the zeroing above, which would otherwise wipe the values just read.
        channelKeys(pass, m);
    }
}

} // namespace E_MODBUS
