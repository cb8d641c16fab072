#include <functional>

#include "GfxFlatObjects.h"
#include "gfx/GfxCanvas.h"
#include "gfx/GfxPen.h"
#include "gfx/GfxRegion.h"
#include "gfx/GfxSolidBrush.h"
#include "support/CanvasPixels.h"
#include "support/TestSupport.h"

using namespace gfx;
using testsupport::CanvasPixel;
using gfxtest::GdipTest;
namespace gp = Gdiplus;

namespace {

constexpr ARGB kRed = 0xFFFF0000u;

struct Probe {
    int x, y;
    std::uint32_t expected;
};

struct ShapeCase {
    const char* name;
    std::function<bool(GfxCanvas&, const GfxPen&, const GfxSolidBrush&)> draw;
    std::vector<Probe> probes;
};

// Opaque red pen of width 3 and opaque red brush on a 64 x 64 zeroed canvas,
// no anti-aliasing: covered pixels are exactly red, untouched ones exactly 0.
class GfxDrawShapeTest : public GdipTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(GfxDrawShapeTest, CoversTheExpectedPixels) {
    const ShapeCase& c = GetParam();
    GfxCanvas canvas;
    ASSERT_TRUE(canvas.Create(64, 64));
    GfxPen pen;
    ASSERT_TRUE(pen.Create(kRed, 3.0f));
    GfxSolidBrush brush;
    ASSERT_TRUE(brush.Create(kRed));
    ASSERT_TRUE(c.draw(canvas, pen, brush));
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusOk);
    for (const Probe& p : c.probes)
        EXPECT_EQ(CanvasPixel(canvas, p.x, p.y), p.expected) << "at " << p.x << "," << p.y;
}

const std::vector<PointF> kStar = {PointF(32, 2), PointF(50, 60), PointF(2, 22), PointF(62, 22), PointF(14, 60)};

INSTANTIATE_TEST_SUITE_P(
    GfxDrawShapes, GfxDrawShapeTest,
    ::testing::Values(
        ShapeCase{"FillRectangle", [](auto& c, auto&, auto& b) { return c.FillRectangle(b, 10, 10, 20, 20); },
                  {{10, 10, kRed}, {29, 29, kRed}, {30, 30, 0}, {9, 9, 0}}},
        ShapeCase{"FillRectangleI", [](auto& c, auto&, auto& b) { return c.FillRectangleI(b, 0, 60, 64, 4); },
                  {{0, 60, kRed}, {63, 63, kRed}, {0, 59, 0}}},
        ShapeCase{"FillRectangles",
                  [](auto& c, auto&, auto& b) {
                      const RectF r[] = {RectF(0, 0, 5, 5), RectF(40, 40, 5, 5)};
                      return c.FillRectangles(b, r);
                  },
                  {{2, 2, kRed}, {42, 42, kRed}, {20, 20, 0}}},
        ShapeCase{"FillEllipse", [](auto& c, auto&, auto& b) { return c.FillEllipse(b, 10, 10, 40, 20); },
                  {{30, 20, kRed}, {11, 11, 0}, {49, 29, 0}}},
        // (x, y) is the corner of the bounding square: centre (20, 20).
        ShapeCase{"FillCircleCornerIsNotCentre",
                  [](auto& c, auto&, auto& b) { return c.FillCircle(b, 10, 10, 20); },
                  {{20, 20, kRed}, {11, 11, 0}, {5, 5, 0}}},
        ShapeCase{"FillCircleI", [](auto& c, auto&, auto& b) { return c.FillCircleI(b, 30, 30, 20.0f); },
                  {{40, 40, kRed}, {31, 31, 0}}},
        ShapeCase{"FillPieQuarter",
                  [](auto& c, auto&, auto& b) { return c.FillPie(b, 0, 0, 60, 60, 0, 90); },
                  {{40, 40, kRed}, {20, 20, 0}, {40, 20, 0}}},
        ShapeCase{"FillPolygonDefaultAlternate", [](auto& c, auto&, auto& b) { return c.FillPolygon(b, kStar); },
                  {{32, 36, 0}, {32, 10, kRed}}},
        ShapeCase{"FillPolygonWinding", [](auto& c, auto&, auto& b) { return c.FillPolygon(b, kStar, 1); },
                  {{32, 36, kRed}, {32, 10, kRed}}},
        ShapeCase{"FillRegion",
                  [](auto& c, auto&, auto& b) {
                      GfxRegion region;
                      return region.CreateFromRect(RectF(5, 5, 10, 10)) && c.FillRegion(b, region);
                  },
                  {{5, 5, kRed}, {14, 14, kRed}, {15, 15, 0}}},
        ShapeCase{"FillClosedCurve",
                  [](auto& c, auto&, auto& b) {
                      const PointF p[] = {PointF(10, 10), PointF(50, 10), PointF(50, 50), PointF(10, 50)};
                      return c.FillClosedCurve(b, p);
                  },
                  {{30, 30, kRed}, {0, 0, 0}}},
        ShapeCase{"DrawLine", [](auto& c, auto& p, auto&) { return c.DrawLine(p, 0, 20, 63, 20); },
                  {{10, 20, kRed}, {50, 20, kRed}, {10, 25, 0}}},
        ShapeCase{"DrawLinesI",
                  [](auto& c, auto& p, auto&) {
                      const Point pts[] = {Point(5, 5), Point(5, 50), Point(50, 50)};
                      return c.DrawLinesI(p, pts);
                  },
                  {{5, 30, kRed}, {30, 50, kRed}, {30, 30, 0}}},
        ShapeCase{"DrawRectangleIsAnOutline",
                  [](auto& c, auto& p, auto&) { return c.DrawRectangle(p, 10, 10, 40, 40); },
                  {{10, 30, kRed}, {50, 30, kRed}, {30, 10, kRed}, {30, 30, 0}}},
        // Centre (20, 20), radius 10: the top of the ring is at (20, 10).
        ShapeCase{"DrawCircle", [](auto& c, auto& p, auto&) { return c.DrawCircle(p, 10, 10, 20); },
                  {{20, 10, kRed}, {20, 30, kRed}, {20, 20, 0}}},
        ShapeCase{"DrawCircleIKeepsTheRealDiameter",
                  [](auto& c, auto& p, auto&) { return c.DrawCircleI(p, 10, 10, 40.0f); },
                  {{30, 10, kRed}, {30, 50, kRed}, {30, 30, 0}}},
        ShapeCase{"DrawPolygonCloses",
                  [](auto& c, auto& p, auto&) {
                      const PointF pts[] = {PointF(10, 10), PointF(50, 10), PointF(10, 50)};
                      return c.DrawPolygon(p, pts);
                  },
                  {{30, 30, kRed}, {20, 20, 0}}},
        // A big dot: width 3 gives a disc of diameter 3.4 from its corner.
        ShapeCase{"DrawPointWidePen", [](auto& c, auto& p, auto&) { return c.DrawPoint(p, 20, 20); },
                  {{21, 21, kRed}, {25, 25, 0}, {18, 18, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

class GfxDrawTest : public GdipTest {};

TEST_F(GfxDrawTest, DrawPointKeepsThePenAlpha) {
    GfxCanvas canvas;
    ASSERT_TRUE(canvas.Create(16, 16));
    GfxPen pen;
    ASSERT_TRUE(pen.Create(0x80FF0000u, 8.0f));
    ASSERT_TRUE(canvas.DrawPointI(pen, 2, 2));
    EXPECT_EQ(CanvasPixel(canvas, 6, 6) >> 24, 0x80u);  // premultiplied: alpha 0x80, red 0x80
    EXPECT_EQ(CanvasPixel(canvas, 6, 6), 0x80800000u);
}

TEST_F(GfxDrawTest, DrawPointOnePixelPen) {
    if (testsupport::UnderWine()) GTEST_SKIP() << "Wine draws nothing for a 1.4-pixel disc";
    GfxCanvas canvas;
    ASSERT_TRUE(canvas.Create(8, 8));
    GfxPen pen;
    ASSERT_TRUE(pen.Create(kRed, 1.0f));
    ASSERT_TRUE(canvas.DrawPoint(pen, 3, 3));
    EXPECT_EQ(CanvasPixel(canvas, 3, 3), kRed);
}

TEST_F(GfxDrawTest, DrawPointWithANeverCreatedPenFillsNothingVisible) {
    GfxCanvas canvas;
    ASSERT_TRUE(canvas.Create(8, 8));
    GfxPen none;
    EXPECT_TRUE(canvas.DrawPoint(none, 1, 1));  // transparent brush, d = 0.4
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusOk);  // deleting the brush
    EXPECT_EQ(CanvasPixel(canvas, 1, 1), 0u);
}

struct FailCase {
    const char* name;
    std::function<bool(GfxCanvas&, const GfxPen&, const GfxSolidBrush&)> draw;
    bool created;  // canvas created
};

class GfxDrawFailTest : public GdipTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(GfxDrawFailTest, FalseWithStatusTwo) {
    const FailCase& c = GetParam();
    GfxCanvas canvas;
    if (c.created) {
        ASSERT_TRUE(canvas.Create(8, 8));
    }
    GfxPen pen;
    ASSERT_TRUE(pen.Create(kRed, 1.0f));
    GfxSolidBrush brush;
    ASSERT_TRUE(brush.Create(kRed));
    EXPECT_FALSE(c.draw(canvas, pen, brush));
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
}

INSTANTIATE_TEST_SUITE_P(
    GfxDrawFailures, GfxDrawFailTest,
    ::testing::Values(
        FailCase{"EmptyLines", [](auto& c, auto& p, auto&) { return c.DrawLines(p, std::vector<PointF>{}); }, true},
        FailCase{"EmptyRectangles",
                 [](auto& c, auto&, auto& b) { return c.FillRectanglesI(b, std::vector<Rect>{}); }, true},
        FailCase{"BezierCountNotOnePlusThreeN",
                 [](auto& c, auto& p, auto&) {
                     const PointF pts[] = {PointF(0, 0), PointF(1, 1), PointF(2, 2)};
                     return c.DrawBeziers(p, pts);
                 },
                 true},
        FailCase{"NeverCreatedBrush",
                 [](auto& c, auto&, auto&) { return c.FillRectangle(GfxSolidBrush(), 0, 0, 4, 4); }, true},
        FailCase{"NeverCreatedPen", [](auto& c, auto&, auto&) { return c.DrawEllipse(GfxPen(), 0, 0, 4, 4); },
                 true},
        FailCase{"NeverCreatedPath", [](auto& c, auto& p, auto&) { return c.DrawPath(p, GfxRegion()); }, true},
        FailCase{"NeverCreatedFillPath", [](auto& c, auto&, auto& b) { return c.FillPath(b, GfxRegion()); }, true},
        FailCase{"NeverCreatedRegion", [](auto& c, auto&, auto& b) { return c.FillRegion(b, GfxRegion()); }, true},
        FailCase{"NeverCreatedCanvas", [](auto& c, auto&, auto& b) { return c.FillRectangle(b, 0, 0, 4, 4); },
                 false},
        FailCase{"NeverCreatedCanvasCircle", [](auto& c, auto& p, auto&) { return c.DrawCircleI(p, 0, 0, 4); },
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GfxDrawTest, CurvesAndArcsDrawSomething) {
    GfxCanvas canvas;
    ASSERT_TRUE(canvas.Create(64, 64));
    GfxPen pen;
    ASSERT_TRUE(pen.Create(kRed, 2.0f));
    const Point pts[] = {Point(5, 5), Point(30, 40), Point(60, 5), Point(60, 60)};
    EXPECT_TRUE(canvas.DrawCurveI(pen, pts));
    EXPECT_TRUE(canvas.DrawCurve2I(pen, pts, 0.5f));
    EXPECT_TRUE(canvas.DrawCurve3I(pen, pts, 1, 2, 0.5f));
    EXPECT_TRUE(canvas.DrawClosedCurveI(pen, pts));
    EXPECT_TRUE(canvas.DrawClosedCurve2I(pen, pts, 0.5f));
    EXPECT_TRUE(canvas.DrawBezierI(pen, 0, 0, 10, 30, 50, 30, 63, 0));
    EXPECT_TRUE(canvas.DrawBeziersI(pen, pts));
    EXPECT_TRUE(canvas.DrawArcI(pen, 0, 0, 60, 60, 0, 180));
    EXPECT_TRUE(canvas.DrawPieI(pen, 0, 0, 60, 60, 0, 45));
    EXPECT_EQ(CanvasPixel(canvas, 5, 5), kRed);  // curves pass through their points
    EXPECT_EQ(CanvasPixel(canvas, 60, 30) >> 24, 0xFFu);  // the arc's rightmost point
}

}  // namespace
