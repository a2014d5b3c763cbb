/*
 * Hands the hub's open, save and refusal requests to the configuration file functions, adding the
 * store, model and prompts it holds by reference, which must therefore outlive it.
 */
#include "settings/hub_files.h"

#include "shell/config_file.h"

ConfigFileHubFiles::ConfigFileHubFiles(ConfigStore& store, ModelState& model, UserPrompts& prompts,
                                       TranslateFn translate)
    : m_store(store), m_model(model), m_prompts(prompts), m_translate(std::move(translate))
{
}

HubFileOpenResult ConfigFileHubFiles::open(const QString& path, bool deviceWarn, bool linkOpen)
{
    const ConfigOpenResult result =
        OpenConfigFile(path, deviceWarn, m_store, m_model, m_prompts, m_translate, linkOpen);
    // Filled by position, so the order must follow HubFileOpenResult: read, then switchedTo.
    return {result.read, result.switchedTo};
}

bool ConfigFileHubFiles::save(const QString& path, const DeviceState& device)
{
    return SaveConfigFile(path, m_store, m_model, m_prompts, m_translate, &device);
}

QString ConfigFileHubFiles::saveRefusal() const
{
    return ForeignModelSave(m_store, m_model, m_translate);
}
