#include "ui/toolkit/qt_timer_scheduler.h"

#include <QTimer>

namespace tarvane {

TQtTimerScheduler::TQtTimerScheduler(QObject* AParent) : QObject(AParent) {}

TQtTimerScheduler::~TQtTimerScheduler() {
    for (auto& [timer, qtTimer] : FTimers) {
        DetachTimer(const_cast<TTimer*>(timer));
        qtTimer->disconnect(this);
    }
    // The Qt timers are children of the scheduler and go with it.
}

void TQtTimerScheduler::RegisterTimer(TTimer* ATimer) {
    if (!ATimer || FTimers.count(ATimer))
        return;
    auto* qtTimer = new QTimer(this);
    qtTimer->setTimerType(Qt::PreciseTimer);
    // TTimer::Tick runs the handler from a copy and touches nothing of the timer afterwards, and
    // nothing is done here after it: the handler may stop or destroy its timer.
    connect(qtTimer, &QTimer::timeout, this, [ATimer] { ATimer->Tick(); });
    FTimers.emplace(ATimer, qtTimer);
}

void TQtTimerScheduler::UnregisterTimer(TTimer* ATimer) {
    auto found = FTimers.find(ATimer);
    if (found == FTimers.end())
        return;
    QTimer* qtTimer = found->second;
    FTimers.erase(found);
    // This may run inside the Qt timer's own timeout: cut it off from the destroyed timer now and let Qt
    // delete it once the signal has returned.
    qtTimer->stop();
    qtTimer->disconnect(this);
    qtTimer->deleteLater();
}

void TQtTimerScheduler::StartTimer(TTimer* ATimer) {
    auto found = FTimers.find(ATimer);
    if (found == FTimers.end())
        return;
    // start() restarts a running Qt timer, which is what an interval change asks for.
    found->second->start(ATimer->Interval());
}

void TQtTimerScheduler::StopTimer(TTimer* ATimer) {
    if (auto found = FTimers.find(ATimer); found != FTimers.end())
        found->second->stop();
}

QTimer* TQtTimerScheduler::BackingTimer(const TTimer* ATimer) const {
    auto found = FTimers.find(ATimer);
    return found == FTimers.end() ? nullptr : found->second;
}

} // namespace tarvane
