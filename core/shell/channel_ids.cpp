#include "shell/channel_ids.h"

namespace {

struct ChannelRange {
    const char* prefix;
    int first;     // first channel number n
    int last;      // last channel number n
    int firstCode; // code of channel `first`
};

// MODBUS channels and the J400's first expansion channels share codes 29..60;
// they are handled apart.
constexpr ChannelRange Ranges[] = {
    {"AI", 0, 3, 0},     {"FL", 0, 7, 12},    {"DI", 0, 7, 21},   {"FG", 0, 15, 61},
    {"DI", 8, 8, 97},    {"PB", 0, 3, 105},   {"EX", 32, 127, 117},
};
constexpr int SharedFirstCode = 29;
constexpr int SharedCount = 32;

// The channel number after a two-letter prefix: decimal digits without
// leading zeros ("0" alone is allowed); -1 for anything else.
int channelNumber(QStringView digits)
{
    if (digits.isEmpty() || digits.size() > 3)
        return -1;
    if (digits.size() > 1 && digits.front() == QLatin1Char('0'))
        return -1;
    int n = 0;
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

} // namespace

int16_t ChannelNameToCode(QStringView name)
{
    if (name.size() < 3)
        return EmptyChannelCode;
    const QStringView prefix = name.left(2);
    const int n = channelNumber(name.mid(2));
    if (n < 0)
        return EmptyChannelCode;
    if ((prefix == QLatin1String("MB") || prefix == QLatin1String("EX")) && n < SharedCount)
        return static_cast<int16_t>(SharedFirstCode + n);
    for (const ChannelRange& r : Ranges)
        if (prefix == QLatin1String(r.prefix) && n >= r.first && n <= r.last)
            return static_cast<int16_t>(r.firstCode + (n - r.first));
    return EmptyChannelCode;
}

QString ChannelCodeToName(int code, bool isJ400)
{
    if (code >= SharedFirstCode && code < SharedFirstCode + SharedCount)
        return QLatin1String(isJ400 ? "EX" : "MB") + QString::number(code - SharedFirstCode);
    for (const ChannelRange& r : Ranges) {
        const int lastCode = r.firstCode + (r.last - r.first);
        if (code >= r.firstCode && code <= lastCode)
            return QLatin1String(r.prefix) + QString::number(r.first + (code - r.firstCode));
    }
    return {};
}
