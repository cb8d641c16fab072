#include "render/RichText.h"

#include "gfx/GfxBitmap.h"
#include "gfx/GfxCanvas.h"
#include "gfx/GfxFont.h"
#include "gfx/GfxObject.h"
#include "gfx/GfxSolidBrush.h"
#include "render/PictureConvert.h"
#include "render/PictureFile.h"
#include "base/Files.h"
#include "render/RenderCache.h"

namespace render {

std::vector<std::uint8_t> LoadEmojiPicture(const PendingEmoji& emoji, std::wstring_view programFolder) {
    std::wstring path = EmojiPicturePath(emoji.Code, programFolder);
    if (path.empty()) return {};
    return base::ReadPathBytes(std::filesystem::path(path), kMaxPictureFileBytes).value_or(std::vector<std::uint8_t>{});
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
