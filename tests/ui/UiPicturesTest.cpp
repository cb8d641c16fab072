#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <objidl.h>

#include <cstdint>
#include <vector>

#include "gfx/Gdip.h"
#include "gfx/GfxObject.h"
#include "ui/Pictures.h"

namespace {

// A 32-bit top-down bitmap from 0x00RRGGBB rows.
gfx::UniqueBitmap MakeBitmap(int width, int height, const std::vector<std::uint32_t>& pixels) {
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof bi.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    gfx::UniqueBitmap bitmap(::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    std::copy(pixels.begin(), pixels.end(), static_cast<std::uint32_t*>(bits));
    return bitmap;
}

std::vector<std::uint32_t> PixelsOf(HBITMAP bitmap, int width, int height) {
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof bi.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    HDC screen = ::GetDC(nullptr);
    ::GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), pixels.data(), &bi, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    for (auto& p : pixels) p &= 0xFFFFFF;
    return pixels;
}

TEST(UiPictures, AreaReduceAveragesWhatEachPixelCovers) {
    const struct {
        const char* name;
        int w, h;
        std::vector<std::uint32_t> in;
        int toW, toH;
        int outW, outH;
        std::vector<std::uint32_t> out;
    } cases[] = {
        // Whole blocks: plain means per channel.
        {"halves", 4, 2, {0x000000, 0xFFFFFF, 0x646464, 0xC8C8C8, 0x000000, 0xFFFFFF, 0x646464, 0xC8C8C8}, 2, 1, 2, 1,
         {0x808080, 0x969696}},
        // Part pixels: 3 -> 2 takes 1.5 source pixels per pixel.
        {"thirds", 3, 1, {0x000000, 0x5A0000, 0xB40000}, 2, 1, 2, 1, {0x1E0000, 0x960000}},
        // An axis already smaller than the box keeps its size.
        {"one axis", 4, 1, {0x000010, 0x000030, 0x000050, 0x000070}, 2, 5, 2, 1, {0x000020, 0x000060}},
    };
    for (const auto& t : cases) {
        const gfx::UniqueBitmap source = MakeBitmap(t.w, t.h, t.in);
        SIZE size{};
        const gfx::UniqueBitmap reduced = tk::AreaReduce(source.get(), SIZE{t.w, t.h}, t.toW, t.toH, &size);
        ASSERT_TRUE(reduced) << t.name;
        EXPECT_EQ(size.cx, t.outW) << t.name;
        EXPECT_EQ(size.cy, t.outH) << t.name;
        EXPECT_EQ(PixelsOf(reduced.get(), t.outW, t.outH), t.out) << t.name;
    }
    EXPECT_FALSE(tk::AreaReduce(nullptr, SIZE{4, 4}, 2, 2));
    const gfx::UniqueBitmap one = MakeBitmap(1, 1, {0});
    EXPECT_FALSE(tk::AreaReduce(one.get(), SIZE{1, 1}, 0, 1));
}

// A PNG of straight 0xAARRGGBB pixels, row by row.
tk::Bytes ArgbPng(int width, int height, std::vector<std::uint32_t> pixels) {
    gfx::RenderInstance().EnsureGdiplus();
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (gfx::flat::GdipCreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppARGB,
                                             reinterpret_cast<BYTE*>(pixels.data()), &bitmap) != Gdiplus::Ok)
        return {};
    static const CLSID kPng = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
    IStream* stream = nullptr;
    tk::Bytes out;
    if (SUCCEEDED(::CreateStreamOnHGlobal(nullptr, TRUE, &stream)) &&
        gfx::flat::GdipSaveImageToStream(bitmap, stream, &kPng, nullptr) == Gdiplus::Ok) {
        STATSTG st{};
        LARGE_INTEGER zero{};
        stream->Stat(&st, STATFLAG_NONAME);
        stream->Seek(zero, STREAM_SEEK_SET, nullptr);
        out.resize(static_cast<std::size_t>(st.cbSize.QuadPart));
        ULONG got = 0;
        stream->Read(out.data(), static_cast<ULONG>(out.size()), &got);
        out.resize(got);
    }
    if (stream) stream->Release();
    gfx::flat::GdipDisposeImage(bitmap);
    return out;
}

// Every cell of the list, laid out as the list keeps them.
std::vector<std::uint32_t> ListPixels(HIMAGELIST list) {
    IMAGEINFO info{};
    if (!ImageList_GetImageInfo(list, 0, &info)) return {};
    BITMAP bm{};
    ::GetObjectW(info.hbmImage, sizeof bm, &bm);
    return PixelsOf(info.hbmImage, bm.bmWidth, bm.bmHeight);
}

TEST(UiPictures, ImageListFromAStripHoldsWhatOnePictureACellGives) {
    // Three 2 x 2 cells: opaque red; blue with a transparent corner; half-transparent green.
    const std::uint32_t red = 0xFFFF0000, blue = 0xFF0000FF, clear = 0x00000000, green = 0x8000FF00;
    const std::vector<std::uint32_t> cells[] = {{red, red, red, red}, {clear, blue, blue, blue}, {green, green, green, green}};
    std::vector<std::uint32_t> strip;
    for (int y = 0; y < 2; ++y)
        for (const auto& cell : cells) strip.insert(strip.end(), cell.begin() + 2 * y, cell.begin() + 2 * y + 2);
    const tk::Bytes stripPng = ArgbPng(6, 2, strip);
    std::vector<tk::Bytes> singles;
    for (const auto& cell : cells) singles.push_back(ArgbPng(2, 2, cell));
    ASSERT_FALSE(stripPng.empty());

    HIMAGELIST fromStrip = tk::MakeImageListFromStrip(stripPng, 2, 2);
    HIMAGELIST fromSingles = tk::MakeImageList(singles, 2, 2);
    ASSERT_NE(fromStrip, nullptr);
    ASSERT_NE(fromSingles, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(fromStrip), 3);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(fromStrip, &cx, &cy);
    EXPECT_EQ(cx, 2);
    EXPECT_EQ(cy, 2);
    const std::vector<std::uint32_t> pixels = ListPixels(fromStrip);
    EXPECT_EQ(pixels, ListPixels(fromSingles));
    // Over white: red stays red, the transparent corner is white, green is half white.
    IMAGEINFO info{};
    ImageList_GetImageInfo(fromStrip, 0, &info);
    BITMAP bm{};
    ::GetObjectW(info.hbmImage, sizeof bm, &bm);
    const auto at = [&](int image, int x, int y) {
        ImageList_GetImageInfo(fromStrip, image, &info);
        return pixels[static_cast<std::size_t>(info.rcImage.top + y) * bm.bmWidth + info.rcImage.left + x];
    };
    EXPECT_EQ(at(0, 1, 1), 0xFF0000u);
    EXPECT_EQ(at(1, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(at(1, 1, 0), 0x0000FFu);
    EXPECT_NEAR(static_cast<int>(at(2, 0, 0) >> 16), 127, 1);
    EXPECT_EQ(at(2, 0, 0) >> 8 & 0xFF, 0xFFu);
    ImageList_Destroy(fromStrip);
    ImageList_Destroy(fromSingles);

    // A width that is not a whole number of cells keeps the whole ones.
    HIMAGELIST two = tk::MakeImageListFromStrip(ArgbPng(5, 2, std::vector<std::uint32_t>(10, red)), 2, 2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(two), 2);
    ImageList_Destroy(two);
    // No list: bytes that do not decode, a strip of another height, one narrower than a
    // cell, cells of no width.
    EXPECT_EQ(tk::MakeImageListFromStrip(tk::Bytes{1, 2, 3}, 2, 2), nullptr);
    EXPECT_EQ(tk::MakeImageListFromStrip(stripPng, 2, 3), nullptr);
    EXPECT_EQ(tk::MakeImageListFromStrip(stripPng, 7, 2), nullptr);
    EXPECT_EQ(tk::MakeImageListFromStrip(stripPng, 0, 2), nullptr);
}

}  // namespace
