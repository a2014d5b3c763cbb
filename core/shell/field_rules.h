#pragma once

#include "shell/store_fit.h"

#include <QStringView>
#include <cmath>
#include <concepts>
#include <optional>

// What a field's rule says of a text typed into its box (or shown in it).
//
// Valid:   the text converts; it is stored.
// Marked:  the text converts but is not in the field's usual form (a
//          fractional timer or group period); it is shown red, stored as
//          typed and sent, and never blocks a save or an upload.
// Invalid: the text does not convert to a value the field can hold; it is
//          shown red and not stored, so the field keeps its last valid
//          value. Typed by the user, it refuses a save and an upload.
enum class FieldVerdict { Valid, Marked, Invalid };

template <typename T>
struct FieldCheck {
    FieldVerdict verdict = FieldVerdict::Invalid;
    std::optional<T> value;   // set unless Invalid: what the store takes

    bool shownRed() const { return verdict != FieldVerdict::Valid; }
    bool refused() const { return verdict == FieldVerdict::Invalid; }
};

// The number of a typed text, by the value-of-text rule: blanks, tabs and
// line feeds are ignored wherever they stand; then an optional sign, digits
// with "." as decimal point and an optional exponent ("1E+20"), or "&H" and
// hexadecimal digits. The whole text must be that number: a decimal comma,
// letters after the number or an empty text give no value.
std::optional<double> TypedNumber(QStringView text);

// The rule of a plain numeric box: the typed number must fit the field's
// type; a whole-number field takes no fraction ("1.5" in a 16-bit field is
// invalid, "40000" too).
template <typename T>
    requires(std::integral<T> && !std::same_as<T, bool>) || std::floating_point<T>
FieldCheck<T> NumberField(QStringView text)
{
    const std::optional<double> number = TypedNumber(text);
    if (!number)
        return {};
    if constexpr (std::integral<T>)
        if (std::floor(*number) != *number)
            return {};
    const std::optional<T> fitted = FitNumber<T>(*number);
    if (!fitted)
        return {};
    return {FieldVerdict::Valid, fitted};
}

// A field's rule on a value its store holds, whether typed, read from a
// file or downloaded: a typed text first converts by NumberField<T>, then
// meets the same rule. The upload applies it to the stored value, so what
// the box would refuse typed is refused wherever it came from.
template <typename T, typename Rule>
FieldCheck<T> RuledField(QStringView text, Rule rule)
{
    const FieldCheck<T> number = NumberField<T>(text);
    if (number.refused())
        return {};
    const FieldVerdict verdict = rule(*number.value);
    if (verdict == FieldVerdict::Invalid)
        return {};
    return {verdict, number.value};
}

// A period counted in whole units (cyclic timer seconds, group hundredths)
// kept as a float: a whole number is valid, a fraction is marked and stored
// all the same (1.5 stays 1.5). allowNegative: a sign "-" is a number too
// (group periods); otherwise a negative period is invalid.
FieldVerdict PeriodVerdict(float period, bool allowNegative);
FieldCheck<float> PeriodField(QStringView text, bool allowNegative);

// The verdict of a rule that only says yes or no.
inline FieldVerdict VerdictOf(bool valid)
{
    return valid ? FieldVerdict::Valid : FieldVerdict::Invalid;
}
