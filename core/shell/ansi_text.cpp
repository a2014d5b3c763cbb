/*
 * Converts between UTF-16 text and Windows-1252 bytes. Both directions use the HighControls table:
 * decoding indexes it by byte, encoding searches it for the character.
 */
#include "shell/ansi_text.h"

namespace {

// Bytes 0x80..0x9F; an unassigned byte maps to the control character of the
// same value.
constexpr char16_t HighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

char encodeOne(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // The position found gives the byte: the euro sign is at index 0 and becomes 0x80, 0x2122 is
    // at index 25 and becomes 0x99. U+0080 itself is not in the table and ends as "?".
    for (int i = 0; i < 32; ++i)
        if (HighControls[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

QString DecodeWindows1252(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        dst[i] = QChar(b >= 0x80 && b <= 0x9F ? HighControls[b - 0x80] : char16_t(b));
    }
    return out;
}

QByteArray EncodeWindows1252(QStringView text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    // The buffer starts at one byte per UTF-16 unit, the most that can be needed, and is cut to
    // the bytes really written.
    out.truncate(EncodeWindows1252To(text, out.data()));
    return out;
}

qsizetype EncodeWindows1252To(QStringView text, char* dst)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {   // most of every file
            dst[n++] = static_cast<char>(c);
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;   // one "?" for the pair
        // A high surrogate without its partner also gives one "?"; a lone low one gets it from
        // encodeOne.
        dst[n++] = QChar::isHighSurrogate(c) ? '?' : encodeOne(c);
    }
    return n;
}
