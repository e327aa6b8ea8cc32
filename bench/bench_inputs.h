#pragma once
// The generated inventory files the benchmarks share, made once per run.

#include <cstddef>
#include <string>

namespace tarvane {

// Sizes of the three generated files, by argument index 0, 1, 2: about 100 KB, 5 MB and 50 MB.
size_t BenchFileTarget(int64_t ASizeIndex);
// The generated file of that size, made on first use.
const std::string& BenchFile(int64_t ASizeIndex);
// "100KB", "5MB", "50MB".
const char* BenchFileLabel(int64_t ASizeIndex);

} // namespace tarvane
