#include "gfx/GfxBitmapCanvas.h"

#include <utility>

namespace gfx {

GfxBitmapCanvas::GfxBitmapCanvas(GfxBitmapCanvas&& o) noexcept
    : GfxImage(std::move(o)),
      bitmap_(std::exchange(o.bitmap_, nullptr)),
      graphics_(std::exchange(o.graphics_, nullptr)),
      ownsGraphics_(std::exchange(o.ownsGraphics_, false)) {}

GfxBitmapCanvas& GfxBitmapCanvas::operator=(GfxBitmapCanvas&& o) noexcept {
    if (this != &o) {
        Dispose();
        DropGraphics(false);
        GfxImage::operator=(std::move(o));
        bitmap_ = std::exchange(o.bitmap_, nullptr);
        graphics_ = std::exchange(o.graphics_, nullptr);
        ownsGraphics_ = std::exchange(o.ownsGraphics_, false);
    }
    return *this;
}

GfxBitmapCanvas GfxBitmapCanvas::Copy() const {
    GfxBitmapCanvas view(Instance());
    // Set first, so the hook sees its own bitmap coming and keeps the Graphics.
    view.bitmap_ = bitmap_;
    view.graphics_ = graphics_;
    view.ownsGraphics_ = false;
    view.ShareImageFrom(*this);
    return view;
}

void GfxBitmapCanvas::DropGraphics(bool record) {
    if (graphics_ && ownsGraphics_) {
        const GpStatus status = flat::GdipDeleteGraphics(graphics_);
        live::Released(LiveKind::Graphics);
        if (record) Instance().Report(status);
    }
    graphics_ = nullptr;
    ownsGraphics_ = false;
}

void GfxBitmapCanvas::OnBitmapSet(void* h) {
    auto* bitmap = static_cast<Gdiplus::GpBitmap*>(h);
    if (bitmap_ && bitmap_ == bitmap) return;  // our own bitmap again: keep its Graphics
    bitmap_ = bitmap;
    DropGraphics(true);
    if (!bitmap) return;
    Gdiplus::GpGraphics* graphics = nullptr;
    if (Instance().Report(flat::GdipGetImageGraphicsContext(bitmap, &graphics))) {
        live::Made(LiveKind::Graphics);
        graphics_ = graphics;
        ownsGraphics_ = true;
    }
}

void GfxBitmapCanvas::OnBitmapCreated(Gdiplus::GpBitmap* bitmap) {
    // A creator reports its own status; refusing a Graphics is not its failure.
    DropGraphics(false);
    bitmap_ = bitmap;
    Gdiplus::GpGraphics* graphics = nullptr;
    if (flat::GdipGetImageGraphicsContext(bitmap, &graphics) == Gdiplus::Ok) {
        live::Made(LiveKind::Graphics);
        graphics_ = graphics;
        ownsGraphics_ = true;
    }
}

float GfxBitmapCanvas::GetHorizontalResolution() { return GetDpiX(); }

float GfxBitmapCanvas::GetVerticalResolution() { return GetDpiY(); }

bool GfxBitmapCanvas::Dispose() {
    if (!IsCreated()) return false;
    if (!IsView()) DropGraphics(true);
    return GfxImage::Dispose();
}

HDC GfxBitmapCanvas::GetHdc() {
    HDC hdc = nullptr;
    if (!Instance().Report(flat::GdipGetDC(graphics_, &hdc))) return nullptr;
    return hdc;
}

bool GfxBitmapCanvas::ReleaseHdc(HDC hdc) { return Instance().Report(flat::GdipReleaseDC(graphics_, hdc)); }

}  // namespace gfx
