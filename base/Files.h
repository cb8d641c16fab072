#pragma once
// Whole files: read, atomic write, existence and size. Paths are GBK texts
// (converted through code page 936, so they work on any system locale) or, in
// the Path forms, file-system paths. Every file the program writes goes through
// WritePathBytes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/Bytes.h"

namespace base {

// Every whole-file read names the largest file it takes in (maxBytes); a larger
// file is not read at all, as if it could not be opened. A limit far below what a
// 32-bit process can hold keeps the 32- and 64-bit builds refusing the same files.
// The default is for reads of files one's own code wrote; the program names its
// limit for each kind of file it reads.
inline constexpr std::uint64_t kDefaultMaxFileBytes = 64u << 20;

// ---- by GBK path ----
// The whole file; no bytes when it is missing, unreadable or larger than maxBytes.
Bytes ReadFileBytes(std::string_view path, std::uint64_t maxBytes = kDefaultMaxFileBytes);
// The whole file into `bytes`; false (no bytes) when it is larger than maxBytes or
// what was read is not all of it (locked, cut short). A missing or empty file
// counts as whole (no bytes).
bool ReadWholeFile(std::string_view path, std::uint64_t maxBytes, Bytes& bytes);
bool FileExists(std::string_view path);
// Size in bytes; -1 when the file is missing.
std::int64_t FileSize(std::string_view path);
// Replaces the file as a whole (see WritePathBytes). False on failure; nothing
// is reported.
bool WriteFileAtomic(std::string_view path, const Bytes& bytes);
bool WriteFileAtomic(std::string_view path, std::string_view text);

// ---- by file-system path ----
// The file's bytes (fewer than its size when reading stopped early); nullopt when it
// cannot be opened or is larger than maxBytes.
std::optional<Bytes> ReadPathBytes(const std::filesystem::path& path, std::uint64_t maxBytes);
// Replaces the file with the bytes atomically: a temporary file in the same folder,
// flushed, then moved over the old one, so a failed or interrupted save leaves the
// previous file whole. False when the file could not be written completely.
bool WritePathBytes(const std::filesystem::path& path, const Bytes& bytes);

// Test seam: runs between writing the temporary file and replacing the target;
// returning false makes the write fail at that point, as an interrupted save would.
using ReplaceHook = std::function<bool(const std::wstring& temp, const std::wstring& target)>;
void SetBeforeReplaceHook(ReplaceHook hook);

}  // namespace base
