// The benchmark program: the generated inputs shared by every benchmark, and main.

#include "bench/bench_inputs.h"
#include "bench/inventory_generator.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <map>

namespace tarvane {

// at() throws std::out_of_range for an index outside 0 to 2, so a benchmark registered with a
// wider range fails at once instead of reading past the table.
size_t BenchFileTarget(int64_t ASizeIndex) {
    static constexpr std::array<size_t, 3> sizes{100u * 1024u, 5u * 1024u * 1024u, 50u * 1024u * 1024u};
    return sizes.at(static_cast<size_t>(ASizeIndex));
}

const char* BenchFileLabel(int64_t ASizeIndex) {
    static constexpr std::array<const char*, 3> labels{"100KB", "5MB", "50MB"};
    return labels.at(static_cast<size_t>(ASizeIndex));
}

const std::string& BenchFile(int64_t ASizeIndex) {
    // Each file is generated on its first request and kept for the rest of the run; the returned
    // reference stays valid because std::map never moves its elements when others are added.
    static std::map<int64_t, std::string> files;
    auto found = files.find(ASizeIndex);
    if (found == files.end())
        found = files.emplace(ASizeIndex, GenerateInventoryFile(InventoryShapeOfSize(BenchFileTarget(ASizeIndex))))
                    .first;
    return found->second;
}

} // namespace tarvane

BENCHMARK_MAIN();
