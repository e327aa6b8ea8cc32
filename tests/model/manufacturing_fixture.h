/*
 * Shared test support for manufacturing runs. The fixture installs its own manual timer scheduler
 * for its lifetime, so process timers fire only when a test calls Scheduler.Advance. It also owns
 * the inventory and gathers manufacturer and item notices as text entries in Log. Helpers create
 * templates, collect items and sum held quantities. Processing and Join build expected log
 * sequences to compare with Log.
 */
#pragma once
// A fixture for manufacturing runs: its own manual timer scheduler, an inventory, and a log of every
// notification the observed manufacturers and the inventory send.

#include "model/inventory.h"
#include "platform/timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tarvane {

// Maps each notice type to the word the logs and the expected sequences use; "?" is a fallback for
// any other value.
inline std::string NotificationName(TManufacturingNotificationType AType) {
    switch (AType) {
    case mntStarted:
        return "started";
    case mntPaused:
        return "paused";
    case mntAborted:
        return "aborted";
    case mntCompleted:
        return "completed";
    case mntProcessing:
        return "processing";
    }
    return "?";
}

class ManufacturingFixture : public ::testing::Test {
protected:
    // Installs the fixture's scheduler and keeps the one it replaced, so the destructor can put it
    // back for the next test.
    ManufacturingFixture() : FPreviousScheduler(SetTimerScheduler(&Scheduler)) {}
    ~ManufacturingFixture() override {
        // The inventory goes first: its processes' timers live on this fixture's scheduler.
        Inventory.reset();
        // Restored after the inventory is gone, so no process timer is left on the fixture's
        // scheduler.
        SetTimerScheduler(FPreviousScheduler);
    }

    // By default pooled and with a maximum of 0, which the tests treat as unbounded.
    TTarvaneInventoryItemTemplate* Template(const std::string& AId, bool APooled = true, int32_t AMaxQuantity = 0) {
        TTarvaneInventoryItemTemplate* entry = Inventory->AddItemTemplate(AId);
        entry->SetIsPooled(APooled);
        entry->SetMaxQuantity(AMaxQuantity);
        return entry;
    }

    TTarvaneInventoryCollectable* Hold(TTarvaneInventoryItemTemplate* ATemplate, int32_t ACount) {
        TTarvaneInventoryCollectState state = TTarvaneInventoryCollectState::None;
        TTarvaneInventoryCollectable* item = Inventory->Collect(ATemplate, ACount, state);
        // A refused collect fails the test without stopping it, and names the collect state; the
        // caller still gets the null item.
        EXPECT_NE(item, nullptr) << CollectStateName(state);
        return item;
    }

    // Sums every held item of the template, so a pooled holding and several unpooled items compare
    // the same way.
    int32_t Held(const TTarvaneInventoryItemTemplate* ATemplate) const {
        int32_t sum = 0;
        for (const TTarvaneInventoryCollectable* item : Inventory->FindCollectedItems(ATemplate))
            sum += item->Quantity();
        return sum;
    }

    // Logs "started", "processing <Progress>", "completed", "produced <template id> <quantity>",
    // "aborted" and "paused" of the manufacturer.
    void Observe(TTarvaneInventoryManufacturer* AManufacturer) {
        // Replaces any earlier handlers. The progress is read when the notice arrives, so each
        // "processing" entry shows the value at that tick.
        AManufacturer->SetOnNotify([this](TTarvaneInventoryManufacturer*,
                                          TTarvaneInventoryManufacturingProcess* AProcess,
                                          TManufacturingNotificationType AType) {
            std::string entry = NotificationName(AType);
            if (AType == mntProcessing)
                entry += " " + std::to_string(AProcess->Progress());
            Log.push_back(entry);
        });
        AManufacturer->SetOnProduced([this](TTarvaneInventoryManufacturer*, TTarvaneInventoryManufacturingProcess*,
                                            TTarvaneInventoryCollectable* AItem) {
            Log.push_back("produced " + AItem->Template()->Id() + " " + std::to_string(AItem->Quantity()));
        });
    }

    // Logs "added|extracted|removed <template id> <quantity>" of the inventory's collected items.
    void ObserveItems() {
        Inventory->SetOnItemNotify(
            [this](TTarvaneInventory*, TTarvaneInventoryCollectable* AItem, TCollectionNotification AAction) {
                // Any notice other than added or extracted is logged as "removed".
                const char* action = AAction == cnAdded ? "added" : AAction == cnExtracted ? "extracted" : "removed";
                Log.push_back(std::string(action) + " " + AItem->Template()->Id() + " " +
                              std::to_string(AItem->Quantity()));
            });
    }

    TManualTimerScheduler Scheduler;
    std::unique_ptr<TTarvaneInventory> Inventory = std::make_unique<TTarvaneInventory>();
    std::vector<std::string> Log;

private:
    TTimerScheduler* FPreviousScheduler;
};

// "processing <progress>" for AFrom, AFrom + 100, ..., ATo.
inline std::vector<std::string> Processing(int32_t AFrom, int32_t ATo) {
    std::vector<std::string> entries;
    for (int32_t progress = AFrom; progress <= ATo; progress += 100)
        entries.push_back("processing " + std::to_string(progress));
    return entries;
}

// Concatenates lists of log entries.
inline std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> AParts) {
    std::vector<std::string> joined;
    for (const auto& part : AParts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

} // namespace tarvane
