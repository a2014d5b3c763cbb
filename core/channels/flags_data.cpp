#include "channels/flags_data.h"
#include "shell/alarm_defaults.h"

namespace Flags {

void Clear(ConfigStore& store, const ModelState& /*model*/)
{
    for (int i = 0; i <= 15; ++i)
        ClearAlarmSlot(store.FlagAlarms[i].Alarms[0], AlarmFlavour::Flag);
}

} // namespace Flags
