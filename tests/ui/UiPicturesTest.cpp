#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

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

}  // namespace
