#pragma once

#include "shell/store_fit.h"
#include "shell/text_forms.h"

#include <QStringView>
#include <concepts>
#include <optional>

// The value of a numeric text box for its store field. A whole-number field
// takes only a text that passes the "int" check, a single-precision field
// one that passes the "float" check (text_forms.h); the number must then fit
// the field's type. Anything else gives no value: the box is shown red and
// the field keeps its last valid value.
template <typename T>
    requires(std::integral<T> && !std::same_as<T, bool>) || std::floating_point<T>
std::optional<T> BoxValue(QStringView text)
{
    constexpr bool whole = std::integral<T>;
    if (!CheckNumericText(text, whole ? u"int" : u"float"))
        return std::nullopt;
    const std::optional<double> number = TextToNumber(text);
    if (!number)
        return std::nullopt;
    return FitNumber<T>(*number);
}
