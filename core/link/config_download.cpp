#include "link/config_download.h"

#include "settings/aut_voz_data.h"
#include "shell/clear_all_pages.h"

#include <memory>

namespace {

const QString EndOfTransferLine = QStringLiteral("#BD");

bool isConfigLine(const std::optional<QString>& line)
{
    return line && line->startsWith(EndOfTransferLine);
}

} // namespace

bool DownloadConfiguration(ConfigStore& working, const ModelState& model, int32_t deviceFeatures,
                           ConfigLineSource& source, const DownloadProgressFn& progress,
                           const TranslateFn& translate, uint32_t link)
{
    if (progress)
        progress(0);
    // Nothing of the configuration held before may reach this device. The
    // voice list is not part of the download: only a list read from this
    // device on this link stays.
    std::unique_ptr<ConfigStore> fresh = FreshConfigStore(working, model, translate);
    Aut_Voz::ListAfterDownload(*fresh, working, link);
    ConfigDownloadParser parser(*fresh, deviceFeatures, progress);

    bool ok = false;
    std::optional<QString> line;
    for (int attempt = 0; attempt < ConfigRequestAttempts && !ok; ++attempt) {
        parser.startAttempt();
        line = source.requestConfiguration();
        if (!isConfigLine(line))
            continue;
        while (line && !line->isEmpty() && *line != EndOfTransferLine) {
            ok = parser.ParseConfigLine(*line);
            if (!ok)
                break;
            line = source.nextLine();
        }
    }
    if (!ok || line != EndOfTransferLine)
        return false;

    working = std::move(*fresh);
    if (progress)
        progress(DownloadProgressMax);
    return true;
}
