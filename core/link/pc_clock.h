#pragma once

#include <QDateTime>

// The PC's own date and time (local time), as the link sends it to set the
// device clock. Tests fix it with a clock of their own.
class PcClock {
public:
    virtual ~PcClock() = default;
    virtual QDateTime now() const = 0;
};

// The system clock.
class SystemPcClock : public PcClock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};
