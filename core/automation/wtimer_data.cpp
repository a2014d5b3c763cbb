#include "automation/wtimer_data.h"

namespace WTimer {

void Clear(ConfigStore& store, const ModelState& /*model*/)
{
    for (int k = 0; k <= 15; ++k) {
        WeeklyTimerConfig& t = store.WeeklyTimers[k];
        t.Enabled = false;
        t.RunTime = TimeOfDay();
        t.Weekdays = 127;
    }
}

} // namespace WTimer
