/*
 * Moves the voice-call number list between the page's texts, the store's VoiceAuthSettings and the
 * AUT_VOZ section of a configuration file. StorePage packs the numbers from index 0 and recounts
 * TelCount and TelCrc, while RestoreConf fills the entries and leaves both counts for a later
 * StorePage. VoiceListLink ties the stored list to the link it was read on, and 0 means it came
 * from no device.
 */
#include "settings/aut_voz_data.h"

#include "link/voice_list.h"
#include "shell/file_keys.h"
#include "shell/text_forms.h"

#include <algorithm>

namespace Aut_Voz {

void Clear(ConfigStore& /*store*/, const ModelState& /*model*/)
{
}

QList<std::pair<QString, int>> MacroItems(const TranslateFn& translate)
{
    QList<std::pair<QString, int>> items{{TranslateWith(translate, QStringLiteral("No")), -1}};
    for (int macro = 0; macro <= MacroLast; ++macro)
        items.append({BlankNumber(macro), macro});
    return items;
}

AddOutcome CheckAdd(QStringView text, int entries)
{
    // The text is judged before the room left, so a malformed number gives InvalidNumber even when
    // the list is full.
    if (text.isEmpty())
        return AddOutcome::Nothing;
    if (!IsValidInteger(text))
        return AddOutcome::InvalidNumber;
    // entries is the count before adding: 249 still gives Added and makes 250, while 250 gives
    // ListFull.
    return entries >= PageEntries ? AddOutcome::ListFull : AddOutcome::Added;
}

QStringList PageNumbers(const VoiceAuthConfig& v)
{
    QStringList numbers;
    // The whole array is scanned instead of the first TelCount entries, because after RestoreConf
    // TelCount may not match the list and empty entries may lie between numbers.
    for (const QString& number : v.TelList)
        if (!number.isEmpty())
            numbers.append(number);
    return numbers;
}

void StorePage(VoiceAuthConfig& v, const QStringList& numbers, std::optional<int16_t> macro, bool sendAck)
{
    const int count = std::min<int>(numbers.size(), VoiceListEntries);
    // The loop runs over the full array, not just count, so numbers left from a longer earlier
    // list are emptied.
    for (int i = 0; i < VoiceListEntries; ++i)
        v.TelList[i] = i < count ? numbers[i] : QString();
    v.TelCount = static_cast<int16_t>(count);
    // Must follow the two steps above: VoiceListCrc reads both TelList and TelCount.
    v.TelCrc = VoiceListCrc(v);
    if (macro)
        v.TelMacro = *macro;
    v.TelSendAck = sendAck;
}

void TakeDeviceList(ConfigStore& store, const VoiceAuthConfig& read, uint32_t link)
{
    store.VoiceAuthSettings = read;
    store.VoiceListLink = link;
}

void ListAfterDownload(ConfigStore& fresh, const ConfigStore& working, uint32_t link)
{
    // Link 0 is refused first, since a list from a file also carries VoiceListLink 0 and would
    // otherwise match.
    if (link != 0 && working.VoiceListLink == link) {
        TakeDeviceList(fresh, working.VoiceAuthSettings, link);
        return;
    }
    fresh.VoiceAuthSettings = VoiceAuthConfig{};
    // Storing an empty list also sets the derived fields to agree with it: TelCount 0 and TelCrc
    // -1.
    StorePage(fresh.VoiceAuthSettings, {}, int16_t(-1), false);
    fresh.VoiceListLink = 0;
}

} // namespace Aut_Voz

namespace Aut_Voz {

namespace {

const QString Section = QStringLiteral("AUT_VOZ");

QString TelKey(int i)
{
    return QStringLiteral("TEL") + BlankNumber(i);
}

} // namespace

void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& /*model*/)
{
    const VoiceAuthConfig& v = store.VoiceAuthSettings;
    WriteNumberKey(ini, Section, QStringLiteral("MACRO"), v.TelMacro);
    WriteFlagKey(ini, Section, QStringLiteral("SEND_ACK"), v.TelSendAck);
    for (int i = 0; i < VoiceListEntries; ++i)
        WriteTextKey(ini, Section, TelKey(i), v.TelList[i]);
}

void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& /*translate*/)
{
    Clear(store, model);
    // The page's Clear leaves the record; a file replaces the whole list, so
    // what the file lacks takes the values of a new page: no number, no
    // macro, no acknowledgement.
    store.VoiceListLink = 0;
    VoiceAuthConfig& v = store.VoiceAuthSettings;
    v.TelMacro = -1;
    v.TelSendAck = false;
    ReadNumberKey(file, Section, u"MACRO", v.TelMacro);
    ReadFlagKey(file, Section, u"SEND_ACK", v.TelSendAck);
    for (int i = 0; i < VoiceListEntries; ++i) {
        // Entries keep the index of their key, so a gap in the file stays a gap here until
        // PageNumbers closes it.
        v.TelList[i].clear();
        ReadTextKey(file, Section, TelKey(i), v.TelList[i]);
    }
}

} // namespace Aut_Voz
