#pragma once

#include <QStringView>
#include <optional>

// Reading the numbers that the device sends. "." is the decimal point
// whatever the user's locale: the device writes its numbers one way only.

// The number at the start of a text: blanks (spaces, tabs) are ignored, then
// an optional sign, decimal digits with "." as the decimal point and an
// optional exponent ("E" or "e", optional sign, digits). Reading stops at the
// first character that cannot continue the number. A text without a number
// ("" included) gives 0: never fails.
double LeadingNumber(QStringView text);

// The whole text as a number: blanks around it are allowed, then an optional
// sign, digits with at most one "." and an optional exponent. Anything else
// ("", "abc", "2x", "1,5") gives no value, so the field that was to receive
// it keeps what it held. Used for the indexes and the few fields that must
// not turn a non-number into 0.
std::optional<double> StrictNumber(QStringView text);
