#pragma once
// TTarvaneInventoryManufacturingProcess: one run of a manufacturer. At its start it takes the
// ingredients out of the offered items, then counts the manufacturer's time down on a 100 ms timer,
// reporting progress, and at the end has the manufacturer produce its result items.
// TTarvaneInventoryManufacturingProcessList: the processes a manufacturer owns.

#include "model/types.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace tarvane {

class TTimer;
class TTarvaneInventoryCollectablesCollection;
class TTarvaneInventoryManufacturingProcessList;

class TTarvaneInventoryManufacturingProcess {
public:
    // Milliseconds between two ticks of the countdown.
    static constexpr int32_t TickInterval = 100;

    // A new process of the manufacturer: no timer, progress 0. Processes are made by the manufacturer's
    // Start, which owns them.
    TTarvaneInventoryManufacturingProcess(TTarvaneInventoryManufacturer* AManufacturer,
                                          TManufacturingProcessKind AKind);
    // Aborts the process (with its mntAborted notification), then destroys the consumed items.
    virtual ~TTarvaneInventoryManufacturingProcess();
    TTarvaneInventoryManufacturingProcess(const TTarvaneInventoryManufacturingProcess&) = delete;
    TTarvaneInventoryManufacturingProcess& operator=(const TTarvaneInventoryManufacturingProcess&) = delete;

    // Starts (or restarts) the run: takes the ingredients from AItemList and starts the countdown. A
    // manufacturer's TimeNeeded of 0 or less produces at once. A running countdown is left alone.
    void Start(const TTarvaneInventoryItemList& AItemList);
    // Stops a running countdown or resumes a stopped one; sends mntPaused either way.
    virtual void Pause();
    // Ends the run without producing and sends mntAborted; with ADestroyOnFinish the manufacturer then
    // removes and destroys the process.
    virtual void Abort(bool ADestroyOnFinish);
    // Ends the run now: the manufacturer produces, then mntCompleted and one OnProduced per item.
    virtual void Complete();

    TTarvaneInventoryManufacturer* Manufacturer() const { return FManufacturer; }
    TManufacturingProcessKind Kind() const { return FKind; }
    // Milliseconds elapsed of the running countdown; 0 when no countdown runs.
    int32_t Progress() const;
    // Whether a run is on: started and neither completed nor aborted (a paused run is still on).
    bool IsActive() const;
    // The collected items the process consumed; none once the process has been destroyed by its
    // manufacturer.
    const TTarvaneInventoryCollectablesCollection* Collectables() const { return FCollectables.get(); }

    std::recursive_mutex& Lock() const { return FLock; }

protected:
    // Moves the ingredients the manufacturer needs from the inventory's collected items into the
    // process, shrinking pooled items that hold more than needed.
    void ConsumeIngredients(const TTarvaneInventoryItemList& AItemList);
    // The tick handler of the countdown.
    void DoManufacturingTimer();

private:
    friend class TTarvaneInventoryManufacturer;
    friend class TTarvaneInventoryManufacturingProcessList;
    class TBusy;

    // Destroys a process taken out of its list; a process still inside one of its own operations (a
    // handler it called took it out) is released when that operation returns.
    static void Release(std::unique_ptr<TTarvaneInventoryManufacturingProcess> AProcess);
    // Aborts the process and destroys its consumed items; afterwards every operation does nothing.
    void Dispose();
    void StopTimer();
    // Ends the current run: no timer, no time left.
    void EndRun();
    void Notify(TManufacturingNotificationType AType);
    // The inventory the process takes from: its manufacturer's, else the one it was created in.
    TTarvaneInventory* GetInventory() const;
    bool IsBusy() const { return FBusyDepth > 0; }
    // Ends one of its operations; after the outermost one a disposed process deletes itself, and a
    // process whose run ended tells its manufacturer.
    void LeaveOperation();

    TTarvaneInventoryManufacturer* FManufacturer;
    TManufacturingProcessKind FKind;
    bool FIsInTimer = false;
    int32_t FManufacturingProgress = 0;
    std::unique_ptr<TTimer> FManufacturingTimer;
    std::unique_ptr<TTarvaneInventoryCollectablesCollection> FCollectables;

    int FBusyDepth = 0;      // operations of this process currently on the call stack
    bool FDisposed = false;  // aborted and emptied for good; no longer in its manufacturer's list
    bool FSelfOwned = false; // disposed while busy: deletes itself when the outermost operation returns
    bool FRunEnded = false;  // a run ended during the current outermost operation
    mutable std::recursive_mutex FLock;
};

// An ordered list that owns its processes; removing a process from it destroys the process.
class TTarvaneInventoryManufacturingProcessList {
public:
    TTarvaneInventoryManufacturingProcessList();
    // Destroys every process, each aborted.
    ~TTarvaneInventoryManufacturingProcessList();
    TTarvaneInventoryManufacturingProcessList(const TTarvaneInventoryManufacturingProcessList&) = delete;
    TTarvaneInventoryManufacturingProcessList& operator=(const TTarvaneInventoryManufacturingProcessList&) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    // The process at the index; raises EListError outside the list.
    TTarvaneInventoryManufacturingProcess* Items(int AIndex) const;
    TTarvaneInventoryManufacturingProcess* operator[](int AIndex) const { return Items(AIndex); }
    int IndexOf(const TTarvaneInventoryManufacturingProcess* AProcess) const;
    // Appends the process and answers it.
    TTarvaneInventoryManufacturingProcess* Add(std::unique_ptr<TTarvaneInventoryManufacturingProcess> AProcess);
    // Takes the process out and destroys it; false when the list does not hold it.
    bool Remove(TTarvaneInventoryManufacturingProcess* AProcess);
    // Destroys every process, each aborted.
    void Clear();

    class const_iterator {
    public:
        using difference_type = std::ptrdiff_t;
        using value_type = TTarvaneInventoryManufacturingProcess*;
        const_iterator(const std::vector<std::unique_ptr<TTarvaneInventoryManufacturingProcess>>* AItems, size_t AIndex)
            : FItems(AItems), FIndex(AIndex) {}
        TTarvaneInventoryManufacturingProcess* operator*() const { return (*FItems)[FIndex].get(); }
        const_iterator& operator++() {
            ++FIndex;
            return *this;
        }
        bool operator==(const const_iterator& AOther) const { return FIndex == AOther.FIndex; }

    private:
        const std::vector<std::unique_ptr<TTarvaneInventoryManufacturingProcess>>* FItems;
        size_t FIndex;
    };
    const_iterator begin() const { return const_iterator(&FItems, 0); }
    const_iterator end() const { return const_iterator(&FItems, FItems.size()); }

private:
    std::vector<std::unique_ptr<TTarvaneInventoryManufacturingProcess>> FItems;
};

} // namespace tarvane
