// Emoji codes in a text ("/" + "e" or "q" + three digits): where the planner finds
// them, where everything goes, and the picture file a code names.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "fuzz/FuzzCheck.h"
#include "render/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const int x = in.ConsumeIntegralInRange(-2000, 2000);
    const int y = in.ConsumeIntegralInRange(-2000, 2000);
    const int charWidth = in.ConsumeIntegralInRange(-18, 60);
    const int pictureWidth = in.ConsumeIntegral<int>();
    const int pictureHeight = in.ConsumeIntegral<int>();
    const int lineHeight = in.ConsumeIntegralInRange(0, 200);
    const std::string code = in.ConsumeRandomLengthString(16);
    const std::string text = in.ConsumeRemainingBytesAsString();

    const int advance = render::EmojiAdvance(pictureWidth, pictureHeight, lineHeight);
    FUZZ_CHECK(advance >= 0);
    if (pictureWidth <= 0 || pictureHeight <= 0) FUZZ_CHECK(advance == 0);

    const std::wstring path = render::EmojiPicturePath(code, L"C:\\prog");
    if (code.empty() || (code[0] != 'e' && code[0] != 'q')) {
        FUZZ_CHECK(path.empty());
    } else {
        FUZZ_CHECK(path.rfind(L"C:\\prog\\Src\\", 0) == 0);
        FUZZ_CHECK(path.size() > 4 && path.compare(path.size() - 4, 4, L".png") == 0);
    }

    render::CharacterList chars;
    render::SplitCharacters(text, chars);
    int emojiCalls = 0;
    const render::RichTextPlan plan = render::PlanRichText(
        text, x, y, [&](std::string_view) { return charWidth; },
        [&](const render::PendingEmoji& e) {
            ++emojiCalls;
            FUZZ_CHECK(e.Y == y);
            return advance;
        });
    FUZZ_CHECK(emojiCalls == static_cast<int>(plan.Emoji.size()));

    // Every character is placed once, or is one of a code's five, in order.
    std::size_t placed = 0, found = 0;
    for (std::size_t i = 0; i < chars.size();) {
        if (render::StartsEmojiCode(chars, i)) {
            FUZZ_CHECK(found < plan.Emoji.size());
            const std::string& c = plan.Emoji[found].Code;
            FUZZ_CHECK(c.size() == 4 && (c[0] == 'e' || c[0] == 'q'));
            FUZZ_CHECK(c == chars[i + 1] + chars[i + 2] + chars[i + 3] + chars[i + 4]);
            for (std::size_t d = 1; d < 4; ++d) FUZZ_CHECK(c[d] >= '0' && c[d] <= '9');
            FUZZ_CHECK(!render::EmojiPicturePath(c, L"").empty());
            ++found;
            i += 5;
        } else {
            FUZZ_CHECK(placed < plan.Characters.size());
            FUZZ_CHECK(plan.Characters[placed].Character == chars[i]);
            ++placed;
            ++i;
        }
    }
    FUZZ_CHECK(placed == plan.Characters.size() && found == plan.Emoji.size());

    // The pen only moves forward when nothing has a negative width.
    if (charWidth >= 0) {
        for (std::size_t i = 1; i < plan.Characters.size(); ++i)
            FUZZ_CHECK(plan.Characters[i].X >= plan.Characters[i - 1].X);
        if (!plan.Characters.empty()) FUZZ_CHECK(plan.Characters[0].X >= x);
    }
    return 0;
}
