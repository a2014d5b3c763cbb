#pragma once

#include <QString>
#include <functional>

// Turns a Spanish source text into the selected language. Windows pass the
// translation table's look-up; tests pass the identity. Core functions that
// write a translated default take one; an empty function leaves the Spanish
// text as it is.
using TranslateFn = std::function<QString(const QString&)>;

inline QString TranslateWith(const TranslateFn& translate, const QString& spanish)
{
    return translate ? translate(spanish) : spanish;
}

inline QString IdentityTranslate(const QString& text)
{
    return text;
}
