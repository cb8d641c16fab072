#pragma once
// Decodes embedded and shipped pictures through the GDI+ flat API for the asset tests.
#include <windows.h>
#include <objidl.h>
#include <shlwapi.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

#include "gfx/Gdip.h"

namespace assettest {

namespace flat = Gdiplus::DllExports;

// GDI+ for the whole test run.
void EnsureGdiplus();

// A decoded picture; empty when the bytes do not decode.
class Picture {
public:
    explicit Picture(std::span<const std::uint8_t> bytes) {
        EnsureGdiplus();
        if (bytes.empty()) return;
        IStream* stream = ::SHCreateMemStream(bytes.data(), static_cast<UINT>(bytes.size()));
        if (!stream) return;
        Gdiplus::GpBitmap* bmp = nullptr;
        if (flat::GdipCreateBitmapFromStream(stream, &bmp) == Gdiplus::Ok) bmp_ = bmp;
        stream->Release();
    }
    ~Picture() {
        if (bmp_) flat::GdipDisposeImage(bmp_);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    Picture(Picture&& o) noexcept : bmp_(std::exchange(o.bmp_, nullptr)) {}

    bool Ok() const { return bmp_ != nullptr; }
    int Width() const {
        UINT w = 0;
        if (bmp_) flat::GdipGetImageWidth(bmp_, &w);
        return static_cast<int>(w);
    }
    int Height() const {
        UINT h = 0;
        if (bmp_) flat::GdipGetImageHeight(bmp_, &h);
        return static_cast<int>(h);
    }
    // 0xAARRGGBB, not premultiplied.
    std::uint32_t At(int x, int y) const {
        Gdiplus::ARGB c = 0;
        if (bmp_) flat::GdipBitmapGetPixel(bmp_, x, y, &c);
        return c;
    }
    std::uint32_t Alpha(int x, int y) const { return At(x, y) >> 24; }

private:
    Gdiplus::GpBitmap* bmp_ = nullptr;
};

inline std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace assettest
