#include "channels_ext/e_math_data.h"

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

} // namespace E_Math
