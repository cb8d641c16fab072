#include <functional>

#include "GfxFlatObjects.h"
#include "gfx/GfxBitmap.h"
#include "gfx/GfxBitmapCanvas.h"
#include "gfx/GfxCanvas.h"
#include "gfx/GfxCodecs.h"
#include "gfx/GfxImageAttributes.h"
#include "gfx/GfxSolidBrush.h"
#include "support/CanvasPixels.h"

using namespace gfx;
using testsupport::CanvasPixel;
using gfxtest::GdipTest;
namespace gp = Gdiplus;

namespace {

constexpr ARGB kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu, kWhite = 0xFFFFFFFFu;

// A 120 x 120 picture in four 60 x 60 quadrants: red, green / blue, white.
void MakeQuadrants(GfxBitmapCanvas& picture) {
    ASSERT_TRUE(picture.Create(120, 120));
    GfxSolidBrush brush;
    const std::pair<ARGB, Rect> parts[] = {{kRed, Rect(0, 0, 60, 60)},
                                           {kGreen, Rect(60, 0, 60, 60)},
                                           {kBlue, Rect(0, 60, 60, 60)},
                                           {kWhite, Rect(60, 60, 60, 60)}};
    for (const auto& [colour, r] : parts) {
        ASSERT_TRUE(brush.Create(colour));
        ASSERT_TRUE(picture.FillRectangleI(brush, r.X, r.Y, r.Width, r.Height));
    }
}

struct Probe {
    int x, y;
    std::uint32_t expected;
};

struct ImageCase {
    const char* name;
    std::function<bool(GfxCanvas&, const GfxBitmapCanvas&)> draw;
    std::vector<Probe> probes;
};

class GfxDrawImageTest : public GdipTest, public ::testing::WithParamInterface<ImageCase> {};

// Nearest-neighbour, half-pixel offset: scaled pictures land pixel-exact.
TEST_P(GfxDrawImageTest, LandsWhereAsked) {
    const ImageCase& c = GetParam();
    GfxBitmapCanvas picture;
    MakeQuadrants(picture);
    GfxCanvas canvas;
    ASSERT_TRUE(canvas.Create(200, 200));
    ASSERT_TRUE(canvas.SetInterpolationMode(gp::InterpolationModeNearestNeighbor));
    ASSERT_TRUE(canvas.SetPixelOffsetMode(gp::PixelOffsetModeHalf));
    ASSERT_TRUE(c.draw(canvas, picture));
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusOk);
    for (const Probe& p : c.probes)
        EXPECT_EQ(CanvasPixel(canvas, p.x, p.y), p.expected) << "at " << p.x << "," << p.y;
}

INSTANTIATE_TEST_SUITE_P(
    GfxDrawImages, GfxDrawImageTest,
    ::testing::Values(
        ImageCase{"AtCoversExactlyItsSize", [](auto& c, auto& p) { return c.DrawImageAt(p, 30, 40); },
                  {{30, 40, kRed}, {149, 40, kGreen}, {30, 159, kBlue}, {149, 159, kWhite}, {29, 40, 0},
                   {30, 39, 0}, {150, 159, 0}, {149, 160, 0}}},
        ImageCase{"AtIDefaultsToTheOrigin", [](auto& c, auto& p) { return c.DrawImageAtI(p); },
                  {{0, 0, kRed}, {119, 119, kWhite}, {120, 120, 0}}},
        ImageCase{"ByResolution", [](auto& c, auto& p) { return c.DrawImageI(p, 5, 5); },
                  {{5, 5, kRed}, {124, 124, kWhite}, {4, 4, 0}}},
        ImageCase{"RectStretchesWithoutAspect", [](auto& c, auto& p) { return c.DrawImageRect(p, 0, 0, 200, 50); },
                  {{0, 0, kRed}, {199, 0, kGreen}, {0, 49, kBlue}, {199, 49, kWhite}, {99, 24, kRed},
                   {100, 25, kWhite}, {0, 50, 0}}},
        ImageCase{"RectI", [](auto& c, auto& p) { return c.DrawImageRectI(p, 10, 10, 60, 60); },
                  {{10, 10, kRed}, {69, 69, kWhite}, {39, 39, kRed}, {40, 40, kWhite}, {70, 70, 0}}},
        ImageCase{"PartKeepsItsSize", [](auto& c, auto& p) { return c.DrawImagePart(p, 5, 5, 50, 50, 20, 20); },
                  {{5, 5, kRed}, {14, 14, kRed}, {15, 15, kWhite}, {24, 24, kWhite}, {25, 25, 0}}},
        ImageCase{"PartI", [](auto& c, auto& p) { return c.DrawImagePartI(p, 0, 0, 60, 0, 60, 60); },
                  {{0, 0, kGreen}, {59, 59, kGreen}, {60, 60, 0}}},
        ImageCase{"PointRectHasNoAttributes",
                  [](auto& c, auto& p) { return c.DrawImagePointRect(p, 100, 100, 60, 60, 60, 60); },
                  {{100, 100, kWhite}, {159, 159, kWhite}, {160, 160, 0}}},
        ImageCase{"PointRectI", [](auto& c, auto& p) { return c.DrawImagePointRectI(p, 0, 0, 0, 60, 60, 60); },
                  {{0, 0, kBlue}, {59, 59, kBlue}}},
        ImageCase{"RectRectScalesTheSource",
                  [](auto& c, auto& p) { return c.DrawImageRectRect(p, 0, 0, 10, 10, 60, 60, 60, 60); },
                  {{0, 0, kWhite}, {9, 9, kWhite}, {10, 10, 0}}},
        ImageCase{"RectRectI", [](auto& c, auto& p) { return c.DrawImageRectRectI(p, 0, 0, 30, 30, 0, 0, 120, 120); },
                  {{0, 0, kRed}, {29, 0, kGreen}, {29, 29, kWhite}}},
        // Upper-left, upper-right, lower-left: a mirror image.
        ImageCase{"PointsMirror", [](auto& c, auto& p) { return c.DrawImagePoints(p, 120, 0, 0, 0, 120, 120); },
                  {{5, 5, kGreen}, {114, 5, kRed}, {5, 114, kWhite}}},
        ImageCase{"PointsI", [](auto& c, auto& p) { return c.DrawImagePointsI(p, 0, 0, 60, 0, 0, 60); },
                  {{5, 5, kRed}, {54, 54, kWhite}, {61, 61, 0}}},
        ImageCase{"PointsRect",
                  [](auto& c, auto& p) { return c.DrawImagePointsRect(p, 0, 0, 20, 0, 0, 20, 0, 60, 60, 60); },
                  {{0, 0, kBlue}, {19, 19, kBlue}, {20, 20, 0}}},
        ImageCase{"PointsRectI",
                  [](auto& c, auto& p) { return c.DrawImagePointsRectI(p, 0, 0, 20, 0, 0, 20, 60, 0, 60, 60); },
                  {{0, 0, kGreen}, {19, 19, kGreen}}},
        ImageCase{"NeverCreatedAttributesMeanNone",
                  [](auto& c, auto& p) {
                      GfxImageAttributes none;
                      return c.DrawImageAt(p, 0, 0, kUnitPixel, &none);
                  },
                  {{0, 0, kRed}}}),
    [](const auto& info) { return std::string(info.param.name); });

class GfxDrawImageFailTest : public GdipTest,
                             public ::testing::WithParamInterface<std::pair<const char*, std::function<bool(GfxCanvas&, const GfxImage&)>>> {};

TEST_P(GfxDrawImageFailTest, NeverCreatedImageGivesStatusTwo) {
    GfxCanvas canvas;
    ASSERT_TRUE(canvas.Create(8, 8));
    GfxBitmap none;
    EXPECT_FALSE(GetParam().second(canvas, none));
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
}

INSTANTIATE_TEST_SUITE_P(
    GfxDrawImageFailures, GfxDrawImageFailTest,
    ::testing::Values(std::pair<const char*, std::function<bool(GfxCanvas&, const GfxImage&)>>{
                          "At", [](auto& c, auto& i) { return c.DrawImageAt(i, 1, 1); }},
                      std::pair<const char*, std::function<bool(GfxCanvas&, const GfxImage&)>>{
                          "RectI", [](auto& c, auto& i) { return c.DrawImageRectI(i, 0, 0, 4, 4); }},
                      std::pair<const char*, std::function<bool(GfxCanvas&, const GfxImage&)>>{
                          "Points", [](auto& c, auto& i) { return c.DrawImagePoints(i, 0, 0, 4, 0, 0, 4); }},
                      std::pair<const char*, std::function<bool(GfxCanvas&, const GfxImage&)>>{
                          "Plain", [](auto& c, auto& i) { return c.DrawImage(i); }}),
    [](const auto& info) { return std::string(info.param.first); });

class GfxDrawImageAttrTest : public GdipTest {};

// The colour key compares RGB: exactly 0xFF00FE is dropped, 0xFF00FF kept.
TEST_F(GfxDrawImageAttrTest, ColourKeyDropsOnlyTheKeyColour) {
    GfxBitmapCanvas picture;
    ASSERT_TRUE(picture.Create(20, 10));
    GfxSolidBrush brush;
    ASSERT_TRUE(brush.Create(0xFFFF00FEu));
    ASSERT_TRUE(picture.FillRectangleI(brush, 0, 0, 10, 10));
    ASSERT_TRUE(brush.SetColor(0xFFFF00FFu));
    ASSERT_TRUE(picture.FillRectangleI(brush, 10, 0, 10, 10));
    GfxImageAttributes key;
    ASSERT_TRUE(key.Create());
    ASSERT_TRUE(key.SetColorKey(0xFFFF00FEu, 0xFFFF00FEu));
    GfxCanvas canvas;
    ASSERT_TRUE(canvas.Create(20, 10));
    ASSERT_TRUE(canvas.DrawImageAt(picture, 0, 0, kUnitPixel, &key));
    EXPECT_EQ(CanvasPixel(canvas, 5, 5), 0u);
    EXPECT_EQ(CanvasPixel(canvas, 15, 5), 0xFFFF00FFu);
    ASSERT_TRUE(canvas.DrawImageRectI(picture, 0, 0, 20, 10));  // no attributes: both drawn
    EXPECT_EQ(CanvasPixel(canvas, 5, 5), 0xFFFF00FEu);
}

TEST_F(GfxDrawImageAttrTest, CachedBitmapPositionIsTruncated) {
    GfxBitmapCanvas picture;
    MakeQuadrants(picture);
    GfxCanvas canvas;
    ASSERT_TRUE(canvas.Create(200, 200));
    gp::GpCachedBitmap* cached = nullptr;
    ASSERT_EQ(gp::DllExports::GdipCreateCachedBitmap(picture.Bitmap(), canvas.CanvasGraphics(), &cached), gp::Ok);
    struct CachedHolder : GfxObject {
        explicit CachedHolder(gp::GpCachedBitmap* c) { SetHandle(c); }
        ~CachedHolder() override { gp::DllExports::GdipDeleteCachedBitmap(static_cast<gp::GpCachedBitmap*>(GetHandle())); }
    } holder(cached);
    ASSERT_TRUE(canvas.DrawCachedBitmap(holder, 10.9f, 20.5f));
    EXPECT_EQ(CanvasPixel(canvas, 10, 20), kRed);
    EXPECT_EQ(CanvasPixel(canvas, 9, 20), 0u);
    EXPECT_EQ(CanvasPixel(canvas, 129, 139), kWhite);
    EXPECT_EQ(CanvasPixel(canvas, 130, 140), 0u);
}

}  // namespace
