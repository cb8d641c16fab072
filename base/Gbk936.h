#pragma once
// Conversions between program texts (GBK) and the system's UTF-16, always
// through code page 936 so that the result does not depend on the system locale.
#include <optional>
#include <string>
#include <string_view>

namespace base {

constexpr unsigned kTextCodePage = 936;

std::wstring Wide(std::string_view text);
std::string Narrow(std::wstring_view text);
// nullptr gives an empty text.
std::string Narrow(const wchar_t* text);

// A UTF-8 text as GBK (characters GBK lacks become "?"); nothing when the bytes are
// not UTF-8.
std::optional<std::string> Utf8ToGbk(std::string_view text);

// The one UTF-16 unit that a GBK character (one or two bytes) stands for; false
// when the bytes are not exactly one valid character.
bool WideCharacter(std::string_view character, wchar_t& out);

// Full-width forms U+FF01..U+FF5E and the ideographic space U+3000 to their
// one-byte forms; every other character unchanged.
std::string ToHalfWidth(std::string_view text);

}  // namespace base
