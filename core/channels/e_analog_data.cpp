#include "channels/e_analog_data.h"

#include "shell/alarm_keys.h"
#include "shell/file_keys.h"
#include "shell/channel_keys.h"

namespace E_Analog {

namespace {

// The keys of one input's section, in file order.
template <typename Pass, typename Input>
void inputKeys(Pass& p, Input& a)
{
    ScaledInputKeys(p, a);
    p.number(QStringLiteral("GRUPO"), a.Group);
    AlarmSlotKeys(p, a.Alarms, UsedSlotsOf5, AnalogSlotKeys);
}

} // namespace

void Clear(ConfigStore& store, const ModelState& model, const TranslateFn& translate)
{
    for (int i = 0; i <= 3; ++i) {
        AnalogInputConfig& a = store.AnalogInputs[i];
        ClearScaledInput(a, 0, UsedSlotsOf5);
        a.Group = 0;
    }
    if (model.IsVF) {
        store.AnalogInputs[0].ScaleEnd = 10.0f;
        store.AnalogInputs[0].Unit = TranslateWith(translate, QStringLiteral("bar"));
    }
}

void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& /*model*/)
{
    WriteNumberedSections(ini, u"ANALOG", store.AnalogInputs, 3, [](KeyWriter& p, const auto& r) { inputKeys(p, r); });
}

void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& translate)
{
    Clear(store, model, translate);
    ReadNumberedSections(file, u"ANALOG", store.AnalogInputs, 3, [](KeyReader& p, auto& r) { inputKeys(p, r); });
}

} // namespace E_Analog
