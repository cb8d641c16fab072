#include <cmath>

#include "GfxFlatObjects.h"
#include "gfx/GfxCanvas.h"
#include "support/CanvasPixels.h"
#include "support/TestSupport.h"

using namespace gfx;
using testsupport::CanvasPixel;
using gfxtest::FlatMatrix;
using gfxtest::GdipTest;
namespace gp = Gdiplus;

namespace {

class GfxGraphicsTest : public GdipTest {
protected:
    void SetUp() override {
        GdipTest::SetUp();
        ASSERT_TRUE(canvas.Create(32, 32));
    }
    GfxCanvas canvas;
};

struct ModeCase {
    const char* name;
    bool (GfxGraphicsOps::*set)(int);
    int (GfxGraphicsOps::*get)() const;
    int value;
};

class GfxGraphicsModeTest : public GfxGraphicsTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(GfxGraphicsModeTest, SetterAndGetterRoundTrip) {
    const ModeCase& c = GetParam();
    ASSERT_TRUE((canvas.*c.set)(c.value));
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusOk);
    EXPECT_EQ((canvas.*c.get)(), c.value);
}

// A never-created canvas hands GDI+ a null Graphics: false/0 with status 2.
TEST_P(GfxGraphicsModeTest, NeverCreatedGivesStatusTwo) {
    const ModeCase& c = GetParam();
    GfxCanvas none;
    EXPECT_FALSE((none.*c.set)(c.value));
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
    RenderInstance().GfxLastStatus = 0;
    EXPECT_EQ((none.*c.get)(), 0);
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
}

INSTANTIATE_TEST_SUITE_P(
    GfxGraphicsModes, GfxGraphicsModeTest,
    ::testing::Values(
        ModeCase{"CompositingCopy", &GfxGraphicsOps::SetCompositingMode, &GfxGraphicsOps::GetCompositingMode,
                 gp::CompositingModeSourceCopy},
        ModeCase{"QualityHigh", &GfxGraphicsOps::SetCompositingQuality, &GfxGraphicsOps::GetCompositingQuality,
                 gp::CompositingQualityHighQuality},
        ModeCase{"SmoothingAntiAlias", &GfxGraphicsOps::SetSmoothingMode, &GfxGraphicsOps::GetSmoothingMode,
                 gp::SmoothingModeAntiAlias},
        ModeCase{"HintAntiAlias", &GfxGraphicsOps::SetTextRenderingHint, &GfxGraphicsOps::GetTextRenderingHint,
                 gp::TextRenderingHintAntiAlias},
        ModeCase{"InterpolationBicubic", &GfxGraphicsOps::SetInterpolationMode,
                 &GfxGraphicsOps::GetInterpolationMode, gp::InterpolationModeHighQualityBicubic},
        ModeCase{"PixelOffsetHalf", &GfxGraphicsOps::SetPixelOffsetMode, &GfxGraphicsOps::GetPixelOffsetMode,
                 gp::PixelOffsetModeHalf},
        ModeCase{"PageUnitPoint", &GfxGraphicsOps::SetPageUnit, &GfxGraphicsOps::GetPageUnit, gp::UnitPoint}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GfxGraphicsTest, RefusedModeIsFalse) {
    if (testsupport::UnderWine()) GTEST_SKIP() << "Wine's GDI+ accepts any smoothing mode value";
    EXPECT_FALSE(canvas.SetSmoothingMode(99));
    EXPECT_NE(RenderInstance().GfxLastStatus, StatusOk);
}

TEST_F(GfxGraphicsTest, ClearWithoutColourMakesEveryPixelTransparentBlack) {
    ASSERT_TRUE(canvas.Clear(0xFF123456u));
    EXPECT_EQ(CanvasPixel(canvas, 31, 31), 0xFF123456u);
    ASSERT_TRUE(canvas.Clear());
    EXPECT_EQ(CanvasPixel(canvas, 0, 0), 0u);
    EXPECT_EQ(CanvasPixel(canvas, 31, 31), 0u);
    EXPECT_TRUE(canvas.Flush());
}

TEST_F(GfxGraphicsTest, RenderingOriginPageScaleAndResolution) {
    ASSERT_TRUE(canvas.SetRenderingOrigin(3, -4));
    int x = 0, y = 0;
    ASSERT_TRUE(canvas.GetRenderingOrigin(x, y));
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, -4);
    ASSERT_TRUE(canvas.SetPageScale(2.5f));
    EXPECT_FLOAT_EQ(canvas.GetPageScale(), 2.5f);
    EXPECT_GT(canvas.GetDpiX(), 0.0f);
    EXPECT_GT(canvas.GetDpiY(), 0.0f);
    GfxCanvas none;
    EXPECT_EQ(none.GetPageScale(), 0.0f);
    EXPECT_EQ(none.GetDpiX(), 0.0f);
    EXPECT_FALSE(none.GetRenderingOrigin(x, y));
}

struct TransformCase {
    const char* name;
    bool (*apply)(GfxCanvas&);
    PointF in;
    PointF out;
};

class GfxGraphicsTransformTest : public GfxGraphicsTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(GfxGraphicsTransformTest, PointsMoveAsTheTransformSays) {
    const TransformCase& c = GetParam();
    ASSERT_TRUE(c.apply(canvas));
    PointF pts[] = {c.in};
    ASSERT_TRUE(canvas.TransformPoints(gp::CoordinateSpaceDevice, gp::CoordinateSpaceWorld, pts));
    EXPECT_NEAR(pts[0].X, c.out.X, 1e-4);
    EXPECT_NEAR(pts[0].Y, c.out.Y, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    GfxGraphicsTransforms, GfxGraphicsTransformTest,
    ::testing::Values(
        TransformCase{"ScaleAtKeepsTheCentre", [](GfxCanvas& c) { return c.ScaleAt(2, 2, PointF(10, 20)); },
                      PointF(10, 20), PointF(10, 20)},
        TransformCase{"ScaleAtMovesAway", [](GfxCanvas& c) { return c.ScaleAt(2, 2, PointF(10, 20)); },
                      PointF(11, 20), PointF(12, 20)},
        TransformCase{"ScaleAtAppended", [](GfxCanvas& c) { return c.ScaleAt(2, 2, PointF(10, 20), 1); },
                      PointF(11, 20), PointF(12, 20)},
        TransformCase{"ScaleAtAfterTranslate",
                      [](GfxCanvas& c) { return c.TranslateWorldTransform(5, 0) && c.ScaleAt(2, 2, PointF(10, 20), 1); },
                      PointF(6, 20), PointF(12, 20)},
        TransformCase{"RotateAtQuarter", [](GfxCanvas& c) { return c.RotateAt(90, PointF(10, 10)); },
                      PointF(11, 10), PointF(10, 11)},
        TransformCase{"RotateAtAppended", [](GfxCanvas& c) { return c.RotateAt(90, PointF(10, 10), 1); },
                      PointF(10, 12), PointF(8, 10)},
        TransformCase{"Translate", [](GfxCanvas& c) { return c.TranslateWorldTransform(5, 7); }, PointF(1, 1),
                      PointF(6, 8)},
        TransformCase{"ScaleThenReset",
                      [](GfxCanvas& c) { return c.ScaleWorldTransform(3, 3) && c.ResetWorldTransform(); },
                      PointF(4, 4), PointF(4, 4)},
        TransformCase{"SetAndMultiply",
                      [](GfxCanvas& c) {
                          FlatMatrix shift(1, 0, 0, 1, 10, 0), twice(2, 0, 0, 2, 0, 0);
                          return c.SetWorldTransform(shift) && c.MultiplyWorldTransform(twice, 1);
                      },
                      PointF(1, 1), PointF(22, 2)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GfxGraphicsTest, ScaleAtOnANeverCreatedCanvasRunsAllSteps) {
    GfxCanvas none;
    EXPECT_FALSE(none.ScaleAt(2, 2, PointF(1, 1)));
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
    EXPECT_FALSE(canvas.ScaleAt(2, 2, PointF(1, 1), 7));  // GDI+ refuses the order
}

TEST_F(GfxGraphicsTest, TransformPointsIRewritesTheCallersPoints) {
    ASSERT_TRUE(canvas.TranslateWorldTransform(5, 7));
    std::vector<Point> pts = {Point(0, 0), Point(1, 2)};
    ASSERT_TRUE(canvas.TransformPointsI(gp::CoordinateSpaceDevice, gp::CoordinateSpaceWorld, pts));
    EXPECT_EQ(pts[0].X, 5);
    EXPECT_EQ(pts[0].Y, 7);
    EXPECT_EQ(pts[1].X, 6);
    EXPECT_EQ(pts[1].Y, 9);
    std::vector<PointF> none;
    EXPECT_FALSE(canvas.TransformPoints(gp::CoordinateSpaceDevice, gp::CoordinateSpaceWorld, none));
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
}

TEST_F(GfxGraphicsTest, GetWorldTransformHandsANewMatrixToTheTarget) {
    ASSERT_TRUE(canvas.TranslateWorldTransform(5, 7));
    FlatMatrix target;
    void* const before = target.GetHandle();
    ASSERT_TRUE(canvas.GetWorldTransform(target));
    EXPECT_NE(target.GetHandle(), before);
    const PointF p = target.Apply(PointF(0, 0));
    EXPECT_FLOAT_EQ(p.X, 5);
    EXPECT_FLOAT_EQ(p.Y, 7);

    GfxCanvas none;
    FlatMatrix identity;
    EXPECT_FALSE(none.GetWorldTransform(identity));
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
    ASSERT_NE(identity.GetHandle(), nullptr);  // a new identity matrix
    const PointF q = identity.Apply(PointF(3, 4));
    EXPECT_FLOAT_EQ(q.X, 3);
    EXPECT_FLOAT_EQ(q.Y, 4);
}

TEST_F(GfxGraphicsTest, NearestColour) {
    EXPECT_EQ(canvas.GetNearestColor(0xFF336699u), 0xFF336699u);  // 32-bpp: itself
    GfxCanvas none;
    EXPECT_EQ(none.GetNearestColor(0x80112233u), 0x80112233u);
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
}

TEST_F(GfxGraphicsTest, ValidityFollowsTheCanvasAndReportsNothing) {
    GfxCanvas other;
    RenderInstance().GfxLastStatus = 42;
    EXPECT_FALSE(other.IsValid());
    EXPECT_EQ(RenderInstance().GfxLastStatus, 42);
    ASSERT_TRUE(other.Create(2, 2));
    EXPECT_TRUE(other.IsValid());
    other.Release();
    EXPECT_FALSE(other.IsValid());
}

TEST_F(GfxGraphicsTest, EachInstanceKeepsItsOwnStatus) {
    ASSERT_TRUE(OutputInstance().StartGdiplus());
    GfxCanvas output(OutputInstance());
    RenderInstance().GfxLastStatus = 42;
    EXPECT_FALSE(output.SetSmoothingMode(2));  // never created
    EXPECT_EQ(OutputInstance().GfxLastStatus, StatusInvalidParameter);
    EXPECT_EQ(RenderInstance().GfxLastStatus, 42);
}

}  // namespace
