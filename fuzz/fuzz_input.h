#pragma once

// Shared by the fuzz targets: the fuzzer's bytes cut into the pieces a
// target needs, and a failed property that stops the run with a report.

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

// The bytes as Latin-1 text (each byte one character, as the link reads).
inline QString Latin1(const uint8_t* data, size_t size)
{
    return QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The bytes cut at every LF: one piece per line the device would send.
inline QList<QByteArray> Lines(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).split('\n');
}

// Takes the first bytes of the input as a small number (the model, a
// feature mask), leaving the rest.
inline uint32_t TakeNumber(const uint8_t*& data, size_t& size, int bytes)
{
    uint32_t value = 0;
    for (int i = 0; i < bytes && size > 0; ++i, ++data, --size)
        value = (value << 8) | *data;
    return value;
}

// A property that must hold for every input: its failure is a finding.
inline void Require(bool holds, const char* what, const std::string& detail = {})
{
    if (holds)
        return;
    std::fprintf(stderr, "property failed: %s\n%s\n", what, detail.c_str());
    std::abort();
}

} // namespace fuzz
