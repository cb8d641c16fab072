#pragma once
// Shared by the image, bitmap, stream and codec tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gfx/GfxBitmap.h"

namespace imgtest {

class GdiplusTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(gfx::RenderInstance().StartGdiplus()); }
    static int LastStatus() { return gfx::RenderInstance().GfxLastStatus; }
};

inline bool StartsWith(const std::vector<std::uint8_t>& bytes, std::initializer_list<std::uint8_t> prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

inline const std::initializer_list<std::uint8_t> kPngSignature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// The file ends with the IEND chunk and nothing after it.
inline bool EndsWithIend(const std::vector<std::uint8_t>& bytes) {
    static const std::uint8_t iend[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    return bytes.size() >= 12 && std::equal(std::begin(iend), std::end(iend), bytes.end() - 12);
}

// A width x height 32-bpp ARGB bitmap: left half opaque red, right half half-transparent blue.
inline void MakeTwoTone(gfx::GfxBitmap& bmp, int width, int height) {
    ASSERT_TRUE(bmp.Create(width, height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) ASSERT_TRUE(bmp.SetPixel(x, y, x < width / 2 ? 0xFFFF0000u : 0x800000FFu));
}

// PNG bytes of MakeTwoTone.
inline std::vector<std::uint8_t> TwoTonePng(int width, int height) {
    gfx::GfxBitmap bmp;
    MakeTwoTone(bmp, width, height);
    return bmp.SaveToBytes();
}

}  // namespace imgtest
