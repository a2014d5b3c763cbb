#include "link/numbers.h"

#include "shell/text_forms.h"

#include <cmath>

// LeadingNumber is defined with the reply lines (link/reply_lines.cpp), which
// the device information reads the same way.

std::optional<double> StrictNumber(QStringView text)
{
    const std::optional<double> value = TextToNumber(text);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}
