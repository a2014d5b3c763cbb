#include "channels/e_analog_data.h"

#include "shell/alarm_keys.h"
#include "shell/file_keys.h"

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

void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& /*model*/)
{
    for (int i = 0; i <= 3; ++i) {
        const AnalogInputConfig& a = store.AnalogInputs[i];
        const QString section = NumberedSection(u"ANALOG", i);
        WriteTextKey(ini, section, QStringLiteral("NOMBRE"), a.Name);
        WriteTextKey(ini, section, QStringLiteral("UNIDAD"), a.Unit);
        WriteNumberKey(ini, section, QStringLiteral("INTERFAZ"), a.Interface);
        WriteNumberKey(ini, section, QStringLiteral("IE"), a.InputStart);
        WriteNumberKey(ini, section, QStringLiteral("FE"), a.InputEnd);
        WriteNumberKey(ini, section, QStringLiteral("EqIE"), a.ScaleStart);
        WriteNumberKey(ini, section, QStringLiteral("EqFE"), a.ScaleEnd);
        WriteNumberKey(ini, section, QStringLiteral("GRUPO"), a.Group);
        WriteAlarmSlots(ini, section, a.Alarms, UsedSlotsOf5, AnalogSlotKeys);
    }
}

void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& translate)
{
    Clear(store, model, translate);
    for (int i = 0; i <= 3; ++i) {
        AnalogInputConfig& a = store.AnalogInputs[i];
        const QString section = NumberedSection(u"ANALOG", i);
        ReadTextKey(file, section, u"NOMBRE", a.Name);
        ReadTextKey(file, section, u"UNIDAD", a.Unit);
        ReadNumberKey(file, section, u"INTERFAZ", a.Interface);
        ReadNumberKey(file, section, u"IE", a.InputStart);
        ReadNumberKey(file, section, u"FE", a.InputEnd);
        ReadNumberKey(file, section, u"EqIE", a.ScaleStart);
        ReadNumberKey(file, section, u"EqFE", a.ScaleEnd);
        ReadNumberKey(file, section, u"GRUPO", a.Group);
        ReadAlarmSlots(file, section, a.Alarms, UsedSlotsOf5, AnalogSlotKeys);
    }
}

} // namespace E_Analog
