#include "channels_ext/e_onewire_data.h"

#include "shell/alarm_keys.h"
#include "shell/file_keys.h"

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

void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& /*model*/)
{
    for (int i = 0; i <= 3; ++i) {
        const OneWireProbeConfig& p = store.OneWireProbes[i];
        const QString section = NumberedSection(u"1WIRE", i);
        WriteTextKey(ini, section, QStringLiteral("NOMBRE"), p.Name);
        WriteTextKey(ini, section, QStringLiteral("UNIDAD"), p.Unit);
        WriteNumberKey(ini, section, QStringLiteral("INTERFAZ"), p.Interface);
        WriteFlagKey(ini, section, QStringLiteral("ID"), p.UseProbeId);
        WriteTextKey(ini, section, QStringLiteral("ADDRESS1"), p.Address1);
        WriteTextKey(ini, section, QStringLiteral("ADDRESS2"), p.Address2);
        WriteAlarmSlots(ini, section, p.Alarms, UsedSlotsOf5, AnalogSlotKeys);
    }
}

void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& /*translate*/)
{
    Clear(store, model);
    for (int i = 0; i <= 3; ++i) {
        OneWireProbeConfig& p = store.OneWireProbes[i];
        const QString section = NumberedSection(u"1WIRE", i);
        p.UseProbeId = false;   // Clear keeps it; a file without "ID" means single-probe mode
        ReadTextKey(file, section, u"NOMBRE", p.Name);
        ReadTextKey(file, section, u"UNIDAD", p.Unit);
        ReadNumberKey(file, section, u"INTERFAZ", p.Interface);
        ReadFlagKey(file, section, u"ID", p.UseProbeId);
        ReadTextKey(file, section, u"ADDRESS1", p.Address1);
        ReadTextKey(file, section, u"ADDRESS2", p.Address2);
        ReadAlarmSlots(file, section, p.Alarms, UsedSlotsOf5, AnalogSlotKeys);
    }
}

} // namespace E_OneWire
