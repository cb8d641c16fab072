#pragma once
// Text measuring and drawing on a canvas with no string format. Stand-ins until
// the canvas's own text operations are in place.
#include <string_view>

#include "gfx/GfxCanvas.h"
#include "gfx/GfxFont.h"
#include "gfx/GfxSolidBrush.h"

namespace render::detail {

inline bool MeasureOn(gfx::GfxCanvas& canvas, std::string_view text, const gfx::GfxFont& font, gfx::RectF& bounds) {
    bounds = gfx::RectF();
    const std::wstring wide = gfx::TextToWString(text);
    const gfx::RectF layout;
    return gfx::flat::GdipMeasureString(canvas.Graphics(), wide.c_str(), static_cast<INT>(wide.size()),
                                        static_cast<Gdiplus::GpFont*>(font.GetHandle()), &layout, nullptr, &bounds,
                                        nullptr, nullptr) == Gdiplus::Ok;
}

inline bool DrawOn(gfx::GfxCanvas& canvas, std::string_view text, const gfx::GfxFont& font,
                   const gfx::GfxSolidBrush& brush, const gfx::RectF& layout) {
    const std::wstring wide = gfx::TextToWString(text);
    return gfx::flat::GdipDrawString(canvas.Graphics(), wide.c_str(), static_cast<INT>(wide.size()),
                                     static_cast<Gdiplus::GpFont*>(font.GetHandle()), &layout, nullptr,
                                     static_cast<Gdiplus::GpBrush*>(brush.GetHandle())) == Gdiplus::Ok;
}

}  // namespace render::detail
