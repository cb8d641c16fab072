// The half-width conversion of whole texts (base) and of the text engine's
// character walk, which must agree wherever the text is well-formed GBK.
#include <cstdint>
#include <string>

#include "base/Gbk936.h"
#include "fuzz/FuzzCheck.h"
#include "render/TextEngine.h"

namespace {

// Every byte with its high bit set starts a valid two-byte character, as the
// engine's walk and code page 936 both read it.
bool IsWellFormed(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if ((static_cast<unsigned char>(text[i]) & 0x80) == 0) {
            ++i;
            continue;
        }
        wchar_t w = 0;
        if (i + 1 >= text.size() || !base::WideCharacter(text.substr(i, 2), w)) return false;
        i += 2;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    const std::string half = base::ToHalfWidth(text);
    FUZZ_CHECK(half.size() <= text.size());
    FUZZ_CHECK(base::ToHalfWidth(half) == half);

    std::string walked = text;
    render::CharacterList characters;
    const int count = render::ToHalfWidthCharacters(walked, characters);
    FUZZ_CHECK(count == static_cast<int>(characters.size()));
    FUZZ_CHECK(walked.size() <= text.size());
    std::string joined;
    for (const std::string& c : characters) {
        FUZZ_CHECK(c.size() == 1 || c.size() == 2);
        joined += c;
    }
    FUZZ_CHECK(joined == walked);

    if (IsWellFormed(text)) FUZZ_CHECK(walked == half);
    bool ascii = true;
    for (char c : text) ascii = ascii && (static_cast<unsigned char>(c) & 0x80) == 0;
    if (ascii) FUZZ_CHECK(half == text && walked == text);
    return 0;
}
