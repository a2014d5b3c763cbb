/*
 * Rounds device numbers into 16 and 32 bit integers and splits a numbered line by fixed positions,
 * which hold only for a reply code of three characters.
 */
#include "link/reply_lines.h"

#include "link/framing.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

template<typename T>
std::optional<T> roundTo(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // nearbyint rounds with the current mode: to nearest, ties to even.
    const double r = std::nearbyint(value);
    // Checked before the cast, since casting a double out of range is undefined; for int16_t
    // 32767.4 passes as 32767, while 32767.5 rounds to 32768 and is refused.
    if (r < static_cast<double>(std::numeric_limits<T>::min()) || r > static_cast<double>(std::numeric_limits<T>::max()))
        return std::nullopt;
    return static_cast<T>(r);
}

} // namespace


std::optional<int16_t> RoundToInt16(double value)
{
    return roundTo<int16_t>(value);
}

std::optional<int32_t> RoundToInt32(double value)
{
    return roundTo<int32_t>(value);
}

std::optional<NumberedReplyLine> ParseNumberedReplyLine(QStringView line, QStringView replyCode)
{
    if (!line.startsWith(replyCode))
        return std::nullopt;
    const auto number = RoundToInt16(LeadingNumber(line.mid(3, 3)));
    if (!number)
        return std::nullopt;
    NumberedReplyLine parsed;
    parsed.number = *number;
    const QString field1 = GetField(line, 1);
    // The code and the line number take the first six characters, so "#BB001VERSION" gives
    // "VERSION".
    parsed.key = field1.size() > 6 ? field1.mid(6) : QString();
    return parsed;
}

bool IsEndOfTransferLine(QStringView line, QStringView replyCode)
{
    return line == replyCode;
}
