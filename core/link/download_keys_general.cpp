// General settings, telephone list, sampling rate and totalizer ratio.

#include "link/download_line.h"

#include "link/device_features.h"

#include "shell/channel_ids.h"
#include "shell/store_fit.h"

namespace {

// The channels of the old twelve-bit phone mask, bit 0 first.
constexpr const char* OldMaskChannels[12] = {
    "DI0", "DI1", "DI2", "DI3", "DI4", "DI5", "DI6", "DI7", "AI0", "AI1", "AI2", "AI3"};

void phoneEntry(DownloadLine& line)
{
    GeneralConfig& g = line.store.GeneralSettings;
    const std::optional<int16_t> i = line.index(2);
    if (!i || *i < 0 || *i >= PhoneEntries)
        return;
    // A number of two characters or fewer is no entry: it keeps what it had.
    if (line.text(3).size() <= 2)
        return;
    const auto e = static_cast<std::size_t>(*i);
    std::array<int16_t, PhoneMaskPositions>& mask = g.PhoneMask[e];
    for (int j = 0; j < 16; ++j)
        mask[j] = EmptyChannelCode;
    g.PhoneNumbers[e] = line.text(3);
    // Priority, privilege and mask mode are stored as received, listed or
    // not; the file's entry form carries any 16-bit number back.
    Put(g.PhonePriority[e], line.int16(4));
    Put(g.PhonePrivilege[e], line.int16(5));

    if (line.hasFeature(DeviceFeature::ExtendedPhoneMasks)) {
        // f6 is not read in this format.
        Put(g.PhoneMaskMode[e], line.int16(7));
        // Only channels that have a tag are kept, gaps closed: the file lists
        // a mask as its tags in order, so an empty position between channels
        // or a code without a tag would not come back from a save.
        int kept = 0;
        for (int j = 0; j < 16; ++j) {
            const std::optional<int16_t> code = line.int16(j + 8);
            if (code && !ChannelCodeToName(*code, false).isEmpty())
                mask[kept++] = *code;
        }
        return;
    }
    const int32_t bits = line.int32(6).value_or(0);
    const int32_t every = line.hasFeature(DeviceFeature::OldPhoneMaskAllInputs) ? -1 : 65535;
    if (bits == every) {
        g.PhoneMaskMode[e] = 0;
        return;
    }
    g.PhoneMaskMode[e] = 1;
    int n = 0;
    for (int b = 0; b < 12; ++b)
        if (bits & (1 << b))
            mask[n++] = ChannelNameToCode(QString::fromLatin1(OldMaskChannels[b]));
}

} // namespace

void AddGeneralKeys(KeyTable& table)
{
    table.insert(QStringLiteral("DNAME"), [](DownloadLine& l) { l.store.GeneralSettings.DeviceName = l.text(2); });
    table.insert(QStringLiteral("SMC"), [](DownloadLine& l) { l.store.GeneralSettings.SmsCentre = l.text(2); });
    table.insert(QStringLiteral("PTLF"), [](DownloadLine& l) { l.store.GeneralSettings.OwnPhone = l.text(2); });
    table.insert(QStringLiteral("REST"), [](DownloadLine& l) { l.store.GeneralSettings.RestoreMessage = l.text(2); });
    // The device counts the resend interval in seconds, the store in minutes.
    table.insert(QStringLiteral("RENVT"), [](DownloadLine& l) {
        Put(l.store.GeneralSettings.ResendTime, FitNumber<int32_t>(l.leading(2) / 60.0));
    });
    table.insert(QStringLiteral("RENVN"), [](DownloadLine& l) { Put(l.store.GeneralSettings.ResendCount, l.int16(2)); });
    table.insert(QStringLiteral("SRATE"), [](DownloadLine& l) {
        l.store.GeneralSettings.SampleCount = l.leading(2) == 1 ? 256 : 64;
    });
    table.insert(QStringLiteral("TLF"), phoneEntry);
    // Any weight is stored; the flow settings page shows no selection for a
    // weight its list does not offer.
    table.insert(QStringLiteral("TOTALRATIO"), [](DownloadLine& l) {
        if (FlowInputConfig* flow = ElementAt(l.store.FlowInputs, l.index(2)))
            Put(flow->TotalRatio, l.single(3));
    });
}
