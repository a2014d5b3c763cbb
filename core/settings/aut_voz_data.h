#pragma once

#include "shell/ini.h"
#include "shell/models.h"
#include "shell/store.h"
#include "shell/translate_fn.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <utility>

namespace Aut_Voz {

// The most numbers the page lets the user put in the list (a read from the
// device can bring one more), and the most characters typed for one number.
inline constexpr int PageEntries = 250;
inline constexpr int NumberMaxLength = 16;
// Macros a call can run: 0..39, or -1 for none.
inline constexpr int MacroLast = 39;

// The macro list as (item text, value): the translation of "No" for -1, then
// " 0" .. " 39".
QList<std::pair<QString, int>> MacroItems(const TranslateFn& translate);

// What "Añadir" does with the number box's text, for a list holding
// `entries` numbers. Duplicates are allowed.
enum class AddOutcome {
    Added,           // append the text unchanged
    Nothing,         // empty box
    InvalidNumber,   // "Numero de telefono invalido"
    ListFull,        // PageEntries reached
};
AddOutcome CheckAdd(QStringView text, int entries);

// The numbers the page shows: the non-empty entries of TelList(0..250), in
// index order (gaps in a file close up).
QStringList PageNumbers(const VoiceAuthConfig& v);
// The page into the record: the numbers from TelList(0) on, the rest
// emptied, TelCount and TelCrc recounted; the macro when the list shows one
// (nullopt keeps a macro the list has no item for); the acknowledgement.
void StorePage(VoiceAuthConfig& v, const QStringList& numbers, std::optional<int16_t> macro, bool sendAck);

// The list read from the device on the link numbered link
// (DeviceState::LinkNumber) becomes the store's, marked as read on it.
void TakeDeviceList(ConfigStore& store, const VoiceAuthConfig& read, uint32_t link);
// The voice list that a download read from the device on link leaves in
// fresh, the store it was read into: working's list when it was read from
// this device on this link (TakeDeviceList), since the download does not
// carry the list; otherwise no list of another file or device is kept: no
// number, no macro (-1), no acknowledgement.
void ListAfterDownload(ConfigStore& fresh, const ConfigStore& working, uint32_t link);

// The voice-list page's Clear empties only its own list, number box and
// macro choice; it writes nothing into VoiceAuthSettings. (The page sets
// TelMacro to -1, "no macro", when its window is first loaded, not here.)
// Kept so every page has its Clear in the start-up and download sequences.
void Clear(ConfigStore& store, const ModelState& model);

// Section "AUT_VOZ": "MACRO", "SEND_ACK", then "TEL 0" .. "TEL 250", empty
// entries included.
void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& model);
// The list empty, no macro (-1) and no acknowledgement, then those keys.
// TelCount and TelCrc are left as they are: the page recounts the list when
// it stores it. The list is the file's, read from no device.
void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& translate = {});

} // namespace Aut_Voz
