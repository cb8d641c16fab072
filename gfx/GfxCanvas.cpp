#include "gfx/GfxCanvas.h"

#include "gfx/GfxBitmap.h"
#include "gfx/GfxCodecs.h"
#include "gfx/GfxPen.h"

namespace gfx {

GfxCanvas::GfxCanvas(GfxCanvas&& o) noexcept
    : GfxGraphics(std::move(o)),
      ownDc_(std::move(o.ownDc_)),
      ownDib_(std::move(o.ownDib_)),
      selection_(std::move(o.selection_)),
      dc_(std::exchange(o.dc_, nullptr)),
      dib_(std::exchange(o.dib_, nullptr)),
      width_(std::exchange(o.width_, 0)),
      height_(std::exchange(o.height_, 0)) {}

GfxCanvas& GfxCanvas::operator=(GfxCanvas&& o) noexcept {
    if (this != &o) {
        Release();
        DropSurface();
        GfxGraphics::operator=(std::move(o));
        ownDc_ = std::move(o.ownDc_);
        ownDib_ = std::move(o.ownDib_);
        selection_ = std::move(o.selection_);
        dc_ = std::exchange(o.dc_, nullptr);
        dib_ = std::exchange(o.dib_, nullptr);
        width_ = std::exchange(o.width_, 0);
        height_ = std::exchange(o.height_, 0);
    }
    return *this;
}

GfxCanvas GfxCanvas::Copy() const {
    GfxCanvas view(Instance());
    view.ShareFrom(*this);
    // Never the owning members: nothing a view does can delete the owner's surface.
    view.dc_ = dc_;
    view.dib_ = dib_;
    view.width_ = width_;
    view.height_ = height_;
    return view;
}

void GfxCanvas::DropSurface() noexcept {
    selection_.reset();
    ownDib_.reset();
    ownDc_.reset();
    dc_ = nullptr;
    dib_ = nullptr;
    width_ = 0;
    height_ = 0;
}

bool GfxCanvas::Release() {
    if (!CanvasGraphics()) return false;
    if (IsView()) {
        DropSurface();
        AdoptHandle(nullptr);
        return false;
    }
    const bool ok = Report(flat::GdipDeleteGraphics(CanvasGraphics()));
    live::Released(LiveKind::Graphics);
    DropSurface();
    SetHandle(nullptr);
    return ok;
}

bool GfxCanvas::Create(int width, int height) {
    if (CanvasGraphics()) Release();
    DropSurface();  // a surface left without its Graphics (SetHandle) goes too
    OwnDc dc(::CreateCompatibleDC(nullptr));
    if (!dc) return Report(StatusOutOfMemory);
    live::Made(LiveKind::Dc);
    return BuildSurface(std::move(dc), width, height);
}

bool GfxCanvas::BuildSurface(OwnDc dc, int width, int height) {
    // GDI would keep the DC's 1 x 1 mono bitmap and GDI+ would report Ok for
    // every draw onto it: a refused size must fail here.
    if (width <= 0 || height <= 0) return Report(StatusInvalidParameter);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    OwnDib dib(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dib) return Report(StatusOutOfMemory);
    live::Made(LiveKind::Dib);
    Selection selection(dc.get(), ::SelectObject(dc.get(), dib.get()));
    ::SetBkMode(dc.get(), TRANSPARENT);
    Gdiplus::GpGraphics* graphics = nullptr;
    const int status = flat::GdipCreateFromHDC(dc.get(), &graphics);
    if (status != StatusOk) return Report(status);  // selection, DIB and DC undone in that order
    live::Made(LiveKind::Graphics);
    ownDc_ = std::move(dc);
    ownDib_ = std::move(dib);
    selection_ = std::move(selection);
    dc_ = ownDc_.get();
    dib_ = ownDib_.get();
    width_ = width;
    height_ = height;
    AdoptHandle(graphics);
    return Report(status);
}

bool GfxCanvas::ClearWithGdi(int penStyle) {
    if (!CanvasGraphics()) return false;
    UniqueGdiObject pen(::CreatePen(penStyle, 0, RGB(0, 0, 0)));
    if (!pen) return false;
    HDC dc = GetHdc();
    HGDIOBJ oldPen = ::SelectObject(dc, pen.get());
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(BLACK_BRUSH));
    ::Rectangle(dc, 0, 0, width_, height_);
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    return true;
}

bool GfxCanvas::ClearRect(int x, int y, int width, int height) {
    if (!CanvasGraphics()) return false;
    // A fresh surface is all zero; copying it over the rectangle zeroes it.
    GfxCanvas blank(Instance());
    if (!blank.Create(width, height)) return false;
    return AlphaBlendRect(GetHdc(), x, y, width, height, blank.GetHdc(), 0, 0, width, height, 255, false);
}

bool GfxCanvas::Resize(int width, int height) {
    if (!CanvasGraphics() || IsView()) return false;
    selection_.reset();
    ownDib_.reset();
    Report(flat::GdipDeleteGraphics(CanvasGraphics()));
    live::Released(LiveKind::Graphics);
    OwnDc dc = std::move(ownDc_);
    DropSurface();
    SetHandle(nullptr);
    return BuildSurface(std::move(dc), width, height);
}

std::vector<std::uint8_t> GfxCanvas::EncodeToBytes(std::string_view formatText) const {
    if (!CanvasGraphics()) return {};
    if (formatText.empty()) formatText = kFormatPng;
    // Pending drawing must reach the DIB before GDI+ copies it.
    flat::GdipFlush(CanvasGraphics(), Gdiplus::FlushIntentionSync);
    GfxBitmap bitmap(Instance());
    if (!bitmap.CreateFromHBitmap(GetHBitmap())) return {};
    return bitmap.SaveToBytes(formatText);
}

bool GfxCanvas::IsPixelVisible(int x, int y) const {
    if (!CanvasGraphics()) return false;
    constexpr COLORREF kBlue = 0xFF0000;
    constexpr COLORREF kGreen = 0x00FF00;
    GfxCanvas probe(Instance());
    GfxPen pen(Instance());
    probe.Create(2, 2);
    pen.Create(ColorRefToArgb(kBlue), 1.0f);
    probe.DrawLine(pen, 0, 0, 1, 1);
    if (!AlphaBlendRect(probe.GetHdc(), 0, 0, 1, 1, GetHdc(), x, y, 1, 1, 255, true)) return false;
    if (::GetPixel(probe.GetHdc(), 0, 0) != kBlue) return true;
    // The pixel left blue unchanged: only trust that if the probe draws at all.
    pen.SetColor(ColorRefToArgb(kGreen));
    probe.DrawLine(pen, 2, 2, 1, 1);
    return ::GetPixel(probe.GetHdc(), 1, 1) != kGreen;
}

bool GfxCanvas::AlphaBlendRect(HDC destHdc, int destX, int destY, int destWidth, int destHeight, HDC srcHdc,
                               int srcX, int srcY, int srcWidth, int srcHeight, std::uint8_t constantAlpha,
                               bool perPixelAlpha) const {
    BLENDFUNCTION blend{};
    blend.BlendOp = AC_SRC_OVER;
    blend.BlendFlags = 0;
    blend.SourceConstantAlpha = constantAlpha;
    blend.AlphaFormat = perPixelAlpha ? AC_SRC_ALPHA : 0;
    if (!::AlphaBlend(destHdc, destX, destY, destWidth, destHeight, srcHdc, srcX, srcY, srcWidth, srcHeight,
                      blend)) {
        Report(StatusGenericError);
        return false;
    }
    return true;
}

}  // namespace gfx
