#include "link/qt_link_clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>

namespace {
// A wait looks at its condition at least this often even when no event
// arrives; port data and timers wake it sooner.
constexpr qint64 kLongestNap = 20;
} // namespace

QtLinkClock::QtLinkClock()
{
    m_elapsed.start();
}

QtLinkClock::~QtLinkClock() = default;

qint64 QtLinkClock::nowMs() const
{
    return m_elapsed.elapsed();
}

bool QtLinkClock::waitUntil(qint64 deadlineMs, const std::function<bool()>& done)
{
    // Each wait has its own wake-up timer and its own deadline, so a wait
    // started by an event handler inside this one cannot end it.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    for (;;) {
        if (done())
            return true;
        const qint64 left = deadlineMs - nowMs();
        if (left <= 0 || waitsEnded())
            return false;
        wake.start(static_cast<int>(std::min(left, kLongestNap)));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

int QtLinkClock::startRepeating(int intervalMs, std::function<void()> tick)
{
    const int id = m_nextId++;
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(std::max(1, intervalMs));
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(), std::move(tick));
    timer->start();
    m_repeating.emplace(id, std::move(timer));
    return id;
}

void QtLinkClock::stopRepeating(int id)
{
    // The timer may be the one whose tick is running now: stop it and let
    // it go later, not from under its own signal.
    auto it = m_repeating.find(id);
    if (it == m_repeating.end())
        return;
    it->second->stop();
    m_retired.push_back(std::move(it->second));
    m_repeating.erase(it);
}
