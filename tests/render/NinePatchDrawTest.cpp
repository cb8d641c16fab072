// Nine-patch drawing on a canvas, checked pixel by pixel.
#include <gtest/gtest.h>

#include <cstdlib>

#include "PictureFixtures.h"
#include "assets/Assets.h"
#include "gfx/GfxCanvas.h"
#include "render/NinePatch.h"
#include "support/CanvasPixels.h"

namespace {

const fixtures::NinePatchLayout kLayout{{3, 4, 2}, {2, 3, 4}};

// Which piece and local coordinate the target pixel d of a span `size` shows:
// the far piece wins where the pieces overlap, the middle piece tiles from its start.
void Expected(const int pieces[3], int size, int d, int& index, int& local) {
    if (d >= size - pieces[2]) {
        index = 2;
        local = d - (size - pieces[2]);
    } else if (d < pieces[0]) {
        index = 0;
        local = d;
    } else {
        index = 1;
        local = (d - pieces[0]) % pieces[1];
    }
}

struct DrawCase {
    const char* Name;
    int Width, Height;
};

class NinePatchDrawTest : public fixtures::GdiplusTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(NinePatchDrawTest, EveryPixelComesFromItsPiece) {
    const int px = 5, py = 7;
    const int w = GetParam().Width, h = GetParam().Height;
    render::NinePatch patch;
    patch.Load(fixtures::MakeNinePatchPng(kLayout));
    gfx::GfxCanvas canvas;
    ASSERT_TRUE(canvas.Create(40, 40));
    patch.Draw(canvas, gfx::Point(px, py), w, h);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const int dx = x - px, dy = y - py;
            std::uint32_t expected = 0;
            if (dx >= 0 && dy >= 0 && dx < w && dy < h) {
                int c = 0, r = 0, lx = 0, ly = 0;
                Expected(kLayout.Columns, w, dx, c, lx);
                Expected(kLayout.Rows, h, dy, r, ly);
                expected = fixtures::NinePatchPixel(r, c, lx, ly);
            }
            ASSERT_EQ(testsupport::CanvasPixel(canvas, x, y), expected) << "at " << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Table, NinePatchDrawTest,
                         ::testing::Values(DrawCase{"NaturalSize", 9, 9},            // one tile each
                                           DrawCase{"OneWiderFourTaller", 10, 13},   // whole and partial tiles
                                           DrawCase{"PartialOnly", 8, 8},            // spans 3 and 2
                                           DrawCase{"ManyTiles", 27, 30},
                                           DrawCase{"ZeroSpans", 5, 6},
                                           DrawCase{"CornersOverlap", 4, 5}),
                         [](const auto& info) { return std::string(info.param.Name); });

class NinePatchCanvasTest : public fixtures::GdiplusTest {};

// The program's own bubble at its size without the guide lines is the picture
// with its two magenta columns and rows removed.
TEST_F(NinePatchCanvasTest, TextBubbleAtNaturalSizeEqualsItsPieces) {
    gfx::GfxBitmap source;
    ASSERT_TRUE(source.LoadFromBytes(assets::TextBubbleLeft()));
    ASSERT_EQ(source.GetWidth(), 177);
    ASSERT_EQ(source.GetHeight(), 123);
    render::NinePatch patch;
    patch.Load(assets::TextBubbleLeft());
    gfx::GfxCanvas canvas;
    ASSERT_TRUE(canvas.Create(175, 121));
    patch.Draw(canvas, gfx::Point(0, 0), 175, 121);
    for (int y = 0; y < 121; ++y)
        for (int x = 0; x < 175; ++x) {
            const int sx = x + (x >= 36 ? 1 : 0) + (x >= 162 ? 1 : 0);  // guide columns 36 and 163
            const int sy = y + (y >= 78 ? 1 : 0) + (y >= 107 ? 1 : 0);  // guide rows 78 and 108
            const std::uint32_t want = testsupport::Premultiplied(source.GetPixel(sx, sy));
            const std::uint32_t got = testsupport::CanvasPixel(canvas, x, y);
            ASSERT_EQ(got >> 24, want >> 24) << x << "," << y;
            for (int shift : {0, 8, 16})
                ASSERT_LE(std::abs(fixtures::Channel(got, shift) - fixtures::Channel(want, shift)), 1) << x << "," << y;
        }
}

TEST_F(NinePatchCanvasTest, UndecodablePictureDrawsNothing) {
    render::NinePatch patch;
    patch.Load(std::vector<std::uint8_t>{1, 2, 3});
    gfx::GfxCanvas canvas;
    ASSERT_TRUE(canvas.Create(20, 20));
    patch.Draw(canvas, gfx::Point(0, 0), 20, 20);
    for (int y = 0; y < 20; y += 3)
        for (int x = 0; x < 20; x += 3) EXPECT_EQ(testsupport::CanvasPixel(canvas, x, y), 0u);
}

}  // namespace
