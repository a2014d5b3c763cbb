#include "channels_ext/e_math_data.h"

#include "shell/alarm_keys.h"
#include "shell/file_keys.h"

#include "shell/alarm_defaults.h"

#include <algorithm>

namespace E_Math {

void Clear(ConfigStore& store, const ModelState& model)
{
    const int count = std::clamp<int>(model.MathCount, 0, static_cast<int>(store.MathChannels.size()));
    for (int i = 0; i < count; ++i) {
        MathChannelConfig& m = store.MathChannels[i];
        m.Name.clear();
        m.Unit.clear();
        m.Interface = 0;
        m.Equation.clear();
        ClearAlarmSlots(m.Alarms, UsedSlotsOf2, AlarmFlavour::Analog);
    }
}

namespace {

int FileChannels(const ModelState& model)
{
    return std::clamp<int>(model.MathCount, 0, static_cast<int>(std::tuple_size_v<decltype(ConfigStore::MathChannels)>));
}

} // namespace

void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& model)
{
    for (int i = 0; i < FileChannels(model); ++i) {
        const MathChannelConfig& m = store.MathChannels[i];
        const QString section = NumberedSection(u"MATH", i);
        WriteTextKey(ini, section, QStringLiteral("NOMBRE"), m.Name);
        WriteTextKey(ini, section, QStringLiteral("UNIDAD"), m.Unit);
        WriteNumberKey(ini, section, QStringLiteral("INTERFAZ"), m.Interface);
        WriteTextKey(ini, section, QStringLiteral("ECUACION"), m.Equation);
        WriteAlarmSlots(ini, section, m.Alarms, UsedSlotsOf2, AnalogSlotKeys);
    }
}

void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& /*translate*/)
{
    Clear(store, model);
    for (int i = 0; i < FileChannels(model); ++i) {
        MathChannelConfig& m = store.MathChannels[i];
        const QString section = NumberedSection(u"MATH", i);
        ReadTextKey(file, section, u"NOMBRE", m.Name);
        ReadTextKey(file, section, u"UNIDAD", m.Unit);
        ReadNumberKey(file, section, u"INTERFAZ", m.Interface);
        ReadTextKey(file, section, u"ECUACION", m.Equation);
        ReadAlarmSlots(file, section, m.Alarms, UsedSlotsOf2, AnalogSlotKeys);
    }
}

} // namespace E_Math
