#pragma once
// INI items in a GBK file, read and written by the program itself so that the
// values do not pass through the system's ANSI code page.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tk {

// The file is read whole when it holds at most maxBytes; one that is larger or
// cannot be read (locked) gives the default.
std::string IniRead(std::string_view file, std::uint64_t maxBytes, std::string_view section, std::string_view key,
                    std::string_view defaultText = {});
// Saves through SaveFileReporting: a failure is told to the user. A file that
// cannot be read whole is not written (its other items would be lost): told as a
// failed save.
bool IniWrite(std::string_view file, std::uint64_t maxBytes, std::string_view section, std::string_view key,
              std::string_view value);
// The pure parts, for tests and for writing many items at once.
std::optional<std::string> IniFind(std::string_view content, std::string_view section, std::string_view key);
std::string IniSet(std::string_view content, std::string_view section, std::string_view key, std::string_view value);

}  // namespace tk
