#pragma once
// Native GDI+ objects made straight through the flat API, for tests that need a
// Graphics, a bitmap or a matrix without the canvas and bitmap classes.
#include <gtest/gtest.h>

#include "gfx/GfxObject.h"

namespace gfxtest {

namespace gp = Gdiplus;

// Every case runs in its own process: start the render instance's GDI+ first.
class GdipTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(gfx::RenderInstance().StartGdiplus()); }
};

// A 32-bpp ARGB bitmap with its Graphics; the Graphics is the object's handle.
class FlatGraphics : public gfx::GfxObject {
public:
    FlatGraphics(int width, int height, gfx::ARGB background = 0xFFFFFFFFu) {
        gp::DllExports::GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &bitmap_);
        gp::GpGraphics* g = nullptr;
        if (bitmap_) gp::DllExports::GdipGetImageGraphicsContext(bitmap_, &g);
        SetHandle(g);
        if (g) gp::DllExports::GdipGraphicsClear(g, background);
    }
    ~FlatGraphics() override {
        if (GetHandle()) gp::DllExports::GdipDeleteGraphics(Graphics());
        if (bitmap_) gp::DllExports::GdipDisposeImage(bitmap_);
    }
    gp::GpGraphics* Graphics() const { return static_cast<gp::GpGraphics*>(GetHandle()); }
    gp::GpBitmap* Bitmap() const { return bitmap_; }
    gfx::ARGB Pixel(int x, int y) const {
        gp::DllExports::GdipFlush(Graphics(), gp::FlushIntentionSync);
        gfx::ARGB c = 0;
        gp::DllExports::GdipBitmapGetPixel(bitmap_, x, y, &c);
        return c;
    }

private:
    gp::GpBitmap* bitmap_ = nullptr;
};

// A GDI+ matrix (identity unless given) as the object's handle.
class FlatMatrix : public gfx::GfxObject {
public:
    FlatMatrix() {
        gp::GpMatrix* m = nullptr;
        gp::DllExports::GdipCreateMatrix(&m);
        SetHandle(m);
    }
    FlatMatrix(float m11, float m12, float m21, float m22, float dx, float dy) {
        gp::GpMatrix* m = nullptr;
        gp::DllExports::GdipCreateMatrix2(m11, m12, m21, m22, dx, dy, &m);
        SetHandle(m);
    }
    ~FlatMatrix() override {
        if (GetHandle()) gp::DllExports::GdipDeleteMatrix(Matrix());
    }
    gp::GpMatrix* Matrix() const { return static_cast<gp::GpMatrix*>(GetHandle()); }
    gp::PointF Apply(gp::PointF p) const {
        gp::DllExports::GdipTransformMatrixPoints(Matrix(), &p, 1);
        return p;
    }
};

}  // namespace gfxtest
