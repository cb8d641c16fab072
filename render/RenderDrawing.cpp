#include "render/RenderDrawing.h"

#include "render/NinePatch.h"
#include "render/PictureConvert.h"

namespace render {

bool DecodePicture(std::span<const std::uint8_t> bytes, gfx::GfxBitmap& out) {
    if (bytes.empty()) return false;
    return out.LoadFromBytes(bytes) && out.GetWidth() > 0 && out.GetHeight() > 0;
}

void DrawPictureAt(gfx::GfxCanvas& canvas, std::span<const std::uint8_t> bytes, float x, float y) {
    gfx::GfxBitmap picture;
    if (DecodePicture(bytes, picture)) canvas.DrawImageAt(picture, x, y);
}

void DrawNinePatchPicture(gfx::GfxCanvas& canvas, std::span<const std::uint8_t> bytes, const IntRect& rect) {
    NinePatch patch;
    patch.Load(bytes);
    patch.Draw(canvas, gfx::Point(rect.X, rect.Y), rect.Width, rect.Height);
}

gfx::GfxFont MakeFont(const gfx::GfxFontFamily& family, float size, int style) {
    gfx::GfxFont font;
    font.Create(family, size, style, 0);
    return font;
}

gfx::GfxSolidBrush MakeBrush(gfx::ARGB colour) {
    gfx::GfxSolidBrush brush;
    brush.Create(colour);
    return brush;
}

void ReduceForDrawing(std::span<const std::uint8_t> bytes, gfx::GfxBitmap& picture, int targetWidth,
                      int targetHeight) {
    if (targetWidth <= 0 || targetHeight <= 0) return;
    if (picture.GetWidth() <= 2 * targetWidth && picture.GetHeight() <= 2 * targetHeight) return;
    const std::vector<std::uint8_t> reduced = ScalePictureToJpeg(bytes, targetWidth, targetHeight);
    gfx::GfxBitmap smaller;
    if (DecodePicture(reduced, smaller)) picture = std::move(smaller);
}

}  // namespace render
