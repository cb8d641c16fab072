#pragma once
// Text functions over GBK (code page 936) texts. Plain C++ with no system calls,
// so they build and run anywhere.
//
// A GBK character is one byte, or a lead byte (0x81-0xFE) and a trail byte
// (0x40-0x7E, 0x80-0xFE). Trail bytes include ASCII letters and '|', so every
// search here matches only at character boundaries.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/Bytes.h"

namespace base {

// Length in bytes of the character that starts at i: 2 for a lead byte followed
// by a trail byte, else 1 (a stray lead byte stands alone).
std::size_t CharLength(std::string_view text, std::size_t i);

// The text without leading and trailing blanks (spaces unless told).
std::string_view TrimView(std::string_view text, std::string_view blanks = " ");
std::string Trim(std::string_view text, std::string_view blanks = " ");
// Position of `what` at a character boundary at or after `from`; npos when none
// or when `what` is empty.
std::size_t FindText(std::string_view text, std::string_view what, std::size_t from = 0);
// Splits at every separator. limit > 0 keeps at most that many pieces and drops
// the rest. An empty text gives no pieces.
std::vector<std::string> Split(std::string_view text, std::string_view separator, int limit = 0);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
// The decimal number at the very start of the text, with an optional minus sign
// (no blanks before it, no plus sign), saturated to the int range; 0 when none.
int IntValue(std::string_view text);
// The text up to its first NUL byte.
std::string TextUpToNul(const Bytes& bytes);

}  // namespace base
