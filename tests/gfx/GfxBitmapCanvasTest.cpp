#include "GfxFlatObjects.h"
#include "gfx/GfxBitmap.h"
#include "gfx/GfxBitmapCanvas.h"
#include "gfx/GfxCanvas.h"
#include "gfx/GfxCodecs.h"
#include "gfx/GfxPen.h"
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
constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

class GfxBitmapCanvasTest : public GdipTest {};

// PNG bytes of a picture made through GDI+ in the given pixel format.
std::vector<std::uint8_t> PngOf(int width, int height, std::uint32_t format) {
    GfxBitmap bitmap;
    if (!bitmap.Create(width, height, format)) return {};
    return bitmap.SaveToBytes(kFormatPng);
}

TEST_F(GfxBitmapCanvasTest, DecodedPictureDrawsOnItsOwnGraphics) {
    const auto png = PngOf(12, 8, kPixelFormat32bppArgb);
    ASSERT_FALSE(png.empty());
    GfxBitmapCanvas canvas;
    ASSERT_TRUE(canvas.LoadFromBytes(png));
    ASSERT_NE(canvas.BitmapGraphics(), nullptr);
    ASSERT_TRUE(canvas.Clear(0xFF336699u));
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusOk);
    for (const auto& [x, y] : {std::pair{0, 0}, {11, 7}, {5, 3}}) EXPECT_EQ(canvas.GetPixel(x, y), 0xFF336699u);
    GfxSolidBrush red;
    ASSERT_TRUE(red.Create(kRed));
    ASSERT_TRUE(canvas.FillRectangleI(red, 0, 0, 2, 2));
    EXPECT_EQ(canvas.GetPixel(1, 1), kRed);
    EXPECT_EQ(canvas.GetPixel(2, 2), 0xFF336699u);
    EXPECT_GT(canvas.GetHorizontalResolution(), 0.0f);
    EXPECT_GT(canvas.GetVerticalResolution(), 0.0f);
}

TEST_F(GfxBitmapCanvasTest, IndexedPictureHasNoGraphics) {
    if (testsupport::UnderWine()) GTEST_SKIP() << "Wine's GDI+ gives indexed bitmaps a Graphics";
    const auto png = PngOf(8, 8, PixelFormat8bppIndexed);
    ASSERT_FALSE(png.empty());
    GfxBitmapCanvas canvas;
    ASSERT_TRUE(canvas.LoadFromBytes(png));
    EXPECT_TRUE(canvas.IsValid());
    EXPECT_EQ(canvas.BitmapGraphics(), nullptr);
    EXPECT_FALSE(canvas.Clear(kRed));
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
    EXPECT_EQ(canvas.GetHorizontalResolution(), 0.0f);
    EXPECT_EQ(canvas.GetHdc(), nullptr);
}

TEST_F(GfxBitmapCanvasTest, EmptyCanvasFailsEveryGraphicsOperation) {
    GfxBitmapCanvas canvas;
    EXPECT_FALSE(canvas.IsValid());
    EXPECT_FALSE(canvas.Clear(kRed));
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
    EXPECT_EQ(canvas.GetSmoothingMode(), 0);
    EXPECT_EQ(canvas.GetHorizontalResolution(), 0.0f);
    EXPECT_EQ(canvas.GetHdc(), nullptr);
    EXPECT_FALSE(canvas.ReleaseHdc(nullptr));
    EXPECT_FALSE(canvas.Dispose());
}

TEST_F(GfxBitmapCanvasTest, SameBitmapAgainKeepsTheGraphics) {
    GfxBitmapCanvas canvas;
    ASSERT_TRUE(canvas.Create(4, 4));
    ASSERT_TRUE(canvas.SetSmoothingMode(gp::SmoothingModeAntiAlias));
    gp::GpGraphics* const graphics = canvas.BitmapGraphics();
    RenderInstance().GfxLastStatus = 42;
    canvas.SetHandle(canvas.GetHandle());
    EXPECT_EQ(canvas.BitmapGraphics(), graphics);
    EXPECT_EQ(RenderInstance().GfxLastStatus, 42);  // no GDI+ call
    EXPECT_EQ(canvas.GetSmoothingMode(), gp::SmoothingModeAntiAlias);
}

TEST_F(GfxBitmapCanvasTest, CutOutHandedInGetsANewGraphics) {
    GfxBitmapCanvas source;
    ASSERT_TRUE(source.Create(20, 20));
    ASSERT_TRUE(source.Clear(kRed));
    GfxBitmapCanvas target;
    ASSERT_TRUE(target.Create(4, 4));
    ASSERT_TRUE(target.SetSmoothingMode(gp::SmoothingModeAntiAlias));
    const testsupport::LiveObjectsSince live;
    ASSERT_TRUE(source.CloneAreaI(Rect(5, 5, 10, 6), kPixelFormat32bppArgb, target));
    EXPECT_EQ(live.Changes(), "");  // the old bitmap and its Graphics went
    ASSERT_NE(target.BitmapGraphics(), nullptr);
    EXPECT_NE(target.GetSmoothingMode(), gp::SmoothingModeAntiAlias);  // a new Graphics
    EXPECT_EQ(target.GetWidth(), 10);
    EXPECT_EQ(target.GetPixel(9, 5), kRed);
    ASSERT_TRUE(target.Clear(0xFF0000FFu));  // draws on the cut-out, not the source
    EXPECT_EQ(target.GetPixel(9, 5), 0xFF0000FFu);
    EXPECT_EQ(source.GetPixel(9, 5), kRed);
}

TEST_F(GfxBitmapCanvasTest, CopyIsAViewThatNeverDisposes) {
    GfxBitmapCanvas canvas;
    ASSERT_TRUE(canvas.Create(6, 6));
    const testsupport::LiveObjectsSince live;
    {
        GfxBitmapCanvas view = canvas.Copy();
        EXPECT_TRUE(view.IsView());
        EXPECT_EQ(view.GetHandle(), canvas.GetHandle());
        EXPECT_EQ(view.BitmapGraphics(), canvas.BitmapGraphics());
        ASSERT_TRUE(view.Clear(kRed));  // shared bitmap
        EXPECT_FALSE(view.Dispose());
        EXPECT_EQ(view.BitmapGraphics(), nullptr);
    }
    EXPECT_EQ(canvas.GetPixel(5, 5), kRed);
    { GfxBitmapCanvas dropped = canvas.Copy(); }
    EXPECT_EQ(live.Changes(), "");
    ASSERT_TRUE(canvas.Clear(0xFF00FF00u));  // Graphics and bitmap still alive
    EXPECT_EQ(canvas.GetPixel(0, 0), 0xFF00FF00u);
    EXPECT_TRUE(canvas.Dispose());
    EXPECT_EQ(canvas.BitmapGraphics(), nullptr);
    EXPECT_EQ(live.Changes(), "Graphics -1 Image -1");
}

TEST_F(GfxBitmapCanvasTest, DrawPointGoesThroughItsOwnFill) {
    GfxBitmapCanvas canvas;
    ASSERT_TRUE(canvas.Create(16, 16));
    GfxPen pen;
    ASSERT_TRUE(pen.Create(kRed, 6.0f));
    ASSERT_TRUE(canvas.DrawPointI(pen, 4, 4));
    EXPECT_EQ(canvas.GetPixel(7, 7), kRed);
    EXPECT_EQ(canvas.GetPixel(12, 12), 0u);
}

TEST_F(GfxBitmapCanvasTest, DeviceContextPair) {
    GfxBitmapCanvas canvas;
    ASSERT_TRUE(canvas.Create(8, 8));
    const HDC hdc = canvas.GetHdc();
    ASSERT_NE(hdc, nullptr);
    EXPECT_TRUE(canvas.ReleaseHdc(hdc));
}

TEST_F(GfxBitmapCanvasTest, MoveCarriesTheGraphics) {
    const testsupport::LiveObjectsSince live;
    GfxBitmapCanvas a;
    ASSERT_TRUE(a.Create(3, 3));
    gp::GpGraphics* const g = a.BitmapGraphics();
    GfxBitmapCanvas b(std::move(a));
    EXPECT_EQ(a.BitmapGraphics(), nullptr);
    EXPECT_EQ(b.BitmapGraphics(), g);
    GfxBitmapCanvas c;
    ASSERT_TRUE(c.Create(2, 2));
    c = std::move(b);
    EXPECT_EQ(c.BitmapGraphics(), g);
    ASSERT_TRUE(c.Clear(kRed));
    EXPECT_EQ(c.GetPixel(2, 2), kRed);
    EXPECT_EQ(live.Changes(), "Graphics +1 Image +1");  // c's own went
}

class GfxCanvasEncodeTest : public GdipTest {};

// The DIB's alpha is ignored: undrawn pixels come out opaque black, drawn ones opaque.
TEST_F(GfxCanvasEncodeTest, PngIsOpaqueAndOfTheCanvasSize) {
    GfxCanvas canvas;
    ASSERT_TRUE(canvas.Create(30, 20));
    GfxSolidBrush brush;
    ASSERT_TRUE(brush.Create(kRed));
    ASSERT_TRUE(canvas.FillRectangleI(brush, 0, 0, 10, 10));
    ASSERT_TRUE(brush.SetColor(0x800000FFu));
    ASSERT_TRUE(canvas.FillRectangleI(brush, 20, 10, 10, 10));
    const auto png = canvas.EncodeToBytes();
    ASSERT_GE(png.size(), sizeof kPngSignature);
    EXPECT_TRUE(std::equal(std::begin(kPngSignature), std::end(kPngSignature), png.begin()));
    GfxBitmap decoded;
    ASSERT_TRUE(decoded.LoadFromBytes(png));
    EXPECT_EQ(decoded.GetWidth(), 30);
    EXPECT_EQ(decoded.GetHeight(), 20);
    EXPECT_EQ(decoded.GetPixel(5, 5), kRed);
    EXPECT_EQ(decoded.GetPixel(15, 5), 0xFF000000u);  // never drawn
    EXPECT_EQ(decoded.GetPixel(25, 15) >> 24, 0xFFu);  // half transparent becomes opaque
}

TEST_F(GfxCanvasEncodeTest, FormatsAndNeverCreated) {
    GfxCanvas canvas;
    EXPECT_TRUE(canvas.EncodeToBytes().empty());
    ASSERT_TRUE(canvas.Create(4, 4));
    const auto bmp = canvas.EncodeToBytes(kFormatBmp);
    ASSERT_GE(bmp.size(), 2u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_TRUE(canvas.EncodeToBytes("{00000000-0000-0000-0000-000000000000}").empty());
}

}  // namespace
