/*
 * Tests TTimer with TManualTimerScheduler, whose clock moves only when Advance is called. Advance
 * fires each due tick in time order, and ticks due at the same time fire in the order the timers
 * were started; Now returns the tick's time inside a handler. A timer uses the scheduler given to
 * its constructor or else the installed global one. It runs only while enabled with a positive
 * interval. Handlers may stop, destroy or start timers during Advance. SetTimerScheduler swaps the
 * global scheduler, and destroying a scheduler detaches its timers.
 */
#include "platform/timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tarvane {
namespace {

// A timer on the scheduler that logs "<name>@<time>" for each tick.
std::unique_ptr<TTimer> LoggingTimer(TManualTimerScheduler& AScheduler, std::vector<std::string>& ALog,
                                     const std::string& AName, int32_t AInterval) {
    // The handler captures the log and the scheduler by reference and the name by copy, so both
    // referenced objects must outlive the timer.
    auto timer = std::make_unique<TTimer>(&AScheduler);
    timer->SetInterval(AInterval);
    timer->SetOnTimer(
        [&ALog, &AScheduler, AName](TTimer*) { ALog.push_back(AName + "@" + std::to_string(AScheduler.Now())); });
    return timer;
}

TEST(ManualTimerScheduler, FiresDueTicksInTimeOrderAndStartOrderOnTies) {
    TManualTimerScheduler scheduler;
    std::vector<std::string> log;
    auto slow = LoggingTimer(scheduler, log, "slow", 250);
    auto fast = LoggingTimer(scheduler, log, "fast", 100);
    slow->SetEnabled(true);
    fast->SetEnabled(true);

    scheduler.Advance(99);
    EXPECT_TRUE(log.empty());
    // The clock reaches 500, where both timers are due; slow was started first, so it fires first.
    scheduler.Advance(401);

    EXPECT_EQ(log, (std::vector<std::string>{"fast@100", "fast@200", "slow@250", "fast@300", "fast@400", "slow@500",
                                             "fast@500"}));
    EXPECT_EQ(scheduler.Now(), 500);
    // The next fast tick is at 600 and the next slow tick at 750, so the next tick is 100 away.
    EXPECT_EQ(scheduler.TimeToNextTick(), 100);
}

TEST(ManualTimerScheduler, AdvancingInStepsFiresTheSameTicksAsOneAdvance) {
    std::vector<std::string> inOne;
    std::vector<std::string> inSteps;
    for (auto* log : {&inOne, &inSteps}) {
        TManualTimerScheduler scheduler;
        auto timer = LoggingTimer(scheduler, *log, "t", 70);
        timer->SetEnabled(true);
        if (log == &inOne) {
            scheduler.Advance(1000);
        } else {
            // The steps include a zero and a negative advance, and the single step of 1 that
            // reaches 70 must fire the tick due exactly there.
            for (int step : {1, 68, 1, 140, 300, 0, -5, 490})
                scheduler.Advance(step);
        }
    }
    // 1000 / 70 gives 14 ticks, at 70, 140 and so on up to 980.
    EXPECT_EQ(inOne.size(), 14u);
    EXPECT_EQ(inOne, inSteps);
}

TEST(ManualTimerScheduler, OnlyEnabledTimersWithAPositiveIntervalTick) {
    TManualTimerScheduler scheduler;
    std::vector<std::string> log;
    auto fresh = LoggingTimer(scheduler, log, "fresh", 100); // created stopped
    auto zero = LoggingTimer(scheduler, log, "zero", 0);
    zero->SetEnabled(true);
    auto unhandled = std::make_unique<TTimer>(&scheduler);
    unhandled->SetInterval(100);
    unhandled->SetEnabled(true);

    EXPECT_FALSE(fresh->Enabled());
    // A zero interval keeps an enabled timer from running.
    EXPECT_FALSE(zero->IsRunning());
    // A timer with no handler still counts as running, but it logs nothing.
    EXPECT_TRUE(unhandled->IsRunning());
    scheduler.Advance(1000);
    EXPECT_TRUE(log.empty());

    // Enabled at 1000, the timer ticks at 1100; disabling it stops any later tick.
    fresh->SetEnabled(true);
    scheduler.Advance(150);
    fresh->SetEnabled(false);
    scheduler.Advance(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"fresh@1100"}));
}

TEST(ManualTimerScheduler, ChangingTheIntervalOfARunningTimerRestartsItsCountdown) {
    TManualTimerScheduler scheduler;
    std::vector<std::string> log;
    auto timer = LoggingTimer(scheduler, log, "t", 100);
    timer->SetEnabled(true);
    scheduler.Advance(50);
    // A new interval restarts the countdown from the current time, giving ticks at 50 + 300 = 350
    // and at 650, before the advance ends at 750.
    timer->SetInterval(300);
    scheduler.Advance(700);
    EXPECT_EQ(log, (std::vector<std::string>{"t@350", "t@650"}));
}

TEST(ManualTimerScheduler, ATimerMayStopOrDestroyItselfInsideItsOwnTick) {
    TManualTimerScheduler scheduler;
    std::vector<std::string> log;
    auto stopper = LoggingTimer(scheduler, log, "stopper", 100);
    // The stopper disables itself inside its first tick, so it fires only once.
    stopper->SetOnTimer([&](TTimer* ASender) {
        log.push_back("stopper@" + std::to_string(scheduler.Now()));
        ASender->SetEnabled(false);
    });
    std::unique_ptr<TTimer> destroyer = LoggingTimer(scheduler, log, "destroyer", 100);
    int destroyerTicks = 0;
    // On its second tick the destroyer deletes itself through its own handler. The scheduler must
    // then carry on and fire the survivor at the same time.
    destroyer->SetOnTimer([&](TTimer*) {
        log.push_back("destroyer@" + std::to_string(scheduler.Now()));
        if (++destroyerTicks == 2)
            destroyer.reset(); // destroys the timer and the handler it was called through
    });
    auto survivor = LoggingTimer(scheduler, log, "survivor", 100);
    for (TTimer* timer : {stopper.get(), destroyer.get(), survivor.get()})
        timer->SetEnabled(true);

    scheduler.Advance(300);

    EXPECT_EQ(destroyer, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"stopper@100", "destroyer@100", "survivor@100", "destroyer@200",
                                             "survivor@200", "survivor@300"}));
}

TEST(ManualTimerScheduler, ATickMayStartAnotherTimerThatFiresWithinTheSameAdvance) {
    TManualTimerScheduler scheduler;
    std::vector<std::string> log;
    auto late = LoggingTimer(scheduler, log, "late", 100);
    auto starter = LoggingTimer(scheduler, log, "starter", 250);
    // The starter enables late at 250, so late's countdown runs from there and it ticks at 350 and
    // 450 within the same Advance.
    starter->SetOnTimer([&](TTimer* ASender) {
        log.push_back("starter@" + std::to_string(scheduler.Now()));
        ASender->SetEnabled(false);
        late->SetEnabled(true);
    });
    starter->SetEnabled(true);
    scheduler.Advance(500);
    EXPECT_EQ(log, (std::vector<std::string>{"starter@250", "late@350", "late@450"}));
}

TEST(TimerScheduler, NewTimersUseTheInstalledSchedulerAndSurviveItsDestruction) {
    auto scheduler = std::make_unique<TManualTimerScheduler>();
    // SetTimerScheduler returns the scheduler it replaced.
    TTimerScheduler* previous = SetTimerScheduler(scheduler.get());
    EXPECT_EQ(GetTimerScheduler(), scheduler.get());
    int ticks = 0;
    // A timer built without a scheduler takes the one currently installed.
    auto timer = std::make_unique<TTimer>();
    EXPECT_EQ(timer->Scheduler(), scheduler.get());
    timer->SetInterval(10);
    timer->SetOnTimer([&](TTimer*) { ++ticks; });
    timer->SetEnabled(true);
    // With an interval of 10, advancing 30 fires ticks at 10, 20 and 30.
    scheduler->Advance(30);
    EXPECT_EQ(ticks, 3);

    EXPECT_EQ(SetTimerScheduler(previous), scheduler.get());
    EXPECT_EQ(GetTimerScheduler(), previous);
    auto onDefault = std::make_unique<TTimer>();
    EXPECT_EQ(onDefault->Scheduler(), previous);

    // A scheduler that goes first leaves its timers detached, not dangling.
    scheduler.reset();
    // The destroyed scheduler left the timer detached; enabling, disabling and destroying a
    // detached timer are then exercised.
    EXPECT_EQ(timer->Scheduler(), nullptr);
    timer->SetEnabled(false);
    timer->SetEnabled(true);
    timer.reset();

    SetTimerScheduler(nullptr);
    // Installing nullptr puts the default scheduler back instead of leaving none.
    EXPECT_EQ(GetTimerScheduler(), &DefaultTimerScheduler());
}

} // namespace
} // namespace tarvane
