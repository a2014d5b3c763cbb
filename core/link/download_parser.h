#pragma once

#include "shell/store.h"

#include <QString>
#include <cstdint>
#include <functional>

// The configuration download's line parser: turns the numbered reply lines
// of the configuration request ("#42", answered by "#BD" lines) into the
// configuration store.
//
// A line is "#BD", a three-digit line number ("000", "001", ...), the key,
// then the values, each after a comma: «#BD012CTIMER,3,127,0,86400,60,0».
// The parser refuses a line only when its prefix is not "#BD" or its number
// is not the one expected; every other line is accepted, whatever its key
// and values. Inside a line each value is converted and stored on its own:
// a value that cannot be converted, or an index outside its array, leaves
// its field as it was and the next value is stored as usual.

// Progress of a download: the number of the last accepted line while it is
// below DownloadProgressMax; DownloadProgressMax once the download succeeded.
inline constexpr int DownloadProgressMax = 300;
using DownloadProgressFn = std::function<void(int value)>;

// True when a daily window with its weekdays covers all the time ("Siempre"):
// every weekday set in the 7 low bits of week, startSod 0 and stopSod at
// least 86399 (seconds after midnight).
bool CheckSiempre(int32_t startSod, int32_t stopSod, uint8_t week);

class ConfigDownloadParser {
public:
    // deviceFeatures is the connected device's feature mask: some keys read
    // some of their fields only while a bit is set. progress, when set, is
    // told the number of every accepted line below DownloadProgressMax.
    ConfigDownloadParser(ConfigStore& store, int32_t deviceFeatures, DownloadProgressFn progress = {});

    // Starts an attempt: the next line must be "000", and the macro pool is
    // filled again from its first entry (MacroLineCount 0).
    void startAttempt();

    // Parses one reply line (framing removed: "#BD007DNAME,Pozo 3") into the
    // store. False only when the line does not begin with "#BD" or does not
    // carry the expected number; then nothing is stored and the expected
    // number stays.
    bool ParseConfigLine(const QString& rxBuf);

    // The number the next line must carry.
    int16_t expectedLine() const { return m_expectedLine; }
    // The number read from the last line that had the "#BD" prefix.
    int16_t lineCount() const { return m_lineCount; }

private:
    ConfigStore& m_store;
    int32_t m_features;
    DownloadProgressFn m_progress;
    int16_t m_expectedLine = 0;
    int16_t m_lineCount = 0;
};
