/*
 * Keeps the sampling rate and the totalizer weights of the flow inputs in step between the store,
 * the configuration file and the page's lists. SaveConf and RestoreConf share the IsVF condition
 * and the WeightedInputs count, so a change to one of them must be made in the other too.
 */
#include "settings/sample_rate_data.h"

#include "shell/file_keys.h"

#include <algorithm>

namespace SampleRate {

void Clear(ConfigStore& store, const ModelState& /*model*/)
{
    store.GeneralSettings.SampleCount = 64;
    for (int i = 0; i <= 7; ++i)
        store.FlowInputs[i].TotalRatio = 1.0f;
}

} // namespace SampleRate

namespace SampleRate {

namespace {

const QString GeneralSection = QStringLiteral("GENERAL");

} // namespace

int WeightedInputs(const ModelState& model)
{
    // A negative FlowCount gives 0, so the loops below do nothing; a count of 12 gives 8, so their
    // index stays within 0..7.
    return std::clamp<int>(model.FlowCount, 0, 8);
}

int SampleRateItem(int16_t rate)
{
    for (int i = 0; i < int(SampleRates.size()); ++i)
        if (SampleRates[i] == rate)
            return i;
    return -1;
}

int TotalizerWeightItem(float weight)
{
    for (int i = 0; i < int(TotalizerWeights.size()); ++i)
        if (TotalizerWeights[i] == weight)
            return i;
    return -1;
}

void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& model)
{
    if (model.IsVF)
        WriteNumberKey(ini, GeneralSection, QStringLiteral("SAMPLERATE"), store.GeneralSettings.SampleCount);
    for (int i = 0; i < WeightedInputs(model); ++i)
        WriteNumberKey(ini, NumberedSection(u"CAUDAL", i), QStringLiteral("TOTALRATIO"), store.FlowInputs[i].TotalRatio);
}

void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& /*translate*/)
{
    // Defaults go in before any key is read, so a key missing from the file cannot leave the
    // previous settings in place.
    Clear(store, model);
    if (model.IsVF)
        ReadNumberKey(file, GeneralSection, u"SAMPLERATE", store.GeneralSettings.SampleCount);
    for (int i = 0; i < WeightedInputs(model); ++i)
        ReadNumberKey(file, NumberedSection(u"CAUDAL", i), u"TOTALRATIO", store.FlowInputs[i].TotalRatio);
}

} // namespace SampleRate
