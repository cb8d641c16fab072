#include "GfxFlatObjects.h"
#include "gfx/GfxCanvas.h"
#include "gfx/GfxSolidBrush.h"
#include "support/CanvasPixels.h"
#include "support/LiveObjects.h"
#include "support/TestSupport.h"

using namespace gfx;
using gfxtest::GdipTest;
using testsupport::CanvasPixel;
using testsupport::LiveObjectsSince;

namespace {

constexpr ARGB kRed = 0xFFFF0000u;

// The DC, DIB section and Graphics made since `live`: one surface is 1, 1, 1.
void ExpectSurfaces(const LiveObjectsSince& live, long n) {
    EXPECT_EQ(live.Delta(LiveKind::Dc), n);
    EXPECT_EQ(live.Delta(LiveKind::Dib), n);
    EXPECT_EQ(live.Delta(LiveKind::Graphics), n);
}

struct SizeCase {
    const char* name;
    int width;
    int height;
    int status;  // of Create
};

class GfxCanvasTest : public GdipTest {};

class GfxCanvasSizeTest : public GdipTest, public ::testing::WithParamInterface<SizeCase> {};

// A surface that exists draws to its far corner; a refused one leaves nothing
// behind and no Graphics that would report Ok for drawing into nowhere.
TEST_P(GfxCanvasSizeTest, CreateGivesARealSurfaceOrNothing) {
    const SizeCase& c = GetParam();
    const LiveObjectsSince live;
    GfxCanvas canvas;
    const bool ok = canvas.Create(c.width, c.height);
    EXPECT_EQ(ok, c.status == StatusOk);
    EXPECT_EQ(RenderInstance().GfxLastStatus, c.status);
    if (!ok) {
        EXPECT_EQ(canvas.CanvasGraphics(), nullptr);
        EXPECT_EQ(canvas.GetHdc(), nullptr);
        EXPECT_EQ(canvas.GetHBitmap(), nullptr);
        EXPECT_EQ(canvas.GetWidth(), 0);
        EXPECT_EQ(canvas.GetHeight(), 0);
        EXPECT_FALSE(canvas.IsValid());
        EXPECT_EQ(live.Changes(), "");
        EXPECT_FALSE(canvas.FillRectangle(GfxSolidBrush(), 0, 0, 1, 1));
        return;
    }
    EXPECT_EQ(canvas.GetWidth(), c.width);
    EXPECT_EQ(canvas.GetHeight(), c.height);
    EXPECT_TRUE(canvas.IsValid());
    ExpectSurfaces(live, 1);
    EXPECT_EQ(CanvasPixel(canvas, c.width - 1, c.height - 1), 0u);  // starts all zero
    GfxSolidBrush red;
    ASSERT_TRUE(red.Create(kRed));
    ASSERT_TRUE(canvas.FillRectangleI(red, 0, 0, c.width, c.height));
    EXPECT_EQ(CanvasPixel(canvas, 0, 0), kRed);
    EXPECT_EQ(CanvasPixel(canvas, c.width - 1, c.height - 1), kRed);
    EXPECT_TRUE(canvas.Release());
    EXPECT_EQ(canvas.GetWidth(), 0);
    EXPECT_EQ(canvas.GetHeight(), 0);
    EXPECT_EQ(canvas.GetHdc(), nullptr);
    ExpectSurfaces(live, 0);
}

INSTANTIATE_TEST_SUITE_P(GfxCanvasSizes, GfxCanvasSizeTest,
                         ::testing::Values(SizeCase{"OnePixel", 1, 1, StatusOk},
                                           SizeCase{"Screenshot", 1242, 2208, StatusOk},
                                           SizeCase{"TopBar", 1242, 192, StatusOk},
                                           SizeCase{"ZeroWidth", 0, 10, StatusInvalidParameter},
                                           SizeCase{"NegativeHeight", 10, -5, StatusInvalidParameter},
                                           SizeCase{"TooLarge", 60000, 60000, StatusOutOfMemory}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GfxCanvasTest, NeverCreatedOperationsTouchNothing) {
    GfxCanvas canvas;
    RenderInstance().GfxLastStatus = 42;
    EXPECT_FALSE(canvas.Release());
    EXPECT_FALSE(canvas.Resize(10, 10));
    EXPECT_FALSE(canvas.ClearWithGdi(PS_SOLID));
    EXPECT_FALSE(canvas.ClearRect(0, 0, 1, 1));
    EXPECT_EQ(RenderInstance().GfxLastStatus, 42);
    EXPECT_EQ(canvas.GetHBitmap(), nullptr);
}

TEST_F(GfxCanvasTest, CreateAgainReplacesTheSurface) {
    const LiveObjectsSince live;
    GfxCanvas canvas;
    ASSERT_TRUE(canvas.Create(8, 8));
    ASSERT_TRUE(canvas.Clear(kRed));
    const HDC firstDc = canvas.GetHdc();
    const HBITMAP firstDib = canvas.GetHBitmap();
    ASSERT_TRUE(canvas.Create(4, 6));
    EXPECT_EQ(canvas.GetWidth(), 4);
    EXPECT_EQ(canvas.GetHeight(), 6);
    EXPECT_EQ(CanvasPixel(canvas, 0, 0), 0u);
    ExpectSurfaces(live, 1);  // the first surface went
    if (firstDib != canvas.GetHBitmap()) {
        EXPECT_EQ(::GetObjectType(firstDib), 0u);
    }
    if (firstDc != canvas.GetHdc()) {
        EXPECT_EQ(::GetObjectType(firstDc), 0u);
    }
}

TEST_F(GfxCanvasTest, ResizeKeepsTheDcAndLosesThePixels) {
    GfxCanvas canvas;
    ASSERT_TRUE(canvas.Create(20, 20));
    ASSERT_TRUE(canvas.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias));
    ASSERT_TRUE(canvas.Clear(kRed));
    const HDC dc = canvas.GetHdc();
    const LiveObjectsSince live;
    ASSERT_TRUE(canvas.Resize(30, 10));
    EXPECT_EQ(live.Changes(), "");  // the old DIB section and Graphics went
    EXPECT_EQ(canvas.GetHdc(), dc);
    EXPECT_EQ(canvas.GetWidth(), 30);
    EXPECT_EQ(canvas.GetHeight(), 10);
    EXPECT_EQ(CanvasPixel(canvas, 0, 0), 0u);
    EXPECT_EQ(CanvasPixel(canvas, 29, 9), 0u);
    EXPECT_NE(canvas.GetSmoothingMode(), Gdiplus::SmoothingModeAntiAlias);  // a new Graphics
    ASSERT_TRUE(canvas.Clear(kRed));
    EXPECT_EQ(CanvasPixel(canvas, 29, 9), kRed);
}

TEST_F(GfxCanvasTest, ResizeToARefusedSizeLeavesNothing) {
    const LiveObjectsSince live;
    GfxCanvas canvas;
    ASSERT_TRUE(canvas.Create(20, 20));
    const HDC dc = canvas.GetHdc();
    const HBITMAP dib = canvas.GetHBitmap();
    EXPECT_FALSE(canvas.Resize(0, 20));
    EXPECT_EQ(::GetObjectType(dc), 0u);  // deleted
    EXPECT_EQ(::GetObjectType(dib), 0u);
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
    EXPECT_EQ(canvas.CanvasGraphics(), nullptr);
    EXPECT_EQ(canvas.GetHdc(), nullptr);
    EXPECT_EQ(canvas.GetHBitmap(), nullptr);
    EXPECT_EQ(live.Changes(), "");
    EXPECT_FALSE(canvas.Release());
    ASSERT_TRUE(canvas.Create(2, 2));  // usable again
}

// GDI+ refusing the DC must undo the DC and DIB section made before it.
TEST(GfxCanvasWithoutGdiplus, RefusedGraphicsUndoesTheGdiSteps) {
    GfxInstance instance;  // never started
    const LiveObjectsSince live;
    GfxCanvas canvas(instance);
    if (canvas.Create(4, 4)) GTEST_SKIP() << "this GDI+ makes a Graphics without GdiplusStartup";
    EXPECT_NE(instance.GfxLastStatus, StatusOk);
    EXPECT_EQ(canvas.GetHdc(), nullptr);
    EXPECT_EQ(canvas.GetHBitmap(), nullptr);
    EXPECT_EQ(live.Changes(), "");
}

TEST_F(GfxCanvasTest, ClearWithGdiZeroesEveryPixel) {
    GfxCanvas canvas;
    ASSERT_TRUE(canvas.Create(16, 9));
    ASSERT_TRUE(canvas.Clear(kRed));
    EXPECT_TRUE(canvas.ClearWithGdi(PS_SOLID));
    for (const auto& [x, y] : {std::pair{0, 0}, {15, 8}, {7, 4}, {15, 0}, {0, 8}})
        EXPECT_EQ(CanvasPixel(canvas, x, y), 0u) << x << "," << y;
}

TEST_F(GfxCanvasTest, ClearRectZeroesExactlyThatRectangle) {
    GfxCanvas canvas;
    ASSERT_TRUE(canvas.Create(40, 30));
    ASSERT_TRUE(canvas.Clear(kRed));
    ASSERT_TRUE(canvas.ClearRect(10, 5, 20, 8));
    struct Probe {
        int x, y;
        std::uint32_t expected;
    };
    for (const Probe& p : {Probe{10, 5, 0u}, Probe{29, 12, 0u}, Probe{20, 8, 0u}, Probe{9, 5, kRed},
                           Probe{30, 12, kRed}, Probe{10, 4, kRed}, Probe{29, 13, kRed}, Probe{0, 0, kRed}})
        EXPECT_EQ(CanvasPixel(canvas, p.x, p.y), p.expected) << p.x << "," << p.y;
    EXPECT_FALSE(canvas.ClearRect(0, 0, 0, 5));  // no blank surface of that size
    EXPECT_FALSE(canvas.AlphaBlendRect(nullptr, 0, 0, 1, 1, canvas.GetHdc(), 0, 0, 1, 1));
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusGenericError);
}

TEST_F(GfxCanvasTest, PixelVisibility) {
    GfxCanvas canvas;
    ASSERT_TRUE(canvas.Create(10, 10));
    GfxSolidBrush brush;
    ASSERT_TRUE(brush.Create(0xFF00FF00u));
    ASSERT_TRUE(canvas.FillRectangleI(brush, 5, 5, 5, 5));
    EXPECT_FALSE(canvas.IsPixelVisible(1, 1));  // all zero
    EXPECT_TRUE(canvas.IsPixelVisible(6, 6));   // opaque
    ASSERT_TRUE(brush.SetColor(0x80FFFFFFu));
    ASSERT_TRUE(canvas.FillRectangleI(brush, 0, 0, 2, 2));
    EXPECT_TRUE(canvas.IsPixelVisible(0, 0));  // half transparent still shows
    EXPECT_FALSE(canvas.IsPixelVisible(50, 50));  // outside the surface

    const LiveObjectsSince live;
    RenderInstance().GfxLastStatus = 42;
    EXPECT_FALSE(GfxCanvas().IsPixelVisible(0, 0));
    EXPECT_EQ(RenderInstance().GfxLastStatus, 42);  // a never-created canvas calls nothing
    EXPECT_EQ(live.Changes(), "");                  // and makes no probe
}

TEST_F(GfxCanvasTest, CopyIsAViewThatNeverReleases) {
    GfxCanvas canvas;
    ASSERT_TRUE(canvas.Create(6, 6));
    {
        GfxCanvas view = canvas.Copy();
        EXPECT_TRUE(view.IsView());
        EXPECT_EQ(view.GetHdc(), canvas.GetHdc());
        EXPECT_EQ(view.GetHBitmap(), canvas.GetHBitmap());
        EXPECT_EQ(view.CanvasGraphics(), canvas.CanvasGraphics());
        ASSERT_TRUE(view.Clear(kRed));  // draws on the shared surface
        EXPECT_FALSE(view.Resize(3, 3));
    }
    EXPECT_EQ(CanvasPixel(canvas, 5, 5), kRed);
    GfxCanvas view = canvas.Copy();
    EXPECT_FALSE(view.Release());
    EXPECT_EQ(view.GetHdc(), nullptr);
    EXPECT_TRUE(canvas.Clear(0xFF0000FFu));  // still alive
    EXPECT_EQ(CanvasPixel(canvas, 0, 0), 0xFF0000FFu);
    EXPECT_TRUE(canvas.Release());
}

// Whatever is done to a view, it goes without touching the owner's surface.
struct ViewCase {
    const char* name;
    void (*act)(GfxCanvas& view);
};

void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

class GfxCanvasViewTest : public GdipTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(GfxCanvasViewTest, NeverReleasesTheOwnersSurface) {
    GfxCanvas owner;
    ASSERT_TRUE(owner.Create(6, 6));
    const HDC dc = owner.GetHdc();
    const HBITMAP dib = owner.GetHBitmap();
    const LiveObjectsSince live;
    {
        GfxCanvas view = owner.Copy();
        GetParam().act(view);
    }
    EXPECT_EQ(live.Changes(), "");
    EXPECT_EQ(::GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));
    EXPECT_EQ(::GetObjectType(dib), static_cast<DWORD>(OBJ_BITMAP));
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_BITMAP), dib);  // still selected
    ASSERT_TRUE(owner.Clear(kRed));
    EXPECT_EQ(CanvasPixel(owner, 5, 5), kRed);
    EXPECT_TRUE(owner.Release());
    EXPECT_EQ(::GetObjectType(dib), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GfxCanvasViewTest,
    ::testing::Values(ViewCase{"NothingDone", [](GfxCanvas&) {}},
                      ViewCase{"HandleCleared", [](GfxCanvas& v) { v.SetHandle(nullptr); }},
                      ViewCase{"HandleClearedThenReleased",
                               [](GfxCanvas& v) {
                                   v.SetHandle(nullptr);
                                   EXPECT_FALSE(v.Release());
                               }},
                      ViewCase{"Released", [](GfxCanvas& v) { EXPECT_FALSE(v.Release()); }},
                      ViewCase{"Resized", [](GfxCanvas& v) { EXPECT_FALSE(v.Resize(3, 3)); }},
                      ViewCase{"CreatedItsOwn",
                               [](GfxCanvas& v) {
                                   ASSERT_TRUE(v.Create(3, 3));
                                   EXPECT_FALSE(v.IsView());
                               }},
                      ViewCase{"HandleClearedThenCreatedItsOwn",
                               [](GfxCanvas& v) {
                                   v.SetHandle(nullptr);
                                   ASSERT_TRUE(v.Create(3, 3));
                               }},
                      ViewCase{"MovedFrom", [](GfxCanvas& v) { GfxCanvas taken(std::move(v)); }},
                      ViewCase{"MovedOver",
                               [](GfxCanvas& v) {
                                   GfxCanvas other;
                                   ASSERT_TRUE(other.Create(2, 2));
                                   v = std::move(other);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GfxCanvasTest, MoveTransfersTheSurface) {
    GfxCanvas a;
    ASSERT_TRUE(a.Create(5, 7));
    const HDC dc = a.GetHdc();
    GfxCanvas b(std::move(a));
    EXPECT_EQ(a.GetHdc(), nullptr);
    EXPECT_FALSE(a.Release());
    EXPECT_EQ(b.GetHdc(), dc);
    EXPECT_EQ(b.GetWidth(), 5);
    GfxCanvas c;
    ASSERT_TRUE(c.Create(1, 1));
    c = std::move(b);
    EXPECT_EQ(c.GetHdc(), dc);
    EXPECT_TRUE(c.Clear(kRed));
    EXPECT_EQ(CanvasPixel(c, 4, 6), kRed);
}

}  // namespace
