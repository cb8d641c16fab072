#pragma once
// Small drawing steps the renderer's drawers share.
#include <cstddef>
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

// The 32-bpp pixels of a canvas's DIB section (premultiplied ARGB as GDI+ leaves
// them), once pending drawing has reached them. Top points at the top row.
struct CanvasPixels {
    std::uint8_t* Top = nullptr;
    std::ptrdiff_t Stride = 0;  // from one row to the one below
    int Width = 0;
    int Height = 0;
    std::uint32_t* Row(int y) const { return reinterpret_cast<std::uint32_t*>(Top + Stride * y); }
};
bool GetCanvasPixels(const gfx::GfxCanvas& canvas, CanvasPixels& out);
// Every pixel of the canvas set to the opaque colour: what filling the whole of a
// fresh canvas with a solid brush of that colour leaves.
bool FillCanvas(const gfx::GfxCanvas& canvas, gfx::ARGB opaqueColour);
// Rows [firstRow, firstRow + rows) of the canvas as a 24-bpp RGB bitmap: the picture
// that decoding the canvas's PNG (EncodeToBytes) gives, cut to those rows.
bool CopyCanvasRows(const gfx::GfxCanvas& canvas, int firstRow, int rows, gfx::GfxImage& out);
// The first `rows` rows of one canvas copied onto another as they are (both as wide).
bool CopyCanvasTop(const gfx::GfxCanvas& from, const gfx::GfxCanvas& to, int rows);

}  // namespace render
