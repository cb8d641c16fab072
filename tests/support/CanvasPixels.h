#pragma once
// Reading back what was drawn on a memory canvas, for every test folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "gfx/GfxCanvas.h"

namespace testsupport {

// The premultiplied ARGB word GDI+ stored at (x, y). A read off the surface, or
// of a canvas without one, is a test failure of its own: no answer of such a
// read could be told from a colour.
inline std::uint32_t CanvasPixel(const gfx::GfxCanvas& canvas, int x, int y) {
    // Through the flat call: reading must not change the instance's last status.
    if (canvas.CanvasGraphics())
        Gdiplus::DllExports::GdipFlush(canvas.CanvasGraphics(), Gdiplus::FlushIntentionSync);
    ::GdiFlush();
    DIBSECTION ds{};
    if (!canvas.GetHBitmap() || ::GetObjectW(canvas.GetHBitmap(), sizeof ds, &ds) != sizeof ds ||
        !ds.dsBm.bmBits) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") read from a canvas without a surface";
        return 0;
    }
    if (x < 0 || y < 0 || x >= ds.dsBm.bmWidth || y >= ds.dsBm.bmHeight) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") read off a " << ds.dsBm.bmWidth << " x "
                      << ds.dsBm.bmHeight << " canvas";
        return 0;
    }
    const int row = ds.dsBmih.biHeight > 0 ? ds.dsBm.bmHeight - 1 - y : y;  // bottom-up or top-down rows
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

}  // namespace testsupport
