#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>

// Fitting a number into a store field. A page storing its controls, a page
// reading its file keys and the download all convert a number to the field's
// type the same way: whole-number fields take the nearest whole number, a
// half going to the even neighbour (2.5 gives 2, 3.5 gives 4), and a value
// that does not fit the field's type is refused, so the field keeps what it
// held. Single-precision fields refuse values beyond the float range.

template <std::integral T>
    requires(!std::same_as<T, bool>)
std::optional<T> FitNumber(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // nearbyint rounds half to even in the default rounding mode.
    const double whole = std::nearbyint(value);
    if (whole < static_cast<double>(std::numeric_limits<T>::min())
        || whole > static_cast<double>(std::numeric_limits<T>::max()))
        return std::nullopt;
    return static_cast<T>(whole);
}

template <std::floating_point T>
std::optional<T> FitNumber(double value)
{
    if (std::isnan(value))
        return std::nullopt;
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<T>::max()))
        return std::nullopt;
    return static_cast<T>(value);
}

// Stores value into field when it fits; returns false and leaves the field
// as it was when it does not.
template <typename T>
    requires(std::integral<T> && !std::same_as<T, bool>) || std::floating_point<T>
bool StoreFitted(T& field, double value)
{
    const std::optional<T> fitted = FitNumber<T>(value);
    if (!fitted)
        return false;
    field = *fitted;
    return true;
}
