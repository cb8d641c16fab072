#pragma once
// Reading back what was drawn on a memory canvas.
#include <windows.h>

#include <cstdint>

#include "gfx/GfxCanvas.h"

namespace fixtures {

// The canvas's pixel (x, y) as stored: premultiplied ARGB; 0 outside the canvas.
inline std::uint32_t CanvasPixel(gfx::GfxCanvas& canvas, int x, int y) {
    canvas.Flush(1);  // FlushIntentionSync: GDI+ has finished writing
    ::GdiFlush();
    DIBSECTION ds{};
    if (::GetObjectW(canvas.GetHBitmap(), sizeof ds, &ds) != sizeof ds || !ds.dsBm.bmBits) return 0;
    if (x < 0 || y < 0 || x >= ds.dsBm.bmWidth || y >= ds.dsBm.bmHeight) return 0;
    const int row = ds.dsBmih.biHeight > 0 ? ds.dsBm.bmHeight - 1 - y : y;
    const auto* bits = static_cast<const std::uint8_t*>(ds.dsBm.bmBits);
    return *reinterpret_cast<const std::uint32_t*>(bits + static_cast<std::ptrdiff_t>(row) * ds.dsBm.bmWidthBytes +
                                                   static_cast<std::ptrdiff_t>(x) * 4);
}

// Premultiplies a straight ARGB colour as GDI+ stores it on the canvas.
inline std::uint32_t Premultiplied(std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    auto ch = [&](int shift) { return (((argb >> shift) & 0xFF) * a + 127) / 255; };
    return a << 24 | ch(16) << 16 | ch(8) << 8 | ch(0);
}

}  // namespace fixtures
