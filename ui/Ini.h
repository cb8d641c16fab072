#pragma once
// INI items in a GBK file, read and written by the program itself so that the
// values do not pass through the system's ANSI code page.
#include <optional>
#include <string>
#include <string_view>

namespace tk {

std::string IniRead(std::string_view file, std::string_view section, std::string_view key,
                    std::string_view defaultText = {});
// Saves through SaveFileReporting: a failure is told to the user.
bool IniWrite(std::string_view file, std::string_view section, std::string_view key, std::string_view value);
// The pure parts, for tests and for writing many items at once.
std::optional<std::string> IniFind(std::string_view content, std::string_view section, std::string_view key);
std::string IniSet(std::string_view content, std::string_view section, std::string_view key, std::string_view value);

}  // namespace tk
