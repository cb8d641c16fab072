#include "GfxFlatObjects.h"
#include "gfx/GfxAttachedGraphics.h"
#include "gfx/GfxBitmap.h"
#include "gfx/GfxCanvas.h"
#include "gfx/GfxSolidBrush.h"
#include "support/CanvasPixels.h"
#include "support/LiveObjects.h"

using namespace gfx;
using testsupport::CanvasPixel;
using gfxtest::GdipTest;

namespace {

constexpr ARGB kRed = 0xFFFF0000u;

class GfxAttachedTest : public GdipTest {};

TEST_F(GfxAttachedTest, ImageKeepsWhatWasDrawnAfterDelete) {
    GfxBitmap bitmap;
    ASSERT_TRUE(bitmap.Create(10, 10));
    GfxAttachedGraphics graphics;
    ASSERT_TRUE(graphics.CreateFromImage(bitmap));
    EXPECT_TRUE(graphics.IsValid());
    GfxSolidBrush red;
    ASSERT_TRUE(red.Create(kRed));
    ASSERT_TRUE(graphics.FillRectangleI(red, 2, 2, 3, 3));
    EXPECT_TRUE(graphics.Delete());
    EXPECT_FALSE(graphics.IsValid());
    EXPECT_EQ(bitmap.GetPixel(3, 3), kRed);
    EXPECT_EQ(bitmap.GetPixel(6, 6), 0u);
}

TEST_F(GfxAttachedTest, DeviceContextOfACanvas) {
    GfxCanvas canvas;
    ASSERT_TRUE(canvas.Create(10, 10));
    GfxAttachedGraphics graphics;
    ASSERT_TRUE(graphics.CreateFromHdc(canvas.GetHdc()));
    ASSERT_TRUE(graphics.Clear(kRed));
    EXPECT_EQ(CanvasPixel(canvas, 9, 9), kRed);
    const HDC hdc = graphics.GetHdc();
    ASSERT_NE(hdc, nullptr);
    EXPECT_TRUE(graphics.ReleaseHdc(hdc));
}

TEST_F(GfxAttachedTest, Window) {
    HWND window = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 40, 30, nullptr, nullptr,
                                    ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    const testsupport::LiveObjectsSince live;
    {
        GfxAttachedGraphics graphics;
        EXPECT_TRUE(graphics.CreateFromHwnd(window));
        EXPECT_TRUE(graphics.Clear(kRed));
        EXPECT_TRUE(graphics.CreateFromHwnd(window, true));  // the second creator replaces the first
        EXPECT_TRUE(graphics.Clear(kRed));
        EXPECT_EQ(live.Changes(), "Graphics +1");
        GfxBitmap bitmap;
        ASSERT_TRUE(bitmap.Create(2, 2));
        EXPECT_TRUE(graphics.CreateFromImage(bitmap));
        EXPECT_EQ(live.Changes(), "Graphics +1 Image +1");
    }
    EXPECT_EQ(live.Changes(), "");
    ::DestroyWindow(window);
}

TEST_F(GfxAttachedTest, NeverCreatedAndRefused) {
    GfxAttachedGraphics graphics;
    RenderInstance().GfxLastStatus = 42;
    EXPECT_FALSE(graphics.Delete());
    EXPECT_EQ(RenderInstance().GfxLastStatus, 42);
    EXPECT_EQ(graphics.GetHdc(), nullptr);
    EXPECT_FALSE(graphics.Clear());
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
    GfxBitmap none;
    EXPECT_FALSE(graphics.CreateFromImage(none));
    EXPECT_FALSE(graphics.IsValid());
}

TEST_F(GfxAttachedTest, CopyIsAView) {
    GfxBitmap bitmap;
    ASSERT_TRUE(bitmap.Create(4, 4));
    GfxAttachedGraphics graphics;
    ASSERT_TRUE(graphics.CreateFromImage(bitmap));
    const testsupport::LiveObjectsSince live;
    {
        GfxAttachedGraphics view = graphics.Copy();
        EXPECT_TRUE(view.IsView());
        EXPECT_EQ(view.AttachedGraphics(), graphics.AttachedGraphics());
        EXPECT_FALSE(view.Delete());
    }
    EXPECT_EQ(live.Changes(), "");
    ASSERT_TRUE(graphics.Clear(kRed));  // still alive
    EXPECT_TRUE(graphics.Delete());
    EXPECT_EQ(bitmap.GetPixel(0, 0), kRed);
}

}  // namespace
