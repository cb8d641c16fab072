#include "ui/Random.h"

#include <windows.h>

#include <random>

namespace tk {

namespace {

std::mt19937& Generator() {
    static std::mt19937 gen(static_cast<std::uint32_t>(::GetTickCount()));
    return gen;
}

}  // namespace

void SeedRandom(std::uint32_t seed) { Generator().seed(seed); }

int RandomInt(int lo, int hi) {
    if (hi < lo) return lo;
    std::uniform_int_distribution<int> dist(lo, hi);
    return dist(Generator());
}

std::uint32_t TickCount() { return ::GetTickCount(); }

}  // namespace tk
