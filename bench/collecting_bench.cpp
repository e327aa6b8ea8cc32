// Collecting and dropping many units through the collecting rules, to show how the cost of one
// operation grows with the holding.

#include "model/inventory.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace tarvane {
namespace {

constexpr int kTemplates = 100;

// range(0) units collected one by one, round robin over kTemplates templates that all depend on a
// held base template, then dropped one by one; range(1) is 1 for pooled templates, 0 for unpooled.
void BM_CollectAndDrop(benchmark::State& AState) {
    const int64_t units = AState.range(0);
    const bool pooled = AState.range(1) != 0;
    for (auto _ : AState) {
        AState.PauseTiming();
        TTarvaneInventory inventory;
        TTarvaneInventoryItemTemplate* base = inventory.AddItemTemplate("base");
        base->SetEnabled(true);
        base->SetMaxQuantity(0);
        std::vector<TTarvaneInventoryItemTemplate*> templates;
        for (int i = 0; i < kTemplates; ++i) {
            TTarvaneInventoryItemTemplate* entry = inventory.AddItemTemplate("template-" + std::to_string(i));
            entry->SetEnabled(true);
            entry->SetIsPooled(pooled);
            entry->SetMaxQuantity(0);
            entry->AddDependency(base, 1);
            templates.push_back(entry);
        }
        TTarvaneInventoryCollectState state = TTarvaneInventoryCollectState::None;
        inventory.Collect(base, 1, state);
        AState.ResumeTiming();

        bool refused = false;
        for (int64_t i = 0; i < units; ++i)
            refused |= !inventory.Collect(templates[static_cast<size_t>(i % kTemplates)], 1, state);
        for (int64_t i = 0; i < units; ++i) {
            TTarvaneInventoryItemTemplate* entry = templates[static_cast<size_t>(i % kTemplates)];
            if (pooled)
                inventory.DropCollectedItem(inventory.FindFirstCollectedItem(entry), 1);
            else
                inventory.DropCollectedItem(entry, false);
        }
        if (refused || inventory.CollectedItems()->Count() != 1) {
            AState.SkipWithError("a unit was refused or left over");
            break;
        }
    }
    // One collect and one drop per unit.
    AState.SetItemsProcessed(static_cast<int64_t>(AState.iterations()) * units * 2);
    AState.SetComplexityN(units);
}

} // namespace

BENCHMARK(BM_CollectAndDrop)
    ->ArgsProduct({{1000, 10000, 100000}, {1, 0}})
    ->ArgNames({"units", "pooled"})
    ->Unit(benchmark::kMillisecond)
    ;

} // namespace tarvane
