/*
 * Resets the digital inputs and carries them to and from their numbered file sections. Saving and
 * loading share sectionKeys, which writes or reads depending on the pass it is given. Loading lays
 * the file's keys over freshly cleared records.
 */
#include "channels/e_digital_data.h"

#include "shell/alarm_keys.h"
#include "shell/file_keys.h"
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

namespace {

// The keys of one section, in file order.
template <typename Pass, typename Record>
void sectionKeys(Pass& p, Record& r)
{
    p.text(QStringLiteral("NOMBRE"), r.Name);
    p.flag(QStringLiteral("NC"), r.NormallyClosed);
    AlarmSlotKeys(p, r.Alarms, UsedSlotsOf5, DigitalSlotKeys);
}

} // namespace

void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& /*model*/)
{
    WriteNumberedSections(ini, u"DIGITAL", store.DigitalInputs, 8, [](KeyWriter& p, const auto& r) { sectionKeys(p, r); });
}

void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& /*translate*/)
{
    // Without this, an input whose section is absent would keep its earlier name, contact type and
    // alarm settings.
    Clear(store, model);
    ReadNumberedSections(file, u"DIGITAL", store.DigitalInputs, 8, [](KeyReader& p, auto& r) { sectionKeys(p, r); });
}

} // namespace E_Digital
