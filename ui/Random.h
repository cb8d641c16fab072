#pragma once
// Random numbers and the tick count.
#include <cstdint>

namespace tk {

void SeedRandom(std::uint32_t seed);
// Inclusive range; lo when hi < lo.
int RandomInt(int lo, int hi);
std::uint32_t TickCount();

}  // namespace tk
