// The configuration download's line parser over a fresh store, and the
// property that matters most: whatever a download stores, a configuration
// file saved from it opens again to the same configuration. What no file
// holds (the Zentaro settings, slots only a download writes, pages of other
// models) is left out of the comparison by comparing the files: the file
// saved from the reopened store is the file that was opened.
//
// Input: one byte picks the model, four the device's feature mask, then one
// line body per LF ("DNAME,Pozo 3"), numbered as the device numbers them.

#include "fuzz_input.h"
#include "link/download_parser.h"
#include "shell/clear_all_pages.h"
#include "shell/config_file.h"
#include "shell/ini.h"
#include "shell/models.h"

#include <algorithm>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList names = ModelNames();
    const uint32_t pick = fuzz::TakeNumber(data, size, 1);
    const auto features = static_cast<int32_t>(fuzz::TakeNumber(data, size, 4));
    ModelState model;
    model.TargetDeviceChange(names[static_cast<int>(pick % names.size())]);

    auto store = std::make_unique<ConfigStore>();
    ClearAllPages(*store, model);
    ConfigDownloadParser parser(*store, features);
    parser.startAttempt();
    int number = 0;
    for (const QByteArray& body : fuzz::Lines(data, size)) {
        const QString line = QStringLiteral("#BD") + QString::number(number).rightJustified(3, QLatin1Char('0'))
            + QString::fromLatin1(body);
        if (parser.ParseConfigLine(line))
            ++number;
    }

    const IniClass document = BuildConfigDocument(*store, model);
    fuzz::Require(document.firstValueWithLineBreak().isEmpty(), "a download never stores a line break");
    const QString saved = document.OutputINI();
    auto reopened = std::make_unique<ConfigStore>();
    ClearAllPages(*reopened, model);
    RestoreConfigPages(IniFile::fromText(saved), *reopened, model);
    const QString savedAgain = BuildConfigDocument(*reopened, model).OutputINI();
    if (saved != savedAgain) {
        const QStringList a = saved.split(QStringLiteral("\r\n"));
        const QStringList b = savedAgain.split(QStringLiteral("\r\n"));
        std::string detail;
        for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
            if (a.value(i) != b.value(i)) {
                detail = "saved: " + a.value(i).toStdString() + "\nagain: " + b.value(i).toStdString();
                break;
            }
        fuzz::Require(false, "what a download stores survives save and open", detail);
    }
    return 0;
}
