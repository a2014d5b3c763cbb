/*
 * Keeps pending callbacks in a map ordered by due time, then by order of scheduling, and jumps
 * from one due time to the next instead of sleeping. waitUntil() and advance() share the loop in
 * run(), which calls runDue() after each jump. An event leaves the map before its callback runs,
 * so callbacks may themselves schedule, stop or wait.
 */
#include "support/virtual_clock.h"

#include <algorithm>

bool VirtualClock::waitUntil(qint64 deadlineMs, const std::function<bool()>& done)
{
    return run(deadlineMs, done, true);
}

bool VirtualClock::run(qint64 deadlineMs, const std::function<bool()>& done, bool asWait)
{
    auto ended = [&] { return asWait && waitsEnded(); };
    for (;;) {
        if (!ended())
            runDue();
        // Tested before the deadline, so a condition met exactly at deadlineMs still counts.
        if (done())
            return true;
        if (m_now >= deadlineMs || ended())
            return false;
        qint64 next = deadlineMs;
        if (!m_events.empty())
            next = std::min(next, m_events.begin()->first.first);
        m_now = std::max(m_now, next);
    }
}

void VirtualClock::advance(qint64 ms)
{
    run(m_now + ms, [] { return false; }, false);
}

int VirtualClock::startRepeating(int intervalMs, std::function<void()> tick)
{
    const int id = m_nextId++;
    Repeating repeating;
    // An interval of 0 would requeue the tick at the same time, and runDue() would never finish.
    repeating.interval = std::max(1, intervalMs);
    repeating.tick = std::make_shared<std::function<void()>>(std::move(tick));
    m_events.emplace(std::make_pair(m_now + repeating.interval, m_seq++), Event{{}, id});
    m_repeating.emplace(id, std::move(repeating));
    return id;
}

void VirtualClock::stopRepeating(int id)
{
    m_repeating.erase(id);
    for (auto it = m_events.begin(); it != m_events.end();) {
        if (it->second.repeatId == id)
            it = m_events.erase(it);
        else
            ++it;
    }
}

void VirtualClock::schedule(qint64 atMs, std::function<void()> fn)
{
    m_events.emplace(std::make_pair(atMs, m_seq++), Event{std::move(fn), 0});
}

void VirtualClock::runDue()
{
    while (!m_events.empty() && m_events.begin()->first.first <= m_now) {
        const qint64 at = m_events.begin()->first.first;
        Event event = std::move(m_events.begin()->second);
        m_events.erase(m_events.begin());
        if (event.repeatId == 0) {
            event.fn();
            continue;
        }
        auto it = m_repeating.find(event.repeatId);
        if (it == m_repeating.end())
            continue;
        // Keep the tick alive even if it stops itself while running.
        const std::shared_ptr<std::function<void()>> tick = it->second.tick;
        // Queued before the tick runs, so a tick that stops itself removes this entry too.
        // Counting from the due time lets late ticks catch up: due at 100, interval 100, time 350
        // runs those for 100, 200 and 300.
        m_events.emplace(std::make_pair(at + it->second.interval, m_seq++), Event{{}, event.repeatId});
        (*tick)();
    }
}
