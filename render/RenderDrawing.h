#pragma once
// Small drawing steps the renderer's drawers share.
#include <cstdint>
#include <span>

#include "gfx/GfxBitmap.h"
#include "gfx/GfxCanvas.h"
#include "gfx/GfxFont.h"
#include "gfx/GfxFontFamily.h"
#include "gfx/GfxSolidBrush.h"
#include "render/ChatLayout.h"

namespace render {

constexpr int kTextHintAntiAlias = Gdiplus::TextRenderingHintAntiAlias;
using gfx::kUnitPixel;

// Decodes encoded picture bytes; false (and nothing held) when they do not decode.
bool DecodePicture(std::span<const std::uint8_t> bytes, gfx::GfxBitmap& out);
// The picture at its own size; nothing when it does not decode.
void DrawPictureAt(gfx::GfxCanvas& canvas, std::span<const std::uint8_t> bytes, float x, float y);
// A guide-lined picture stretched to the rectangle by tiling its pieces.
void DrawNinePatchPicture(gfx::GfxCanvas& canvas, std::span<const std::uint8_t> bytes, const IntRect& rect);
// A font of the family in pixels (unit World on the renderer's surfaces); style 1 is bold.
gfx::GfxFont MakeFont(const gfx::GfxFontFamily& family, float size, int style = 0);
gfx::GfxSolidBrush MakeBrush(gfx::ARGB colour);
// GDI+ point-samples when it shrinks: a picture (decoded from bytes) about to be
// drawn at less than half its size is replaced by the primitives' box-filtered
// reduction to the target size.
void ReduceForDrawing(std::span<const std::uint8_t> bytes, gfx::GfxBitmap& picture, int targetWidth,
                      int targetHeight);

}  // namespace render
