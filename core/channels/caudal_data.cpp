#include "channels/caudal_data.h"
#include "shell/alarm_defaults.h"

namespace Caudal {

void Clear(ConfigStore& store, const ModelState& /*model*/)
{
    for (int i = 0; i <= 8; ++i) {
        FlowInputConfig& f = store.FlowInputs[i];
        f.Name.clear();
        f.Unit.clear();
        f.Interface = 0;
        f.Ratio = 1.0f;
        f.TimeBase = 0;
        ClearAlarmSlots(f.Alarms, UsedSlotsOf5, AlarmFlavour::Analog, AlarmKeep::PersistenceAndCondition);
    }
}

} // namespace Caudal
