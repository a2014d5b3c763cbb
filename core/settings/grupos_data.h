#pragma once

#include "shell/field_rules.h"
#include "shell/ini.h"
#include "shell/models.h"
#include "shell/store.h"
#include "shell/translate_fn.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>
#include <utility>

namespace Grupos {

inline constexpr int GroupCount = 4;       // groups 0..3 on the page
inline constexpr int PeriodMaxLength = 5;  // characters typed in a period box

// The page's lists as (item text, value): outputs "0".."3", voltages "0",
// "12", "24". The output list does not follow the model's output count.
const QList<std::pair<QString, int>>& OutputItems();
const QList<std::pair<QString, int>>& VoltageItems();

// A period box's text: a number of hundredths of a second. A whole number
// is valid; a fraction (2.5) is marked red and stored as it is; a text that
// is no number (12,5, empty) is invalid and the group keeps its period.
FieldCheck<float> PeriodField(QStringView text);

// Every field of analog groups 0..3 becomes 0; group 4 is not touched.
void Clear(ConfigStore& store, const ModelState& model);

// Sections "GRUPO 0" .. "GRUPO 3": "SALIDA", "VOLTAJE", "PERIOD".
void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& model);
// Clear, then those keys; a missing key or a value that does not convert
// leaves 0.
void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& translate = {});

} // namespace Grupos
