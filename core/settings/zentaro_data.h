#pragma once

#include "shell/ini.h"
#include "shell/models.h"
#include "shell/store.h"
#include "shell/translate_fn.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>
#include <utility>

namespace Zentaro {

// The page's lists as (item text, value): OFF times "1".."3" seconds,
// sampling frequencies "3", "5", "10", "20", "30" Hz.
const QList<std::pair<QString, int>>& OffTimeItems();
const QList<std::pair<QString, int>>& SampleRateItems();

// The coefficient box's text: a decimal number with "." (blanks around it
// allowed); any other text ("1,5", "") gives none, and the box is red.
std::optional<float> RatioOf(QStringView text);

// The Zentaro page's Clear resets only its two selection lists; it writes
// nothing into ZentaroSettings, which keeps what a download, a file or the
// page last put there. Kept so every page has its Clear in the start-up and
// download sequences.
void Clear(ConfigStore& store, const ModelState& model);

// What the page does to the store when it shows the settings: an off time
// outside 1..3 becomes 1 and a sampling rate other than 3, 5, 10, 20 or 30
// becomes 3. Returns true when a field was changed.
bool CorrectSettings(ZentaroConfig& settings);

// Section "ZTR": "OFFTIME", "SAMPLERATE", "AUX1RATIO". The configuration file
// never holds it (the file save and open do not call these); kept with the
// page for completeness.
void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& model);
void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& translate = {});

} // namespace Zentaro
