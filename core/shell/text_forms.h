#pragma once

#include "shell/time_of_day.h"

#include <QString>
#include <array>
#include <QStringView>
#include <concepts>
#include <cstdint>
#include <optional>

// The text forms of numbers, flags, times and weekday masks that the
// configuration file and the device statements share, the checks behind the
// numeric text boxes, and a few small helpers. Nothing here depends on the
// user's locale: "." is always the decimal point.

// ---------------------------------------------------------------------------
// Numbers to text

// One blank before a zero or positive number, "-" before a negative one;
// "." as decimal point; no thousands separators; no "0" before the point of
// a value between -1 and 1 (" .5", "-.25"); whole values without decimals
// (" 3", "-2"). A float keeps at most 7 significant digits and a double 15,
// trailing zeros dropped; the text never uses an exponent (1e20 is written
// in full digits). NaN and infinities give "".
QString BlankNumber(double value);
QString BlankNumber(float value);
QString BlankNumber(qint64 value);
template <std::integral T>
    requires(!std::same_as<T, bool>)
QString BlankNumber(T value)
{
    return BlankNumber(static_cast<qint64>(value));
}
// BlankNumber of a whole number written into buffer, for the many values
// of a file: the view is valid while buffer lives.
using WholeNumberBuffer = std::array<char16_t, 24>;
QStringView BlankNumberView(qint64 value, WholeNumberBuffer& buffer);

// A whole number without leading blank ("3", "-2"). With a width, padded
// with leading zeros after the sign (PlainNumber(7, 3) is "007").
QString PlainNumber(qint64 value, int width = 0);
template <std::integral T>
    requires(!std::same_as<T, bool>)
QString PlainNumber(T value, int width = 0)
{
    return PlainNumber(static_cast<qint64>(value), width);
}
// Only for whole numbers: a float or double is refused at compile time
// rather than cut silently.
template <std::floating_point T>
QString PlainNumber(T value, int width = 0) = delete;

// A number with no leading blank and "." as decimal point, with a "0" before
// the point of values between -1 and 1 ("1", "0.25", "-0.5", "0.001"). A
// float keeps 7 significant digits (0.1f gives "0.1"), a double 15; no
// exponent. A value that is not a finite number gives "".
QString FormatDecimal(double value);
QString FormatDecimal(float value);
QString FormatDecimal(qint64 value);
template <std::integral T>
    requires(!std::same_as<T, bool>)
QString FormatDecimal(T value)
{
    return FormatDecimal(static_cast<qint64>(value));
}
// The same form under its other name.
template <typename T>
QString DotDecimal(T value)
{
    return FormatDecimal(value);
}

// ---------------------------------------------------------------------------
// Text to numbers (configuration-file values)

// The whole text as a number: blanks around it are allowed, then an optional
// sign, digits with at most one "." and an optional exponent ("1E+07", as
// older files may hold). Anything else, "" included, gives no value.
std::optional<double> TextToNumber(QStringView text);
// TextToNumber rounded to the nearest whole number (a half goes to the even
// neighbour: 2.5 gives 2, 3.5 gives 4); no value outside the target's range.
std::optional<int16_t> TextToInt16(QStringView text);
std::optional<int32_t> TextToInt32(QStringView text);
// TextToInt16 that must lie within 0..255.
std::optional<uint8_t> TextToByte(QStringView text);
// TextToNumber rounded to the nearest float; no value beyond the float range.
std::optional<float> TextToSingle(QStringView text);

// ---------------------------------------------------------------------------
// Flags

// "True" for -1, "False" for every other value (1 included). A bool is
// taken as true/false.
QString BoolToText(bool value);
template <std::integral T>
    requires(!std::same_as<T, bool>)
QString BoolToText(T value)
{
    return BoolToText(value == static_cast<T>(-1));
}
// -1 when text is exactly "True" (case and length), 0 otherwise.
int16_t TextToBool(QStringView text);

// ---------------------------------------------------------------------------
// Times of day

// 24-hour "H:MM:SS" with no leading zero or blank: "9:05:00", "14:30:00",
// "0:00:00".
QString TimeText(TimeOfDay time);

// Reads a time of day: "9:05:00", "09:05:00", "9:05", a 12-hour form with
// AM/PM ("9:05:00 PM", "12:00 AM", "9:05:00 p.m."), optionally after a date
// ("30/12/1899 9:05:00", "1899-12-30T09:05:00"); blanks around the text are
// allowed. Hours above 23 (12 with AM/PM), minutes or seconds above 59, and
// any other text give no value.
std::optional<TimeOfDay> TextToTime(QStringView text);

// The time of day `seconds` after midnight. 86400 is taken as 86399, and the
// caller's variable is changed to 86399 too. Values outside 0..86400 give no
// value.
std::optional<TimeOfDay> SecondsToTime(int32_t& seconds);

// ---------------------------------------------------------------------------
// Weekday masks

// Seven characters "1"/"0" for bits 0 (Monday) .. 6 (Sunday); bit 7 is
// ignored: 1 gives "1000000", 64 gives "0000001", 255 gives "1111111".
QString ByteToBits(uint8_t value);
inline QString WeekBits(uint8_t value) { return ByteToBits(value); }

// ---------------------------------------------------------------------------
// Numeric text boxes

// True when the text holds no "," and is a plain decimal number: blanks
// around it allowed, an optional sign, digits with at most one "." and at
// least one digit ("12.0", "-.5", " 7 "). No exponent, no grouping.
bool IsValidNumber(QStringView text);
// IsValidNumber without any ".": "12" yes, "12.0" no.
bool IsValidInteger(QStringView text);
// A telephone number as the telephone editor accepts it (IsValidInteger:
// "+34609090909" yes, "no-es-telefono" or "+34;DROP" no), or no number at
// all (""). The telephone list, the own number and the SMS centre follow it
// wherever their text comes from.
bool IsPhoneNumberText(QStringView text);
// The number test under the checks above, for callers whose rules differ
// from the numeric boxes': `trimmedText` (with nothing around it) is an
// optional sign, digits with at most one `point` (none when it is empty)
// and at least one digit, then, when `allowExponent`, an optional exponent
// ("e" or "E", an optional sign, digits).
bool IsNumberText(QStringView trimmedText, QStringView point, bool allowExponent);
// The check behind a numeric box: kind "int" uses IsValidInteger, kind
// "float" IsValidNumber; any other kind ("Int" included) is never valid.
// The box is painted red by the window when this gives false.
bool CheckNumericText(QStringView text, QStringView kind);

// ---------------------------------------------------------------------------
// CRC-16 and text helpers

// The 16 bits shifted right by one with a 0 entering at the top
// (-2 gives 32767, 3 gives 1).
int16_t ShiftRightOne(int16_t value);
// Advances a reflected CRC-16 (polynomial 0xA001, the MODBUS CRC when
// started from 0xFFFF) by one byte.
void Crc16Update(int16_t& crc, uint8_t data);

// The index-th comma-separated field of text, counted from 1 (an index of 1
// or less gives the first). Empty fields count, nothing is trimmed, no
// quoting; an index beyond the last field gives "".
QString GetCsvField(QStringView text, int index);

// Every "," replaced by ".".
QString CommaToDot(QString text);

// ---------------------------------------------------------------------------
// Help pages

// Language numbers that have help pages.
inline constexpr int HelpLanguageSpanish = 1;
inline constexpr int HelpLanguagePortuguese = 3;
// Shown (translated) when the chosen language has no help pages.
inline constexpr const char* HelpNotAvailableText = "Ayuda no disponible para su seleccion de idioma";

// The help page of a topic for the chosen language: <appFolder>/html/
// <topic>_ES.htm for Spanish (1), _PT.htm for Portuguese (3); no value for
// any other language.
std::optional<QString> HelpPagePath(const QString& appFolder, const QString& topic, int language);
