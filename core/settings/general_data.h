#pragma once

#include "shell/ini.h"
#include "shell/models.h"
#include "shell/store.h"
#include "shell/translate_fn.h"

#include <cstdint>
#include <optional>

namespace General {

// Defaults of the general page's fields of GeneralSettings: device name,
// SMS centre, own number and restore message empty, resend time 10 minutes
// and count 3, phone numbers 0..20 emptied. The phone list's priorities,
// privileges, mask modes and masks are left as they are.
void Clear(ConfigStore& store, const ModelState& model);

// The configuration-file section "GENERAL" (joined with the file's "General"
// header section): "NOMBRE", "CSM", "RENVT", "RENVN", "PTLF", "RESTORE",
// then "TLFM 0" .. "TLFM 19", each the PhoneListItem of its entry or empty.
void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& model);
// Clear, then the keys above; a file without any "TLFM" value is read
// through the older keys "TLF 0" .. "TLF 19". A missing key or a value that
// does not convert leaves the default.
void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& translate = {});

// Phone entries in use: 0..19.
inline constexpr int PhoneEntriesUsed = 20;

// The text of one phone entry, as the phone list shows it and the file keeps
// it: the number, ",Prio=" and the priority, ",PRV" and the privilege,
// ",MASKMODE" and the mask mode, then "," and the tag of every mask position
// 0..15 whose code has one ("DI0", "FG12"), digits without blanks. Codes
// 29..60 are tagged "EX" n on the J400, "MB" n elsewhere.
QString PhoneListItem(const GeneralConfig& g, int entry, bool isJ400);

// The number of a telephone entry field "<prefix><integer>" ("Prio=99"),
// whatever its range, when it fits a 16-bit integer; no value otherwise.
std::optional<int16_t> PhoneFieldNumber(QStringView field, QStringView prefix);

// Fills entry from such a text: field 1 the number; "Prio=" and "PRV" with
// any integer set the priority and privilege (a value that no list item
// offers is kept as it is, never replaced by a neighbour's), "MASKMODE" with
// any integer the mask mode, listed or not (another text leaves that field as
// it is);
// fields 5..20 the mask positions 0..15, an empty field giving the empty
// code 255 and an unknown tag 255 too.
void FillPhoneEntry(GeneralConfig& g, int entry, QStringView item);

} // namespace General
