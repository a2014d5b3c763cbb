#include "automation/ctimer_data.h"

namespace CTimer {

void Clear(ConfigStore& store, const ModelState& /*model*/)
{
    for (int k = 0; k <= 15; ++k) {
        CyclicTimerConfig& t = store.CyclicTimers[k];
        t.Enabled = false;
        t.Period = 0;
        t.Always = true;
        t.StartTime = TimeOfDay();
        t.EndTime = TimeOfDay();
        t.Weekdays = 127;
    }
}

} // namespace CTimer
