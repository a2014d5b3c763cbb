#include "channels/e_analog_data.h"

#include "shell/alarm_defaults.h"

namespace E_Analog {

void Clear(ConfigStore& store, const ModelState& model, const TranslateFn& translate)
{
    for (int i = 0; i <= 3; ++i) {
        AnalogInputConfig& a = store.AnalogInputs[i];
        a.Name.clear();
        a.Unit.clear();
        a.Interface = 0;
        a.InputStart = 0;
        a.InputEnd = 0;
        a.ScaleStart = 0;
        a.ScaleEnd = 0;
        a.Group = 0;
        ClearAlarmSlots(a.Alarms, UsedSlotsOf5, AlarmFlavour::Analog);
    }
    if (model.IsVF) {
        store.AnalogInputs[0].ScaleEnd = 10.0f;
        store.AnalogInputs[0].Unit = TranslateWith(translate, QStringLiteral("bar"));
    }
}

} // namespace E_Analog
