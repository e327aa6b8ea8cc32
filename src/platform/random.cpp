/*
 * One Mersenne Twister engine, seeded from random_device on first use, serves RandomInt;
 * SetRandomSeed reseeds that same engine.
 */
#include "platform/random.h"

#include <random>

namespace tarvane {

namespace {

std::mt19937_64& Engine() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

} // namespace

int64_t RandomInt(int64_t ARange) {
    if (ARange <= 0)
        return 0;
    return std::uniform_int_distribution<int64_t>(0, ARange - 1)(Engine());
}

void SetRandomSeed(uint32_t ASeed) { Engine().seed(ASeed); }

} // namespace tarvane
