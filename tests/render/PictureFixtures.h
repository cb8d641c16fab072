#pragma once
// Pictures made on the fly for the renderer's picture tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "gfx/GfxBitmap.h"

namespace fixtures {

class GdiplusTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(gfx::RenderInstance().StartGdiplus()); }
};

using PixelFunction = std::function<std::uint32_t(int x, int y)>;

// A 32-bpp ARGB bitmap whose pixel (x, y) is pixel(x, y).
inline bool MakeBitmap(gfx::GfxBitmap& bmp, int width, int height, const PixelFunction& pixel) {
    if (!bmp.Create(width, height)) return false;
    Gdiplus::BitmapData data{};
    if (!bmp.LockBits(gfx::Rect(0, 0, width, height), Gdiplus::ImageLockModeWrite, gfx::kPixelFormat32bppArgb, data))
        return false;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(data.Scan0) +
                                                     static_cast<std::ptrdiff_t>(y) * data.Stride);
        for (int x = 0; x < width; ++x) row[x] = pixel(x, y);
    }
    return bmp.UnlockBits(data);
}

// PNG bytes of MakeBitmap.
inline std::vector<std::uint8_t> MakePng(int width, int height, const PixelFunction& pixel) {
    gfx::GfxBitmap bmp;
    if (!MakeBitmap(bmp, width, height, pixel)) return {};
    return bmp.SaveToBytes();
}

// An uncompressed 32-bpp BMP file written by hand (no GDI+ needed); a negative
// height gives a top-down file.
inline std::vector<std::uint8_t> MakeBmp(int width, int height, std::uint32_t colour) {
    const int rows = height < 0 ? -height : height;
    const std::uint32_t pixels = static_cast<std::uint32_t>(width * rows * 4);
    std::vector<std::uint8_t> b(54 + pixels);
    auto put = [&](std::size_t at, std::uint32_t v, int n) {
        for (int k = 0; k < n; ++k) b[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v >> (8 * k));
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, static_cast<std::uint32_t>(b.size()), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(width), 4);
    put(22, static_cast<std::uint32_t>(height), 4);
    put(26, 1, 2);
    put(28, 32, 2);
    for (std::uint32_t i = 0; i < pixels; i += 4) put(54 + i, colour, 4);
    return b;
}

inline bool StartsWith(const std::vector<std::uint8_t>& bytes, std::initializer_list<std::uint8_t> prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

inline int Channel(std::uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

}  // namespace fixtures

namespace fixtures {

// A nine-patch picture: piece columns of the given widths and piece rows of the
// given heights, with a full magenta guide column or row between each two. Every
// pixel of piece (r, c) at local (lx, ly) is NinePatchPixel(r, c, lx, ly), so a
// drawing can be checked pixel by pixel.
inline std::uint32_t NinePatchPixel(int r, int c, int lx, int ly) {
    return 0xFF000000u | static_cast<std::uint32_t>(r * 3 + c + 1) << 20 | static_cast<std::uint32_t>(lx) << 8 |
           static_cast<std::uint32_t>(ly);
}

struct NinePatchLayout {
    int Columns[3];
    int Rows[3];
    int Width() const { return Columns[0] + Columns[1] + Columns[2] + 2; }
    int Height() const { return Rows[0] + Rows[1] + Rows[2] + 2; }
};

// Which piece and local coordinate a picture coordinate falls in; -1 on a guide line.
inline void Locate(const int sizes[3], int at, int& index, int& local) {
    int start = 0;
    for (int k = 0; k < 3; ++k) {
        if (at < start + sizes[k]) {
            index = k;
            local = at - start;
            return;
        }
        start += sizes[k];
        if (k < 2 && at == start) {
            index = -1;
            return;
        }
        if (k < 2) ++start;
    }
    index = -1;
}

inline std::vector<std::uint8_t> MakeNinePatchPng(const NinePatchLayout& l) {
    return MakePng(l.Width(), l.Height(), [&](int x, int y) {
        int c = 0, r = 0, lx = 0, ly = 0;
        Locate(l.Columns, x, c, lx);
        Locate(l.Rows, y, r, ly);
        if (c < 0 || r < 0) return 0xFFFF00FFu;
        return NinePatchPixel(r, c, lx, ly);
    });
}

}  // namespace fixtures
