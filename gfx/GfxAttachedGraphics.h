#pragma once
// A GDI+ Graphics made on something that already exists: a window, a DC or an
// image. The object owns the Graphics only; what it is attached to keeps what
// was drawn on it.
#include "gfx/GfxGraphics.h"

namespace gfx {

class GfxImage;

class GfxAttachedGraphics : public GfxGraphics {
public:
    explicit GfxAttachedGraphics(GfxInstance& instance = RenderInstance()) noexcept : GfxGraphics(instance) {}
    ~GfxAttachedGraphics() override { Delete(); }
    GfxAttachedGraphics(GfxAttachedGraphics&& o) noexcept : GfxGraphics(std::move(o)) {}
    GfxAttachedGraphics& operator=(GfxAttachedGraphics&& o) noexcept;

    // A view sharing the Graphics; it never deletes it.
    GfxAttachedGraphics Copy() const;

    Gdiplus::GpGraphics* AttachedGraphics() const noexcept { return Graphics(); }

    // Release method. Not created: false, nothing called, status untouched.
    bool Delete();
    // A DC on the same target; give it back before the next Graphics operation.
    HDC GetHdc();
    bool ReleaseHdc(HDC hdc);
    // Creators delete a held Graphics first.
    bool CreateFromHwnd(HWND hwnd, bool useIcm = false);
    bool CreateFromHdc(HDC hdc, HANDLE device = nullptr);
    // GDI+ refuses images with an indexed pixel format.
    bool CreateFromImage(const GfxImage& image);

private:
    template <typename Make>
    bool CreateWith(Make make);
};

}  // namespace gfx
