/*
 * Builds outgoing frames, checks and unwraps incoming ones, and cuts fields out of a line's text.
 * Both directions use the same byte sum, taken over the body alone, so the "#", the digits and the
 * ";" do not count. No state is kept between calls.
 */
#include "link/framing.h"

namespace {

// Counts separators from the start of the line until `field - 1` of them have
// been passed, then collects up to `end` (or the end of the line).
QString walkField(QStringView line, int field, QChar separator, QChar end)
{
    // Starting at 1 makes a field of 0 or less skip the loop and read as field 1. When the
    // separators run out, i stops at the end and the result is empty.
    int n = 1;
    qsizetype i = 0;
    while (n < field && i < line.size()) {
        if (line[i] == separator)
            ++n;
        ++i;
    }
    const qsizetype start = i;
    while (i < line.size() && line[i] != end)
        ++i;
    return line.mid(start, i - start).toString();
}

} // namespace

int HexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

uint8_t FrameChecksum(QByteArrayView body)
{
    unsigned sum = 0;
    for (char c : body)
        sum += static_cast<uint8_t>(c);
    // For the body "20" the bytes 0x32 and 0x30 add up to 0x62.
    return static_cast<uint8_t>(sum & 0xFF);
}

QByteArray FrameChecksumText(QByteArrayView body)
{
    static const char digits[] = "0123456789ABCDEF";
    const uint8_t sum = FrameChecksum(body);
    QByteArray text(2, '0');
    text[0] = digits[sum >> 4];
    text[1] = digits[sum & 0x0F];
    return text;
}

QByteArray DeviceFrame(QByteArrayView request)
{
    if (request.size() < 2 || request[0] != FrameStart)
        return {};
    const QByteArrayView body = request.sliced(1);
    QByteArray frame;
    // The five extra bytes are "#", two digits, ";" and the CR.
    frame.reserve(body.size() + 5);
    frame += FrameStart;
    frame += FrameChecksumText(body);
    frame += ';';
    frame += body;
    frame += FrameEnd;
    return frame;
}

QByteArray DeviceFrame(const QString& request)
{
    // The temporary bytes live until the call returns, and the frame holds its own copy.
    return DeviceFrame(QByteArrayView(request.toLatin1()));
}

bool CheckReplyChecksum(QByteArrayView line)
{
    // Five characters guarantee both digits, the separator and one body byte, so the fixed offsets
    // below stay inside the line.
    if (line.size() < 5 || line[0] != FrameStart)
        return false;
    int stated = 0;
    for (qsizetype i = 1; i < 3; ++i) {
        const int digit = HexDigitValue(static_cast<uint8_t>(line[i]));
        if (digit < 0)
            break;
        stated = stated * 16 + digit;
    }
    return stated == FrameChecksum(line.sliced(4));
}

std::optional<QByteArray> DecodeReplyLine(QByteArrayView line)
{
    if (!CheckReplyChecksum(line))
        return std::nullopt;
    QByteArray held;
    // Two digits and the separator are dropped, hence 3 fewer.
    held.reserve(line.size() - 3);
    held += FrameStart;
    held += line.sliced(4);
    return held;
}

QByteArray ReplyCode(QByteArrayView commandCode)
{
    QByteArrayView code = commandCode;
    const bool hash = !code.isEmpty() && code[0] == FrameStart;
    if (hash)
        code = code.sliced(1);
    if (code.size() < 2)
        return {};
    const int hi = HexDigitValue(static_cast<uint8_t>(code[0]));
    const int lo = HexDigitValue(static_cast<uint8_t>(code[1]));
    if (hi < 0 || lo < 0)
        return {};
    // For "20" this is 255 - 32 = 223, which is DF.
    const uint8_t reply = static_cast<uint8_t>(0xFF - (hi * 16 + lo));
    // The sum of a single byte is the byte itself, so the checksum formatter doubles as a hex
    // writer.
    QByteArray text = FrameChecksumText(QByteArrayView(reinterpret_cast<const char*>(&reply), 1));
    return hash ? QByteArray(1, FrameStart) + text : text;
}

QString GetField(QStringView line, int field)
{
    return walkField(line, field, QLatin1Char(','), QLatin1Char(','));
}

QString GetField1(QStringView line, int field)
{
    // Different opening and closing marks let the group keep its commas: field 2 of "x{a,b}y" is
    // "a,b".
    return walkField(line, field, QLatin1Char('{'), QLatin1Char('}'));
}
