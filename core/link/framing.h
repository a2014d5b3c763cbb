#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

// Device line framing. On the wire every line, in both directions, is
//   "#"  two hex digits (checksum)  ";"  body  CR
// and inside the program a request or reply is written as "#" + body, e.g.
// the request "#20" travels as "#62;20\r". Text on the link is 8-bit: the
// program's strings map to bytes through ISO-8859-1.

inline constexpr char FrameStart = '#';
inline constexpr char FrameEnd = '\r';

// Sum of the body's bytes modulo 256.
uint8_t FrameChecksum(QByteArrayView body);

// The checksum as exactly two upper-case hex digits ("0A", "BF").
QByteArray FrameChecksumText(QByteArrayView body);

// The wire form of a request written as "#" + body, CR included
// ("#20" -> "#62;20\r"). A request that is not "#" followed by at least one
// character gives an empty result: there is nothing to send.
QByteArray DeviceFrame(QByteArrayView request);
QByteArray DeviceFrame(const QString& request);

// The value of one hexadecimal digit of either case, -1 for any other
// character.
int HexDigitValue(char16_t c);

// Checks a received line, given as "#" followed by everything up to (not
// including) the CR. The checksum digits are read leniently: leading hex
// digits of either case count, the first other character ends the number,
// no digit reads as 0. The separator (4th character) is not examined.
// A line without a body (shorter than five characters) is invalid.
bool CheckReplyChecksum(QByteArrayView line);

// The line as the program holds it ("#" + body), when its checksum is valid.
std::optional<QByteArray> DecodeReplyLine(QByteArrayView line);

// The reply code for a command code: 0xFF minus the code, as two upper-case
// hex digits ("20" -> "DF", "40" -> "BF"). A leading "#" is allowed and kept
// ("#44" -> "#BB"). Empty when the text does not start with two hex digits.
QByteArray ReplyCode(QByteArrayView commandCode);

// The Field-th comma-separated field of a line, counted from 1; a Field of 0
// or less gives field 1; a field past the last comma, or an empty one, is "".
QString GetField(QStringView line, int field);

// The Field-th brace group of a line: field 1 is everything before the first
// "}", field n (n >= 2) is the text after the (n-1)-th "{" up to the next "}"
// or the end, "" when there are fewer than n-1 "{".
QString GetField1(QStringView line, int field);
