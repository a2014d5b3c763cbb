#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1252, the 8-bit text of configuration files: one byte per
// character. Bytes 0x80..0x9F carry the code page's own characters (the euro
// sign, curly quotes, dashes, ...); every other byte is the Latin-1 character
// of the same value. The five bytes the code page leaves unassigned (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) read as the control character of the same value,
// so they survive a round trip.

QString DecodeWindows1252(QByteArrayView bytes);

// Characters that the code page cannot hold are written as "?" (one per
// character, a surrogate pair included).
QByteArray EncodeWindows1252(QStringView text);
// The same into dst, which has room for text.size() bytes; returns the
// number of bytes written (fewer when the text holds surrogate pairs).
qsizetype EncodeWindows1252To(QStringView text, char* dst);
