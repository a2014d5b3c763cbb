/*
 * Moves the macro pool between the store and the configuration file, one text key per entry;
 * saving and restoring build their keys through the same helper and so agree on them.
 */
#include "automation/macros_data.h"

#include "shell/alarm_keys.h"
#include "shell/file_keys.h"

namespace Macros {

void Clear(ConfigStore& store, const ModelState& /*model*/)
{
    for (int i = 0; i < MacroPoolUsed; ++i)
        store.MacroTable.MacroLines[i].clear();
}

namespace {

const QString Section = QStringLiteral("MACROS");

QString LineKey(int i)
{
    return SlotKeyName(u"LINE(", i);
}

} // namespace

void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& /*model*/)
{
    for (int i = 0; i < MacroPoolUsed; ++i)
        WriteTextKey(ini, Section, LineKey(i), store.MacroTable.MacroLines[i]);
}

void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& /*translate*/)
{
    // Emptied first so that no macro of the previous configuration survives in a position the file
    // has no key for.
    Clear(store, model);
    for (int i = 0; i < MacroPoolUsed; ++i)
        ReadTextKey(file, Section, LineKey(i), store.MacroTable.MacroLines[i]);
}

} // namespace Macros
