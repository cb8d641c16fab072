#include "render/TextEngine.h"

#include <array>
#include <cstdint>
#include <utility>

#include "base/Gbk936.h"

namespace render {
namespace {

struct ProtectedMark {
    const char* Mark;
    const char* Placeholder;
};

// Full-width punctuation that keeps its form, each with a rarely used GBK
// ideograph that stands in for it while the rest of the text goes half-width.
constexpr std::array<ProtectedMark, 8> kProtectedMarks{{
    {"\xA3\xAC", "\x81\x62"},  // full-width comma
    {"\xA1\xA3", "\x81\x5F"},  // ideographic full stop
    {"\xA3\xBB", "\x81\x60"},  // full-width semicolon
    {"\xA3\xBA", "\x81\x61"},  // full-width colon
    {"\xA3\xBF", "\x81\x74"},  // full-width question mark
    {"\xA3\xA1", "\x81\x73"},  // full-width exclamation mark
    {"\xA3\xA8", "\x81\x76"},  // full-width left parenthesis
    {"\xA3\xA9", "\x81\x72"},  // full-width right parenthesis
}};

bool IsLeadByte(char c) { return (static_cast<unsigned char>(c) & 0x80) != 0; }

// Length of the character starting at i: a byte with its high bit set takes the
// byte after it, unless it is the last byte.
std::size_t CharacterLength(std::string_view text, std::size_t i) {
    return (IsLeadByte(text[i]) && i + 1 < text.size()) ? 2 : 1;
}

// The marks are matched character by character: a plain byte search would also
// match a trail byte followed by the next character's lead byte.
std::string ProtectMarks(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = CharacterLength(text, i);
        std::string_view ch = text.substr(i, n);
        const char* replacement = nullptr;
        for (const auto& m : kProtectedMarks)
            if (ch == m.Mark) replacement = m.Placeholder;
        result.append(replacement ? std::string_view(replacement) : ch);
        i += n;
    }
    return result;
}

// The toolkit's half-width rule for one two-byte character, through code page 936:
// only U+FF01..U+FF5E and U+3000 change. Anything else keeps its bytes, so no GBK
// character turns into one GBK cannot hold.
std::string_view HalfWidth(std::string_view ch, char& buffer) {
    wchar_t wide = 0;
    if (!base::WideCharacter(ch, wide)) return ch;
    if (wide >= 0xFF01 && wide <= 0xFF5E) {
        buffer = static_cast<char>(wide - 0xFF01 + 0x21);
        return {&buffer, 1};
    }
    if (wide == 0x3000) {
        buffer = ' ';
        return {&buffer, 1};
    }
    return ch;
}

}  // namespace

int ToHalfWidthCharacters(std::string& text, CharacterList& out) {
    out.clear();
    std::string converted;
    converted.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = CharacterLength(text, i);
        std::string_view ch(text.data() + i, n);
        char buffer = 0;
        if (n == 2) ch = HalfWidth(ch, buffer);
        converted.append(ch);
        out.emplace_back(ch);
        i += n;
    }
    text = std::move(converted);
    return static_cast<int>(out.size());
}

CharacterList& SplitCharacters(std::string_view text, CharacterList& out) {
    std::string work = ProtectMarks(text);
    ToHalfWidthCharacters(work, out);
    for (auto& ch : out)
        for (const auto& m : kProtectedMarks)
            if (ch == m.Placeholder) {
                ch = m.Mark;
                break;
            }
    return out;
}

int MeasureTextWidthWith(std::string_view text, int adjust, const PieceMeasure& measure) {
    if (text == " ") adjust = 0;
    if (text.size() > 2) {
        CharacterList chars;
        SplitCharacters(text, chars);
        int sum = 0;
        for (const auto& ch : chars) sum += MeasureTextWidthWith(ch, adjust, measure);
        return sum;
    }
    return static_cast<int>(static_cast<double>(measure(text)) + adjust);
}

LineList& WrapTextWith(std::string_view text, int maxWidth, const CharacterWidth& width, LineList& out) {
    return WrapTextWith(text, maxWidth, width, out, SIZE_MAX);
}

LineList& WrapTextWith(std::string_view text, int maxWidth, const CharacterWidth& width, LineList& out,
                       std::size_t maxLines) {
    LineList lines(1);
    CharacterList chars;
    SplitCharacters(text, chars);
    double running = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const std::string& ch = chars[i];
        // A code's "/" and letter stay together on the line and add no width; the
        // digits after them are measured like any other character.
        if (ch == "/" && i + 2 < chars.size() && (chars[i + 1] == "e" || chars[i + 1] == "q")) {
            lines.back() += ch;
            lines.back() += chars[i + 1];
            ++i;
            continue;
        }
        int w = width(ch);
        if (running + w - maxWidth > 1e-7) {
            if (lines.size() >= maxLines) break;
            lines.emplace_back(ch);
            running = w;
        } else {
            lines.back() += ch;
            running += w;
        }
    }
    out = std::move(lines);
    return out;
}

}  // namespace render
