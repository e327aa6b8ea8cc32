#include "platform/timer.h"

#include <algorithm>
#include <limits>

namespace tarvane {

// ---- TTimerScheduler ----

void TTimerScheduler::DetachTimer(TTimer* ATimer) {
    if (ATimer)
        ATimer->FScheduler = nullptr;
}

// ---- TManualTimerScheduler ----

TManualTimerScheduler::~TManualTimerScheduler() {
    for (auto& [timer, entry] : FTimers)
        DetachTimer(timer);
}

void TManualTimerScheduler::RegisterTimer(TTimer* ATimer) {
    FTimers[ATimer] = TEntry{};
}

void TManualTimerScheduler::UnregisterTimer(TTimer* ATimer) {
    FTimers.erase(ATimer);
}

void TManualTimerScheduler::StartTimer(TTimer* ATimer) {
    auto found = FTimers.find(ATimer);
    if (found == FTimers.end())
        return;
    found->second = TEntry{.Running = true, .Due = FNow + ATimer->Interval(), .Order = FNextOrder++};
}

void TManualTimerScheduler::StopTimer(TTimer* ATimer) {
    if (auto found = FTimers.find(ATimer); found != FTimers.end())
        found->second.Running = false;
}

void TManualTimerScheduler::Advance(int64_t AMilliseconds) {
    if (AMilliseconds <= 0)
        return;
    const int64_t target = FNow + AMilliseconds;
    for (;;) {
        // The map may change inside every tick, so the next due timer is searched afresh each time and no
        // iterator or entry is kept across a tick.
        TTimer* next = nullptr;
        const TEntry* nextEntry = nullptr;
        for (const auto& [timer, entry] : FTimers) {
            if (!entry.Running || entry.Due > target)
                continue;
            if (!nextEntry || entry.Due < nextEntry->Due ||
                (entry.Due == nextEntry->Due && entry.Order < nextEntry->Order)) {
                next = timer;
                nextEntry = &entry;
            }
        }
        if (!next)
            break;
        FNow = std::max(FNow, nextEntry->Due);
        // The following tick is planned before this one fires: a tick that stops, restarts or destroys
        // its timer then overrides the plan.
        FTimers[next].Due = nextEntry->Due + next->Interval();
        next->Tick();
    }
    // A tick that advanced the scheduler itself may have moved time past the target already.
    FNow = std::max(FNow, target);
}

int64_t TManualTimerScheduler::TimeToNextTick() const {
    int64_t due = std::numeric_limits<int64_t>::max();
    for (const auto& [timer, entry] : FTimers)
        if (entry.Running)
            due = std::min(due, entry.Due);
    return due == std::numeric_limits<int64_t>::max() ? -1 : std::max<int64_t>(0, due - FNow);
}

// ---- TTimer ----

TTimer::TTimer(TTimerScheduler* AScheduler) : FScheduler(AScheduler ? AScheduler : GetTimerScheduler()) {
    if (FScheduler)
        FScheduler->RegisterTimer(this);
}

TTimer::~TTimer() {
    if (FScheduler)
        FScheduler->UnregisterTimer(this);
}

void TTimer::SetInterval(int32_t AValue) {
    if (AValue == FInterval)
        return;
    const bool wasRunning = IsRunning();
    FInterval = AValue;
    Reschedule(wasRunning);
}

void TTimer::SetEnabled(bool AValue) {
    if (AValue == FEnabled)
        return;
    const bool wasRunning = IsRunning();
    FEnabled = AValue;
    Reschedule(wasRunning);
}

void TTimer::Reschedule(bool AWasRunning) {
    if (!FScheduler)
        return;
    if (IsRunning())
        FScheduler->StartTimer(this);
    else if (AWasRunning)
        FScheduler->StopTimer(this);
}

void TTimer::Tick() {
    if (!IsRunning() || !FOnTimer)
        return;
    // The handler runs from a copy: it may destroy this timer, and with it FOnTimer. Nothing of the timer
    // is touched after the call.
    const TTimerEvent handler = FOnTimer;
    handler(this);
}

// ---- the installed scheduler ----

namespace {
TTimerScheduler* GInstalledScheduler = nullptr;
}

TManualTimerScheduler& DefaultTimerScheduler() {
    static TManualTimerScheduler scheduler;
    return scheduler;
}

TTimerScheduler* GetTimerScheduler() {
    return GInstalledScheduler ? GInstalledScheduler : &DefaultTimerScheduler();
}

TTimerScheduler* SetTimerScheduler(TTimerScheduler* AScheduler) {
    TTimerScheduler* previous = GetTimerScheduler();
    GInstalledScheduler = AScheduler;
    return previous;
}

} // namespace tarvane
