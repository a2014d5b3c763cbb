#pragma once

#include "link/download_parser.h"
#include "shell/models.h"
#include "shell/store.h"
#include "shell/translate_fn.h"

#include <QString>
#include <optional>

// Where the configuration download gets its lines: the device's answer to
// the configuration request, one line at a time. A line is a reply line
// with the framing removed ("#BD000DNAME,Pozo 3", "#BD"); no value means no
// valid line came (a time-out, a bad checksum, a closed port). A line that
// arrived before the request was sent is never handed out as an answer.
class ConfigLineSource {
public:
    virtual ~ConfigLineSource() = default;
    // Sends the configuration request "#42" and returns the first line of
    // the answer.
    virtual std::optional<QString> requestConfiguration() = 0;
    // Waits for the next line of the answer.
    virtual std::optional<QString> nextLine() = 0;
};

// Requests made at most by one download.
inline constexpr int ConfigRequestAttempts = 3;

// Reads the device's whole configuration. The lines are parsed into a fresh
// store (FreshConfigStore for `model`) that holds nothing of the
// configuration in `working`. The download does not carry the voice list:
// working's list is kept only when it was read from the device on `link`,
// the link the download runs on (DeviceState::LinkNumber); any other list
// is emptied (Aut_Voz::ListAfterDownload). Only when the download succeeds
// does the fresh store replace `working`; after a failure `working` is
// untouched.
//
// The request is made up to three times: again after an attempt that
// accepted no line (no answer, an answer that is not a configuration line,
// or the end line "#BD" as the first answer) and after an attempt in which a
// line was refused (wrong prefix, or not the number expected, a lost line
// for example). Once an attempt's last line was accepted, a missing next
// line ends the download as failed without a new request. The download has
// succeeded when the end line "#BD" follows the accepted lines.
//
// progress gets 0 at the start, the number of each accepted line below
// DownloadProgressMax, and DownloadProgressMax on success.
bool DownloadConfiguration(ConfigStore& working, const ModelState& model, int32_t deviceFeatures,
                           ConfigLineSource& source, const DownloadProgressFn& progress = {},
                           const TranslateFn& translate = {}, uint32_t link = 0);
