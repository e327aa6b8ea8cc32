// The whole inventory at each generated size: load, save and clone, with peak memory as a multiple
// of the file size.

#include "bench/bench_inputs.h"
#include "bench/memory_meter.h"
#include "model/inventory.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace tarvane {
namespace {

// Bytes processed are iterations times the file size, so throughput reads as input bytes per
// second. peak_x_file is the metered peak divided by the file size, so a peak three times the
// file's bytes reports 3.
void Report(benchmark::State& AState, size_t AFileBytes, size_t APeakBytes) {
    AState.SetBytesProcessed(static_cast<int64_t>(AState.iterations()) * static_cast<int64_t>(AFileBytes));
    AState.counters["peak_x_file"] = static_cast<double>(APeakBytes) / static_cast<double>(AFileBytes);
    AState.SetLabel(BenchFileLabel(AState.range(0)));
}

// Each benchmark measures peak memory in one run of its operation before the timed runs: counting
// every allocation would slow the timed runs down.
void BM_InventoryLoad(benchmark::State& AState) {
    const std::string& bytes = BenchFile(AState.range(0));
    size_t peak = 0;
    {
        TMemoryStream stream(bytes);
        TTarvaneInventory inventory;
        // The meter starts after the stream has copied the bytes and the empty inventory exists,
        // so the peak counts only what loading allocates.
        TMemoryMeter meter;
        inventory.LoadFromStream(&stream);
        peak = meter.PeakBytes();
    }
    for (auto _ : AState) {
        // Building the stream copies the whole file, so it stays outside the timed part;
        // destroying the loaded inventory is paused out in the same way.
        AState.PauseTiming();
        TMemoryStream stream(bytes);
        auto inventory = std::make_unique<TTarvaneInventory>();
        AState.ResumeTiming();
        inventory->LoadFromStream(&stream);
        AState.PauseTiming();
        inventory.reset();
        AState.ResumeTiming();
    }
    Report(AState, bytes.size(), peak);
}

void LoadInto(TTarvaneInventory& AInventory, const std::string& ABytes) {
    TMemoryStream stream(ABytes);
    AInventory.LoadFromStream(&stream);
}

void BM_InventorySave(benchmark::State& AState) {
    const std::string& bytes = BenchFile(AState.range(0));
    TTarvaneInventory inventory;
    // Saving and cloning work on one inventory loaded before any measuring, so only the operation
    // itself is metered and timed.
    LoadInto(inventory, bytes);
    size_t peak = 0;
    {
        TMemoryMeter meter;
        TMemoryStream stream;
        inventory.SaveToStream(&stream);
        peak = meter.PeakBytes();
    }
    for (auto _ : AState) {
        TMemoryStream stream;
        inventory.SaveToStream(&stream);
        // DoNotOptimize on the written bytes keeps the compiler from dropping the save whose
        // result is never otherwise used.
        benchmark::DoNotOptimize(stream.Bytes().data());
    }
    Report(AState, bytes.size(), peak);
}

void BM_InventoryClone(benchmark::State& AState) {
    const std::string& bytes = BenchFile(AState.range(0));
    TTarvaneInventory inventory;
    LoadInto(inventory, bytes);
    size_t peak = 0;
    {
        TMemoryMeter meter;
        std::unique_ptr<TTarvaneInventory> copy = inventory.Clone();
        peak = meter.PeakBytes();
    }
    for (auto _ : AState) {
        std::unique_ptr<TTarvaneInventory> copy = inventory.Clone();
        // Only Clone is timed; freeing the copy is kept out of the time.
        AState.PauseTiming();
        copy.reset();
        AState.ResumeTiming();
    }
    Report(AState, bytes.size(), peak);
}

} // namespace

BENCHMARK(BM_InventoryLoad)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InventorySave)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InventoryClone)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace tarvane
