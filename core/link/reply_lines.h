#pragma once

#include "link/numbers.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

// Reading numbers and numbered answer lines sent by the device.


// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2,
// 3.5 -> 4). Empty when the result does not fit the target type.
std::optional<int16_t> RoundToInt16(double value);
std::optional<int32_t> RoundToInt32(double value);

// A numbered answer line as the link returns it: "#" and a two-character reply
// code ("#BB", "#BD"), a three-digit line number, the key, then
// comma-separated values: "#BB001VERSION,215".
struct NumberedReplyLine {
    int16_t number = 0;   // LeadingNumber of characters 4..6, rounded
    QString key;          // field 1 from its 7th character on ("" when shorter)
};

// Parses `line` when it begins with `replyCode` ("#BB"). Empty when the prefix
// differs or the line number cannot be read as a 16-bit integer. The bare
// end-of-transfer line (exactly the reply code) parses as number 0, key "";
// callers test IsEndOfTransferLine first.
std::optional<NumberedReplyLine> ParseNumberedReplyLine(QStringView line, QStringView replyCode);

// True when `line` is exactly the reply code alone ("#BB", "#BD").
bool IsEndOfTransferLine(QStringView line, QStringView replyCode);
