/*
 * Resets, saves and restores as many math channels as the selected model has. Saving and restoring
 * walk the same key list, channelKeys, so a key added there is both written and read. Restoring
 * starts with Clear, and the keys found in the file then replace the defaults.
 */
#include "channels_ext/e_math_data.h"

#include "shell/alarm_keys.h"
#include "shell/file_keys.h"

#include "shell/alarm_defaults.h"
#include "shell/channel_keys.h"

#include <algorithm>

namespace E_Math {

void Clear(ConfigStore& store, const ModelState& model)
{
    // Bounded by the array, so a negative count clears nothing and a too large one stays within
    // MathChannels.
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

// The keys of one channel's section, in file order.
template <typename Pass, typename Channel>
void channelKeys(Pass& p, Channel& m)
{
    NameUnitKeys(p, m);
    p.number(QStringLiteral("INTERFAZ"), m.Interface);
    p.text(QStringLiteral("ECUACION"), m.Equation);
    AlarmSlotKeys(p, m.Alarms, UsedSlotsOf2, AnalogSlotKeys);
}

} // namespace

void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& model)
{
    // The fourth argument is the last index, not a count: 4 channels pass 3, for sections "MATH 0"
    // to "MATH 3".
    WriteNumberedSections(ini, u"MATH", store.MathChannels, FileChannels(model) - 1, [](KeyWriter& p, const auto& r) { channelKeys(p, r); });
}

void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& /*translate*/)
{
    Clear(store, model);
    ReadNumberedSections(file, u"MATH", store.MathChannels, FileChannels(model) - 1, [](KeyReader& p, auto& r) { channelKeys(p, r); });
}

} // namespace E_Math
