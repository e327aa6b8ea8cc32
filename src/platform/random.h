#pragma once
// The process-wide pseudo-random source.

#include <cstdint>

namespace tarvane {

// A whole number from 0 to ARange - 1 (0 when ARange is 0 or less).
int64_t RandomInt(int64_t ARange);
// Makes the sequence repeatable (tests); the source starts from a random seed otherwise.
void SetRandomSeed(uint32_t ASeed);

} // namespace tarvane
