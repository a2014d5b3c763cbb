/*
 * Converts numbers, truth values and times to and from the text used in settings and on screen,
 * and holds small helpers for checksums, comma-separated fields and help paths. Reading numbers
 * rests on one scanner: scanNumber decides whether the text has the right form, TextToNumber turns
 * it into a double, and the narrower readers round or range-check that double. Writing
 * non-integers rests on unsignedDecimal, to which the two families of formatters add their own
 * sign and zero conventions. Readers that return an optional give no value for refused input
 * instead of a substitute number.
 */
#include "shell/text_forms.h"

#include <QDir>
#include <QRegularExpression>
#include <QVarLengthArray>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace {

// The decimal text of a finite, non-zero value rounded to `significant`
// digits, without sign and without exponent. `leadingZero` puts "0" before
// the point of a value below 1.
template <typename F>
QString unsignedDecimal(F value, int significant, bool leadingZero)
{
    // Scientific form "d.dddddde+XX" gives the correctly rounded digits and
    // the decimal exponent in one step, the same in every locale.
    char buf[64];
    // The precision counts digits after the point, hence one less than the significant digits. At
    // 7 digits, 1234.5 becomes "1.234500e+03".
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                                   significant - 1);
    const std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
    const size_t ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, ePos))
        if (c != '.')
            digits.push_back(c);
    int exp10 = 0;
    {
        // from_chars accepts a minus sign but no plus sign, so the "+" of "+03" has to be removed
        // or the exponent would stay 0.
        std::string_view e = sci.substr(ePos + 1);
        if (!e.empty() && e.front() == '+')
            e.remove_prefix(1);
        std::from_chars(e.data(), e.data() + e.size(), exp10);
    }
    // Padding zeros go, but one digit is kept. "1234500" becomes "12345"; zeros that belong to the
    // integer part are put back below from the exponent.
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out;
    if (exp10 >= 0) {
        // The exponent fixes how many digits stand before the point. Digits "12345" with exponent
        // 3 give 4 of them, "1234.5"; digits "12" with exponent 6 need 7, so five zeros are
        // appended.
        const size_t intLen = static_cast<size_t>(exp10) + 1;
        if (digits.size() <= intLen) {
            out = digits;
            out.append(intLen - digits.size(), '0');
        } else {
            out = digits.substr(0, intLen);
            out.push_back('.');
            out.append(digits.substr(intLen));
        }
    } else {
        if (leadingZero)
            out.push_back('0');
        out.push_back('.');
        // Exponent -1 puts the first digit right after the point, so one zero fewer than the
        // exponent's size is needed: digits "5" with exponent -2 give ".05".
        out.append(static_cast<size_t>(-exp10 - 1), '0');
        out.append(digits);
    }
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

// The first character is reserved for the sign, a blank when not negative, and no zero precedes
// the point: 0.5 gives " .5" and -0.5 gives "-.5". Infinities and NaN give an empty string. Zero
// is handled apart, so negative zero also reads " 0".
template <typename F>
QString blankNumber(F value, int significant)
{
    if (!std::isfinite(value))
        return {};
    if (value == 0)
        return QStringLiteral(" 0");
    return (value < 0 ? QLatin1Char('-') : QLatin1Char(' ')) + unsignedDecimal(value, significant, false);
}

// The form without a reserved sign position and with a zero before the point: 0.5 gives "0.5" and
// -0.5 gives "-0.5". Infinities and NaN give an empty string here too.
template <typename F>
QString formatDecimal(F value, int significant)
{
    if (!std::isfinite(value))
        return {};
    if (value == 0)
        return QStringLiteral("0");
    const QString digits = unsignedDecimal(value, significant, true);
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

QStringView trimBlanks(QStringView text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && isBlank(text[b]))
        ++b;
    while (e > b && isBlank(text[e - 1]))
        --e;
    return text.mid(b, e - b);
}

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

const QStringView dotPoint = u".";

// Checks that text (already trimmed) is [sign] digits [point digits]
// [exponent] with at least one mantissa digit; an empty point allows none.
// Returns the decimal magnitude hint: the position of the first non-zero
// digit relative to the point plus the exponent (used to tell an underflow
// from an overflow).
bool scanNumber(QStringView t, QStringView point, bool allowExponent, int* magnitude = nullptr)
{
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    int mantissaDigits = 0;
    // The smallest int means no non-zero digit was found yet. If it is still there at the end, the
    // value is zero whatever its exponent.
    int firstNonZero = std::numeric_limits<int>::min();   // relative to the point
    int intDigits = 0;
    while (i < n && isDigit(t[i])) {
        if (t[i] != QLatin1Char('0') && firstNonZero == std::numeric_limits<int>::min())
            firstNonZero = intDigits;
        ++intDigits;
        ++mantissaDigits;
        ++i;
    }
    // Turns the index from the left into a distance from the point: in "0123" the first non-zero
    // digit has index 1 of 4, giving 3.
    if (firstNonZero != std::numeric_limits<int>::min())
        firstNonZero = intDigits - firstNonZero;   // digits before the point from there
    if (!point.isEmpty() && t.mid(i).startsWith(point)) {
        i += point.size();
        int frac = 0;
        while (i < n && isDigit(t[i])) {
            ++frac;
            // Continues the same scale to the right of the point: "0.5" gives 0 and "0.001" gives
            // -2.
            if (t[i] != QLatin1Char('0') && firstNonZero == std::numeric_limits<int>::min())
                firstNonZero = -frac + 1;
            ++mantissaDigits;
            ++i;
        }
    }
    if (mantissaDigits == 0)
        return false;
    long exponent = 0;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        if (!allowExponent)
            return false;
        ++i;
        bool negative = false;
        if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
            negative = t[i] == QLatin1Char('-');
            ++i;
        }
        int expDigits = 0;
        while (i < n && isDigit(t[i])) {
            // Further exponent digits are still consumed and counted but no longer added, which
            // bounds the exponent below 1000000 and prevents overflow on very long input.
            if (exponent < 100000)
                exponent = exponent * 10 + (t[i].unicode() - '0');
            ++expDigits;
            ++i;
        }
        if (expDigits == 0)
            return false;
        if (negative)
            exponent = -exponent;
    }
    // Anything left over, such as a unit or an inner blank, makes the whole text invalid.
    if (i != n)
        return false;
    if (magnitude) {
        if (firstNonZero == std::numeric_limits<int>::min())
            *magnitude = std::numeric_limits<int>::min();   // the value is zero
        else
            *magnitude = static_cast<int>(firstNonZero + exponent);
    }
    return true;
}

template <typename I>
std::optional<I> roundedInteger(QStringView text)
{
    const std::optional<double> v = TextToNumber(text);
    if (!v)
        return std::nullopt;
    // Rounding comes before the range check, since casting a double outside the target range is
    // undefined. For 16 bits, "32767.4" gives 32767, while "32767.5" rounds to 32768 and is
    // refused.
    const double r = std::nearbyint(*v);   // ties to even in the default rounding mode
    if (r < static_cast<double>(std::numeric_limits<I>::min()) || r > static_cast<double>(std::numeric_limits<I>::max()))
        return std::nullopt;
    return static_cast<I>(r);
}

} // namespace

QString BlankNumber(double value) { return blankNumber(value, 15); }
QString BlankNumber(float value) { return blankNumber(value, 7); }
QString BlankNumber(qint64 value)
{
    // The view points into this local buffer, so it is copied into a QString before the function
    // returns.
    WholeNumberBuffer buffer;
    return BlankNumberView(value, buffer).toString();
}

// The result is a view into the caller's buffer, valid until that buffer is changed or destroyed.
// The buffer must hold 20 characters: up to 19 digits and the sign.
QStringView BlankNumberView(qint64 value, WholeNumberBuffer& buffer)
{
    // Digits from the right end; the magnitude as unsigned holds the most
    // negative value too.
    quint64 magnitude = value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
    qsizetype at = static_cast<qsizetype>(buffer.size());
    // Testing after the first pass makes zero produce one digit.
    do {
        buffer[static_cast<size_t>(--at)] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    buffer[static_cast<size_t>(--at)] = value < 0 ? u'-' : u' ';
    return QStringView(buffer.data() + at, static_cast<qsizetype>(buffer.size()) - at);
}

QString PlainNumber(qint64 value, int width)
{
    // The most negative value has no positive counterpart in 64 bits, so negating it below would
    // overflow; it is written without padding. Width counts digits, not the sign: -5 at width 3
    // gives "-005", and longer numbers are not cut.
    if (width <= 0 || value == std::numeric_limits<qint64>::min())
        return QString::number(value);
    const QString digits = QString::number(value < 0 ? -value : value).rightJustified(width, QLatin1Char('0'));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

QString FormatDecimal(double value) { return formatDecimal(value, 15); }
QString FormatDecimal(float value) { return formatDecimal(value, 7); }
QString FormatDecimal(qint64 value) { return QString::number(value); }

std::optional<double> TextToNumber(QStringView text)
{
    const QStringView t = trimBlanks(text);
    int magnitude = 0;
    if (!scanNumber(t, dotPoint, true, &magnitude))
        return std::nullopt;
    const bool negative = t.startsWith(QLatin1Char('-'));
    // A zero is answered here, with its sign kept, so the magnitude test after a range error deals
    // with non-zero values only.
    if (magnitude == std::numeric_limits<int>::min())
        return negative ? -0.0 : 0.0;
    // The text is plain ASCII now; from_chars takes no "+" sign. Values are
    // short: most are converted without allocating.
    const QStringView digits = t.startsWith(QLatin1Char('+')) ? t.mid(1) : t;
    QVarLengthArray<char, 64> ascii(digits.size());
    for (qsizetype i = 0; i < digits.size(); ++i)
        ascii[i] = static_cast<char>(digits[i].unicode());
    double v = 0;
    const auto res = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
    // from_chars reports too large and too small alike, and the scanned magnitude tells them
    // apart: "1e-400" has -399 and becomes zero, "1e400" has 401 and is refused.
    if (res.ec == std::errc::result_out_of_range) {
        if (magnitude < 0)
            return negative ? -0.0 : 0.0;   // too small for a double: zero
        return std::nullopt;
    }
    if (res.ec != std::errc() || res.ptr != ascii.data() + ascii.size())
        return std::nullopt;
    return v;
}

std::optional<int16_t> TextToInt16(QStringView text) { return roundedInteger<int16_t>(text); }
std::optional<int32_t> TextToInt32(QStringView text) { return roundedInteger<int32_t>(text); }

std::optional<uint8_t> TextToByte(QStringView text)
{
    // Going through the 16-bit reader applies its rounding before the byte limits: "254.5" gives
    // 254, "255.5" becomes 256 and is refused.
    const std::optional<int16_t> v = TextToInt16(text);
    if (!v || *v < 0 || *v > 255)
        return std::nullopt;
    return static_cast<uint8_t>(*v);
}

std::optional<float> TextToSingle(QStringView text)
{
    const std::optional<double> v = TextToNumber(text);
    if (!v)
        return std::nullopt;
    // Values just beyond the largest float still round to it; further out
    // the number does not fit.
    constexpr double limit = 3.4028235677973366e38;   // halfway to the next power step
    constexpr double largest = std::numeric_limits<float>::max();
    // The halfway value itself is refused, because a tie would round up to a power of two that a
    // float cannot hold.
    if (std::fabs(*v) >= limit)
        return std::nullopt;
    if (std::fabs(*v) > largest)
        return static_cast<float>(*v < 0 ? -largest : largest);
    return static_cast<float>(*v);
}

QString BoolToText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// The comparison is exact, so "true" or " True" count as false. True is -1, all bits set, rather
// than 1.
int16_t TextToBool(QStringView text) { return text == QLatin1String("True") ? int16_t(-1) : int16_t(0); }

QString TimeText(TimeOfDay time)
{
    return QStringLiteral("%1:%2:%3")
        .arg(time.hour())
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'));
}

std::optional<TimeOfDay> TextToTime(QStringView text)
{
    // [date (blanks or "T")] H:MM[:SS] [AM/PM, also "a.m." or "p. m."]
    static const QRegularExpression form(QStringLiteral(
        R"(^\s*(?:\d{1,4}[-/.]\d{1,2}[-/.]\d{1,4}(?:\s+|T))?(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*(?:([AaPp])\.?\s?[Mm]\.?)?\s*$)"));
    // A leading date only has to have the right shape; it is not captured, so its value is neither
    // checked nor used.
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    int h = m.capturedView(1).toInt();
    const int min = m.capturedView(2).toInt();
    const int s = m.capturedView(3).isEmpty() ? 0 : m.capturedView(3).toInt();
    const QStringView half = m.capturedView(4);
    if (min > 59 || s > 59)
        return std::nullopt;
    if (!half.isEmpty()) {
        if (h > 12)
            return std::nullopt;
        const bool pm = half.compare(QLatin1String("p"), Qt::CaseInsensitive) == 0;
        // On a 12-hour clock 12 stands for zero: 12:30 AM gives 0:30, and 12:30 PM gives 0 + 12,
        // again 12:30.
        if (h == 12)
            h = 0;
        if (pm)
            h += 12;
    } else if (h > 23) {
        return std::nullopt;
    }
    return TimeOfDay::fromHms(h, min, s);
}

std::optional<TimeOfDay> SecondsToTime(int32_t& seconds)
{
    // The end of the day becomes its last second, 23:59:59. The parameter is a reference, so the
    // caller's number changes to 86399 as well.
    if (seconds == 86400)
        seconds = 86399;
    if (seconds < 0 || seconds > 86399)
        return std::nullopt;
    return TimeOfDay::fromSeconds(seconds);
}

// The lowest bit comes first in the text and bit 7 is ignored: 5 gives "1010000".
QString ByteToBits(uint8_t value)
{
    QString out(7, QLatin1Char('0'));
    for (int bit = 0; bit < 7; ++bit)
        if (value & (1u << bit))
            out[bit] = QLatin1Char('1');
    return out;
}

bool IsValidNumber(QStringView text)
{
    return !text.contains(QLatin1Char(',')) && scanNumber(trimBlanks(text), dotPoint, false);
}

bool IsValidInteger(QStringView text)
{
    return !text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('.'))
        && scanNumber(trimBlanks(text), {}, false);
}

// The digits are checked but not converted, so length is unlimited and a leading "+" is accepted.
// Blanks alone fail, as they are neither empty nor a number.
bool IsPhoneNumberText(QStringView text)
{
    return text.isEmpty() || IsValidInteger(text);
}

// Nothing is trimmed here: a blank left at either end makes the text invalid.
bool IsNumberText(QStringView trimmedText, QStringView point, bool allowExponent)
{
    return scanNumber(trimmedText, point, allowExponent);
}

bool CheckNumericText(QStringView text, QStringView kind)
{
    if (kind == QLatin1String("int"))
        return IsValidInteger(text);
    if (kind == QLatin1String("float"))
        return IsValidNumber(text);
    return false;
}

int16_t ShiftRightOne(int16_t value)
{
    // The unsigned cast brings a zero into the top bit instead of a copy of the sign, so -1 gives
    // 32767.
    return static_cast<int16_t>((static_cast<uint16_t>(value) >> 1) & 0x7FFF);
}

// Feeds one byte into a running CRC-16, lowest bit first, with the polynomial in reversed bit
// order. The caller supplies the starting value and passes the same variable for each byte. From
// 0, the byte 1 gives 0xC0C1, held in the signed variable as -16191.
void Crc16Update(int16_t& crc, uint8_t data)
{
    uint16_t c = static_cast<uint16_t>(crc) ^ data;
    for (int i = 0; i < 8; ++i)
        c = (c & 1) ? static_cast<uint16_t>((c >> 1) ^ 0xA001) : static_cast<uint16_t>(c >> 1);
    crc = static_cast<int16_t>(c);
}

// Fields are numbered from 1, and a smaller index also gives the first. In "a,,c" field 2 is
// empty, and so is the absent field 4; the result does not tell them apart. Quotes have no special
// meaning.
QString GetCsvField(QStringView text, int index)
{
    qsizetype pos = 0;
    for (int count = 1; count < index; ++count) {
        const qsizetype comma = text.indexOf(QLatin1Char(','), pos);
        if (comma < 0)
            return {};
        pos = comma + 1;
    }
    const qsizetype end = text.indexOf(QLatin1Char(','), pos);
    return (end < 0 ? text.mid(pos) : text.mid(pos, end - pos)).toString();
}

QString CommaToDot(QString text)
{
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text;
}

std::optional<QString> HelpPagePath(const QString& appFolder, const QString& topic, int language)
{
    QString suffix;
    if (language == HelpLanguageSpanish)
        suffix = QStringLiteral("_ES.htm");
    else if (language == HelpLanguagePortuguese)
        suffix = QStringLiteral("_PT.htm");
    else
        return std::nullopt;
    // The path is only composed; whether the page exists is not checked.
    return QDir(appFolder).filePath(QStringLiteral("html/") + topic + suffix);
}
