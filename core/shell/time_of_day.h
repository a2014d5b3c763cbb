#pragma once

#include <cstdint>

// A time of day with one-second resolution (0:00:00 .. 23:59:59), as held by
// timer and alarm records. The device sends times as seconds after midnight.
class TimeOfDay {
public:
    constexpr TimeOfDay() = default;
    static constexpr TimeOfDay fromHms(int h, int m, int s) { return TimeOfDay(((h * 60 + m) * 60 + s) % 86400); }
    // Seconds after midnight; values outside 0..86399 wrap into the day.
    static constexpr TimeOfDay fromSeconds(int64_t seconds)
    {
        int64_t s = seconds % 86400;
        if (s < 0)
            s += 86400;
        return TimeOfDay(static_cast<int>(s));
    }

    constexpr int seconds() const { return m_seconds; }
    constexpr int hour() const { return m_seconds / 3600; }
    constexpr int minute() const { return (m_seconds / 60) % 60; }
    constexpr int second() const { return m_seconds % 60; }

    friend constexpr bool operator==(TimeOfDay, TimeOfDay) = default;
    // Spelled out rather than a defaulted <=>, which needs <compare>: moc
    // reads the headers of our widgets and cannot parse that header.
    friend constexpr bool operator<(TimeOfDay a, TimeOfDay b) { return a.m_seconds < b.m_seconds; }
    friend constexpr bool operator>(TimeOfDay a, TimeOfDay b) { return b < a; }
    friend constexpr bool operator<=(TimeOfDay a, TimeOfDay b) { return !(b < a); }
    friend constexpr bool operator>=(TimeOfDay a, TimeOfDay b) { return !(a < b); }

private:
    constexpr explicit TimeOfDay(int s) : m_seconds(s) {}
    int m_seconds = 0;
};
