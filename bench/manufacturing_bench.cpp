// Many manufacturing processes running at once, advanced through the manual timer scheduler.

#include "model/inventory.h"
#include "platform/timer.h"

#include <benchmark/benchmark.h>

namespace tarvane {
namespace {

// range(0) processes started on one manufacturer from a pooled holding, then run to completion in
// 100 ms steps; each completion produces its result through the collecting rules.
void BM_ManufacturingProcesses(benchmark::State& AState) {
    const int64_t processes = AState.range(0);
    TManualTimerScheduler scheduler;
    // The manual scheduler stays installed for the whole benchmark so manufacturing timers fire
    // only through Advance; the previous scheduler is put back after the loop.
    TTimerScheduler* previous = SetTimerScheduler(&scheduler);
    for (auto _ : AState) {
        AState.PauseTiming();
        auto inventory = std::make_unique<TTarvaneInventory>();
        TTarvaneInventoryItemTemplate* ore = inventory->AddItemTemplate("ore");
        ore->SetEnabled(true);
        ore->SetMaxQuantity(0);
        TTarvaneInventoryItemTemplate* ingot = inventory->AddItemTemplate("ingot");
        ingot->SetEnabled(true);
        ingot->SetMaxQuantity(0);
        TTarvaneInventoryManufacturer* smelter = inventory->AddManufacturer("smelter");
        smelter->SetEnabled(true);
        smelter->SetTimeNeeded(1000);
        smelter->Ingredients()->Add(ore, 1);
        smelter->ResultItems()->Add(ingot, 1);
        TTarvaneInventoryCollectState state = TTarvaneInventoryCollectState::None;
        // Setup collects, in one call, as much ore as there are processes, one unit for each
        // process to consume.
        inventory->Collect(ore, static_cast<int32_t>(processes), state);
        AState.ResumeTiming();

        int64_t started = 0;
        for (int64_t i = 0; i < processes; ++i)
            started += inventory->Manufacture(smelter, inventory->CollectedItems()->ToArray()) ? 1 : 0;
        // TimeToNextTick is negative once no timer is pending; stepping 100 ms at a time, a 1000
        // ms process needs at least ten steps.
        while (scheduler.TimeToNextTick() >= 0)
            scheduler.Advance(100);
        const TTarvaneInventoryCollectable* made = inventory->FindFirstCollectedItem(ingot);
        // Success needs every start accepted and the first ingot entry holding a quantity equal to
        // the process count.
        if (started != processes || !made || made->Quantity() != processes) {
            AState.SkipWithError("not every process started and produced its result");
            break;
        }

        AState.PauseTiming();
        inventory.reset();
        AState.ResumeTiming();
    }
    // Restoring the previous scheduler here also covers the early break after an error.
    SetTimerScheduler(previous);
    AState.SetItemsProcessed(static_cast<int64_t>(AState.iterations()) * processes);
}

} // namespace

BENCHMARK(BM_ManufacturingProcesses)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace tarvane
