#include "bench/memory_meter.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <malloc.h> // malloc_usable_size
#include <new>

namespace {

// Bookkeeping runs only while a meter is alive, so that other benchmarks pay nothing for it. Blocks
// allocated before and freed while metering lower the count, which is what the process then holds.
std::atomic<bool> gActive{false};
std::atomic<int64_t> gHeld{0};
std::atomic<int64_t> gPeak{0};

void* Allocate(size_t ASize) {
    void* block = std::malloc(ASize == 0 ? 1 : ASize);
    if (!block)
        throw std::bad_alloc();
    if (gActive.load(std::memory_order_relaxed)) {
        const int64_t size = static_cast<int64_t>(malloc_usable_size(block));
        const int64_t held = gHeld.fetch_add(size, std::memory_order_relaxed) + size;
        int64_t peak = gPeak.load(std::memory_order_relaxed);
        while (held > peak && !gPeak.compare_exchange_weak(peak, held, std::memory_order_relaxed)) {
        }
    }
    return block;
}

void Release(void* ABlock) {
    if (!ABlock)
        return;
    if (gActive.load(std::memory_order_relaxed))
        gHeld.fetch_sub(static_cast<int64_t>(malloc_usable_size(ABlock)), std::memory_order_relaxed);
    std::free(ABlock);
}

} // namespace

void* operator new(size_t ASize) { return Allocate(ASize); }
void* operator new[](size_t ASize) { return Allocate(ASize); }
void operator delete(void* ABlock) noexcept { Release(ABlock); }
void operator delete[](void* ABlock) noexcept { Release(ABlock); }
void operator delete(void* ABlock, size_t) noexcept { Release(ABlock); }
void operator delete[](void* ABlock, size_t) noexcept { Release(ABlock); }

namespace tarvane {

TMemoryMeter::TMemoryMeter() {
    gHeld.store(0);
    gPeak.store(0);
    gActive.store(true);
}

TMemoryMeter::~TMemoryMeter() { gActive.store(false); }

size_t TMemoryMeter::PeakBytes() const { return static_cast<size_t>(std::max<int64_t>(0, gPeak.load())); }

} // namespace tarvane
