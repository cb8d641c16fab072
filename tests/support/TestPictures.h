#pragma once
// Encoded test pictures made pixel by pixel.
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "gfx/Handles.h"
#include "ui/Pictures.h"

namespace testsupport {

// An opaque width x height PNG whose pixel (x, y) is rgbAt(x, y), 0x00RRGGBB;
// empty when the bitmap cannot be made.
template <class RgbAt>
tk::Bytes OpaquePng(int width, int height, RgbAt rgbAt) {
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof bi.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    gfx::UniqueBitmap bitmap(::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap) return {};
    auto* p = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p[static_cast<std::size_t>(y) * width + x] = 0xFF000000u | static_cast<std::uint32_t>(rgbAt(x, y));
    return tk::EncodePng(bitmap.get());
}

// The same from a GDI colour (0x00BBGGRR) per pixel.
template <class ColourAt>
tk::Bytes OpaquePngOfColours(int width, int height, ColourAt colourAt) {
    return OpaquePng(width, height, [&colourAt](int x, int y) {
        const COLORREF c = colourAt(x, y);
        return static_cast<std::uint32_t>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c);
    });
}

}  // namespace testsupport
