#include "settings/grupos_data.h"

#include "shell/file_keys.h"

namespace Grupos {

void Clear(ConfigStore& store, const ModelState& /*model*/)
{
    for (int g = 0; g <= 3; ++g)
        store.AnalogGroups[g] = AnalogGroupConfig{};
}

} // namespace Grupos

namespace Grupos {

void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& /*model*/)
{
    for (int g = 0; g <= 3; ++g) {
        const AnalogGroupConfig& group = store.AnalogGroups[g];
        const QString section = NumberedSection(u"GRUPO", g);
        WriteNumberKey(ini, section, QStringLiteral("SALIDA"), group.Output);
        WriteNumberKey(ini, section, QStringLiteral("VOLTAJE"), group.ExcitationVoltage);
        WriteNumberKey(ini, section, QStringLiteral("PERIOD"), group.ActivationPeriod);
    }
}

void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& /*translate*/)
{
    Clear(store, model);
    for (int g = 0; g <= 3; ++g) {
        AnalogGroupConfig& group = store.AnalogGroups[g];
        const QString section = NumberedSection(u"GRUPO", g);
        ReadNumberKey(file, section, u"SALIDA", group.Output);
        ReadNumberKey(file, section, u"VOLTAJE", group.ExcitationVoltage);
        ReadNumberKey(file, section, u"PERIOD", group.ActivationPeriod);
    }
}

} // namespace Grupos
