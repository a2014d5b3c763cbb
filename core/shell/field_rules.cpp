/*
 * Turns typed text into numbers and judges periods. TypedNumber strips blanks, then sends "&H"
 * text to hexNumber and the rest to TextToNumber; PeriodField passes PeriodVerdict to RuledField,
 * which converts the text before applying the rule.
 */
#include "shell/field_rules.h"

#include "shell/text_forms.h"

#include <QString>

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

std::optional<double> hexNumber(QStringView digits)
{
    if (digits.isEmpty() || digits.size() > 16)
        return std::nullopt;
    double value = 0;
    for (QChar c : digits) {
        const int d = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
        if (d < 0)
            return std::nullopt;
        // "1F" gives 1, then 1 * 16 + 15 = 31.
        value = value * 16 + d;
    }
    return value;
}

} // namespace

std::optional<double> TypedNumber(QStringView text)
{
    QString packed;
    packed.reserve(text.size());
    for (QChar c : text)
        if (!isBlank(c))
            packed += c;
    QStringView t(packed);
    bool negative = false;
    QStringView unsignedPart = t;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.startsWith(QLatin1Char('-'));
        unsignedPart = t.mid(1);
    }
    // The sign is set aside for the hexadecimal branch alone, so "-&H10" gives -16; decimal text
    // goes on with its sign still attached.
    if (unsignedPart.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        const std::optional<double> v = hexNumber(unsignedPart.mid(2));
        if (!v)
            return std::nullopt;
        return negative ? -*v : *v;
    }
    return TextToNumber(t);
}

FieldVerdict PeriodVerdict(float period, bool allowNegative)
{
    // Infinity equals its own floor, so without the finite test it would pass as Valid below.
    if (!std::isfinite(period) || (!allowNegative && period < 0))
        return FieldVerdict::Invalid;
    return std::floor(period) == period ? FieldVerdict::Valid : FieldVerdict::Marked;
}

FieldCheck<float> PeriodField(QStringView text, bool allowNegative)
{
    return RuledField<float>(text, [allowNegative](float period) { return PeriodVerdict(period, allowNegative); });
}
