#include "channels_ext/e_onewire_data.h"

#include "shell/alarm_defaults.h"

namespace E_OneWire {

void Clear(ConfigStore& store, const ModelState& /*model*/)
{
    for (int i = 0; i <= 3; ++i) {
        OneWireProbeConfig& p = store.OneWireProbes[i];
        p.Name.clear();
        p.Unit.clear();
        p.Interface = 0;
        p.Address1 = QStringLiteral("0");
        p.Address2 = QStringLiteral("0");
        ClearAlarmSlots(p.Alarms, UsedSlotsOf5, AlarmFlavour::Analog);
    }
}

} // namespace E_OneWire
