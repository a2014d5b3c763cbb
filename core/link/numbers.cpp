#include "link/numbers.h"

#include "shell/text_forms.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// For a collected number that from_chars found out of range: true when it
// is too large (an overflow), false when too small (it rounds to 0).
bool tooLargeForDouble(const std::string& number)
{
    // The decimal exponent of the first significant digit: digits before
    // the point (leading zeros dropped), or minus the zeros after it.
    const std::string::size_type e = number.find('e');
    const std::string mantissa = number.substr(0, e);
    const std::string::size_type point = mantissa.find('.');
    const std::string whole = mantissa.substr(0, point);
    const std::string::size_type firstWhole = whole.find_first_not_of('0');
    long long magnitude = 0;
    if (firstWhole != std::string::npos) {
        magnitude = static_cast<long long>(whole.size() - firstWhole);
    } else if (point != std::string::npos) {
        const std::string fraction = mantissa.substr(point + 1);
        const std::string::size_type firstFraction = fraction.find_first_not_of('0');
        if (firstFraction == std::string::npos)
            return false;   // zero
        magnitude = -static_cast<long long>(firstFraction);
    }
    if (e != std::string::npos) {
        // The exponent's digits: only its sign and size matter here.
        const std::string exponent = number.substr(e + 1);
        const bool negativeExponent = !exponent.empty() && exponent[0] == '-';
        const std::string::size_type firstDigit = exponent.find_first_of("123456789");
        if (firstDigit == std::string::npos)
            return magnitude > 0;
        const std::string digits = exponent.substr(firstDigit);
        const long long size = digits.size() > 6 ? 1000000 : std::stoll(digits);
        magnitude += negativeExponent ? -size : size;
    }
    return magnitude > 0;
}

} // namespace

double LeadingNumber(QStringView text)
{
    // Collect the characters that form the number, blanks skipped, then let
    // from_chars convert the plain ASCII result (it ignores the locale).
    std::string number;
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && isBlank(text[i]))
            ++i;
    };
    const auto takeDigits = [&] {
        bool any = false;
        for (;;) {
            skipBlanks();
            if (i >= text.size() || !isAsciiDigit(text[i]))
                return any;
            number += static_cast<char>(text[i].unicode());
            ++i;
            any = true;
        }
    };

    skipBlanks();
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    bool digits = takeDigits();
    skipBlanks();
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        ++i;
        number += '.';
        digits = takeDigits() || digits;
    }
    if (!digits)
        return 0;
    skipBlanks();
    if (i < text.size() && (text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e'))) {
        const std::string::size_type kept = number.size();
        ++i;
        number += 'e';
        skipBlanks();
        if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
            number += static_cast<char>(text[i].unicode());
            ++i;
        }
        if (!takeDigits())
            number.resize(kept);   // "1e" or "1e+": the exponent is not part of the number
    }

    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        value = tooLargeForDouble(number) ? HUGE_VAL : 0.0;
    else if (result.ec != std::errc())
        return 0;
    // A number beyond the double range reads as an infinity, which no store
    // conversion accepts: the field keeps its value rather than take 0.
    return negative ? -value : value;
}

std::optional<double> StrictNumber(QStringView text)
{
    const std::optional<double> value = TextToNumber(text);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}
