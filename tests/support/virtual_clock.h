#pragma once

#include "link/link_clock.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

// Virtual time for tests: a wait jumps straight to the next scheduled event
// (a fake device's reply, a repeating tick) or to its deadline, so a test of
// a 40-second modem dial takes no real time. Nothing runs unless a wait or
// advance() moves time on. advance() stands for the program's own event
// loop: after endWaits() it still runs what falls due, a wait no longer does.
class VirtualClock : public LinkClock {
public:
    qint64 nowMs() const override { return m_now; }
    bool waitUntil(qint64 deadlineMs, const std::function<bool()>& done) override;
    int startRepeating(int intervalMs, std::function<void()> tick) override;
    void stopRepeating(int id) override;

    // Runs fn when virtual time reaches atMs (at once, at the next wait, when
    // atMs is not in the future). Events due at the same time run in the
    // order they were scheduled.
    void schedule(qint64 atMs, std::function<void()> fn);
    void scheduleIn(qint64 delayMs, std::function<void()> fn) { schedule(m_now + delayMs, std::move(fn)); }
    // Moves time on by ms, running everything that falls due.
    void advance(qint64 ms);

    int repeatingCount() const { return static_cast<int>(m_repeating.size()); }

private:
    // Runs what falls due until done() or deadlineMs; asWait: a wait, which
    // endWaits() ends.
    bool run(qint64 deadlineMs, const std::function<bool()>& done, bool asWait);

    struct Event {
        std::function<void()> fn;
        int repeatId = 0;   // non-zero: the tick of a repeating callback
    };
    void runDue();

    qint64 m_now = 0;
    uint64_t m_seq = 0;
    std::multimap<std::pair<qint64, uint64_t>, Event> m_events;
    struct Repeating {
        int interval = 1;
        std::shared_ptr<std::function<void()>> tick;
    };
    std::map<int, Repeating> m_repeating;
    int m_nextId = 1;
};
