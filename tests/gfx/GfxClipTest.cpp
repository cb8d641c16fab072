#include <functional>

#include "GfxFlatObjects.h"
#include "gfx/GfxCanvas.h"
#include "gfx/GfxRegion.h"
#include "gfx/GfxSolidBrush.h"
#include "support/CanvasPixels.h"
#include "support/LiveObjects.h"
#include "support/TestSupport.h"

using namespace gfx;
using testsupport::CanvasPixel;
using gfxtest::GdipTest;
namespace gp = Gdiplus;

namespace {

constexpr ARGB kRed = 0xFFFF0000u;

class GfxClipTest : public GdipTest {
protected:
    void SetUp() override {
        GdipTest::SetUp();
        ASSERT_TRUE(canvas.Create(200, 200));
        ASSERT_TRUE(red.Create(kRed));
    }
    // Fills the whole canvas: only the clip receives colour.
    void FillAll() { ASSERT_TRUE(canvas.FillRectangleI(red, 0, 0, 200, 200)); }
    GfxCanvas canvas;
    GfxSolidBrush red;
};

struct ClipCase {
    const char* name;
    std::function<bool(GfxCanvas&)> clip;
    RectF bounds;
};

class GfxClipBoundsTest : public GfxClipTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(GfxClipBoundsTest, BoundsAndPixelsFollowTheClip) {
    const ClipCase& c = GetParam();
    ASSERT_TRUE(c.clip(canvas));
    const RectF b = canvas.GetClipBounds();
    EXPECT_FLOAT_EQ(b.X, c.bounds.X);
    EXPECT_FLOAT_EQ(b.Y, c.bounds.Y);
    EXPECT_FLOAT_EQ(b.Width, c.bounds.Width);
    EXPECT_FLOAT_EQ(b.Height, c.bounds.Height);
    const Rect bi = canvas.GetClipBoundsI();
    EXPECT_EQ(bi.X, static_cast<int>(c.bounds.X));
    EXPECT_EQ(bi.Width, static_cast<int>(c.bounds.Width));
    const RectF vb = canvas.GetVisibleClipBounds();  // within the 200 x 200 surface
    EXPECT_FLOAT_EQ(vb.Width, c.bounds.Width);
    EXPECT_EQ(canvas.GetVisibleClipBoundsI().Height, static_cast<int>(c.bounds.Height));
    FillAll();
    const int x0 = static_cast<int>(c.bounds.X), y0 = static_cast<int>(c.bounds.Y);
    const int x1 = x0 + static_cast<int>(c.bounds.Width) - 1, y1 = y0 + static_cast<int>(c.bounds.Height) - 1;
    EXPECT_EQ(CanvasPixel(canvas, x0, y0), kRed);
    EXPECT_EQ(CanvasPixel(canvas, x1, y1), kRed);
    if (x1 + 1 < 200) {
        EXPECT_EQ(CanvasPixel(canvas, x1 + 1, y1), 0u);
    }
    if (y0 > 0) {
        EXPECT_EQ(CanvasPixel(canvas, x0, y0 - 1), 0u);
    }
    EXPECT_TRUE(canvas.IsVisiblePoint(c.bounds.X + 1, c.bounds.Y + 1));
    EXPECT_TRUE(canvas.IsVisiblePointI(x1, y1));
    EXPECT_FALSE(canvas.IsVisiblePointI(x1 + 1, y1));
    EXPECT_TRUE(canvas.IsVisibleRectI(x1, y1, 10, 10));
    EXPECT_FALSE(canvas.IsVisibleRect(c.bounds.X + c.bounds.Width, 0, 5, 5));
    EXPECT_FALSE(canvas.IsClipEmpty());
    EXPECT_FALSE(canvas.IsVisibleClipEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    GfxClipCases, GfxClipBoundsTest,
    ::testing::Values(
        ClipCase{"RectReplacesByDefault",
                 [](GfxCanvas& c) { return c.SetClipRect(10, 10, 30, 30) && c.SetClipRect(0, 0, 100, 100); },
                 RectF(0, 0, 100, 100)},
        ClipCase{"RectIntersect",
                 [](GfxCanvas& c) { return c.SetClipRect(0, 0, 100, 100) && c.SetClipRect(50, 50, 100, 100, 1); },
                 RectF(50, 50, 50, 50)},
        ClipCase{"RectIUnion",
                 [](GfxCanvas& c) { return c.SetClipRectI(0, 0, 10, 10) && c.SetClipRectI(10, 0, 10, 10, 2); },
                 RectF(0, 0, 20, 10)},
        ClipCase{"Translate", [](GfxCanvas& c) { return c.SetClipRectI(0, 0, 10, 10) && c.TranslateClip(5, 6); },
                 RectF(5, 6, 10, 10)},
        ClipCase{"TranslateI",
                 [](GfxCanvas& c) { return c.SetClipRectI(0, 0, 10, 10) && c.TranslateClipI(20, 30); },
                 RectF(20, 30, 10, 10)},
        ClipCase{"Region",
                 [](GfxCanvas& c) {
                     GfxRegion r;
                     return r.CreateFromRectI(Rect(30, 40, 50, 60)) && c.SetClipRegion(r);
                 },
                 RectF(30, 40, 50, 60)},
        ClipCase{"Hrgn",
                 [](GfxCanvas& c) {
                     HRGN rgn = ::CreateRectRgn(12, 14, 32, 44);
                     const bool ok = c.SetClipHrgn(rgn);
                     ::DeleteObject(rgn);
                     return ok;
                 },
                 RectF(12, 14, 20, 30)},
        ClipCase{"FromAnotherGraphics",
                 [](GfxCanvas& c) {
                     GfxCanvas other;
                     return other.Create(10, 10) && other.SetClipRectI(1, 2, 3, 4) && c.SetClipGraphics(other);
                 },
                 RectF(1, 2, 3, 4)},
        ClipCase{"ResetThenRect",
                 [](GfxCanvas& c) {
                     return c.SetClipRectI(0, 0, 1, 1) && c.ResetClip() && c.SetClipRectI(0, 0, 200, 7, 1);
                 },
                 RectF(0, 0, 200, 7)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GfxClipTest, EmptyClipDrawsNothing) {
    ASSERT_TRUE(canvas.SetClipRectI(0, 0, 10, 10));
    ASSERT_TRUE(canvas.SetClipRectI(50, 50, 10, 10, 1));
    EXPECT_TRUE(canvas.IsClipEmpty());
    EXPECT_TRUE(canvas.IsVisibleClipEmpty());
    FillAll();
    EXPECT_EQ(CanvasPixel(canvas, 55, 55), 0u);
    EXPECT_EQ(CanvasPixel(canvas, 5, 5), 0u);
}

TEST_F(GfxClipTest, GetClipHandsANewRegion) {
    ASSERT_TRUE(canvas.SetClipRect(0, 0, 100, 100));
    GfxRegion target;
    ASSERT_TRUE(target.Create());
    void* const before = target.GetHandle();
    const testsupport::LiveObjectsSince live;
    ASSERT_TRUE(canvas.GetClip(target));
    EXPECT_NE(target.GetHandle(), before);
    EXPECT_EQ(live.Changes(), "");  // the region the target owned went
    const RectF b = target.GetBounds(canvas);
    EXPECT_FLOAT_EQ(b.Width, 100);
    EXPECT_FLOAT_EQ(b.Height, 100);
    GfxRegion shared;
    ASSERT_TRUE(shared.Create());
    GfxRegion view = shared.Copy();
    ASSERT_TRUE(canvas.GetClip(view));  // a view's region stays with its owner
    EXPECT_NE(view.GetHandle(), shared.GetHandle());
    EXPECT_FALSE(view.IsView());
    EXPECT_TRUE(shared.IsInfinite(canvas));
    EXPECT_EQ(live.Changes(), "Region +2");
}

TEST_F(GfxClipTest, NeverCreatedCanvasGivesZerosAndStatusTwo) {
    GfxCanvas none;
    const RectF b = none.GetClipBounds();
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
    EXPECT_EQ(b.X, 0);
    EXPECT_EQ(b.Width, 0);
    EXPECT_EQ(none.GetVisibleClipBoundsI().Height, 0);
    EXPECT_FALSE(none.IsVisiblePoint(1, 1));
    EXPECT_FALSE(none.IsClipEmpty());
    EXPECT_FALSE(none.SetClipRectI(0, 0, 1, 1));
    EXPECT_EQ(none.Save(), 0u);
    EXPECT_EQ(none.BeginContainer2(), 0u);
    GfxRegion target;
    EXPECT_FALSE(none.GetClip(target));
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
    EXPECT_NE(target.GetHandle(), nullptr);  // a new region all the same, owned by the target
}

TEST_F(GfxClipTest, SaveAndRestoreBringBackClipAndTransform) {
    const unsigned state = canvas.Save();
    EXPECT_NE(state, 0u);
    ASSERT_TRUE(canvas.SetClipRectI(0, 0, 5, 5));
    ASSERT_TRUE(canvas.TranslateWorldTransform(100, 100));
    ASSERT_TRUE(canvas.Restore(state));
    FillAll();
    EXPECT_EQ(CanvasPixel(canvas, 199, 199), kRed);
    EXPECT_EQ(CanvasPixel(canvas, 0, 0), kRed);
}

// The destination rectangle receives the source rectangle: (0,0,100,100) -> (0,0,50,50).
TEST_F(GfxClipTest, ContainerScalesItsDrawingAndEnds) {
    const unsigned state = canvas.BeginContainer(RectF(0, 0, 50, 50), RectF(0, 0, 100, 100));
    ASSERT_NE(state, 0u) << "status " << RenderInstance().GfxLastStatus;
    ASSERT_TRUE(canvas.FillRectangleI(red, 0, 0, 100, 100));
    EXPECT_EQ(CanvasPixel(canvas, 49, 49), kRed);
    EXPECT_EQ(CanvasPixel(canvas, 51, 51), 0u);
    EXPECT_TRUE(canvas.EndContainer(state));
    ASSERT_TRUE(canvas.FillRectangleI(red, 100, 100, 10, 10));  // unscaled again
    EXPECT_EQ(CanvasPixel(canvas, 109, 109), kRed);

    const unsigned stateI = canvas.BeginContainerI(Rect(0, 0, 10, 10), Rect(0, 0, 10, 10));
    EXPECT_NE(stateI, 0u);
    EXPECT_TRUE(canvas.EndContainer(stateI));
    const unsigned plain = canvas.BeginContainer2();
    EXPECT_NE(plain, 0u);
    EXPECT_TRUE(canvas.EndContainer(plain));
}

TEST_F(GfxClipTest, ContainerInWorldUnitsIsRefused) {
    EXPECT_EQ(canvas.BeginContainer(RectF(0, 0, 5, 5), RectF(0, 0, 5, 5), kUnitWorld), 0u);
    EXPECT_NE(RenderInstance().GfxLastStatus, StatusOk);
}

// A recorded metafile with three records of our own drawing.
class GfxClipMetafileTest : public GfxClipTest {
protected:
    void SetUp() override {
        GfxClipTest::SetUp();
        HDC dc = ::GetDC(nullptr);
        const gp::GpRectF frame(0, 0, 100, 100);
        gp::GpMetafile* mf = nullptr;
        ASSERT_EQ(gp::DllExports::GdipRecordMetafile(dc, gp::EmfTypeEmfPlusOnly, &frame, gp::MetafileFrameUnitPixel,
                                                      L"test", &mf),
                  gp::Ok);
        ::ReleaseDC(nullptr, dc);
        metafile.SetHandle(mf);
        gp::GpGraphics* g = nullptr;
        ASSERT_EQ(gp::DllExports::GdipGetImageGraphicsContext(mf, &g), gp::Ok);
        recording.SetHandle(g);
        gp::DllExports::GdipFillRectangleI(g, static_cast<gp::GpBrush*>(red.GetHandle()), 0, 0, 10, 10);
        gp::DllExports::GdipFillRectangleI(g, static_cast<gp::GpBrush*>(red.GetHandle()), 20, 20, 10, 10);
    }
    void EndRecording() {
        gp::DllExports::GdipDeleteGraphics(static_cast<gp::GpGraphics*>(recording.GetHandle()));
        recording.SetHandle(nullptr);
    }
    void TearDown() override {
        EndRecording();
        if (metafile.GetHandle()) gp::DllExports::GdipDisposeImage(static_cast<gp::GpImage*>(metafile.GetHandle()));
    }
    static BOOL CALLBACK Count(gp::EmfPlusRecordType, UINT, UINT, const BYTE*, VOID* data) {
        ++*static_cast<int*>(data);
        return TRUE;
    }
    static BOOL CALLBACK Remember(gp::EmfPlusRecordType, UINT, UINT, const BYTE*, VOID* data) {
        seen = data;
        return TRUE;
    }
    static inline void* seen = nullptr;
    struct Holder : GfxObject {};
    Holder metafile, recording;
};

using EnumerateCall = std::function<bool(GfxCanvas&, const GfxObject&, GfxGraphicsOps::EnumerateProc, void*)>;
struct EnumerateCase {
    const char* name;
    EnumerateCall call;
    bool wineStub;
};

class GfxClipEnumerateTest : public GfxClipMetafileTest, public ::testing::WithParamInterface<EnumerateCase> {};

TEST_P(GfxClipEnumerateTest, HandsEveryRecordToTheCallback) {
    const EnumerateCase& c = GetParam();
    EndRecording();
    int records = 0;
    const bool ok = c.call(canvas, metafile, &GfxClipMetafileTest::Count, &records);
    if (c.wineStub && testsupport::UnderWine()) {
        EXPECT_FALSE(ok);
        EXPECT_EQ(RenderInstance().GfxLastStatus, StatusNotImplemented);
        EXPECT_EQ(records, 0);
        return;
    }
    EXPECT_TRUE(ok) << "status " << RenderInstance().GfxLastStatus;
    EXPECT_GE(records, 2);
}

const PointF kDestF[] = {PointF(0, 0), PointF(50, 0), PointF(0, 50)};
const Point kDest[] = {Point(0, 0), Point(50, 0), Point(0, 50)};

INSTANTIATE_TEST_SUITE_P(
    GfxClipEnumerations, GfxClipEnumerateTest,
    ::testing::Values(
        EnumerateCase{"DestPoint",
                      [](auto& c, auto& m, auto cb, void* d) { return c.EnumerateMetafileDestPoint(m, PointF(0, 0), cb, d); },
                      false},
        EnumerateCase{"DestPointI",
                      [](auto& c, auto& m, auto cb, void* d) { return c.EnumerateMetafileDestPointI(m, Point(0, 0), cb, d); },
                      false},
        EnumerateCase{"DestPoints",
                      [](auto& c, auto& m, auto cb, void* d) { return c.EnumerateMetafileDestPoints(m, kDestF, cb, d); },
                      true},
        EnumerateCase{"DestPointsI",
                      [](auto& c, auto& m, auto cb, void* d) { return c.EnumerateMetafileDestPointsI(m, kDest, cb, d); },
                      true},
        EnumerateCase{"DestRect",
                      [](auto& c, auto& m, auto cb, void* d) {
                          return c.EnumerateMetafileDestRect(m, RectF(0, 0, 50, 50), cb, d);
                      },
                      false},
        EnumerateCase{"DestRectI",
                      [](auto& c, auto& m, auto cb, void* d) {
                          return c.EnumerateMetafileDestRectI(m, Rect(0, 0, 50, 50), cb, d);
                      },
                      false},
        EnumerateCase{"SrcRectDestPoint",
                      [](auto& c, auto& m, auto cb, void* d) {
                          return c.EnumerateMetafileSrcRectDestPoint(m, PointF(0, 0), RectF(0, 0, 100, 100),
                                                                     kUnitPixel, cb, d);
                      },
                      true},
        EnumerateCase{"SrcRectDestPointI",
                      [](auto& c, auto& m, auto cb, void* d) {
                          return c.EnumerateMetafileSrcRectDestPointI(m, Point(0, 0), Rect(0, 0, 100, 100),
                                                                      kUnitPixel, cb, d);
                      },
                      true},
        EnumerateCase{"SrcRectDestPoints",
                      [](auto& c, auto& m, auto cb, void* d) {
                          return c.EnumerateMetafileSrcRectDestPoints(m, kDestF, RectF(0, 0, 100, 100), kUnitPixel,
                                                                      cb, d);
                      },
                      false},
        EnumerateCase{"SrcRectDestPointsI",
                      [](auto& c, auto& m, auto cb, void* d) {
                          return c.EnumerateMetafileSrcRectDestPointsI(m, kDest, Rect(0, 0, 100, 100), kUnitPixel,
                                                                       cb, d);
                      },
                      true},
        EnumerateCase{"SrcRectDestRect",
                      [](auto& c, auto& m, auto cb, void* d) {
                          return c.EnumerateMetafileSrcRectDestRect(m, RectF(0, 0, 50, 50), RectF(0, 0, 100, 100),
                                                                    kUnitPixel, cb, d);
                      },
                      false},
        EnumerateCase{"SrcRectDestRectI",
                      [](auto& c, auto& m, auto cb, void* d) {
                          return c.EnumerateMetafileSrcRectDestRectI(m, Rect(0, 0, 50, 50), Rect(0, 0, 100, 100),
                                                                     kUnitPixel, cb, d);
                      },
                      false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GfxClipMetafileTest, CallbackDataLeftOutIsNull) {
    EndRecording();
    seen = reinterpret_cast<void*>(1);
    ASSERT_TRUE(canvas.EnumerateMetafileDestRect(metafile, RectF(0, 0, 10, 10), &Remember));
    EXPECT_EQ(seen, nullptr);
}

TEST_F(GfxClipMetafileTest, CommentGoesIntoTheRecording) {
    struct CommentOn : GfxGraphicsOps {
        explicit CommentOn(gp::GpGraphics* g) : g_(g) {}
        gp::GpGraphics* OpsGraphics() const override { return g_; }
        GfxInstance& OpsInstance() const override { return RenderInstance(); }
        gp::GpGraphics* g_;
    } recorder(static_cast<gp::GpGraphics*>(recording.GetHandle()));
    const std::uint8_t bytes[] = {1, 2, 3, 4};
    const bool ok = recorder.Comment(bytes);
    if (testsupport::UnderWine()) {
        EXPECT_FALSE(ok);
        EXPECT_EQ(RenderInstance().GfxLastStatus, StatusNotImplemented);  // Wine has no GdipComment
        return;
    }
    EXPECT_TRUE(ok);
    EXPECT_TRUE(recorder.Comment({}));
}

}  // namespace

namespace {

using NullCall = std::function<bool(GfxCanvas&)>;

class GfxClipNullObjectTest : public GdipTest, public ::testing::WithParamInterface<std::pair<const char*, NullCall>> {};

// A never-created object where GDI+ needs one is refused, never dereferenced.
TEST_P(GfxClipNullObjectTest, RefusedWithoutACrash) {
    GfxCanvas canvas;
    ASSERT_TRUE(canvas.Create(8, 8));
    EXPECT_FALSE(GetParam().second(canvas));
    EXPECT_NE(RenderInstance().GfxLastStatus, StatusOk);
}

struct NoObject : GfxObject {};

INSTANTIATE_TEST_SUITE_P(
    GfxClipNullObjects, GfxClipNullObjectTest,
    ::testing::Values(
        std::pair<const char*, NullCall>{"ClipPath", [](GfxCanvas& c) { return c.SetClipPath(NoObject()); }},
        std::pair<const char*, NullCall>{"ClipRegion", [](GfxCanvas& c) { return c.SetClipRegion(GfxRegion()); }},
        std::pair<const char*, NullCall>{"ClipHrgn", [](GfxCanvas& c) { return c.SetClipHrgn(nullptr); }},
        std::pair<const char*, NullCall>{"ClipGraphics", [](GfxCanvas& c) { return c.SetClipGraphics(GfxCanvas()); }},
        std::pair<const char*, NullCall>{"WorldTransform", [](GfxCanvas& c) { return c.SetWorldTransform(NoObject()); }},
        std::pair<const char*, NullCall>{"MultiplyTransform",
                                         [](GfxCanvas& c) { return c.MultiplyWorldTransform(NoObject()); }},
        std::pair<const char*, NullCall>{"CachedBitmap", [](GfxCanvas& c) { return c.DrawCachedBitmap(NoObject()); }},
        std::pair<const char*, NullCall>{"Metafile",
                                         [](GfxCanvas& c) {
                                             return c.EnumerateMetafileDestRect(NoObject(), RectF(0, 0, 1, 1), nullptr);
                                         }},
        std::pair<const char*, NullCall>{"MetafileSrcRect",
                                         [](GfxCanvas& c) {
                                             return c.EnumerateMetafileSrcRectDestRectI(NoObject(), Rect(0, 0, 1, 1),
                                                                                        Rect(0, 0, 1, 1), kUnitPixel,
                                                                                        nullptr);
                                         }}),
    [](const auto& info) { return std::string(info.param.first); });

}  // namespace
