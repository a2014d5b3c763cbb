#include "settings/aut_voz_data.h"

#include "shell/file_keys.h"

namespace Aut_Voz {

void Clear(ConfigStore& /*store*/, const ModelState& /*model*/)
{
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
    VoiceAuthConfig& v = store.VoiceAuthSettings;
    v.TelMacro = -1;
    v.TelSendAck = false;
    ReadNumberKey(file, Section, u"MACRO", v.TelMacro);
    ReadFlagKey(file, Section, u"SEND_ACK", v.TelSendAck);
    for (int i = 0; i < VoiceListEntries; ++i) {
        v.TelList[i].clear();
        ReadTextKey(file, Section, TelKey(i), v.TelList[i]);
    }
}

} // namespace Aut_Voz
