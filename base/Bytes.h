#pragma once
#include <cstdint>
#include <vector>

namespace base {

// File contents and encoded pictures.
using Bytes = std::vector<std::uint8_t>;

}  // namespace base
