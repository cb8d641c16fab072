#include "ui/Pictures.h"

#include <objbase.h>
#include <shlwapi.h>

#include "gfx/Gdip.h"
#include "gfx/GfxObject.h"
#include "ui/Screen.h"

namespace tk {

namespace {

// GDI+ for decoding and encoding pictures, started on first use; the process ends with it.
bool EnsurePictureGdiplus() {
    static ULONG_PTR token = 0;
    if (token == 0) {
        Gdiplus::GdiplusStartupInput input;
        if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) token = 0;
    }
    return token != 0;
}

}  // namespace

gfx::UniqueBitmap DecodePicture(const Bytes& bytes, SIZE* size, COLORREF background) {
    if (size) *size = SIZE{};
    if (bytes.empty() || bytes.size() > 0x7FFFFFFF || !EnsurePictureGdiplus()) return {};
    gfx::ComPtr<IStream> stream(::SHCreateMemStream(bytes.data(), static_cast<UINT>(bytes.size())));
    if (!stream) return {};
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (gfx::flat::GdipCreateBitmapFromStream(stream.get(), &bitmap) != Gdiplus::Ok || !bitmap) return {};
    UINT w = 0, h = 0;
    gfx::flat::GdipGetImageWidth(bitmap, &w);
    gfx::flat::GdipGetImageHeight(bitmap, &h);
    HBITMAP hbm = nullptr;
    const Gdiplus::ARGB bg = gfx::ColorRefToArgb(background);
    const bool ok = gfx::flat::GdipCreateHBITMAPFromBitmap(bitmap, &hbm, bg) == Gdiplus::Ok && hbm;
    gfx::flat::GdipDisposeImage(bitmap);
    if (!ok) return {};
    if (size) *size = SIZE{static_cast<LONG>(w), static_cast<LONG>(h)};
    return gfx::UniqueBitmap(hbm);
}

HIMAGELIST MakeImageList(const std::vector<Bytes>& pictures, int width, int height) {
    HIMAGELIST list = ImageList_Create(width, height, ILC_COLOR32, static_cast<int>(pictures.size()), 0);
    if (!list) return nullptr;
    HDC screen = ::GetDC(nullptr);
    for (const Bytes& bytes : pictures) {
        SIZE size{};
        gfx::UniqueBitmap decoded = DecodePicture(bytes, &size);
        // Every cell gets exactly the list's size, whatever the picture's.
        gfx::UniqueBitmap cell(::CreateCompatibleBitmap(screen, width, height));
        gfx::UniqueDC dst(::CreateCompatibleDC(screen));
        HGDIOBJ oldDst = ::SelectObject(dst.get(), cell.get());
        RECT all{0, 0, width, height};
        ::FillRect(dst.get(), &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        if (decoded) {
            gfx::UniqueDC src(::CreateCompatibleDC(screen));
            HGDIOBJ oldSrc = ::SelectObject(src.get(), decoded.get());
            ::SetStretchBltMode(dst.get(), HALFTONE);
            ::StretchBlt(dst.get(), 0, 0, width, height, src.get(), 0, 0, size.cx, size.cy, SRCCOPY);
            ::SelectObject(src.get(), oldSrc);
        }
        ::SelectObject(dst.get(), oldDst);
        ImageList_Add(list, cell.get(), nullptr);
    }
    ::ReleaseDC(nullptr, screen);
    return list;
}

Bytes EncodePng(HBITMAP hbm) {
    if (!hbm || !EnsurePictureGdiplus()) return {};
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (gfx::flat::GdipCreateBitmapFromHBITMAP(hbm, nullptr, &bitmap) != Gdiplus::Ok || !bitmap) return {};
    static const CLSID kPng = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
    gfx::ComPtr<IStream> stream;
    Bytes out;
    if (SUCCEEDED(::CreateStreamOnHGlobal(nullptr, TRUE, stream.put())) &&
        gfx::flat::GdipSaveImageToStream(bitmap, stream.get(), &kPng, nullptr) == Gdiplus::Ok) {
        STATSTG st{};
        LARGE_INTEGER zero{};
        if (SUCCEEDED(stream->Stat(&st, STATFLAG_NONAME)) && st.cbSize.QuadPart < 0x7FFFFFFF &&
            SUCCEEDED(stream->Seek(zero, STREAM_SEEK_SET, nullptr))) {
            out.resize(static_cast<std::size_t>(st.cbSize.QuadPart));
            ULONG got = 0;
            if (FAILED(stream->Read(out.data(), static_cast<ULONG>(out.size()), &got))) got = 0;
            out.resize(got);
        }
    }
    gfx::flat::GdipDisposeImage(bitmap);
    return out;
}

Bytes ScreenSnapshot() {
    const SIZE s = ScreenSize();
    HDC screen = ::GetDC(nullptr);
    if (!screen) return {};
    gfx::UniqueDC dc(::CreateCompatibleDC(screen));
    gfx::UniqueBitmap bitmap(::CreateCompatibleBitmap(screen, s.cx, s.cy));
    if (dc && bitmap) {
        HGDIOBJ old = ::SelectObject(dc.get(), bitmap.get());
        ::BitBlt(dc.get(), 0, 0, s.cx, s.cy, screen, 0, 0, SRCCOPY | CAPTUREBLT);
        ::SelectObject(dc.get(), old);
    }
    ::ReleaseDC(nullptr, screen);
    return EncodePng(bitmap.get());
}

PictureObject::PictureObject(const Bytes& bytes) { bitmap_ = DecodePicture(bytes, &size_); }

}  // namespace tk
