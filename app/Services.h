#pragma once
// Small services the windows lean on: files, INI items, the program folder,
// random numbers, time, screen and mouse, and text functions over GBK texts.
// Every text is GBK (code page 936); paths too, converted at the API boundary.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "render/FileBytes.h"

namespace tk {

using Bytes = std::vector<std::uint8_t>;

// ---- Text conversion (always code page 936, whatever the system locale) ----
std::wstring Wide(std::string_view text);
std::string Narrow(std::wstring_view text);

// ---- Files ----
// The whole file; no bytes when it is missing or unreadable.
Bytes ReadFileBytes(std::string_view path);
bool FileExists(std::string_view path);
// Size in bytes; -1 when the file is missing.
std::int64_t FileSize(std::string_view path);
// Replaces the file as a whole: the bytes go to a temporary file in the same
// folder, are flushed, and only then replace the old file, so a failure at any
// point leaves the previous file whole. False on failure (nothing reported).
bool WriteFileAtomic(std::string_view path, const Bytes& bytes);
bool WriteFileAtomic(std::string_view path, std::string_view text);
// The writer every program file goes through: WriteFileAtomic, and on failure a
// message box that names the file, so records are never lost in silence.
bool SaveFileReporting(std::string_view path, const Bytes& bytes);
bool SaveFileReporting(std::string_view path, std::string_view text);

// Test hook: called after the temporary file is written and flushed, before it
// replaces the target; returning false makes the write fail at that point, as an
// interrupted save would.
using ReplaceHook = render::ReplaceHook;
void SetBeforeReplaceHook(ReplaceHook hook);

// Folder of the running executable (no trailing backslash) and its file name;
// never the current directory.
std::string ProgramFolder();
std::string ProgramFileName();

// ---- INI items (GBK file, read and written by the program itself so that the
// values do not pass through the system's ANSI code page) ----
std::string IniRead(std::string_view file, std::string_view section, std::string_view key,
                    std::string_view defaultText = {});
bool IniWrite(std::string_view file, std::string_view section, std::string_view key, std::string_view value);
// The pure parts, for tests and for writing many items at once.
std::optional<std::string> IniFind(std::string_view content, std::string_view section, std::string_view key);
std::string IniSet(std::string_view content, std::string_view section, std::string_view key, std::string_view value);

// ---- Random numbers and time ----
void SeedRandom(std::uint32_t seed);
// Inclusive range; lo when hi < lo.
int RandomInt(int lo, int hi);
std::uint32_t TickCount();

// ---- Screen and mouse ----
SIZE ScreenSize();
POINT MousePosition();

// ---- GBK texts ----
// Full-width forms U+FF01..U+FF5E and the ideographic space U+3000 to their
// one-byte forms; every other character unchanged.
std::string ToHalfWidth(std::string_view text);
// Removes leading and trailing spaces.
std::string Trim(std::string_view text);
// Splits at every separator (matched only at character boundaries, so a GBK
// trail byte never starts a match). limit > 0 keeps at most that many pieces and
// drops the rest. An empty text gives no pieces.
std::vector<std::string> Split(std::string_view text, std::string_view separator, int limit = 0);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
// Position of `what` at a character boundary at or after `from`; npos when none.
std::size_t FindText(std::string_view text, std::string_view what, std::size_t from = 0);
// The leading decimal number (after spaces, with an optional sign); 0 when none.
int IntValue(std::string_view text);
// The text up to its first NUL byte.
std::string TextUpToNul(const Bytes& bytes);

}  // namespace tk
