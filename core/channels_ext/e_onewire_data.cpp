/*
 * Resets, saves and restores 1-Wire probes 0..3. Saving and restoring run the same key list,
 * probeKeys, with a writer or a reader as the pass. Restoring clears the probes first, then resets
 * the identifier mode of each one just before its keys are read.
 */
#include "channels_ext/e_onewire_data.h"

#include "shell/alarm_keys.h"
#include "shell/file_keys.h"

#include "shell/alarm_defaults.h"
#include "shell/channel_keys.h"

namespace E_OneWire {

void Clear(ConfigStore& store, const ModelState& /*model*/)
{
    // The last index 3 is repeated in SaveConf and RestoreConf; the three must change together, or
    // probes would be restored without having been reset.
    for (int i = 0; i <= 3; ++i) {
        OneWireProbeConfig& p = store.OneWireProbes[i];
        p.Name.clear();
        p.Unit.clear();
        p.Interface = 0;
        // An unset half is the text "0", not an empty string.
        p.Address1 = QStringLiteral("0");
        p.Address2 = QStringLiteral("0");
        ClearAlarmSlots(p.Alarms, UsedSlotsOf5, AlarmFlavour::Analog);
    }
}

namespace {

// The keys of one probe's section, in file order.
template <typename Pass, typename Probe>
void probeKeys(Pass& p, Probe& probe)
{
    NameUnitKeys(p, probe);
    p.number(QStringLiteral("INTERFAZ"), probe.Interface);
    p.flag(QStringLiteral("ID"), probe.UseProbeId);
    p.text(QStringLiteral("ADDRESS1"), probe.Address1);
    p.text(QStringLiteral("ADDRESS2"), probe.Address2);
    AlarmSlotKeys(p, probe.Alarms, UsedSlotsOf5, AnalogSlotKeys);
}

} // namespace

void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& /*model*/)
{
    WriteNumberedSections(ini, u"1WIRE", store.OneWireProbes, 3, [](KeyWriter& p, const auto& r) { probeKeys(p, r); });
}

void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& /*translate*/)
{
    Clear(store, model);
    ReadNumberedSections(file, u"1WIRE", store.OneWireProbes, 3, [](KeyReader& pass, OneWireProbeConfig& p) {
        p.UseProbeId = false;   // Clear keeps it; a file without "ID" means single-probe mode
        probeKeys(pass, p);
    });
}

} // namespace E_OneWire
