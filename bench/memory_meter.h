#pragma once
// Counts the bytes held through operator new, so that a benchmark can report the peak memory of an
// operation as a multiple of its input.

#include <cstddef>

namespace tarvane {

class TMemoryMeter {
public:
    // Starts measuring from the bytes held now; one meter at a time.
    TMemoryMeter();
    ~TMemoryMeter();
    TMemoryMeter(const TMemoryMeter&) = delete;
    TMemoryMeter& operator=(const TMemoryMeter&) = delete;
    // The most bytes held at once since construction, beyond those held at construction.
    size_t PeakBytes() const;
};

} // namespace tarvane
