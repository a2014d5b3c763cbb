#include "automation/mtimer_data.h"

namespace MTimer {

void Clear(ConfigStore& store, const ModelState& /*model*/)
{
    for (int k = 0; k <= 15; ++k) {
        MonthlyTimerConfig& t = store.MonthlyTimers[k];
        t.Enabled = false;
        t.RunTime = TimeOfDay();
        t.DaysOfMonth = 0;
    }
}

} // namespace MTimer
