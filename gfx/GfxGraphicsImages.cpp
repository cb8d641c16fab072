// Drawing images, whole or in part, at a point, into rectangles and parallelograms.
#include "gfx/GfxGraphicsArgs.h"
#include "gfx/GfxGraphicsOps.h"
#include "gfx/GfxImage.h"
#include "gfx/GfxImageAttributes.h"

#include <array>

namespace gfx {

namespace gp = Gdiplus;
using detail::NativeOf;

namespace {

gp::GpImage* ImageOf(const GfxImage& image) { return NativeOf<gp::GpImage>(image); }
const gp::GpImageAttributes* AttributesOf(const GfxImageAttributes* attributes) {
    return NativeOf<const gp::GpImageAttributes>(attributes);
}

// The image's own pixel size, read as the image level reads it (0 when it holds
// nothing); the status goes to the image's instance, as its own query would.
struct ImageSize {
    int width = 0;
    int height = 0;
};
ImageSize SizeOf(const GfxImage& image) {
    UINT w = 0, h = 0;
    image.Instance().Report(flat::GdipGetImageWidth(ImageOf(image), &w));
    image.Instance().Report(flat::GdipGetImageHeight(ImageOf(image), &h));
    return {static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace

bool GfxGraphicsOps::DrawImageAt(const GfxImage& image, float x, float y, int srcUnit,
                                 const GfxImageAttributes* attributes) {
    const ImageSize s = SizeOf(image);
    const auto w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    return DrawImageRectRect(image, x, y, w, h, 0, 0, w, h, srcUnit, attributes);
}

bool GfxGraphicsOps::DrawImageAtI(const GfxImage& image, int x, int y, int srcUnit,
                                  const GfxImageAttributes* attributes) {
    const ImageSize s = SizeOf(image);
    return DrawImageRectRectI(image, x, y, s.width, s.height, 0, 0, s.width, s.height, srcUnit, attributes);
}

bool GfxGraphicsOps::DrawImage(const GfxImage& image, float x, float y) {
    return Call(flat::GdipDrawImage, ImageOf(image), x, y);
}

bool GfxGraphicsOps::DrawImageI(const GfxImage& image, int x, int y) {
    return Call(flat::GdipDrawImageI, ImageOf(image), x, y);
}

bool GfxGraphicsOps::DrawCachedBitmap(const GfxObject& cachedBitmap, float x, float y) {
    return Call(flat::GdipDrawCachedBitmap, NativeOf<gp::GpCachedBitmap>(cachedBitmap), static_cast<INT>(x),
                static_cast<INT>(y));
}

bool GfxGraphicsOps::DrawImageRect(const GfxImage& image, float x, float y, float width, float height,
                                   int srcUnit, const GfxImageAttributes* attributes) {
    const ImageSize s = SizeOf(image);
    return DrawImageRectRect(image, x, y, width, height, 0, 0, static_cast<float>(s.width),
                             static_cast<float>(s.height), srcUnit, attributes);
}

bool GfxGraphicsOps::DrawImageRectI(const GfxImage& image, int x, int y, int width, int height, int srcUnit,
                                    const GfxImageAttributes* attributes) {
    const ImageSize s = SizeOf(image);
    return DrawImageRectRectI(image, x, y, width, height, 0, 0, s.width, s.height, srcUnit, attributes);
}

bool GfxGraphicsOps::DrawImagePoints(const GfxImage& image, float x1, float y1, float x2, float y2, float x3,
                                     float y3, int srcUnit, const GfxImageAttributes* attributes) {
    const ImageSize s = SizeOf(image);
    return DrawImagePointsRect(image, x1, y1, x2, y2, x3, y3, 0, 0, static_cast<float>(s.width),
                               static_cast<float>(s.height), srcUnit, attributes);
}

bool GfxGraphicsOps::DrawImagePointsI(const GfxImage& image, int x1, int y1, int x2, int y2, int x3, int y3,
                                      int srcUnit, const GfxImageAttributes* attributes) {
    const ImageSize s = SizeOf(image);
    return DrawImagePointsRectI(image, x1, y1, x2, y2, x3, y3, 0, 0, s.width, s.height, srcUnit, attributes);
}

bool GfxGraphicsOps::DrawImagePointRect(const GfxImage& image, float x, float y, float srcX, float srcY,
                                        float srcWidth, float srcHeight, int srcUnit) {
    return Call(flat::GdipDrawImagePointRect, ImageOf(image), x, y, srcX, srcY, srcWidth, srcHeight,
                static_cast<gp::Unit>(srcUnit));
}

bool GfxGraphicsOps::DrawImagePointRectI(const GfxImage& image, int x, int y, int srcX, int srcY, int srcWidth,
                                         int srcHeight, int srcUnit) {
    return Call(flat::GdipDrawImagePointRectI, ImageOf(image), x, y, srcX, srcY, srcWidth, srcHeight,
                static_cast<gp::Unit>(srcUnit));
}

bool GfxGraphicsOps::DrawImagePart(const GfxImage& image, float x, float y, float srcX, float srcY, float width,
                                   float height, int srcUnit, const GfxImageAttributes* attributes) {
    return DrawImageRectRect(image, x, y, width, height, srcX, srcY, width, height, srcUnit, attributes);
}

bool GfxGraphicsOps::DrawImagePartI(const GfxImage& image, int x, int y, int srcX, int srcY, int width,
                                    int height, int srcUnit, const GfxImageAttributes* attributes) {
    return DrawImageRectRectI(image, x, y, width, height, srcX, srcY, width, height, srcUnit, attributes);
}

bool GfxGraphicsOps::DrawImageRectRect(const GfxImage& image, float x, float y, float width, float height,
                                       float srcX, float srcY, float srcWidth, float srcHeight, int srcUnit,
                                       const GfxImageAttributes* attributes) {
    return Call(flat::GdipDrawImageRectRect, ImageOf(image), x, y, width, height, srcX, srcY, srcWidth, srcHeight,
                static_cast<gp::Unit>(srcUnit), AttributesOf(attributes), gp::DrawImageAbort(nullptr),
                static_cast<void*>(nullptr));
}

bool GfxGraphicsOps::DrawImageRectRectI(const GfxImage& image, int x, int y, int width, int height, int srcX,
                                        int srcY, int srcWidth, int srcHeight, int srcUnit,
                                        const GfxImageAttributes* attributes) {
    return Call(flat::GdipDrawImageRectRectI, ImageOf(image), x, y, width, height, srcX, srcY, srcWidth,
                srcHeight, static_cast<gp::Unit>(srcUnit), AttributesOf(attributes), gp::DrawImageAbort(nullptr),
                static_cast<void*>(nullptr));
}

bool GfxGraphicsOps::DrawImagePointsRect(const GfxImage& image, float x1, float y1, float x2, float y2, float x3,
                                         float y3, float srcX, float srcY, float srcWidth, float srcHeight,
                                         int srcUnit, const GfxImageAttributes* attributes) {
    const std::array<PointF, 3> points = {PointF(x1, y1), PointF(x2, y2), PointF(x3, y3)};
    return Call(flat::GdipDrawImagePointsRect, ImageOf(image), points.data(), 3, srcX, srcY, srcWidth, srcHeight,
                static_cast<gp::Unit>(srcUnit), AttributesOf(attributes), gp::DrawImageAbort(nullptr),
                static_cast<void*>(nullptr));
}

bool GfxGraphicsOps::DrawImagePointsRectI(const GfxImage& image, int x1, int y1, int x2, int y2, int x3, int y3,
                                          int srcX, int srcY, int srcWidth, int srcHeight, int srcUnit,
                                          const GfxImageAttributes* attributes) {
    const std::array<Point, 3> points = {Point(x1, y1), Point(x2, y2), Point(x3, y3)};
    return Call(flat::GdipDrawImagePointsRectI, ImageOf(image), points.data(), 3, srcX, srcY, srcWidth, srcHeight,
                static_cast<gp::Unit>(srcUnit), AttributesOf(attributes), gp::DrawImageAbort(nullptr),
                static_cast<void*>(nullptr));
}

}  // namespace gfx
