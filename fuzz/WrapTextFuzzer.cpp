// Greedy line breaking over a stub measurer: nothing is lost or reordered, lines
// break only where the next character would not fit, and an emoji code's "/"
// and letter stay together.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "render/TextEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    std::array<int, 256> table{};
    for (int& w : table) w = in.ConsumeIntegralInRange(-3, 60);
    const int maxWidth = in.ConsumeIntegralInRange(-10, 400);
    const std::string text = in.ConsumeRemainingBytesAsString();
    const render::CharacterWidth width = [&](std::string_view ch) {
        return ch.empty() ? 0 : table[static_cast<unsigned char>(ch[0])];
    };

    render::LineList lines{"left", "over"};
    render::WrapTextWith(text, maxWidth, width, lines);
    FUZZ_CHECK(!lines.empty());
    for (std::size_t k = 1; k < lines.size(); ++k) FUZZ_CHECK(!lines[k].empty());

    render::CharacterList chars;
    render::SplitCharacters(text, chars);
    std::string all, joined;
    for (const auto& c : chars) all += c;
    for (const auto& l : lines) joined += l;
    FUZZ_CHECK(joined == all);

    // Walk the characters again, following the lines: every line holds whole
    // characters, and a code's "/" and letter sit on one line and count nothing.
    std::size_t line = 0, used = 0;
    long long running = 0, previous = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        while (used == lines[line].size()) {
            FUZZ_CHECK(line + 1 < lines.size());
            ++line;
            used = 0;
            previous = running;
            running = 0;
        }
        const bool startsLine = used == 0;
        const bool code = chars[i] == "/" && i + 2 < chars.size() && (chars[i + 1] == "e" || chars[i + 1] == "q");
        const std::string piece = code ? chars[i] + chars[i + 1] : chars[i];
        FUZZ_CHECK(lines[line].compare(used, piece.size(), piece) == 0);
        used += piece.size();
        if (code) {
            FUZZ_CHECK(line == 0 || !startsLine);  // a code never opens a line
            ++i;
            continue;
        }
        const long long w = width(chars[i]);
        if (startsLine && line > 0) {
            FUZZ_CHECK(previous + w > maxWidth);  // it did not fit on the line before
            running = w;
        } else {
            // Only the first character of a line may make it overflow.
            FUZZ_CHECK(running + w <= maxWidth);
            running += w;
        }
    }
    FUZZ_CHECK(line + 1 == lines.size());
    return 0;
}
