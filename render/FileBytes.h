#pragma once
// Whole-file reads and writes by wide path (names are converted from GBK through
// code page 936 by the callers, so they work on any system locale).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace render {

// The file's bytes; nullopt when it cannot be opened.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path);
// Replaces the file with the bytes; false when it could not be written completely.
bool WriteFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace render
