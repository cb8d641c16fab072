#include <algorithm>
#include <functional>

#include "GfxFlatObjects.h"
#include "assets/Assets.h"
#include "gfx/GfxCanvas.h"
#include "gfx/GfxFont.h"
#include "gfx/GfxFontCollection.h"
#include "gfx/GfxFontFamily.h"
#include "gfx/GfxRegion.h"
#include "gfx/GfxSolidBrush.h"
#include "gfx/GfxStringFormat.h"
#include "support/CanvasPixels.h"
#include "support/LiveObjects.h"
#include "support/TestSupport.h"

using namespace gfx;
using testsupport::CanvasPixel;
using gfxtest::GdipTest;
namespace gp = Gdiplus;

namespace {

std::vector<std::uint8_t> Utf16Bytes(std::initializer_list<char16_t> units) {
    std::vector<std::uint8_t> bytes;
    for (char16_t u : units) {
        bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    return bytes;
}

// The project's own Roboto, 40 px, on a 200 x 100 canvas with anti-aliased text.
class GfxTextTest : public GdipTest {
protected:
    void SetUp() override {
        GdipTest::SetUp();
        ASSERT_TRUE(fonts.Create());
        ASSERT_TRUE(fonts.AddMemoryFont(assets::DigitFontRegular()));
        std::vector<GfxFontFamily> families;
        ASSERT_EQ(fonts.GetFamilies(1, families), 1);
        ASSERT_TRUE(font.Create(families[0], 40.0f, 0, gp::UnitPixel));
        ASSERT_TRUE(canvas.Create(200, 100));
        ASSERT_TRUE(canvas.SetTextRenderingHint(gp::TextRenderingHintAntiAlias));
        ASSERT_TRUE(black.Create(0xFF000000u));
    }
    // The box of every pixel that is not 0; empty when none.
    Rect Inked() {
        int x0 = 200, y0 = 100, x1 = -1, y1 = -1;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                if (CanvasPixel(canvas, x, y) != 0) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        return x1 < 0 ? Rect() : Rect(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    }
    GfxPrivateFontCollection fonts;
    GfxFont font;
    GfxCanvas canvas;
    GfxSolidBrush black;
};

TEST_F(GfxTextTest, DrawnTextLandsInsideItsMeasuredBox) {
    const RectF layout(10, 20, 0, 0);
    RectF box;
    ASSERT_TRUE(canvas.MeasureString("AB", font, layout, nullptr, box));
    EXPECT_FLOAT_EQ(box.X, 10);
    EXPECT_FLOAT_EQ(box.Y, 20);
    EXPECT_GT(box.Width, 20);
    EXPECT_GT(box.Height, 30);
    ASSERT_TRUE(canvas.DrawString("AB", font, black, layout));
    const Rect ink = Inked();
    ASSERT_GT(ink.Width, 0);
    EXPECT_GE(ink.X, 10);
    EXPECT_GE(ink.Y, 20);
    EXPECT_LE(ink.X + ink.Width, box.X + box.Width + 1);
    EXPECT_LE(ink.Y + ink.Height, box.Y + box.Height + 1);
}

TEST_F(GfxTextTest, LayoutLeftOutStartsAtTheOrigin) {
    ASSERT_TRUE(canvas.DrawString("AB", font, black));
    const Rect ink = Inked();
    ASSERT_GT(ink.Width, 0);
    EXPECT_LT(ink.X, 10);
    EXPECT_LT(ink.Y, 20);
    RectF box;
    ASSERT_TRUE(canvas.MeasureString("AB", font, box));
    EXPECT_FLOAT_EQ(box.X, 0);
    EXPECT_GE(box.X + box.Width + 1, ink.X + ink.Width);
}

TEST_F(GfxTextTest, SpaceHasAHeight) {
    RectF box;
    ASSERT_TRUE(canvas.MeasureString(" ", font, box));
    EXPECT_GT(box.Height, 0);
}

// A failed measure leaves no stale size behind for the caller to read.
TEST_F(GfxTextTest, FailedMeasureZeroesTheBounds) {
    RectF box(1, 2, 3, 4);
    EXPECT_FALSE(canvas.MeasureString("AB", GfxFont(), box));
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
    EXPECT_EQ(box.Width, 0);
    EXPECT_EQ(box.Height, 0);
    EXPECT_EQ(box.X, 0);
    box = RectF(1, 2, 3, 4);
    GfxCanvas none;
    EXPECT_FALSE(none.MeasureString("AB", font, box));
    EXPECT_EQ(box.Height, 0);
}

struct Utf16Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool ok;
};

class GfxTextUtf16Test : public GfxTextTest, public ::testing::WithParamInterface<Utf16Case> {};

// The text ends at the first NUL; bytes without one are refused uncalled.
TEST_P(GfxTextUtf16Test, TextEndsAtTheFirstNul) {
    const Utf16Case& c = GetParam();
    RectF wide(9, 9, 9, 9), plain;
    EXPECT_EQ(canvas.MeasureStringW(c.bytes, font, wide), c.ok);
    if (!c.ok) {
        EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
        EXPECT_FALSE(canvas.DrawStringW(c.bytes, font, black));
        EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
        EXPECT_EQ(Inked().Width, 0);
        const PointF pos[] = {PointF(0, 50), PointF(30, 50), PointF(60, 50)};
        EXPECT_FALSE(canvas.DrawDriverStringW(c.bytes, font, black, pos));
        return;
    }
    ASSERT_TRUE(canvas.MeasureString("AB", font, plain));
    EXPECT_FLOAT_EQ(wide.Width, plain.Width);
    EXPECT_TRUE(canvas.DrawStringW(c.bytes, font, black));
}

INSTANTIATE_TEST_SUITE_P(GfxTextUtf16, GfxTextUtf16Test,
                         ::testing::Values(Utf16Case{"StopsAtNul", Utf16Bytes({u'A', u'B', 0, u'C'}), true},
                                           Utf16Case{"Terminated", Utf16Bytes({u'A', u'B', 0}), true},
                                           Utf16Case{"NoNul", Utf16Bytes({u'A', u'B'}), false},
                                           Utf16Case{"OddByteAfterText", {'A', 0, 'B', 0, 0}, false},
                                           Utf16Case{"Empty", {}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GfxTextTest, CharacterRangesGiveOneRegionEach) {
    GfxStringFormat format;
    ASSERT_TRUE(format.Create(0));
    ASSERT_TRUE(format.SetMeasurableCharacterRanges({CharacterRange(0, 1), CharacterRange(2, 1)}));
    std::vector<GfxRegion> regions(1);
    ASSERT_TRUE(regions[0].Create());
    void* const kept = regions[0].GetHandle();
    const testsupport::LiveObjectsSince live;

    EXPECT_FALSE(canvas.MeasureCharacterRanges("ABC", font, RectF(0, 0, 200, 100), &format, 0, regions));
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].GetHandle(), kept);
    // A refused measure (no font) leaves the array as it was.
    EXPECT_FALSE(canvas.MeasureCharacterRanges("ABC", GfxFont(), RectF(0, 0, 200, 100), &format, 2, regions));
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
    EXPECT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].GetHandle(), kept);
    EXPECT_EQ(live.Changes(), "");  // the regions made for it went
    if (!testsupport::UnderWine()) {  // Wine does not compare the count with the format's ranges
        EXPECT_FALSE(canvas.MeasureCharacterRanges("ABC", font, RectF(0, 0, 200, 100), &format, 3, regions));
        EXPECT_EQ(regions.size(), 1u);
    }

    ASSERT_TRUE(canvas.MeasureCharacterRanges("ABC", font, RectF(0, 0, 200, 100), &format, 2, regions));
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(live.Changes(), "Region +1");  // two new ones; the one held before went
    const RectF first = regions[0].GetBounds(canvas), third = regions[1].GetBounds(canvas);
    EXPECT_GT(first.Width, 0);
    EXPECT_GT(third.Width, 0);
    EXPECT_GT(third.X, first.X + first.Width);  // 'C' lies right of 'A', past 'B'
}

TEST_F(GfxTextTest, DriverStringNeedsAPositionPerCharacter) {
    const PointF one[] = {PointF(10, 60)};
    EXPECT_FALSE(canvas.DrawDriverString("AB", font, black, one));
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
    EXPECT_EQ(Inked().Width, 0);
    // With realized advance one position carries the whole text.
    EXPECT_TRUE(canvas.DrawDriverString("AB", font, black, one,
                                        gp::DriverStringOptionsCmapLookup | gp::DriverStringOptionsRealizedAdvance));
    const Rect ink = Inked();
    ASSERT_GT(ink.Width, 0);
    EXPECT_GE(ink.X, 9);
    EXPECT_LE(ink.Y + ink.Height, 62);  // positions are baseline origins
}

TEST_F(GfxTextTest, DriverStringPlacesEachCharacter) {
    const PointF pos[] = {PointF(10, 60), PointF(150, 60)};
    ASSERT_TRUE(canvas.DrawDriverString("AA", font, black, pos));  // flags left out: cmap lookup
    const Rect ink = Inked();
    EXPECT_GE(ink.X, 9);
    EXPECT_GE(ink.X + ink.Width, 160);  // the second 'A' starts at 150
}

TEST_F(GfxTextTest, TextContrast) {
    ASSERT_TRUE(canvas.SetTextContrast(4));
    EXPECT_EQ(canvas.GetTextContrast(), 4u);
    GfxCanvas none;
    EXPECT_EQ(none.GetTextContrast(), 0u);
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
}

TEST_F(GfxTextTest, NeverCreatedFontOrBrushDrawsNothing) {
    EXPECT_FALSE(canvas.DrawString("AB", GfxFont(), black));
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
    EXPECT_FALSE(canvas.DrawString("AB", font, GfxSolidBrush()));
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
    EXPECT_EQ(Inked().Width, 0);
}

}  // namespace
