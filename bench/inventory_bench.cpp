// The whole inventory at each generated size: load, save and clone, with peak memory as a multiple
// of the file size.

#include "bench/bench_inputs.h"
#include "bench/memory_meter.h"
#include "model/inventory.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace tarvane {
namespace {

void Report(benchmark::State& AState, size_t AFileBytes, size_t APeakBytes) {
    AState.SetBytesProcessed(static_cast<int64_t>(AState.iterations()) * static_cast<int64_t>(AFileBytes));
    AState.counters["peak_x_file"] = static_cast<double>(APeakBytes) / static_cast<double>(AFileBytes);
    AState.SetLabel(BenchFileLabel(AState.range(0)));
}

void BM_InventoryLoad(benchmark::State& AState) {
    const std::string& bytes = BenchFile(AState.range(0));
    size_t peak = 0;
    for (auto _ : AState) {
        AState.PauseTiming();
        TMemoryStream stream(bytes);
        auto inventory = std::make_unique<TTarvaneInventory>();
        AState.ResumeTiming();
        TMemoryMeter meter;
        inventory->LoadFromStream(&stream);
        peak = std::max(peak, meter.PeakBytes());
        AState.PauseTiming();
        inventory.reset();
        AState.ResumeTiming();
    }
    Report(AState, bytes.size(), peak);
}

void BM_InventorySave(benchmark::State& AState) {
    const std::string& bytes = BenchFile(AState.range(0));
    TTarvaneInventory inventory;
    {
        TMemoryStream stream(bytes);
        inventory.LoadFromStream(&stream);
    }
    size_t peak = 0;
    for (auto _ : AState) {
        TMemoryMeter meter;
        TMemoryStream stream;
        inventory.SaveToStream(&stream);
        peak = std::max(peak, meter.PeakBytes());
        benchmark::DoNotOptimize(stream.Bytes().data());
    }
    Report(AState, bytes.size(), peak);
}

void BM_InventoryClone(benchmark::State& AState) {
    const std::string& bytes = BenchFile(AState.range(0));
    TTarvaneInventory inventory;
    {
        TMemoryStream stream(bytes);
        inventory.LoadFromStream(&stream);
    }
    size_t peak = 0;
    for (auto _ : AState) {
        TMemoryMeter meter;
        std::unique_ptr<TTarvaneInventory> copy = inventory.Clone();
        peak = std::max(peak, meter.PeakBytes());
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
