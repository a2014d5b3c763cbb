/*
 * Moves the general settings and the phone list between GeneralSettings and the GENERAL section of
 * a file. Each phone entry travels as one comma-separated text, which PhoneListItem builds and
 * FillPhoneEntry takes apart, so the order of fields in the two must match. RestoreConf clears the
 * store, reads the current TLFM keys, and turns to the older TLF keys only when no TLFM key holds
 * an entry.
 */
#include "settings/general_data.h"

#include "shell/channel_ids.h"
#include "shell/file_keys.h"
#include "shell/text_forms.h"

namespace General {

namespace {

const QString Section = QStringLiteral("GENERAL");

// A field "<prefix><digit>" with the digit within 0..max; no value otherwise.
std::optional<int16_t> DigitField(QStringView field, QStringView prefix, int max)
{
    // The length must be exactly the prefix and one character, so "Prio=10" is refused instead of
    // being read as 1.
    if (field.size() != prefix.size() + 1 || !field.startsWith(prefix))
        return std::nullopt;
    // Characters below '0' give a negative value and letters one above 9, so the range test also
    // rejects non-digits: "PRV2" with max 3 gives 2, "PRV7" gives nothing.
    const int digit = field.back().unicode() - '0';
    if (digit < 0 || digit > max)
        return std::nullopt;
    return static_cast<int16_t>(digit);
}

// A field that does not parse leaves the old value in place.
void SetIfDigit(int16_t& field, QStringView text, QStringView prefix, int max)
{
    if (const auto v = DigitField(text, prefix, max))
        field = *v;
}

// Older files kept each entry as "number,Prio=n,PRVn" followed by up to 16
// channel tokens "D0".."D7" and "A0".."A3", without a mask mode: any token
// makes the entry's mask list the channels it is told about.
void FillLegacyPhoneEntry(GeneralConfig& g, int entry, QStringView item)
{
    g.PhoneNumbers[entry] = GetCsvField(item, 1);
    g.PhoneMaskMode[entry] = 0;
    SetIfDigit(g.PhonePriority[entry], GetCsvField(item, 2), u"Prio=", 8);
    SetIfDigit(g.PhonePrivilege[entry], GetCsvField(item, 3), u"PRV", 3);
    for (int k = 0; k < 16; ++k) {
        // Fields count from 1 and the first three are number, priority and privilege, so the
        // channel tokens are fields 4 to 19.
        const QString token = GetCsvField(item, k + 4);
        if (token.isEmpty()) {
            // An empty token does not end the list; later tokens keep their own slots.
            g.PhoneMask[entry][k] = EmptyChannelCode;
            continue;
        }
        g.PhoneMaskMode[entry] = 1;
        // Old tokens lack the "I" of the current channel names: "D3" is looked up as "DI3" and
        // "A2" as "AI2".
        if (const auto d = DigitField(token, u"D", 7))
            g.PhoneMask[entry][k] = ChannelNameToCode(QStringLiteral("DI%1").arg(*d));
        else if (const auto a = DigitField(token, u"A", 3))
            g.PhoneMask[entry][k] = ChannelNameToCode(QStringLiteral("AI%1").arg(*a));
    }
}

void SetIfNumber(int16_t& field, QStringView text, QStringView prefix)
{
    if (const auto v = PhoneFieldNumber(text, prefix))
        field = *v;
}

QString PhoneKey(QStringView prefix, int entry)
{
    return prefix.toString() + BlankNumber(entry);
}

} // namespace

void Clear(ConfigStore& store, const ModelState& /*model*/)
{
    GeneralConfig& g = store.GeneralSettings;
    g.DeviceName.clear();
    g.SmsCentre.clear();
    g.ResendTime = 10;
    g.ResendCount = 3;
    g.OwnPhone.clear();
    g.RestoreMessage.clear();
    // Emptying the number is enough to retire an entry, since SaveConf writes an empty item for it
    // whatever its other fields hold.
    for (QString& number : g.PhoneNumbers)
        number.clear();
}

// Number "123" with priority 2, privilege 1, mask mode 0 and no named channels gives
// "123,Prio=2,PRV1,MASKMODE0".
QString PhoneListItem(const GeneralConfig& g, int entry, bool isJ400)
{
    QString item = g.PhoneNumbers[entry];
    item += QStringLiteral(",Prio=") + PlainNumber(g.PhonePriority[entry]);
    item += QStringLiteral(",PRV") + PlainNumber(g.PhonePrivilege[entry]);
    item += QStringLiteral(",MASKMODE") + PlainNumber(g.PhoneMaskMode[entry]);
    for (int k = 0; k < 16; ++k) {
        const QString tag = ChannelCodeToName(g.PhoneMask[entry][k], isJ400);
        // Slots without a name are skipped, not written as empty fields, so gaps close up:
        // channels in slots 0 and 5 come back in slots 0 and 1.
        if (!tag.isEmpty())
            item += QLatin1Char(',') + tag;
    }
    return item;
}

std::optional<int16_t> PhoneFieldNumber(QStringView field, QStringView prefix)
{
    if (!field.startsWith(prefix))
        return std::nullopt;
    const QStringView digits = field.mid(prefix.size());
    // Six characters are enough for "-32768", and the limit keeps the conversion below far from
    // overflowing an int.
    if (digits.isEmpty() || digits.size() > 6)
        return std::nullopt;
    // A minus is accepted only as the first character and only with something after it, so "-"
    // alone and "1-2" are refused.
    for (qsizetype i = 0; i < digits.size(); ++i)
        if (!(digits[i] >= u'0' && digits[i] <= u'9') && !(i == 0 && digits[i] == u'-' && digits.size() > 1))
            return std::nullopt;
    const int value = digits.toInt();
    // Six digits can still exceed the field: "40000" passes the character test and is refused
    // here, not wrapped to a negative number.
    if (value < INT16_MIN || value > INT16_MAX)
        return std::nullopt;
    return static_cast<int16_t>(value);
}

void FillPhoneEntry(GeneralConfig& g, int entry, QStringView item)
{
    // The number is taken as it stands, while a numeric field with a wrong prefix or value leaves
    // what the entry held before.
    g.PhoneNumbers[entry] = GetCsvField(item, 1);
    SetIfNumber(g.PhonePriority[entry], GetCsvField(item, 2), u"Prio=");
    SetIfNumber(g.PhonePrivilege[entry], GetCsvField(item, 3), u"PRV");
    SetIfNumber(g.PhoneMaskMode[entry], GetCsvField(item, 4), u"MASKMODE");
    for (int k = 0; k < 16; ++k) {
        // MASKMODE takes field 4, so channels start at field 5, one later than in the older form.
        const QString tag = GetCsvField(item, k + 5);
        g.PhoneMask[entry][k] = tag.isEmpty() ? EmptyChannelCode : ChannelNameToCode(tag);
    }
}

void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& model)
{
    const GeneralConfig& g = store.GeneralSettings;
    WriteTextKey(ini, Section, QStringLiteral("NOMBRE"), g.DeviceName);
    WriteTextKey(ini, Section, QStringLiteral("CSM"), g.SmsCentre);
    WriteNumberKey(ini, Section, QStringLiteral("RENVT"), g.ResendTime);
    WriteNumberKey(ini, Section, QStringLiteral("RENVN"), g.ResendCount);
    WriteTextKey(ini, Section, QStringLiteral("PTLF"), g.OwnPhone);
    WriteTextKey(ini, Section, QStringLiteral("RESTORE"), g.RestoreMessage);
    for (int i = 0; i < PhoneEntriesUsed; ++i) {
        // An unused entry is still written, as an empty text, which RestoreConf treats as no
        // entry.
        const QString item = g.PhoneNumbers[i].isEmpty() ? QString() : PhoneListItem(g, i, model.IsJ400);
        WriteTextKey(ini, Section, PhoneKey(u"TLFM", i), item);
    }
}

void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& /*translate*/)
{
    // Clear comes first so that phone entries the file lacks end up without a number.
    Clear(store, model);
    GeneralConfig& g = store.GeneralSettings;
    ReadTextKey(file, Section, u"NOMBRE", g.DeviceName);
    ReadTextKey(file, Section, u"CSM", g.SmsCentre);
    ReadTextKey(file, Section, u"PTLF", g.OwnPhone);
    ReadTextKey(file, Section, u"RESTORE", g.RestoreMessage);
    ReadNumberKey(file, Section, u"RENVT", g.ResendTime);
    ReadNumberKey(file, Section, u"RENVN", g.ResendCount);

    bool anyItem = false;
    for (int i = 0; i < PhoneEntriesUsed; ++i) {
        const std::optional<QStringView> item = file.find(Section, PhoneKey(u"TLFM", i));
        if (item && !item->isEmpty()) {
            FillPhoneEntry(g, i, *item);
            anyItem = true;
        }
    }
    // One filled TLFM entry marks the file as the current form. The older keys are then ignored,
    // as reading them too would overwrite entries just filled.
    if (anyItem)
        return;
    for (int i = 0; i < PhoneEntriesUsed; ++i) {
        const std::optional<QStringView> item = file.find(Section, PhoneKey(u"TLF", i));
        if (item && !item->isEmpty())
            FillLegacyPhoneEntry(g, i, *item);
    }
}

} // namespace General
