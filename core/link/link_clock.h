#pragma once

#include <QtGlobal>
#include <functional>

// Time and waits for the link. A wait keeps the program's events running
// (the window repaints, timers tick, port data arrives) until its condition
// holds or its own deadline passes. Every wait has its own deadline: a wait
// started from an event handler during another wait never ends the outer one,
// except endWaits(), which ends them all for good.
class LinkClock {
public:
    virtual ~LinkClock() = default;

    // Milliseconds on a monotonic clock.
    virtual qint64 nowMs() const = 0;

    // Runs events until done() returns true or nowMs() reaches deadlineMs.
    // done() is asked first, then again after every batch of events. Returns
    // true when done() held, false when the deadline passed first.
    virtual bool waitUntil(qint64 deadlineMs, const std::function<bool()>& done) = 0;

    // Calls tick every intervalMs (at least 1) while events run, until
    // stopRepeating(id). Returns the id.
    virtual int startRepeating(int intervalMs, std::function<void()> tick) = 0;
    virtual void stopRepeating(int id) = 0;

    // Waits timeoutMs from now (see waitUntil).
    bool waitFor(qint64 timeoutMs, const std::function<bool()>& done)
    {
        return waitUntil(nowMs() + timeoutMs, done);
    }
    // Lets events run for timeoutMs.
    void sleep(qint64 timeoutMs)
    {
        waitUntil(nowMs() + timeoutMs, [] { return false; });
    }

    // Ends every wait for good, the ones running now and all later ones:
    // from then on a wait asks its condition and returns without running
    // events. The program's exit uses it, so that whatever waits on the link
    // unwinds at once.
    void endWaits() { m_waitsEnded = true; }
    bool waitsEnded() const { return m_waitsEnded; }

private:
    bool m_waitsEnded = false;
};
