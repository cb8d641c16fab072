#pragma once
// Reading a memory canvas's pixels straight from its DIB section.
#include <windows.h>

#include <cstdint>

#include "gfx/GfxCanvas.h"

namespace gfxtest {

// The premultiplied ARGB word GDI+ wrote at (x, y); 0xDEADBEEF outside or without a surface.
inline std::uint32_t CanvasPixel(const gfx::GfxCanvas& canvas, int x, int y) {
    if (canvas.CanvasGraphics()) Gdiplus::DllExports::GdipFlush(canvas.CanvasGraphics(), Gdiplus::FlushIntentionSync);
    ::GdiFlush();
    DIBSECTION ds{};
    if (!canvas.GetHBitmap() || ::GetObjectW(canvas.GetHBitmap(), sizeof ds, &ds) != sizeof ds) return 0xDEADBEEFu;
    if (x < 0 || y < 0 || x >= ds.dsBm.bmWidth || y >= ds.dsBm.bmHeight) return 0xDEADBEEFu;
    const auto* bits = static_cast<const std::uint8_t*>(ds.dsBm.bmBits);
    const int row = ds.dsBm.bmHeight - 1 - y;  // bottom-up
    return reinterpret_cast<const std::uint32_t*>(bits + static_cast<std::size_t>(row) * ds.dsBm.bmWidthBytes)[x];
}

// GDI objects this process holds (0 where the platform does not count them).
inline DWORD GdiObjectCount() { return ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS); }

}  // namespace gfxtest
