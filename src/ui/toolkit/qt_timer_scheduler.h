#pragma once
// TQtTimerScheduler: drives the platform timers (TTimer) with Qt timers on the user-interface thread,
// one QTimer per running TTimer. The application installs one at start (SetTimerScheduler).

#include "platform/timer.h"

#include <QObject>

#include <unordered_map>

class QTimer;

namespace tarvane {

class TQtTimerScheduler : public QObject, public TTimerScheduler {
    Q_OBJECT

public:
    explicit TQtTimerScheduler(QObject* AParent = nullptr);
    // Timers still registered forget the scheduler and never tick again.
    ~TQtTimerScheduler() override;

    void RegisterTimer(TTimer* ATimer) override;
    void UnregisterTimer(TTimer* ATimer) override;
    void StartTimer(TTimer* ATimer) override;
    void StopTimer(TTimer* ATimer) override;

    // The Qt timer backing a registered timer, or none.
    QTimer* BackingTimer(const TTimer* ATimer) const;

private:
    std::unordered_map<const TTimer*, QTimer*> FTimers;
};

// Installs a scheduler while it lives and puts back the one installed before.
class TTimerSchedulerInstallation {
public:
    explicit TTimerSchedulerInstallation(TTimerScheduler* AScheduler) : FPrevious(SetTimerScheduler(AScheduler)) {}
    ~TTimerSchedulerInstallation() { SetTimerScheduler(FPrevious); }
    TTimerSchedulerInstallation(const TTimerSchedulerInstallation&) = delete;
    TTimerSchedulerInstallation& operator=(const TTimerSchedulerInstallation&) = delete;

private:
    TTimerScheduler* FPrevious;
};

} // namespace tarvane
