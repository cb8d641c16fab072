#include <cstdint>

#include "gfx/GfxCanvas.h"
#include "gfx/GfxFont.h"
#include "render/RenderCache.h"
#include "render/TextEngine.h"

namespace render {
namespace {

// Bounding box of a piece as a fresh 32-bpp canvas in its default state measures
// it; an empty box when the canvas or the font fails.
gfx::RectF MeasurePiece(std::string_view piece, const gfx::GfxFont& font, int canvasWidth, int canvasHeight) {
    gfx::RectF bounds;
    if (RenderCache* cache = ActiveRenderCache();
        cache && cache->MeasurePiece(piece, font, canvasWidth, canvasHeight, bounds)) {
        return bounds;
    }
    if (piece.empty()) return bounds;
    gfx::GfxCanvas canvas(font.Instance());
    if (!canvas.Create(canvasWidth, canvasHeight)) return bounds;
    canvas.MeasureString(piece, font, gfx::RectF(), nullptr, bounds);
    return bounds;
}

}  // namespace

int MeasureTextWidth(std::string_view text, const gfx::GfxFont& font, int adjust) {
    return MeasureTextWidthWith(text, adjust,
                                [&](std::string_view piece) { return MeasurePiece(piece, font, 100, 10).Width; });
}

int MeasureTextHeight(std::string_view text, const gfx::GfxFont& font, std::optional<float> scale) {
    float s = scale.value_or(1.0f);
    if (s <= 1e-7f && s >= -1e-7f) s = 1.0f;
    return static_cast<int>(static_cast<double>(MeasurePiece(text, font, 10, 10).Height) * s);
}

LineList& WrapText(const gfx::GfxFont& font, std::string_view text, int maxWidth, int adjust, LineList& out) {
    return WrapText(font, text, maxWidth, adjust, out, SIZE_MAX);
}

LineList& WrapText(const gfx::GfxFont& font, std::string_view text, int maxWidth, int adjust, LineList& out,
                   std::size_t maxLines) {
    return WrapTextWith(
        text, maxWidth, [&](std::string_view ch) { return MeasureTextWidth(ch, font, adjust); }, out, maxLines);
}

}  // namespace render
