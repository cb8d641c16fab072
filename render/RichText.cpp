#include "render/RichText.h"

#include "gfx/GfxBitmap.h"
#include "gfx/GfxCanvas.h"
#include "gfx/GfxFont.h"
#include "gfx/GfxObject.h"
#include "gfx/GfxSolidBrush.h"
#include "render/PictureConvert.h"
#include "render/FileBytes.h"
#include "render/RenderCache.h"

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
    // The number is written back without leading zeros: "007" names file 7.
    int number = 0;
    for (char c : code.substr(1))
        if (c >= '0' && c <= '9') number = number * 10 + (c - '0');
    // "\Src\<emoji folder>\" with the folder's GBK name converted through code page 936.
    std::wstring path(programFolder);
    path += gfx::TextToWString("\\Src\\\xB1\xED\xC7\xE9\\");  // folder name: "emoticons"
    if (code[0] == 'e')
        path += L"emoji\\emoji_" + std::to_wstring(number) + L".png";
    else
        path += L"qq\\Expression_" + std::to_wstring(number) + L"@2x.png";
    return path;
}

std::vector<std::uint8_t> LoadEmojiPicture(const PendingEmoji& emoji, std::wstring_view programFolder) {
    std::wstring path = EmojiPicturePath(emoji.Code, programFolder);
    if (path.empty()) return {};
    return ReadFileBytes(std::filesystem::path(path)).value_or(std::vector<std::uint8_t>{});
}

int EmojiAdvance(int width, int height, int lineHeight) {
    if (width <= 0 || height <= 0) return 0;
    return static_cast<int>(static_cast<double>(width) * lineHeight / height);
}

RichTextPlan PlanRichText(std::string_view text, int x, int y, const CharacterWidth& width,
                          const std::function<int(const PendingEmoji&)>& emojiAdvance) {
    RichTextPlan plan;
    CharacterList chars;
    SplitCharacters(text, chars);
    int cur = 0;
    for (std::size_t i = 0; i < chars.size();) {
        if (StartsEmojiCode(chars, i)) {
            PendingEmoji emoji{chars[i + 1] + chars[i + 2] + chars[i + 3] + chars[i + 4], x + cur + 10, y};
            cur += emojiAdvance(emoji);
            plan.Emoji.push_back(std::move(emoji));
            i += 5;
        } else {
            plan.Characters.push_back({chars[i], x + cur});
            cur += width(chars[i]);
            ++i;
        }
    }
    return plan;
}

void DrawRichText(gfx::GfxCanvas& canvas, const gfx::GfxFont& font, const gfx::GfxSolidBrush& brush, int x, int y,
                  int adjust, std::string_view text, std::wstring_view programFolder) {
    // One text line high: the height of "high" (GBK B8 DF) in the font.
    int lineHeight = -1;
    auto line = [&] {
        if (lineHeight < 0) lineHeight = MeasureTextHeight("\xB8\xDF", font);
        return lineHeight;
    };
    const RichTextPlan plan = PlanRichText(
        text, x, y, [&](std::string_view ch) { return MeasureTextWidth(ch, font, adjust); },
        [&](const PendingEmoji& emoji) {
            if (RenderCache* cache = ActiveRenderCache()) {
                const EmojiPicture& p = cache->Emoji(emoji.Code, programFolder);
                return p.Bytes.empty() ? 0 : EmojiAdvance(p.FileWidth, p.FileHeight, line());
            }
            const std::vector<std::uint8_t> bytes = LoadEmojiPicture(emoji, programFolder);
            if (bytes.empty()) return 0;
            return EmojiAdvance(GetPictureWidth(bytes), GetPictureHeight(bytes), line());
        });
    for (const PlacedCharacter& c : plan.Characters)
        canvas.DrawString(c.Character, font, brush, gfx::RectF(static_cast<float>(c.X), static_cast<float>(y), 0, 0));
    // The pictures go over the characters.
    for (const PendingEmoji& emoji : plan.Emoji) {
        gfx::GfxBitmap loaded(canvas.Instance());
        gfx::GfxBitmap* found = nullptr;
        if (RenderCache* cache = ActiveRenderCache()) {
            EmojiPicture& p = cache->Emoji(emoji.Code, programFolder);
            if (p.Bitmap.IsValid()) found = &p.Bitmap;
        } else if (loaded.LoadFromBytes(LoadEmojiPicture(emoji, programFolder))) {
            found = &loaded;
        }
        if (!found) continue;
        gfx::GfxBitmap& picture = *found;
        const int pw = picture.GetWidth();
        const int ph = picture.GetHeight();
        if (pw <= 0 || ph <= 0) continue;
        const float r = static_cast<float>(static_cast<double>(line()) / ph);
        canvas.SetInterpolationMode(Gdiplus::InterpolationModeHighQuality);
        // Raised by a fifth of the file's own pixel height, not of the drawn height.
        canvas.DrawImageRect(picture, static_cast<float>(emoji.X), static_cast<float>(emoji.Y - 0.2 * ph),
                             static_cast<float>(pw) * r, static_cast<float>(ph) * r);
    }
}

}  // namespace render
