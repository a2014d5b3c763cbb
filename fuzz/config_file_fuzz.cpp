// Opening a configuration file from any bytes: the model decision and every
// page's reader over a fresh store.

#include "fuzz_input.h"
#include "shell/ansi_text.h"
#include "shell/clear_all_pages.h"
#include "shell/config_file.h"
#include "shell/ini.h"
#include "shell/models.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const IniFile file = IniFile::fromText(
        DecodeWindows1252(QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))));
    ModelState model;
    model.TargetDeviceChange(QStringLiteral("Bravik J400 MODBUS"));
    const FileModelDecision decision = DecideFileModel(file.value(u"General", u"VERSION"), model.TargetProductId);
    if (decision.action == FileModelAction::SwitchAndRead)
        fuzz::Require(model.TargetDeviceChange(decision.modelName), "a file's model is one of the seven");

    auto store = std::make_unique<ConfigStore>();
    ClearAllPages(*store, model);
    RestoreConfigPages(file, *store, model);
    // What was read can be saved again.
    fuzz::Require(BuildConfigDocument(*store, model).firstValueWithLineBreak().isEmpty(),
                  "a file read never yields a value with a line break");
    return 0;
}
