// Splitting a text into the characters that measuring and drawing walk, and
// measuring a text as the sum of its characters.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "render/TextEngine.h"

namespace {

struct Mark {
    std::string_view Shown;
    std::string_view Placeholder;
};
// Full-width punctuation that keeps its form, and the rare ideograph that stands
// for it while the rest goes half-width (and so comes out as the mark).
constexpr std::array<Mark, 8> kMarks{{
    {"\xA3\xAC", "\x81\x62"}, {"\xA1\xA3", "\x81\x5F"}, {"\xA3\xBB", "\x81\x60"}, {"\xA3\xBA", "\x81\x61"},
    {"\xA3\xBF", "\x81\x74"}, {"\xA3\xA1", "\x81\x73"}, {"\xA3\xA8", "\x81\x76"}, {"\xA3\xA9", "\x81\x72"},
}};

// The engine's own walk: a byte with its high bit set takes the next byte.
std::vector<std::string_view> Walk(std::string_view text) {
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = (static_cast<unsigned char>(text[i]) & 0x80) && i + 1 < text.size() ? 2 : 1;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

bool IsMark(std::string_view c) {
    for (const Mark& m : kMarks)
        if (c == m.Shown) return true;
    return false;
}

std::string_view MarkFor(std::string_view placeholder) {
    for (const Mark& m : kMarks)
        if (placeholder == m.Placeholder) return m.Shown;
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const int adjust = in.ConsumeIntegralInRange(-40, 10);
    const std::string text = in.ConsumeRemainingBytesAsString();

    render::CharacterList pieces;
    pieces.emplace_back("left over");
    render::SplitCharacters(text, pieces);
    const std::vector<std::string_view> original = Walk(text);
    FUZZ_CHECK(pieces.size() == original.size());
    std::string joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string& p = pieces[i];
        const std::string_view o = original[i];
        joined += p;
        if (p == o) continue;
        // A changed character is a placeholder shown as its mark, or a full-width
        // form (never a protected mark) become its one printable byte.
        if (!MarkFor(o).empty()) {
            FUZZ_CHECK(p == MarkFor(o));
            continue;
        }
        FUZZ_CHECK(o.size() == 2 && !IsMark(o));
        FUZZ_CHECK(p.size() == 1 && p[0] >= 0x20 && p[0] <= 0x7E);
    }
    // The pieces are final: splitting them again changes nothing.
    render::CharacterList again;
    render::SplitCharacters(joined, again);
    FUZZ_CHECK(again == pieces);

    // Widths: a stub that gives every byte of a piece a fixed share.
    const render::PieceMeasure measure = [](std::string_view piece) {
        float w = 0;
        for (char c : piece) w += static_cast<float>(static_cast<unsigned char>(c) % 37) * 0.75f;
        return w;
    };
    const int width = render::MeasureTextWidthWith(text, adjust, measure);
    if (text.size() > 2) {
        int sum = 0;
        for (const std::string& p : pieces) sum += render::MeasureTextWidthWith(p, adjust, measure);
        FUZZ_CHECK(width == sum);
    } else {
        FUZZ_CHECK(width == static_cast<int>(static_cast<double>(measure(text)) + (text == " " ? 0 : adjust)));
    }
    return 0;
}
