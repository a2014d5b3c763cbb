/*
 * Supplies the fixed choices of the Zentaro page, parses its coefficient text and moves three
 * numbers between the store and section "ZTR". RestoreConf stores values as read, without
 * comparing them with the lists; CorrectSettings does that as a separate step on the same
 * ZentaroConfig.
 */
#include "settings/zentaro_data.h"

#include "shell/field_rules.h"
#include "shell/file_keys.h"

namespace Zentaro {

void Clear(ConfigStore& /*store*/, const ModelState& /*model*/)
{
}

const QList<std::pair<QString, int>>& OffTimeItems()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<std::pair<QString, int>> items{
        {QStringLiteral("1"), 1}, {QStringLiteral("2"), 2}, {QStringLiteral("3"), 3}};
    return items;
}

const QList<std::pair<QString, int>>& SampleRateItems()
{
    static const QList<std::pair<QString, int>> items{{QStringLiteral("3"), 3},
                                                      {QStringLiteral("5"), 5},
                                                      {QStringLiteral("10"), 10},
                                                      {QStringLiteral("20"), 20},
                                                      {QStringLiteral("30"), 30}};
    return items;
}

std::optional<float> RatioOf(QStringView text)
{
    return NumberField<float>(text).value;
}

namespace {

// A value no item stands for becomes the first item's.
bool correctToList(int16_t& field, const QList<std::pair<QString, int>>& items)
{
    // The list must not be empty, because the fallback takes its front item. An off time of 7
    // matches none of 1, 2, 3 and becomes 1; a 2 returns early, unchanged.
    for (const auto& item : items)
        if (item.second == field)
            return false;
    field = static_cast<int16_t>(items.front().second);
    return true;
}

} // namespace

bool CorrectSettings(ZentaroConfig& settings)
{
    // Both corrections run before their results are combined; called inside the || the second
    // would be skipped whenever the first had changed its field.
    const bool offTime = correctToList(settings.ZentaroOffTime, OffTimeItems());
    const bool sampleRate = correctToList(settings.ZentaroSampleRate, SampleRateItems());
    return offTime || sampleRate;
}

void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& /*model*/)
{
    const QString section = QStringLiteral("ZTR");
    const ZentaroConfig& z = store.ZentaroSettings;
    WriteNumberKey(ini, section, QStringLiteral("OFFTIME"), z.ZentaroOffTime);
    WriteNumberKey(ini, section, QStringLiteral("SAMPLERATE"), z.ZentaroSampleRate);
    WriteNumberKey(ini, section, QStringLiteral("AUX1RATIO"), z.ZentaroAux1Ratio);
}

void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& /*translate*/)
{
    // This Clear writes nothing, so a key missing from the file leaves the value the store already
    // held.
    Clear(store, model);
    ZentaroConfig& z = store.ZentaroSettings;
    ReadNumberKey(file, u"ZTR", u"OFFTIME", z.ZentaroOffTime);
    ReadNumberKey(file, u"ZTR", u"SAMPLERATE", z.ZentaroSampleRate);
    ReadNumberKey(file, u"ZTR", u"AUX1RATIO", z.ZentaroAux1Ratio);
}

} // namespace Zentaro
