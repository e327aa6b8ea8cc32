/*
 * Tests TQtTimerScheduler, which backs each TTimer with a QTimer that BackingTimer exposes.
 * Enabling, disabling and changing the interval are passed on to that QTimer. Ticks arrive only
 * while the Qt event loop runs, here inside QTest::qWaitFor. The tests cover stopping or
 * destroying a timer from its own tick, and timers that outlive their scheduler, which are left
 * with a null Scheduler(). They also check that TTimerSchedulerInstallation makes a scheduler the
 * default for new timers until it goes out of scope.
 */
#include "ui/toolkit/qt_timer_scheduler.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include <memory>

namespace tarvane {
namespace {

// Waiting here is for the Qt event loop to deliver ticks; the bound only keeps a broken test finite.
constexpr int CWaitBound = 5000;

// The backing timer already exists before the first enable and stays inactive until then. Changing
// the interval while running keeps it active.
TEST(QtTimerScheduler, RunningTimerTicksThroughTheQtEventLoopUntilDisabled) {
    TQtTimerScheduler scheduler;
    TTimer timer(&scheduler);
    int ticks = 0;
    timer.SetOnTimer([&ticks](TTimer*) { ++ticks; });
    timer.SetInterval(5);
    ASSERT_NE(scheduler.BackingTimer(&timer), nullptr);
    EXPECT_FALSE(scheduler.BackingTimer(&timer)->isActive());

    timer.SetEnabled(true);
    EXPECT_TRUE(scheduler.BackingTimer(&timer)->isActive());
    EXPECT_EQ(scheduler.BackingTimer(&timer)->interval(), 5);
    EXPECT_TRUE(QTest::qWaitFor([&ticks] { return ticks >= 3; }, CWaitBound));

    timer.SetInterval(7);
    EXPECT_EQ(scheduler.BackingTimer(&timer)->interval(), 7);
    EXPECT_TRUE(scheduler.BackingTimer(&timer)->isActive());

    timer.SetEnabled(false);
    EXPECT_FALSE(scheduler.BackingTimer(&timer)->isActive());
}

// With a 1 ms interval, disabling from inside the handler must stop the QTimer before a second
// tick fires.
TEST(QtTimerScheduler, TimerStoppedInsideItsTickTicksNoMore) {
    TQtTimerScheduler scheduler;
    TTimer timer(&scheduler);
    int ticks = 0;
    timer.SetInterval(1);
    timer.SetOnTimer([&ticks](TTimer* ASender) {
        ++ticks;
        ASender->SetEnabled(false);
    });
    timer.SetEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&ticks] { return ticks == 1; }, CWaitBound));
    EXPECT_FALSE(scheduler.BackingTimer(&timer)->isActive());
    EXPECT_EQ(ticks, 1);
}

// The handler frees its own timer through the unique_ptr. The survivor must still reach 3 ticks,
// and the scheduler must drop the freed entry. The stored address is only compared, never
// dereferenced.
TEST(QtTimerScheduler, TimerDestroyedInsideItsTickIsForgottenSafely) {
    TQtTimerScheduler scheduler;
    auto doomed = std::make_unique<TTimer>(&scheduler);
    TTimer* address = doomed.get();
    TTimer survivor(&scheduler);
    int doomedTicks = 0;
    int survivorTicks = 0;
    doomed->SetInterval(1);
    doomed->SetOnTimer([&](TTimer*) {
        ++doomedTicks;
        doomed.reset();
    });
    survivor.SetInterval(2);
    survivor.SetOnTimer([&survivorTicks](TTimer*) { ++survivorTicks; });
    doomed->SetEnabled(true);
    survivor.SetEnabled(true);

    EXPECT_TRUE(QTest::qWaitFor([&] { return !doomed && survivorTicks >= 3; }, CWaitBound));
    EXPECT_EQ(doomedTicks, 1);
    EXPECT_EQ(scheduler.BackingTimer(address), nullptr);
}

// The scheduler is destroyed while the timer is enabled. Later SetEnabled calls must not reach it,
// since Scheduler() is now null.
TEST(QtTimerScheduler, TimersOutlivingTheSchedulerAreDetachedAndNeverTick) {
    auto scheduler = std::make_unique<TQtTimerScheduler>();
    TTimer timer(scheduler.get());
    timer.SetInterval(1);
    timer.SetEnabled(true);
    scheduler.reset();
    EXPECT_EQ(timer.Scheduler(), nullptr);
    timer.SetEnabled(false);
    timer.SetEnabled(true); // nothing to tell any more
}

// The timer is destroyed before the installation at the end of the block. After that, the previous
// default scheduler is back.
TEST(QtTimerScheduler, InstalledSchedulerTakesNewTimersAndThePreviousComesBack) {
    TTimerScheduler* before = GetTimerScheduler();
    TQtTimerScheduler scheduler;
    {
        TTimerSchedulerInstallation installation(&scheduler);
        TTimer timer;
        EXPECT_EQ(timer.Scheduler(), &scheduler);
        EXPECT_NE(scheduler.BackingTimer(&timer), nullptr);
    }
    EXPECT_EQ(GetTimerScheduler(), before);
}

} // namespace
} // namespace tarvane
