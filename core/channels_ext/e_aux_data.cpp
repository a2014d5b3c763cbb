#include "channels_ext/e_aux_data.h"

#include "shell/alarm_defaults.h"

namespace E_Aux {

void Clear(ConfigStore& store, const ModelState& /*model*/)
{
    for (int i = 0; i <= 3; ++i) {
        AuxInputConfig& a = store.AuxInputs[i];
        a.Name.clear();
        a.Unit.clear();
        a.Interface = 0;
        a.InputStart = 0;
        a.InputEnd = 0;
        a.ScaleStart = 0;
        a.ScaleEnd = 0;
        ClearAlarmSlots(a.Alarms, UsedSlotsOf5, AlarmFlavour::Analog);
    }
}

} // namespace E_Aux
