#pragma once

#include <QString>
#include <functional>

// How a window turns a Spanish caption into the text it shows: the window
// passes the translation table's look-up, tests pass the identity.
using TranslateFn = std::function<QString(const QString&)>;

inline QString IdentityTranslate(const QString& text)
{
    return text;
}
