#pragma once

#include <QByteArray>

// An Intel HEX file of `records` data records of 16 bytes each, then the
// end-of-file record; every line ends with lineEnd, the last one too unless
// finalLineEnd is false.
inline QByteArray IntelHexText(int records, const QByteArray& lineEnd = "\r\n", bool finalLineEnd = true)
{
    auto hex2 = [](int v) { return QByteArray::number(v & 0xFF, 16).toUpper().rightJustified(2, '0'); };
    QByteArray out;
    for (int r = 0; r < records; ++r) {
        const int address = (r * 16) & 0xFFFF;
        int sum = 16 + (address >> 8) + (address & 0xFF);
        QByteArray line = ":10" + hex2(address >> 8) + hex2(address) + "00";
        for (int b = 0; b < 16; ++b) {
            const int value = (r * 7 + b * 13) & 0xFF;
            sum += value;
            line += hex2(value);
        }
        line += hex2(-sum);
        out += line + lineEnd;
    }
    out += ":00000001FF";
    if (finalLineEnd)
        out += lineEnd;
    return out;
}
