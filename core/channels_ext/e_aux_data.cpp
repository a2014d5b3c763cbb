/*
 * Resets, saves and restores the settings of auxiliary inputs 0..3, with one key list, inputKeys,
 * serving both directions: a KeyWriter pass writes the fields and a KeyReader pass fills them.
 */
#include "channels_ext/e_aux_data.h"

#include "shell/alarm_keys.h"
#include "shell/file_keys.h"
#include "shell/channel_keys.h"

namespace E_Aux {

namespace {

// The keys of one input's section, in file order.
template <typename Pass, typename Input>
void inputKeys(Pass& p, Input& a)
{
    ScaledInputKeys(p, a);
    AlarmSlotKeys(p, a.Alarms, UsedSlotsOf5, AnalogSlotKeys);
}

} // namespace

void Clear(ConfigStore& store, const ModelState& /*model*/)
{
    for (int i = 0; i <= 3; ++i)
        ClearScaledInput(store.AuxInputs[i], 0, UsedSlotsOf5);
}

void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& /*model*/)
{
    WriteNumberedSections(ini, u"AUX", store.AuxInputs, 3, [](KeyWriter& p, const auto& r) { inputKeys(p, r); });
}

void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& /*translate*/)
{
    // Without this reset first, a key the file lacks would leave the input with the previous
    // configuration's value.
    Clear(store, model);
    ReadNumberedSections(file, u"AUX", store.AuxInputs, 3, [](KeyReader& p, auto& r) { inputKeys(p, r); });
}

} // namespace E_Aux
