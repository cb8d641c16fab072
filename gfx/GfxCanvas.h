#pragma once
// The drawing surface: a memory DC holding a 32-bpp DIB section, with a GDI+
// Graphics on that DC. Carries every Graphics operation.
#include "gfx/GfxGraphics.h"
#include "gfx/Handles.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace gfx {

class GfxCanvas : public GfxGraphics {
public:
    explicit GfxCanvas(GfxInstance& instance = RenderInstance()) noexcept : GfxGraphics(instance) {}
    ~GfxCanvas() override { Release(); }
    GfxCanvas(GfxCanvas&& o) noexcept;
    GfxCanvas& operator=(GfxCanvas&& o) noexcept;

    // A view drawing on the same DC, DIB section and Graphics; it never releases
    // them, whatever is called on it.
    GfxCanvas Copy() const;

    // The Graphics made on the DC; non-null means the canvas is created.
    Gdiplus::GpGraphics* CanvasGraphics() const noexcept { return Graphics(); }

    // Release method. Not created: false, nothing called, status untouched.
    bool Release();
    // Releases a created canvas first. A size of 0 or less gives false with
    // status 2 and one too large for memory status 3; either way, and when
    // GDI+ refuses the DC, nothing is left behind and the canvas stays never created.
    bool Create(int width, int height);
    // GDI rectangle over the whole surface with a black pen of that style and
    // the black stock brush: with a solid pen every pixel becomes 0. No status.
    bool ClearWithGdi(int penStyle);
    // Every pixel of the rectangle becomes 0 (transparent black).
    bool ClearRect(int x, int y, int width, int height);
    // A new all-zero surface on the same DC; the old contents and the Graphics
    // state are gone. A refused size leaves the canvas never created. A view
    // cannot resize what it shares: false.
    bool Resize(int width, int height);
    HBITMAP GetHBitmap() const noexcept { return dib_; }
    int GetWidth() const noexcept { return width_; }
    int GetHeight() const noexcept { return height_; }
    HDC GetHdc() const noexcept { return dc_; }
    // The surface encoded with the installed encoder of that image-format GUID
    // text (PNG when empty). Always opaque: GDI+ ignores the DIB's alpha, so
    // undrawn pixels come out black. Empty when not created or encoding fails.
    std::vector<std::uint8_t> EncodeToBytes(std::string_view formatText = {}) const;
    // Whether pixel (x, y) changes what lies under it when blended with its
    // own alpha; probed on a 2 x 2 canvas. Not created: false, status untouched.
    bool IsPixelVisible(int x, int y) const;

    // msimg32 AlphaBlend between two DCs; a failure records status 1.
    bool AlphaBlendRect(HDC destHdc, int destX, int destY, int destWidth, int destHeight, HDC srcHdc, int srcX,
                        int srcY, int srcWidth, int srcHeight, std::uint8_t constantAlpha = 255,
                        bool perPixelAlpha = false) const;

private:
    static void DeleteOwnDc(HDC dc) {
        ::DeleteDC(dc);
        live::Released(LiveKind::Dc);
    }
    static void DeleteOwnDib(HBITMAP dib) {
        ::DeleteObject(dib);
        live::Released(LiveKind::Dib);
    }
    using OwnDc = UniqueHandle<HDC, DeleteOwnDc>;
    using OwnDib = UniqueHandle<HBITMAP, DeleteOwnDib>;

    // The bitmap a DC held before ours was selected; reset() selects it back,
    // which must happen before our bitmap is deleted.
    class Selection {
    public:
        Selection() noexcept = default;
        Selection(HDC dc, HGDIOBJ previous) noexcept : dc_(dc), previous_(previous) {}
        ~Selection() { reset(); }
        Selection(Selection&& o) noexcept
            : dc_(std::exchange(o.dc_, nullptr)), previous_(std::exchange(o.previous_, nullptr)) {}
        Selection& operator=(Selection&& o) noexcept {
            if (this != &o) {
                reset();
                dc_ = std::exchange(o.dc_, nullptr);
                previous_ = std::exchange(o.previous_, nullptr);
            }
            return *this;
        }
        void reset() noexcept {
            if (dc_ && previous_) ::SelectObject(dc_, previous_);
            dc_ = nullptr;
            previous_ = nullptr;
        }

    private:
        HDC dc_ = nullptr;
        HGDIOBJ previous_ = nullptr;
    };

    // Builds DIB section, selection and Graphics on `dc`; on failure everything,
    // `dc` included, is deleted.
    bool BuildSurface(OwnDc dc, int width, int height);
    // Selection undone, then DIB section and DC deleted (an owner's; a view has
    // none), and the surface forgotten.
    void DropSurface() noexcept;

    // Only an owner ever holds these. Declared so that destruction restores the
    // selection before deleting.
    OwnDc ownDc_;
    OwnDib ownDib_;
    Selection selection_;
    // What the canvas draws on: its own surface, or in a view the owner's.
    HDC dc_ = nullptr;
    HBITMAP dib_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace gfx
