#pragma once
// The timer service: TTimer calls its tick handler every Interval milliseconds while enabled. When ticks
// are due is decided by an installable scheduler; the default one is advanced by hand, so a game's frame
// loop or a test drives time exactly, and a user interface installs one backed by its own timers.

#include <cstdint>
#include <functional>
#include <unordered_map>

namespace tarvane {

class TTimer;

// Decides when the ticks of running timers are due and calls TTimer::Tick for each. A timer tells its
// scheduler of every change; a scheduler must outlive the timers registered with it or detach them.
class TTimerScheduler {
public:
    TTimerScheduler() = default;
    virtual ~TTimerScheduler() = default;
    TTimerScheduler(const TTimerScheduler&) = delete;
    TTimerScheduler& operator=(const TTimerScheduler&) = delete;

    // A timer was created on this scheduler; it is stopped.
    virtual void RegisterTimer(TTimer* ATimer) = 0;
    // The timer is being destroyed, possibly from inside its own tick: it must never be called again.
    virtual void UnregisterTimer(TTimer* ATimer) = 0;
    // The timer runs (enabled, interval above 0): its next tick is due one Interval from now. Also called
    // for a running timer whose interval changed, which restarts its countdown.
    virtual void StartTimer(TTimer* ATimer) = 0;
    // The timer stopped: no tick until it starts again.
    virtual void StopTimer(TTimer* ATimer) = 0;

protected:
    // Makes the timer forget this scheduler (for a scheduler that goes while timers remain).
    static void DetachTimer(TTimer* ATimer);
};

// The default scheduler: time stands still until Advance moves it.
class TManualTimerScheduler : public TTimerScheduler {
public:
    TManualTimerScheduler() = default;
    // Timers still registered forget the scheduler and never tick again.
    ~TManualTimerScheduler() override;

    void RegisterTimer(TTimer* ATimer) override;
    void UnregisterTimer(TTimer* ATimer) override;
    void StartTimer(TTimer* ATimer) override;
    void StopTimer(TTimer* ATimer) override;

    // Moves time forward by AMilliseconds (nothing for 0 or less), firing every tick that falls due on
    // the way in time order; ticks due at the same moment fire in the order their timers were started.
    // Timers started, stopped or destroyed by a tick take effect at once.
    void Advance(int64_t AMilliseconds);
    // Milliseconds advanced since the scheduler was created.
    int64_t Now() const { return FNow; }
    // Milliseconds until the next tick is due, or -1 when no timer runs.
    int64_t TimeToNextTick() const;

private:
    struct TEntry {
        bool Running = false;
        int64_t Due = 0;
        uint64_t Order = 0;
    };
    std::unordered_map<TTimer*, TEntry> FTimers;
    int64_t FNow = 0;
    uint64_t FNextOrder = 0;
};

// A timer. It is created stopped, with an interval of 1000 ms; it runs while Enabled is true and
// Interval is above 0. It may be stopped or destroyed from inside its own tick handler.
class TTimer {
public:
    using TTimerEvent = std::function<void(TTimer* ASender)>;

    // A timer on the given scheduler, or on the installed one (GetTimerScheduler) when none is given.
    explicit TTimer(TTimerScheduler* AScheduler = nullptr);
    ~TTimer();
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    // Milliseconds between two ticks; changing it while running restarts the countdown.
    int32_t Interval() const { return FInterval; }
    void SetInterval(int32_t AValue);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool AValue);
    // Called once per tick; an unset handler lets the ticks pass.
    const TTimerEvent& OnTimer() const { return FOnTimer; }
    void SetOnTimer(TTimerEvent AValue) { FOnTimer = std::move(AValue); }
    // Whether ticks are due: enabled with an interval above 0.
    bool IsRunning() const { return FEnabled && FInterval > 0; }
    // The scheduler the timer lives on; none once that scheduler has gone.
    TTimerScheduler* Scheduler() const { return FScheduler; }

    // Called by the scheduler when a tick is due; does nothing while the timer does not run.
    void Tick();

private:
    friend class TTimerScheduler;
    void Reschedule(bool AWasRunning);

    TTimerScheduler* FScheduler;
    int32_t FInterval = 1000;
    bool FEnabled = false;
    TTimerEvent FOnTimer;
};

// The scheduler new timers are created on: the one installed last, else DefaultTimerScheduler().
TTimerScheduler* GetTimerScheduler();
// Installs AScheduler for timers created from now on (none reinstalls the default) and answers the
// scheduler installed before. Timers already created stay on their own scheduler.
TTimerScheduler* SetTimerScheduler(TTimerScheduler* AScheduler);
// The process-wide manual scheduler used when nothing else is installed.
TManualTimerScheduler& DefaultTimerScheduler();

} // namespace tarvane
