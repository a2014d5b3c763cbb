#include "link/qt_link_clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

TEST(QtLinkClock, WaitEndsOnItsConditionWhileEventsRun)
{
    QtLinkClock clock;
    bool flag = false;
    QTimer::singleShot(20, [&] { flag = true; });
    EXPECT_TRUE(clock.waitFor(5000, [&] { return flag; }));
}

TEST(QtLinkClock, WaitEndsAtItsDeadline)
{
    QtLinkClock clock;
    const qint64 start = clock.nowMs();
    EXPECT_FALSE(clock.waitFor(30, [] { return false; }));
    EXPECT_GE(clock.nowMs() - start, 30);
}

TEST(QtLinkClock, AWaitInsideAnEventHandlerNeverEndsTheOuterWait)
{
    QtLinkClock clock;
    bool innerDone = false;
    bool outerCondition = false;
    // An event handler runs during the outer wait and waits itself, shorter.
    QTimer::singleShot(10, [&] {
        clock.sleep(20);
        innerDone = true;
    });
    QTimer::singleShot(120, [&] { outerCondition = true; });
    EXPECT_TRUE(clock.waitFor(5000, [&] { return outerCondition; }));
    EXPECT_TRUE(innerDone);
}

TEST(QtLinkClock, RepeatingTicksUntilStopped)
{
    QtLinkClock clock;
    int ticks = 0;
    int id = 0;
    id = clock.startRepeating(5, [&] {
        if (++ticks == 3)
            clock.stopRepeating(id);   // stopping from inside the tick is allowed
    });
    clock.sleep(100);
    EXPECT_EQ(ticks, 3);
}

TEST(QtLinkClock, EndedWaitsReturnAtOnceAndRunNoMoreEvents)
{
    QtLinkClock clock;
    QElapsedTimer elapsed;
    elapsed.start();
    // Ended from an event handler while a long wait runs: that wait returns.
    QTimer::singleShot(20, [&] { clock.endWaits(); });
    EXPECT_FALSE(clock.waitFor(10000, [] { return false; }));
    EXPECT_LT(elapsed.elapsed(), 5000);

    // Every later wait only asks its condition: no event runs in it.
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    EXPECT_FALSE(clock.waitFor(10000, [&] { return ran; }));
    clock.sleep(10000);
    EXPECT_TRUE(clock.waitFor(10000, [] { return true; }));
    EXPECT_FALSE(ran);
    EXPECT_LT(elapsed.elapsed(), 5000);
    QCoreApplication::processEvents();   // the pending timer runs here, not in a later test
    EXPECT_TRUE(ran);
}
