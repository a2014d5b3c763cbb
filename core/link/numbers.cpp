/*
 * Turns text from the device into doubles in two ways. LeadingNumber copies the characters of a
 * number into a plain ASCII buffer, dropping blanks even between digits, and converts that buffer;
 * whatever cannot be converted becomes 0. StrictNumber leaves the parsing to TextToNumber and
 * gives no value for a result that is not finite, so callers can tell a bad text from a real 0.
 */
#include "link/numbers.h"

#include "shell/text_forms.h"

#include <cmath>
#include <charconv>
#include <string>

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

} // namespace

double LeadingNumber(QStringView text)
{
    // Collect the characters that form the number, blanks skipped, then let
    // the C library convert the plain ASCII result ("." decimal point).
    std::string number;
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && isBlank(text[i]))
            ++i;
    };
    auto takeDigits = [&] {
        bool any = false;
        for (;;) {
            skipBlanks();
            // isDigit also accepts digits of other scripts; the limit of 128 keeps to ASCII, so
            // the cast to char loses nothing.
            if (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
                number += static_cast<char>(text[i].unicode());
                ++i;
                any = true;
            } else {
                return any;
            }
        }
    };

    skipBlanks();
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        number += static_cast<char>(text[i].unicode());
        ++i;
    }
    bool digits = takeDigits();
    skipBlanks();
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        ++i;
        number += '.';
        // takeDigits stands first so that the digits after the point are consumed even when some
        // came before it; "5." and ".5" both count as numbers.
        digits = takeDigits() || digits;
    }
    if (!digits)
        return 0;
    skipBlanks();
    if (i < text.size() && (text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e'))) {
        const qsizetype mark = i;
        const std::string::size_type kept = number.size();
        ++i;
        number += 'e';
        skipBlanks();
        if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
            number += static_cast<char>(text[i].unicode());
            ++i;
        }
        if (!takeDigits()) {
            // "1e" or "1e+": the exponent does not continue the number.
            number.resize(kept);
            i = mark;
        }
    }
    // from_chars does not look at the locale; it wants no leading "+".
    const char* first = number.data();
    const char* last = number.data() + number.size();
    if (*first == '+')
        ++first;
    double value = 0;
    const auto result = std::from_chars(first, last, value);
    // A value beyond the range of double, such as "1e999", ends as 0 as well.
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0;
    return value;
}

std::optional<double> StrictNumber(QStringView text)
{
    const std::optional<double> value = TextToNumber(text);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}
