#pragma once

#include "link/link_clock.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <map>
#include <memory>
#include <vector>

// The real clock: a monotonic timer, and waits that run the Qt event loop of
// the calling thread until their condition holds or their deadline passes.
class QtLinkClock : public LinkClock {
public:
    QtLinkClock();
    ~QtLinkClock() override;

    qint64 nowMs() const override;
    bool waitUntil(qint64 deadlineMs, const std::function<bool()>& done) override;
    int startRepeating(int intervalMs, std::function<void()> tick) override;
    void stopRepeating(int id) override;

private:
    QElapsedTimer m_elapsed;
    std::map<int, std::unique_ptr<QTimer>> m_repeating;
    std::vector<std::unique_ptr<QTimer>> m_retired;
    int m_nextId = 1;
};
