#pragma once

// Pieces the benchmarks share: prompts that answer nothing, the median of
// timed rounds and the line of a figure measured in milliseconds.

#include "shell/prompts.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <optional>

// Shows nothing and answers no; counts the messages it was given.
class SilentPrompts : public UserPrompts {
public:
    int messages = 0;
    void message(const QString&, const QString&) override { ++messages; }
    bool askYesNo(const QString&, const QString&) override { return false; }
    std::optional<QString> askPassword() override { return std::nullopt; }
};

// The median of the rounds, so one hiccup does not count.
inline double Median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Prints "<figure>: <ms> ms (target <target> ms) ok", or MISSED; false when
// the target is missed.
inline bool ReportMs(const char* figure, double ms, double targetMs)
{
    const bool ok = ms <= targetMs;
    std::printf("%s: %.2f ms (target %.0f ms) %s\n", figure, ms, targetMs, ok ? "ok" : "MISSED");
    return ok;
}
