#include "settings/hub_files.h"

ConfigFileHubFiles::ConfigFileHubFiles(ConfigStore& store, ModelState& model, UserPrompts& prompts,
                                       TranslateFn translate)
    : m_store(store), m_model(model), m_prompts(prompts), m_translate(std::move(translate))
{
}

// STUB: configuration files are not in this build yet; nothing is read.
HubFileOpenResult ConfigFileHubFiles::open(const QString& /*path*/)
{
    return {};
}

// STUB: configuration files are not in this build yet; nothing is written.
bool ConfigFileHubFiles::save(const QString& /*path*/)
{
    return false;
}
