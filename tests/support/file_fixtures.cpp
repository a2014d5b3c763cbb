/*
 * Makes a configuration store whose values can pass through a file unchanged, and takes a file's
 * text apart by section. The store starts as GarbageStore() leaves it and is then narrowed, field
 * by field, to what the file format can carry. The text helpers split or join at CR LF.
 */
#include "support/file_fixtures.h"

#include "expansion/e_modular_data.h"
#include "settings/sample_rate_data.h"
#include "shell/channel_ids.h"
#include "support/store_fixtures.h"

#include <QStringList>
#include <cmath>
#include <cstdlib>

namespace {

// Channel codes that have tags, one of each kind.
const int16_t TaggedCodes[] = {0, 3, 12, 19, 21, 28, 29, 60, 61, 76, 97, 105, 108, 117, 212};

} // namespace

std::unique_ptr<ConfigStore> FileGarbageStore()
{
    auto store = GarbageStore();
    GeneralConfig& g = store->GeneralSettings;
    for (int i = 0; i < PhoneEntries; ++i) {
        g.PhonePriority[i] = static_cast<int16_t>(i % 9);
        g.PhonePrivilege[i] = static_cast<int16_t>(i % 4);
        g.PhoneMaskMode[i] = static_cast<int16_t>(i % 3);
        // The number of codes cycles from 0 to 16, so masks range from empty to full. Entry 2 gets
        // codes 12 and 19, then 14 empty positions.
        const int tagged = i % 17;
        for (int k = 0; k < 16; ++k)
            g.PhoneMask[i][k] = k < tagged ? TaggedCodes[(i + k) % std::size(TaggedCodes)] : EmptyChannelCode;
    }
    // The MODBUS port and the GPRS numbers hold values their fields take.
    g.ModbusSpeed = 38400;
    g.ModbusParity = 2;
    g.ModbusStopBits = 2;
    GprsConfig& gprs = store->GprsSettings;
    gprs.ServerPort = 50123;
    // The remainder keeps the sign, so the absolute value comes last: -250 gives -50, then 50. The
    // result is always 0 to 99.
    gprs.ApnRetries = static_cast<int16_t>(std::abs(gprs.ApnRetries % 100));
    gprs.FtpRetries = static_cast<int16_t>(std::abs(gprs.FtpRetries % 100));
    for (MonthlyTimerConfig& t : store->MonthlyTimers)
        t.DaysOfMonth = std::floor(t.DaysOfMonth);
    // This is 2^32 - 1, a whole number that a signed 32-bit integer could not hold.
    store->MonthlyTimers[3].DaysOfMonth = 4294967295.0;

    // The flow settings page reads only the rates and weights its lists show.
    g.SampleCount = 256;
    for (int i = 0; i < static_cast<int>(store->FlowInputs.size()); ++i)
        store->FlowInputs[i].TotalRatio = SampleRate::TotalizerWeights[i % SampleRate::TotalizerWeights.size()];

    // Only the part of a channel's mode travels in a file; the other parts
    // hold their defaults (and keep their action lists and slot 1, which the
    // part defaults leave alone).
    auto defaults = std::make_unique<ConfigStore>(*store);
    // The parts are cleared in a copy, because the store itself must keep the one part each
    // channel's mode uses.
    E_Modular::D_Clear(*defaults);
    E_Modular::Q_Clear(*defaults);
    E_Modular::C_Clear(*defaults);
    E_Modular::A_Clear(*defaults);
    E_Modular::DO_Clear(*defaults);
    for (int i = 0; i < E_Modular::PageChannels; ++i) {
        ExpChannelConfig& ch = store->ExpChannels[i];
        const ExpChannelConfig& d = defaults->ExpChannels[i];
        // Modes cycle through 0 to 5, and modes 1 to 5 each keep one part: channel 3 keeps Counter
        // and takes the other four from the defaults, while channel 0 keeps none.
        ch.Mode = static_cast<int16_t>(i % 6);
        // Only mode 4 keeps this value. Its channels are all even, so alternating by i % 2 would
        // give them one interface; with i % 4, channel 4 gets 1 and channel 10 gets 3.
        ch.Analog.Interface = i % 4 < 2 ? 1 : 3;
        if (ch.Mode != 1) ch.Digital = d.Digital;
        if (ch.Mode != 2) ch.Flow = d.Flow;
        if (ch.Mode != 3) ch.Counter = d.Counter;
        if (ch.Mode != 4) ch.Analog = d.Analog;
        if (ch.Mode != 5) ch.Output = d.Output;
    }
    return store;
}

QString SectionText(const QString& documentText, const QString& section)
{
    const QStringList lines = documentText.split(QStringLiteral("\r\n"));
    const QString header = QLatin1Char('[') + section + QLatin1Char(']');
    QStringList out;
    bool inside = false;
    for (const QString& line : lines) {
        // The next header ends the search, so a repeated section yields only its first occurrence.
        // The wanted header itself sets inside and is then added to the result.
        if (line.startsWith(QLatin1Char('['))) {
            if (inside)
                break;
            inside = line == header;
        }
        if (inside)
            out.append(line);
    }
    return out.join(QStringLiteral("\r\n"));
}

QList<QString> SectionNames(const QString& documentText)
{
    // A name that occurs twice is listed twice, and "[]" gives an empty name.
    QList<QString> names;
    for (const QString& line : documentText.split(QStringLiteral("\r\n")))
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')))
            names.append(line.mid(1, line.size() - 2));
    return names;
}

IniFile FileOfLines(std::initializer_list<const char*> lines)
{
    QStringList text;
    for (const char* line : lines)
        text.append(QString::fromUtf8(line));
    return IniFile::fromText(text.join(QStringLiteral("\r\n")));
}
