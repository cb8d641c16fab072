#pragma once
// Whole-file reads and writes by wide path (names are converted from GBK through
// code page 936 by the callers, so they work on any system locale). Every file the
// program writes goes through WriteFileBytes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace render {

// The file's bytes; nullopt when it cannot be opened.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path);
// Replaces the file with the bytes atomically: a temporary file in the same folder,
// flushed, then moved over the old one, so a failed or interrupted save leaves the
// previous file whole. False when the file could not be written completely.
bool WriteFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// Test seam: runs between writing the temporary file and replacing the target;
// returning false simulates a failure there.
using ReplaceHook = std::function<bool(const std::wstring& temp, const std::wstring& target)>;
void SetBeforeReplaceHook(ReplaceHook hook);

}  // namespace render
