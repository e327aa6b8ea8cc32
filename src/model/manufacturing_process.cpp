#include "model/manufacturing_process.h"

#include "model/inventory.h"
#include "platform/exceptions.h"
#include "platform/timer.h"

#include <algorithm>
#include <string>
#include <utility>

namespace tarvane {

// Counts the process's operations on the call stack. A handler called by an operation may take the
// process out of its manufacturer's list (Abort(true), RemoveProcess) or destroy the manufacturer. The
// process is then disposed of at once (aborted, its consumed items destroyed), but its memory is released
// only when the outermost operation returns, so that no operation still running meets a destroyed
// process. Every operation that calls out declares its TBusy first, before any lock, so that the lock is
// released before the process may delete itself.
class TTarvaneInventoryManufacturingProcess::TBusy {
public:
    explicit TBusy(TTarvaneInventoryManufacturingProcess& AProcess) : FProcess(AProcess) { ++FProcess.FBusyDepth; }
    ~TBusy() { FProcess.LeaveOperation(); }
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;

private:
    TTarvaneInventoryManufacturingProcess& FProcess;
};

// ---- life ----

TTarvaneInventoryManufacturingProcess::TTarvaneInventoryManufacturingProcess(
    TTarvaneInventoryManufacturer* AManufacturer, TManufacturingProcessKind AKind)
    : FManufacturer(AManufacturer), FKind(AKind) {
    if (!AManufacturer)
        throw EArgumentError("A manufacturing process needs a manufacturer");
    FCollectables = std::make_unique<TTarvaneInventoryCollectablesCollection>(AManufacturer->Inventory());
}

TTarvaneInventoryManufacturingProcess::~TTarvaneInventoryManufacturingProcess() {
    Dispose();
}

void TTarvaneInventoryManufacturingProcess::Dispose() {
    if (FDisposed)
        return;
    // From here on every operation does nothing, also those a handler of the notification below calls.
    FDisposed = true;
    std::lock_guard<std::recursive_mutex> guard(FLock);
    StopTimer();
    FManufacturingProgress = 0;
    Notify(mntAborted);
    FCollectables.reset();
}

void TTarvaneInventoryManufacturingProcess::Release(std::unique_ptr<TTarvaneInventoryManufacturingProcess> AProcess) {
    if (!AProcess)
        return;
    AProcess->Dispose();
    if (AProcess->IsBusy()) {
        // LeaveOperation deletes it when its outermost operation returns.
        AProcess->FSelfOwned = true;
        (void)AProcess.release();
    }
}

void TTarvaneInventoryManufacturingProcess::LeaveOperation() {
    if (--FBusyDepth > 0)
        return;
    if (FDisposed) {
        if (FSelfOwned)
            delete this;
        return;
    }
    if (FRunEnded) {
        FRunEnded = false;
        // Last statement: a removed manufacturer kept for this run may now be released, and this process
        // with it.
        FManufacturer->ProcessRunEnded();
    }
}

// ---- helpers ----

void TTarvaneInventoryManufacturingProcess::StopTimer() {
    if (!FManufacturingTimer)
        return;
    // Safe inside the timer's own tick: the timer runs its handler from a copy and touches nothing after.
    FManufacturingTimer->SetOnTimer(nullptr);
    FManufacturingTimer->SetEnabled(false);
    FManufacturingTimer.reset();
}

void TTarvaneInventoryManufacturingProcess::EndRun() {
    StopTimer();
    FManufacturingProgress = 0;
    FRunEnded = true;
}

void TTarvaneInventoryManufacturingProcess::Notify(TManufacturingNotificationType AType) {
    // Called from a copy: the handler may replace the manufacturer's OnNotify or destroy the manufacturer.
    if (const TOnManufacturingNotify handler = FManufacturer->OnNotify())
        handler(FManufacturer, this, AType);
}

TTarvaneInventory* TTarvaneInventoryManufacturingProcess::GetInventory() const {
    if (TTarvaneInventory* inventory = FManufacturer->Inventory())
        return inventory;
    // A removed manufacturer kept for its runs has no inventory of its own any more.
    return FCollectables ? FCollectables->Inventory() : nullptr;
}

// ---- state ----

int32_t TTarvaneInventoryManufacturingProcess::Progress() const {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    return FManufacturingProgress > 0 ? FManufacturer->TimeNeeded() - FManufacturingProgress : 0;
}

bool TTarvaneInventoryManufacturingProcess::IsActive() const {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    return !FDisposed && FManufacturingTimer != nullptr;
}

// ---- operations ----

void TTarvaneInventoryManufacturingProcess::Start(const TTarvaneInventoryItemList& AItemList) {
    TBusy busy(*this);
    std::lock_guard<std::recursive_mutex> guard(FLock);
    if (FDisposed)
        return;
    const int32_t timeNeeded = FManufacturer->TimeNeeded();
    if (timeNeeded <= 0) {
        ConsumeIngredients(AItemList);
        Complete();
        return;
    }
    if (FManufacturingTimer && FManufacturingTimer->Enabled())
        return;
    FManufacturingProgress = timeNeeded;
    if (!FManufacturingTimer) {
        FManufacturingTimer = std::make_unique<TTimer>();
        FManufacturingTimer->SetInterval(TickInterval);
        FManufacturingTimer->SetOnTimer([this](TTimer*) { DoManufacturingTimer(); });
    }
    ConsumeIngredients(AItemList);
    // A handler of the item notifications may have aborted the process or disposed of it meanwhile.
    if (FDisposed || !FManufacturingTimer)
        return;
    FManufacturingTimer->SetEnabled(true);
    Notify(mntStarted);
}

void TTarvaneInventoryManufacturingProcess::ConsumeIngredients(const TTarvaneInventoryItemList& AItemList) {
    TBusy busy(*this);
    std::lock_guard<std::recursive_mutex> guard(FLock);
    if (FDisposed)
        return;
    TTarvaneInventory* inventory = GetInventory();
    if (!inventory)
        return;
    TTarvaneInventoryCollectablesCollection* held = inventory->CollectedItems();
    TTarvaneInventoryManufacturer::TTotals need = FManufacturer->GetIngredientTotals();
    const auto notify = [inventory](TTarvaneInventoryCollectable* AItem, TCollectionNotification AAction) {
        if (const TOnInventoryItemNotify handler = inventory->OnItemNotify())
            handler(inventory, AItem, AAction);
    };

    for (TTarvaneInventoryCollectable* item : AItemList) {
        // Only what the inventory still holds can be taken. The pointer is compared before it is used:
        // an offered item may have been dropped, or consumed by an earlier start, since the list was made.
        if (!item || held->IndexOf(item) < 0 || !item->Template())
            continue;
        const auto wanted = need.find(item->Template()->Id());
        if (wanted == need.end() || wanted->second <= 0)
            continue;

        if (item->Template()->IsPooled()) {
            const int64_t quantity = item->Quantity();
            if (wanted->second < quantity) {
                item->SetQuantity(static_cast<int32_t>(quantity - wanted->second));
                wanted->second = 0;
                notify(item, cnExtracted);
                if (FDisposed)
                    return;
                continue;
            }
            wanted->second -= std::max<int64_t>(quantity, 0);
        } else {
            // An unpooled item counts as one unit, whatever its quantity.
            wanted->second -= 1;
        }
        notify(item, cnRemoved);
        // A handler may have disposed of the process, or dropped the item itself.
        if (FDisposed)
            return;
        if (std::unique_ptr<TTarvaneCollectionItem> taken = held->Extract(item))
            FCollectables->Insert(std::move(taken));
    }
}

void TTarvaneInventoryManufacturingProcess::DoManufacturingTimer() {
    TBusy busy(*this);
    bool completed = false;
    {
        std::lock_guard<std::recursive_mutex> guard(FLock);
        if (FDisposed || FIsInTimer)
            return;
        FIsInTimer = true;
        // Cleared on every way out, also when a handler throws, so that later ticks are not refused.
        struct TInTimer {
            bool& Flag;
            ~TInTimer() { Flag = false; }
        } inTimer{FIsInTimer};

        if (FManufacturingProgress <= 0) {
            Complete();
            completed = true;
        } else {
            Notify(mntProcessing);
        }
        if (FDisposed)
            return;
        FManufacturingProgress -= TickInterval;
    }
    if (completed)
        FManufacturer->RemoveProcess(this);
}

void TTarvaneInventoryManufacturingProcess::Pause() {
    TBusy busy(*this);
    std::lock_guard<std::recursive_mutex> guard(FLock);
    if (FDisposed)
        return;
    if (FManufacturingTimer)
        FManufacturingTimer->SetEnabled(!FManufacturingTimer->Enabled());
    Notify(mntPaused);
}

void TTarvaneInventoryManufacturingProcess::Abort(bool ADestroyOnFinish) {
    TBusy busy(*this);
    {
        std::lock_guard<std::recursive_mutex> guard(FLock);
        if (FDisposed)
            return;
        EndRun();
        Notify(mntAborted);
        if (FDisposed)
            return;
    }
    if (ADestroyOnFinish)
        FManufacturer->RemoveProcess(this);
}

void TTarvaneInventoryManufacturingProcess::Complete() {
    TBusy busy(*this);
    std::lock_guard<std::recursive_mutex> guard(FLock);
    if (FDisposed)
        return;
    EndRun();
    TTarvaneInventory* inventory = GetInventory();
    const std::vector<TTarvaneInventoryCollectable*> produced = FManufacturer->Produce();
    if (FDisposed)
        return;
    Notify(mntCompleted);
    for (TTarvaneInventoryCollectable* item : produced) {
        // The inventory outlives every process that is not disposed of. An item a handler dropped
        // before its turn is passed over; the pointer is compared, not followed.
        if (FDisposed)
            return;
        if (!inventory || inventory->CollectedItems()->IndexOf(item) < 0)
            continue;
        if (const TOnManufacturingProduced handler = FManufacturer->OnProduced())
            handler(FManufacturer, this, item);
    }
}

// ---- TTarvaneInventoryManufacturingProcessList ----

TTarvaneInventoryManufacturingProcessList::TTarvaneInventoryManufacturingProcessList() = default;

TTarvaneInventoryManufacturingProcessList::~TTarvaneInventoryManufacturingProcessList() {
    Clear();
}

TTarvaneInventoryManufacturingProcess* TTarvaneInventoryManufacturingProcessList::Items(int AIndex) const {
    if (AIndex < 0 || AIndex >= Count())
        throw EListError("List index out of bounds (" + std::to_string(AIndex) + ")");
    return FItems[static_cast<size_t>(AIndex)].get();
}

int TTarvaneInventoryManufacturingProcessList::IndexOf(const TTarvaneInventoryManufacturingProcess* AProcess) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == AProcess)
            return static_cast<int>(i);
    return -1;
}

TTarvaneInventoryManufacturingProcess*
TTarvaneInventoryManufacturingProcessList::Add(std::unique_ptr<TTarvaneInventoryManufacturingProcess> AProcess) {
    FItems.push_back(std::move(AProcess));
    return FItems.back().get();
}

bool TTarvaneInventoryManufacturingProcessList::Remove(TTarvaneInventoryManufacturingProcess* AProcess) {
    const int index = IndexOf(AProcess);
    if (index < 0)
        return false;
    std::unique_ptr<TTarvaneInventoryManufacturingProcess> taken = std::move(FItems[static_cast<size_t>(index)]);
    FItems.erase(FItems.begin() + index);
    // Out of the list before it aborts: a handler of its notification no longer finds it there.
    TTarvaneInventoryManufacturingProcess::Release(std::move(taken));
    return true;
}

void TTarvaneInventoryManufacturingProcessList::Clear() {
    std::vector<std::unique_ptr<TTarvaneInventoryManufacturingProcess>> taken = std::move(FItems);
    FItems.clear();
    for (auto& process : taken)
        TTarvaneInventoryManufacturingProcess::Release(std::move(process));
}

} // namespace tarvane
