#include "render/RenderDrawing.h"

#include <algorithm>
#include <cstring>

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

bool GetCanvasPixels(const gfx::GfxCanvas& canvas, CanvasPixels& out) {
    if (!canvas.CanvasGraphics() || canvas.GetHBitmap() == nullptr) return false;
    // Pending drawing must reach the DIB before its memory is read or written.
    gfx::flat::GdipFlush(canvas.CanvasGraphics(), Gdiplus::FlushIntentionSync);
    ::GdiFlush();
    DIBSECTION dib{};
    if (::GetObjectW(canvas.GetHBitmap(), sizeof dib, &dib) != sizeof dib || dib.dsBm.bmBits == nullptr ||
        dib.dsBm.bmBitsPixel != 32 || dib.dsBm.bmWidth != canvas.GetWidth() || dib.dsBm.bmHeight != canvas.GetHeight()) {
        return false;
    }
    auto* bits = static_cast<std::uint8_t*>(dib.dsBm.bmBits);
    const std::ptrdiff_t stride = dib.dsBm.bmWidthBytes;
    const bool bottomUp = dib.dsBmih.biHeight > 0;
    out.Width = dib.dsBm.bmWidth;
    out.Height = dib.dsBm.bmHeight;
    out.Top = bottomUp ? bits + stride * (out.Height - 1) : bits;
    out.Stride = bottomUp ? -stride : stride;
    return true;
}

bool FillCanvas(const gfx::GfxCanvas& canvas, gfx::ARGB opaqueColour) {
    CanvasPixels p;
    if ((opaqueColour >> 24) != 0xFF || !GetCanvasPixels(canvas, p)) return false;
    for (int y = 0; y < p.Height; ++y) std::fill_n(p.Row(y), p.Width, opaqueColour);
    return true;
}

bool CopyCanvasRows(const gfx::GfxCanvas& canvas, int firstRow, int rows, gfx::GfxImage& out) {
    CanvasPixels p;
    if (!GetCanvasPixels(canvas, p) || firstRow < 0 || rows <= 0 || firstRow + rows > p.Height) return false;
    constexpr std::uint32_t kPixelFormat24bppRgb = 0x21808;
    if (!out.Create(p.Width, rows, kPixelFormat24bppRgb)) return false;
    Gdiplus::BitmapData data{};
    if (!out.LockBits(gfx::Rect(0, 0, p.Width, rows), Gdiplus::ImageLockModeWrite, kPixelFormat24bppRgb, data)) {
        return false;
    }
    // The PNG keeps blue, green and red as the DIB holds them and drops the fourth byte.
    for (int y = 0; y < rows; ++y) {
        const std::uint8_t* from = reinterpret_cast<const std::uint8_t*>(p.Row(firstRow + y));
        std::uint8_t* to = static_cast<std::uint8_t*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride;
        for (int x = 0; x < p.Width; ++x, from += 4, to += 3) {
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
        }
    }
    return out.UnlockBits(data);
}

bool CopyCanvasTop(const gfx::GfxCanvas& from, const gfx::GfxCanvas& to, int rows) {
    CanvasPixels a, b;
    if (!GetCanvasPixels(from, a) || !GetCanvasPixels(to, b) || a.Width != b.Width || rows < 0 || rows > a.Height ||
        rows > b.Height) {
        return false;
    }
    for (int y = 0; y < rows; ++y) std::memcpy(b.Row(y), a.Row(y), static_cast<std::size_t>(a.Width) * 4);
    return true;
}

}  // namespace render
