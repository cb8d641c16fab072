#include "gfx/GfxAttachedGraphics.h"

#include "gfx/GfxImage.h"

namespace gfx {

GfxAttachedGraphics& GfxAttachedGraphics::operator=(GfxAttachedGraphics&& o) noexcept {
    if (this != &o) {
        Delete();
        GfxGraphics::operator=(std::move(o));
    }
    return *this;
}

GfxAttachedGraphics GfxAttachedGraphics::Copy() const {
    GfxAttachedGraphics view(Instance());
    view.ShareFrom(*this);
    return view;
}

bool GfxAttachedGraphics::Delete() {
    if (!AttachedGraphics()) return false;
    if (IsView()) {
        AdoptHandle(nullptr);
        return false;
    }
    const bool ok = Report(flat::GdipDeleteGraphics(AttachedGraphics()));
    live::Released(LiveKind::Graphics);
    SetHandle(nullptr);
    return ok;
}

HDC GfxAttachedGraphics::GetHdc() {
    HDC hdc = nullptr;
    if (!Report(flat::GdipGetDC(Graphics(), &hdc))) return nullptr;
    return hdc;
}

bool GfxAttachedGraphics::ReleaseHdc(HDC hdc) { return Report(flat::GdipReleaseDC(Graphics(), hdc)); }

template <typename Make>
bool GfxAttachedGraphics::CreateWith(Make make) {
    if (AttachedGraphics()) Delete();
    Gdiplus::GpGraphics* graphics = nullptr;
    const bool ok = Report(make(&graphics));
    if (ok) live::Made(LiveKind::Graphics);
    AdoptHandle(ok ? graphics : nullptr);
    return ok;
}

bool GfxAttachedGraphics::CreateFromHwnd(HWND hwnd, bool useIcm) {
    return CreateWith([&](Gdiplus::GpGraphics** g) {
        return useIcm ? flat::GdipCreateFromHWNDICM(hwnd, g) : flat::GdipCreateFromHWND(hwnd, g);
    });
}

bool GfxAttachedGraphics::CreateFromHdc(HDC hdc, HANDLE device) {
    return CreateWith([&](Gdiplus::GpGraphics** g) {
        return device ? flat::GdipCreateFromHDC2(hdc, device, g) : flat::GdipCreateFromHDC(hdc, g);
    });
}

bool GfxAttachedGraphics::CreateFromImage(const GfxImage& image) {
    return CreateWith([&](Gdiplus::GpGraphics** g) { return flat::GdipGetImageGraphicsContext(image.Image(), g); });
}

}  // namespace gfx
