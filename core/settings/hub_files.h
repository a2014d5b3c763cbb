#pragma once

#include "settings/hub_controller.h"
#include "shell/store.h"

// The hub's configuration files (.bvk) on the program's file reader and
// writer.
class ConfigFileHubFiles : public HubFiles {
public:
    ConfigFileHubFiles(ConfigStore& store, ModelState& model, UserPrompts& prompts, TranslateFn translate = {});

    HubFileOpenResult open(const QString& path, bool deviceWarn, bool linkOpen) override;
    bool save(const QString& path, const DeviceState& device) override;
    QString saveRefusal() const override;

private:
    ConfigStore& m_store;
    ModelState& m_model;
    UserPrompts& m_prompts;
    TranslateFn m_translate;
};
