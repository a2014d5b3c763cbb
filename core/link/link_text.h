#pragma once

#include <QString>

// Number text forms used by the link for what it shows: "3.6" as " 3.6",
// -0.5 as "-.5", 20000 as " 20000". "." is the decimal point in every locale.

// One leading blank for zero and positive values, "-" for negative ones, no
// "0" before the point of a value between -1 and 1, trailing zeros dropped,
// at most `significantDigits` significant digits (7 for a single-precision
// value, 15 for a double).
QString LinkBlankNumber(double value, int significantDigits);
inline QString LinkBlankNumber(float value) { return LinkBlankNumber(static_cast<double>(value), 7); }
inline QString LinkBlankNumber(double value) { return LinkBlankNumber(value, 15); }

// A whole number without leading blank ("3", "-2").
inline QString LinkPlainNumber(long long value) { return QString::number(value); }
