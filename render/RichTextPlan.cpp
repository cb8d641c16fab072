// Planning a rich text: where its characters and emoji go, without drawing or
// reading files, so that it builds and runs without the drawing layer.
#include "render/RichText.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "base/Gbk936.h"

namespace render {

bool IsDigitCharacter(std::string_view character) {
    return character.size() == 1 && character[0] >= '0' && character[0] <= '9';
}

bool StartsEmojiCode(const CharacterList& chars, std::size_t i) {
    return chars[i] == "/" && i + 4 < chars.size() && (chars[i + 1] == "e" || chars[i + 1] == "q") &&
           IsDigitCharacter(chars[i + 2]) && IsDigitCharacter(chars[i + 3]) && IsDigitCharacter(chars[i + 4]);
}

std::wstring EmojiPicturePath(std::string_view code, std::wstring_view programFolder) {
    if (code.empty() || (code[0] != 'e' && code[0] != 'q')) return {};
    // The number is written back without leading zeros: "007" names file 7. A
    // longer number stops growing at the int limit instead of overflowing.
    long long number = 0;
    for (char c : code.substr(1))
        if (c >= '0' && c <= '9') number = std::min<long long>(number * 10 + (c - '0'), INT_MAX);
    // "\Src\<emoji folder>\" with the folder's GBK name converted through code page 936.
    std::wstring path(programFolder);
    path += base::Wide("\\Src\\\xB1\xED\xC7\xE9\\");  // folder name: "emoticons"
    if (code[0] == 'e')
        path += L"emoji\\emoji_" + std::to_wstring(number) + L".png";
    else
        path += L"qq\\Expression_" + std::to_wstring(number) + L"@2x.png";
    return path;
}

int EmojiAdvance(int width, int height, int lineHeight) {
    if (width <= 0 || height <= 0) return 0;
    // A picture file can claim any size; the advance stays an int.
    const double advance = static_cast<double>(width) * lineHeight / height;
    return static_cast<int>(std::clamp<double>(advance, INT_MIN, INT_MAX));
}

RichTextPlan PlanRichText(std::string_view text, int x, int y, const CharacterWidth& width,
                          const std::function<int(const PendingEmoji&)>& emojiAdvance) {
    RichTextPlan plan;
    CharacterList chars;
    SplitCharacters(text, chars);
    // The pen sums int advances, so it is wider than int; positions far off any
    // canvas stop at the int limits.
    long long cur = 0;
    auto at = [&](int offset) { return static_cast<int>(std::clamp<long long>(x + cur + offset, INT_MIN, INT_MAX)); };
    for (std::size_t i = 0; i < chars.size();) {
        if (StartsEmojiCode(chars, i)) {
            PendingEmoji emoji{chars[i + 1] + chars[i + 2] + chars[i + 3] + chars[i + 4], at(10), y};
            cur += emojiAdvance(emoji);
            plan.Emoji.push_back(std::move(emoji));
            i += 5;
        } else {
            plan.Characters.push_back({chars[i], at(0)});
            cur += width(chars[i]);
            ++i;
        }
    }
    return plan;
}

}  // namespace render
