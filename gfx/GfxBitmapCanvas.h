#pragma once
// A GDI+ bitmap carrying its own Graphics: the image and bitmap operations, and
// every Graphics operation drawing onto that bitmap.
#include "gfx/GfxGraphicsOps.h"
#include "gfx/GfxImage.h"

namespace gfx {

class GfxBitmapCanvas : public GfxImage, public GfxGraphicsOps {
public:
    explicit GfxBitmapCanvas(GfxInstance& instance = RenderInstance()) noexcept : GfxImage(instance) {}
    ~GfxBitmapCanvas() override { Dispose(); }
    GfxBitmapCanvas(GfxBitmapCanvas&& o) noexcept;
    GfxBitmapCanvas& operator=(GfxBitmapCanvas&& o) noexcept;

    // A view sharing the bitmap, its Graphics and its bytes; it never disposes or
    // deletes them. Where an independent bitmap is needed, Clone instead.
    GfxBitmapCanvas Copy() const;

    // Null while no bitmap is held, or GDI+ gives none for it (indexed formats).
    Gdiplus::GpGraphics* BitmapGraphics() const noexcept { return graphics_; }

    // Resolution of the canvas's Graphics (0 without one).
    float GetHorizontalResolution() override;
    float GetVerticalResolution() override;
    // Deletes the Graphics before the bitmap goes.
    bool Dispose() override;

    // A DC drawing on the bitmap; give it back before the next Graphics operation.
    HDC GetHdc();
    bool ReleaseHdc(HDC hdc);

    // Both levels have these names: validity is the image's, Save the Graphics'.
    using GfxImage::IsValid;
    using GfxGraphicsOps::Save;

protected:
    void OnBitmapSet(void* h) override;
    void OnBitmapCreated(Gdiplus::GpBitmap* bitmap) override;

    Gdiplus::GpGraphics* OpsGraphics() const override { return graphics_; }
    GfxInstance& OpsInstance() const override { return Instance(); }

private:
    // Deletes an owned Graphics (recording the status when asked) and forgets it.
    void DropGraphics(bool record);

    Gdiplus::GpBitmap* bitmap_ = nullptr;  // the bitmap the Graphics belongs to
    Gdiplus::GpGraphics* graphics_ = nullptr;
    bool ownsGraphics_ = false;
};

}  // namespace gfx
