#include "channels_ext/e_modbus_data.h"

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

} // namespace E_MODBUS
