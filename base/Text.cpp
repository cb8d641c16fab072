#include "base/Text.h"

#include <algorithm>
#include <climits>

namespace base {

namespace {

bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
bool IsTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

// Finds `what` at character boundaries in one pass over the text: the boundary
// walker only moves forward, so a whole split or replace costs time linear in
// the text's length instead of restarting from the first byte for every match.
class BoundarySearch {
public:
    BoundarySearch(std::string_view text, std::string_view what) : text_(text), what_(what) {}

    // First match at or after `from`; `from` must not decrease between calls.
    std::size_t Next(std::size_t from) {
        if (what_.empty()) return std::string_view::npos;
        std::size_t pos = from;
        for (;;) {
            const std::size_t hit = text_.find(what_, pos);
            if (hit == std::string_view::npos) return hit;
            while (boundary_ < hit) boundary_ += CharLength(text_, boundary_);
            if (boundary_ == hit) return hit;
            pos = boundary_;  // the hit starts inside a character
        }
    }

private:
    std::string_view text_;
    std::string_view what_;
    std::size_t boundary_ = 0;
};

}  // namespace

std::size_t CharLength(std::string_view text, std::size_t i) {
    return i + 1 < text.size() && IsLeadByte(static_cast<unsigned char>(text[i])) &&
                   IsTrailByte(static_cast<unsigned char>(text[i + 1]))
               ? 2
               : 1;
}

std::string_view TrimView(std::string_view text, std::string_view blanks) {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string Trim(std::string_view text, std::string_view blanks) { return std::string(TrimView(text, blanks)); }

std::size_t FindText(std::string_view text, std::string_view what, std::size_t from) {
    return BoundarySearch(text, what).Next(from);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, int limit) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    BoundarySearch search(text, separator);
    std::size_t start = 0;
    for (;;) {
        if (limit > 0 && static_cast<int>(pieces.size()) >= limit) break;
        const std::size_t at = search.Next(start);
        if (at == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            break;
        }
        pieces.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    return pieces;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    BoundarySearch search(text, from);
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = search.Next(start);
        if (at == std::string_view::npos) break;
        out.append(text.substr(start, at - start));
        out.append(to);
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}

int IntValue(std::string_view text) {
    // Only a number at the very start counts: no blanks before it and no plus sign.
    const bool negative = !text.empty() && text[0] == '-';
    std::size_t i = negative ? 1 : 0;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT_MAX) value = static_cast<long long>(INT_MAX) + 1;  // saturate
    }
    if (negative) value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

std::string TextUpToNul(const Bytes& bytes) {
    const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    return std::string(bytes.begin(), end);
}

}  // namespace base
