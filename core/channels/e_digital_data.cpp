#include "channels/e_digital_data.h"
#include "shell/alarm_defaults.h"

namespace E_Digital {

void Clear(ConfigStore& store, const ModelState& /*model*/)
{
    for (int i = 0; i <= 8; ++i) {
        DigitalInputConfig& d = store.DigitalInputs[i];
        d.Name.clear();
        d.NormallyClosed = false;
        ClearAlarmSlots(d.Alarms, UsedSlotsOf5, AlarmFlavour::Digital);
    }
}

} // namespace E_Digital
