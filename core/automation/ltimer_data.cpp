#include "automation/ltimer_data.h"

namespace LTimer {

void Clear(ConfigStore& store, const ModelState& /*model*/)
{
    for (int k = 0; k <= 15; ++k) {
        LongTimerConfig& t = store.LongTimers[k];
        t.Enabled = false;
        t.PeriodDays = 0;
    }
}

} // namespace LTimer
