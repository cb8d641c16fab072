#pragma once
// Small services the windows lean on: INI items, the program folder, random
// numbers, time, screen and mouse, and the reporting file writer. Every text is
// GBK (code page 936); paths too. The text and file functions are in base/.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Bytes.h"
#include "base/Files.h"
#include "base/Gbk936.h"
#include "base/Text.h"

namespace tk {

using Bytes = base::Bytes;

// ---- Files ----
// The writer every program file goes through: base::WriteFileAtomic, and on failure a
// message box that names the file, so records are never lost in silence.
bool SaveFileReporting(std::string_view path, const Bytes& bytes);
bool SaveFileReporting(std::string_view path, std::string_view text);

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

}  // namespace tk
