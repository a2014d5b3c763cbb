#pragma once

// What the program's shell is built on in a test: a scratch folder,
// in-memory settings, scripted answers and the language, model and device
// state. A fixture derives from it first, so that its shell can be built
// from these members.

#include "shell/device_state.h"
#include "shell/lang.h"
#include "shell/models.h"
#include "shell/settings_store.h"
#include "support/scripted_prompts.h"

#include <QTemporaryDir>

struct ShellInputs {
    QTemporaryDir dir;
    MemorySettingsStore settings;
    ScriptedPrompts prompts;
    Lang lang;
    ModelState model;
    DeviceState device;
};
