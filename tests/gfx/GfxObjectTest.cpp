#include <gtest/gtest.h>

#include "gfx/GfxObject.h"

using namespace gfx;

namespace {

struct ArgbCase {
    COLORREF in;
    std::optional<std::uint8_t> alpha;
    ARGB expected;
};

class ColorRefToArgbTest : public ::testing::TestWithParam<ArgbCase> {};

TEST_P(ColorRefToArgbTest, SwapsRedAndBlueAndSetsAlpha) {
    const ArgbCase& c = GetParam();
    EXPECT_EQ(ColorRefToArgb(c.in, c.alpha), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ColorRefToArgbTest,
    ::testing::Values(ArgbCase{RGB(0, 0, 255), std::nullopt, 0xFF0000FFu},
                      ArgbCase{RGB(0, 0, 255), std::uint8_t{128}, 0x800000FFu},
                      ArgbCase{0x7F000000u | RGB(1, 2, 3), std::nullopt, 0xFF010203u},  // top byte replaced
                      ArgbCase{RGB(255, 0, 0), std::uint8_t{0}, 0x00FF0000u}));

TEST(ArgbToColorRef, MovesAlphaOutAndSwaps) {
    std::uint8_t alpha = 0;
    EXPECT_EQ(ArgbToColorRef(0x80FF0000u, alpha), RGB(255, 0, 0));
    EXPECT_EQ(alpha, 128);
    EXPECT_EQ(ArgbToColorRef(0x00010203u, alpha), RGB(1, 2, 3));
    EXPECT_EQ(alpha, 0);
}

TEST(TextConversion, EmptyAndGbk) {
    EXPECT_EQ(AnsiToWide(""), (std::vector<std::uint8_t>{0, 0}));
    // "中文字" in GBK: six bytes, three code units plus the terminator.
    const std::string gbk = "\xD6\xD0\xCE\xC4\xD7\xD6";
    const auto bytes = AnsiToWide(gbk);
    ASSERT_EQ(bytes.size(), 8u);
    EXPECT_EQ(bytes[0], 0x2D);  // U+4E2D
    EXPECT_EQ(bytes[1], 0x4E);
    EXPECT_EQ(bytes[6], 0);
    EXPECT_EQ(bytes[7], 0);
    EXPECT_EQ(base::Narrow(base::Wide(gbk)), gbk);
}

TEST(GfxInstanceTest, StartOnceStopOnce) {
    GfxInstance inst;
    EXPECT_FALSE(inst.StopGdiplus());
    ASSERT_TRUE(inst.StartGdiplus());
    const ULONG_PTR token = inst.GdiplusToken;
    EXPECT_TRUE(inst.StartGdiplus());
    EXPECT_EQ(inst.GdiplusToken, token);  // second start calls nothing
    EXPECT_TRUE(inst.StopGdiplus());
    EXPECT_EQ(inst.GdiplusToken, 0u);
    EXPECT_FALSE(inst.StopGdiplus());
}

TEST(GfxInstanceTest, InstancesAreDistinct) {
    EXPECT_NE(&RenderInstance(), &OutputInstance());
}

}  // namespace
