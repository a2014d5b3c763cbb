/*
 * Resets, saves and loads the settings of analog groups 0 to 3, and supplies the choice lists and
 * the period check for editing them. Saving and loading hand the same sectionKeys to the
 * numbered-section helpers, so both directions agree on the keys.
 */
#include "settings/grupos_data.h"

#include "shell/file_keys.h"

namespace Grupos {

void Clear(ConfigStore& store, const ModelState& /*model*/)
{
    // The last index 3 is repeated in SaveConf and RestoreConf; the three must change together.
    for (int g = 0; g <= 3; ++g)
        store.AnalogGroups[g] = AnalogGroupConfig{};
}

const QList<std::pair<QString, int>>& OutputItems()
{
    static const QList<std::pair<QString, int>> items{
        {QStringLiteral("0"), 0}, {QStringLiteral("1"), 1}, {QStringLiteral("2"), 2}, {QStringLiteral("3"), 3}};
    return items;
}

const QList<std::pair<QString, int>>& VoltageItems()
{
    // The second member is the voltage itself, not a list position: "12" gives 12, not 1.
    static const QList<std::pair<QString, int>> items{
        {QStringLiteral("0"), 0}, {QStringLiteral("12"), 12}, {QStringLiteral("24"), 24}};
    return items;
}

FieldCheck<float> PeriodField(QStringView text)
{
    // The leading :: selects the shared two-argument check instead of this function.
    return ::PeriodField(text, true);
}

namespace {

// The keys of one section, in file order.
template <typename Pass, typename Record>
void sectionKeys(Pass& p, Record& r)
{
    p.number(QStringLiteral("SALIDA"), r.Output);
    p.number(QStringLiteral("VOLTAJE"), r.ExcitationVoltage);
    p.number(QStringLiteral("PERIOD"), r.ActivationPeriod);
}

} // namespace

void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& /*model*/)
{
    WriteNumberedSections(ini, u"GRUPO", store.AnalogGroups, 3, [](KeyWriter& p, const auto& r) { sectionKeys(p, r); });
}

void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& /*translate*/)
{
    // Groups or keys that the file lacks would otherwise keep their earlier values.
    Clear(store, model);
    ReadNumberedSections(file, u"GRUPO", store.AnalogGroups, 3, [](KeyReader& p, auto& r) { sectionKeys(p, r); });
}

} // namespace Grupos
