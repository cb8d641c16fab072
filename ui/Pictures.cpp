#include "ui/Pictures.h"

#include <objbase.h>
#include <shlwapi.h>

#include <algorithm>
#include <utility>
#include <vector>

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

// The GDI+ bitmap of encoded bytes (the caller disposes of it); nullptr when they do not decode.
Gdiplus::GpBitmap* OpenPicture(const Bytes& bytes) {
    if (bytes.empty() || bytes.size() > 0x7FFFFFFF || !EnsurePictureGdiplus()) return nullptr;
    gfx::ComPtr<IStream> stream(::SHCreateMemStream(bytes.data(), static_cast<UINT>(bytes.size())));
    if (!stream) return nullptr;
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (gfx::flat::GdipCreateBitmapFromStream(stream.get(), &bitmap) != Gdiplus::Ok) return nullptr;
    return bitmap;
}

}  // namespace

gfx::UniqueBitmap DecodePicture(const Bytes& bytes, SIZE* size, COLORREF background) {
    if (size) *size = SIZE{};
    Gdiplus::GpBitmap* bitmap = OpenPicture(bytes);
    if (!bitmap) return {};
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

gfx::UniqueCursor MakeCursor(const Bytes& bytes, int hotX, int hotY) {
    Gdiplus::GpBitmap* bitmap = OpenPicture(bytes);
    if (!bitmap) return {};
    // GDI+ makes an icon with the picture's alpha; its bitmaps, with the hot spot set,
    // make the cursor.
    HICON made = nullptr;
    const bool ok = gfx::flat::GdipCreateHICONFromBitmap(bitmap, &made) == Gdiplus::Ok && made;
    gfx::flat::GdipDisposeImage(bitmap);
    if (!ok) return {};
    gfx::UniqueIcon icon(made);
    ICONINFO info{};
    if (!::GetIconInfo(icon.get(), &info)) return {};
    gfx::UniqueBitmap mask(info.hbmMask);
    gfx::UniqueBitmap colour(info.hbmColor);
    info.fIcon = FALSE;
    info.xHotspot = static_cast<DWORD>(std::max(hotX, 0));
    info.yHotspot = static_cast<DWORD>(std::max(hotY, 0));
    return gfx::UniqueCursor(::CreateIconIndirect(&info));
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

gfx::UniqueBitmap ScreenFormatCopy(HBITMAP source, int width, int height) {
    HDC screen = ::GetDC(nullptr);
    if (!screen) return {};
    gfx::UniqueBitmap copy(::CreateCompatibleBitmap(screen, width, height));
    gfx::UniqueDC src(::CreateCompatibleDC(screen));
    gfx::UniqueDC dst(::CreateCompatibleDC(screen));
    ::ReleaseDC(nullptr, screen);
    if (!copy || !src || !dst) return {};
    HGDIOBJ oldSrc = ::SelectObject(src.get(), source);
    HGDIOBJ oldDst = ::SelectObject(dst.get(), copy.get());
    const bool copied = ::BitBlt(dst.get(), 0, 0, width, height, src.get(), 0, 0, SRCCOPY) != FALSE;
    ::SelectObject(src.get(), oldSrc);
    ::SelectObject(dst.get(), oldDst);
    if (!copied) return {};
    return copy;
}

HIMAGELIST MakeImageListFromStrip(const Bytes& strip, int width, int height) {
    SIZE size{};
    // Decoded over white and laid into a screen bitmap, as MakeImageList lays each cell,
    // so the list holds the same pixels.
    gfx::UniqueBitmap decoded = DecodePicture(strip, &size);
    if (!decoded || width <= 0 || size.cx < width || size.cy != height) return nullptr;
    const int count = size.cx / width;
    gfx::UniqueBitmap cells = ScreenFormatCopy(decoded.get(), count * width, height);
    if (!cells) return nullptr;
    HIMAGELIST list = ImageList_Create(width, height, ILC_COLOR32, count, 0);
    if (!list) return nullptr;
    if (ImageList_Add(list, cells.get(), nullptr) < 0) {
        ImageList_Destroy(list);
        return nullptr;
    }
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

namespace {

// Source samples and their shares for each of `to` cells covering `from` samples
// (to <= from): cell i averages the interval [i * from / to, (i + 1) * from / to).
std::vector<std::vector<std::pair<int, float>>> AreaWeights(int from, int to) {
    std::vector<std::vector<std::pair<int, float>>> cells(static_cast<std::size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double start = i * step;
        const double end = std::min<double>(from, (i + 1) * step);
        for (int s = static_cast<int>(start); s < end && s < from; ++s) {
            const double w = std::min<double>(end, s + 1) - std::max<double>(start, s);
            if (w > 0) cells[static_cast<std::size_t>(i)].emplace_back(s, static_cast<float>(w / step));
        }
    }
    return cells;
}

}  // namespace

gfx::UniqueBitmap AreaReduce(HBITMAP source, SIZE from, int width, int height, SIZE* size) {
    const int outW = std::min<int>(width, from.cx);
    const int outH = std::min<int>(height, from.cy);
    if (!source || outW <= 0 || outH <= 0) return {};
    const auto columns = AreaWeights(from.cx, outW);
    const auto rows = AreaWeights(from.cy, outH);

    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = outW;
    bi.bmiHeader.biHeight = -outH;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    gfx::UniqueBitmap out(::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!out || !bits) return {};
    auto* pixels = static_cast<std::uint32_t*>(bits);

    // Source rows are copied out a band at a time: a tall chat picture is not copied whole.
    constexpr int kBand = 256;
    BITMAPINFO bandInfo = bi;
    bandInfo.bmiHeader.biWidth = from.cx;
    bandInfo.bmiHeader.biHeight = -kBand;
    void* bandBits = nullptr;
    gfx::UniqueBitmap band(::CreateDIBSection(nullptr, &bandInfo, DIB_RGB_COLORS, &bandBits, nullptr, 0));
    gfx::UniqueDC srcDc(::CreateCompatibleDC(nullptr));
    gfx::UniqueDC bandDc(::CreateCompatibleDC(nullptr));
    if (!band || !bandBits || !srcDc || !bandDc) return {};
    HGDIOBJ oldSrc = ::SelectObject(srcDc.get(), source);
    HGDIOBJ oldBand = ::SelectObject(bandDc.get(), band.get());
    const auto* bandPixels = static_cast<const std::uint32_t*>(bandBits);
    int bandStart = -1;
    std::vector<float> sums(static_cast<std::size_t>(from.cx) * 3);
    for (int oy = 0; oy < outH; ++oy) {
        std::fill(sums.begin(), sums.end(), 0.0f);
        for (const auto& [sy, wy] : rows[static_cast<std::size_t>(oy)]) {
            if (bandStart < 0 || sy < bandStart || sy >= bandStart + kBand) {
                ::BitBlt(bandDc.get(), 0, 0, from.cx, std::min<int>(kBand, from.cy - sy), srcDc.get(), 0, sy, SRCCOPY);
                ::GdiFlush();
                bandStart = sy;
            }
            const std::uint32_t* line = bandPixels + static_cast<std::size_t>(sy - bandStart) * from.cx;
            for (int x = 0; x < from.cx; ++x) {
                const std::uint32_t c = line[x];
                float* s = &sums[static_cast<std::size_t>(x) * 3];
                s[0] += wy * static_cast<float>(c & 0xFF);
                s[1] += wy * static_cast<float>((c >> 8) & 0xFF);
                s[2] += wy * static_cast<float>((c >> 16) & 0xFF);
            }
        }
        std::uint32_t* target = pixels + static_cast<std::size_t>(oy) * outW;
        for (int ox = 0; ox < outW; ++ox) {
            float b = 0, g = 0, r = 0;
            for (const auto& [sx, wx] : columns[static_cast<std::size_t>(ox)]) {
                const float* s = &sums[static_cast<std::size_t>(sx) * 3];
                b += wx * s[0];
                g += wx * s[1];
                r += wx * s[2];
            }
            auto channel = [](float v) { return static_cast<std::uint32_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
            target[ox] = channel(r) << 16 | channel(g) << 8 | channel(b);
        }
    }
    ::SelectObject(bandDc.get(), oldBand);
    ::SelectObject(srcDc.get(), oldSrc);
    ::GdiFlush();
    if (size) *size = SIZE{outW, outH};
    return out;
}

}  // namespace tk
