#pragma once

#include <QLocale>
#include <QString>

// The access key a locked datalogger asks for when a link opens.

inline constexpr int DevicePasswordMaxLength = 4;

// True when the typed key is a number: blanks around it, an optional sign,
// digits with at most one decimal separator of the locale, an optional
// exponent. An empty text is no number. The key is sent exactly as typed.
bool IsDevicePasswordNumeric(const QString& text, const QLocale& locale = QLocale());

// The warning shown when the key is not a number.
QString DevicePasswordNotNumericText();
