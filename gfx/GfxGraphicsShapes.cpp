// Outlines drawn with a pen and shapes filled with a brush.
#include "gfx/GfxBrush.h"
#include "gfx/GfxGraphicsArgs.h"
#include "gfx/GfxGraphicsOps.h"
#include "gfx/GfxPen.h"
#include "gfx/GfxRegion.h"
#include "gfx/GfxSolidBrush.h"

namespace gfx {

namespace gp = Gdiplus;
using detail::Buffer;
using detail::Count;
using detail::NativeOf;

namespace {
gp::GpPen* PenOf(const GfxPen& pen) { return NativeOf<gp::GpPen>(pen); }
gp::GpBrush* BrushOf(const GfxBrush& brush) { return NativeOf<gp::GpBrush>(brush); }
}  // namespace

bool GfxGraphicsOps::DrawPoint(const GfxPen& pen, float x, float y) {
    GfxSolidBrush brush(OpsInstance());
    const int width = static_cast<int>(pen.GetWidth());
    brush.Create(pen.GetColor());
    const double side = width + 0.4;
    return FillEllipse(brush, x, y, static_cast<float>(side), static_cast<float>(side));
}

bool GfxGraphicsOps::DrawPointI(const GfxPen& pen, int x, int y) {
    return DrawPoint(pen, static_cast<float>(x), static_cast<float>(y));
}

bool GfxGraphicsOps::DrawLine(const GfxPen& pen, float x1, float y1, float x2, float y2) {
    return Call(flat::GdipDrawLine, PenOf(pen), x1, y1, x2, y2);
}

bool GfxGraphicsOps::DrawLineI(const GfxPen& pen, int x1, int y1, int x2, int y2) {
    return Call(flat::GdipDrawLineI, PenOf(pen), x1, y1, x2, y2);
}

bool GfxGraphicsOps::DrawLines(const GfxPen& pen, std::span<const PointF> points) {
    return Call(flat::GdipDrawLines, PenOf(pen), Buffer(points), Count(points));
}

bool GfxGraphicsOps::DrawLinesI(const GfxPen& pen, std::span<const Point> points) {
    return Call(flat::GdipDrawLinesI, PenOf(pen), Buffer(points), Count(points));
}

bool GfxGraphicsOps::DrawArc(const GfxPen& pen, float x, float y, float width, float height, float startAngle,
                             float sweepAngle) {
    return Call(flat::GdipDrawArc, PenOf(pen), x, y, width, height, startAngle, sweepAngle);
}

bool GfxGraphicsOps::DrawArcI(const GfxPen& pen, int x, int y, int width, int height, float startAngle,
                              float sweepAngle) {
    return Call(flat::GdipDrawArcI, PenOf(pen), x, y, width, height, startAngle, sweepAngle);
}

bool GfxGraphicsOps::DrawBezier(const GfxPen& pen, float x1, float y1, float x2, float y2, float x3, float y3,
                                float x4, float y4) {
    return Call(flat::GdipDrawBezier, PenOf(pen), x1, y1, x2, y2, x3, y3, x4, y4);
}

bool GfxGraphicsOps::DrawBezierI(const GfxPen& pen, int x1, int y1, int x2, int y2, int x3, int y3, int x4,
                                 int y4) {
    return Call(flat::GdipDrawBezierI, PenOf(pen), x1, y1, x2, y2, x3, y3, x4, y4);
}

bool GfxGraphicsOps::DrawBeziers(const GfxPen& pen, std::span<const PointF> points) {
    return Call(flat::GdipDrawBeziers, PenOf(pen), Buffer(points), Count(points));
}

bool GfxGraphicsOps::DrawBeziersI(const GfxPen& pen, std::span<const Point> points) {
    return Call(flat::GdipDrawBeziersI, PenOf(pen), Buffer(points), Count(points));
}

bool GfxGraphicsOps::DrawRectangle(const GfxPen& pen, float x, float y, float width, float height) {
    return Call(flat::GdipDrawRectangle, PenOf(pen), x, y, width, height);
}

bool GfxGraphicsOps::DrawRectangleI(const GfxPen& pen, int x, int y, int width, int height) {
    return Call(flat::GdipDrawRectangleI, PenOf(pen), x, y, width, height);
}

bool GfxGraphicsOps::DrawRectangles(const GfxPen& pen, std::span<const RectF> rects) {
    return Call(flat::GdipDrawRectangles, PenOf(pen), Buffer(rects), Count(rects));
}

bool GfxGraphicsOps::DrawRectanglesI(const GfxPen& pen, std::span<const Rect> rects) {
    return Call(flat::GdipDrawRectanglesI, PenOf(pen), Buffer(rects), Count(rects));
}

bool GfxGraphicsOps::DrawCircle(const GfxPen& pen, float x, float y, float diameter) {
    return DrawEllipse(pen, x, y, diameter, diameter);
}

bool GfxGraphicsOps::DrawCircleI(const GfxPen& pen, int x, int y, float diameter) {
    return DrawEllipse(pen, static_cast<float>(x), static_cast<float>(y), diameter, diameter);
}

bool GfxGraphicsOps::DrawEllipse(const GfxPen& pen, float x, float y, float width, float height) {
    return Call(flat::GdipDrawEllipse, PenOf(pen), x, y, width, height);
}

bool GfxGraphicsOps::DrawEllipseI(const GfxPen& pen, int x, int y, int width, int height) {
    return Call(flat::GdipDrawEllipseI, PenOf(pen), x, y, width, height);
}

bool GfxGraphicsOps::DrawPie(const GfxPen& pen, float x, float y, float width, float height, float startAngle,
                             float sweepAngle) {
    return Call(flat::GdipDrawPie, PenOf(pen), x, y, width, height, startAngle, sweepAngle);
}

bool GfxGraphicsOps::DrawPieI(const GfxPen& pen, int x, int y, int width, int height, float startAngle,
                              float sweepAngle) {
    return Call(flat::GdipDrawPieI, PenOf(pen), x, y, width, height, startAngle, sweepAngle);
}

bool GfxGraphicsOps::DrawPolygon(const GfxPen& pen, std::span<const PointF> points) {
    return Call(flat::GdipDrawPolygon, PenOf(pen), Buffer(points), Count(points));
}

bool GfxGraphicsOps::DrawPolygonI(const GfxPen& pen, std::span<const Point> points) {
    return Call(flat::GdipDrawPolygonI, PenOf(pen), Buffer(points), Count(points));
}

// Wine's GDI+ dereferences a null path; Windows answers 2, so answer it here.
bool GfxGraphicsOps::DrawPath(const GfxPen& pen, const GfxObject& path) {
    if (!path.GetHandle()) return Record(StatusInvalidParameter);
    return Call(flat::GdipDrawPath, PenOf(pen), NativeOf<gp::GpPath>(path));
}

bool GfxGraphicsOps::DrawCurve(const GfxPen& pen, std::span<const PointF> points) {
    return Call(flat::GdipDrawCurve, PenOf(pen), Buffer(points), Count(points));
}

bool GfxGraphicsOps::DrawCurveI(const GfxPen& pen, std::span<const Point> points) {
    return Call(flat::GdipDrawCurveI, PenOf(pen), Buffer(points), Count(points));
}

bool GfxGraphicsOps::DrawCurve2(const GfxPen& pen, std::span<const PointF> points, float tension) {
    return Call(flat::GdipDrawCurve2, PenOf(pen), Buffer(points), Count(points), tension);
}

bool GfxGraphicsOps::DrawCurve2I(const GfxPen& pen, std::span<const Point> points, float tension) {
    return Call(flat::GdipDrawCurve2I, PenOf(pen), Buffer(points), Count(points), tension);
}

bool GfxGraphicsOps::DrawCurve3(const GfxPen& pen, std::span<const PointF> points, int offset,
                                int numberOfSegments, float tension) {
    return Call(flat::GdipDrawCurve3, PenOf(pen), Buffer(points), Count(points), offset, numberOfSegments,
                tension);
}

bool GfxGraphicsOps::DrawCurve3I(const GfxPen& pen, std::span<const Point> points, int offset,
                                 int numberOfSegments, float tension) {
    return Call(flat::GdipDrawCurve3I, PenOf(pen), Buffer(points), Count(points), offset, numberOfSegments,
                tension);
}

bool GfxGraphicsOps::DrawClosedCurve(const GfxPen& pen, std::span<const PointF> points) {
    return Call(flat::GdipDrawClosedCurve, PenOf(pen), Buffer(points), Count(points));
}

bool GfxGraphicsOps::DrawClosedCurveI(const GfxPen& pen, std::span<const Point> points) {
    return Call(flat::GdipDrawClosedCurveI, PenOf(pen), Buffer(points), Count(points));
}

bool GfxGraphicsOps::DrawClosedCurve2(const GfxPen& pen, std::span<const PointF> points, float tension) {
    return Call(flat::GdipDrawClosedCurve2, PenOf(pen), Buffer(points), Count(points), tension);
}

bool GfxGraphicsOps::DrawClosedCurve2I(const GfxPen& pen, std::span<const Point> points, float tension) {
    return Call(flat::GdipDrawClosedCurve2I, PenOf(pen), Buffer(points), Count(points), tension);
}

bool GfxGraphicsOps::FillRectangle(const GfxBrush& brush, float x, float y, float width, float height) {
    return Call(flat::GdipFillRectangle, BrushOf(brush), x, y, width, height);
}

bool GfxGraphicsOps::FillRectangleI(const GfxBrush& brush, int x, int y, int width, int height) {
    return Call(flat::GdipFillRectangleI, BrushOf(brush), x, y, width, height);
}

bool GfxGraphicsOps::FillRectangles(const GfxBrush& brush, std::span<const RectF> rects) {
    return Call(flat::GdipFillRectangles, BrushOf(brush), Buffer(rects), Count(rects));
}

bool GfxGraphicsOps::FillRectanglesI(const GfxBrush& brush, std::span<const Rect> rects) {
    return Call(flat::GdipFillRectanglesI, BrushOf(brush), Buffer(rects), Count(rects));
}

bool GfxGraphicsOps::FillPolygon(const GfxBrush& brush, std::span<const PointF> points, int fillMode) {
    return Call(flat::GdipFillPolygon, BrushOf(brush), Buffer(points), Count(points),
                static_cast<gp::FillMode>(fillMode));
}

bool GfxGraphicsOps::FillPolygonI(const GfxBrush& brush, std::span<const Point> points, int fillMode) {
    return Call(flat::GdipFillPolygonI, BrushOf(brush), Buffer(points), Count(points),
                static_cast<gp::FillMode>(fillMode));
}

bool GfxGraphicsOps::FillCircle(const GfxBrush& brush, float x, float y, float diameter) {
    return FillEllipse(brush, x, y, diameter, diameter);
}

bool GfxGraphicsOps::FillCircleI(const GfxBrush& brush, int x, int y, float diameter) {
    return FillEllipse(brush, static_cast<float>(x), static_cast<float>(y), diameter, diameter);
}

bool GfxGraphicsOps::FillEllipse(const GfxBrush& brush, float x, float y, float width, float height) {
    return Call(flat::GdipFillEllipse, BrushOf(brush), x, y, width, height);
}

bool GfxGraphicsOps::FillEllipseI(const GfxBrush& brush, int x, int y, int width, int height) {
    return Call(flat::GdipFillEllipseI, BrushOf(brush), x, y, width, height);
}

bool GfxGraphicsOps::FillPie(const GfxBrush& brush, float x, float y, float width, float height,
                             float startAngle, float sweepAngle) {
    return Call(flat::GdipFillPie, BrushOf(brush), x, y, width, height, startAngle, sweepAngle);
}

bool GfxGraphicsOps::FillPieI(const GfxBrush& brush, int x, int y, int width, int height, float startAngle,
                              float sweepAngle) {
    return Call(flat::GdipFillPieI, BrushOf(brush), x, y, width, height, startAngle, sweepAngle);
}

bool GfxGraphicsOps::FillPath(const GfxBrush& brush, const GfxObject& path) {
    if (!path.GetHandle()) return Record(StatusInvalidParameter);
    return Call(flat::GdipFillPath, BrushOf(brush), NativeOf<gp::GpPath>(path));
}

bool GfxGraphicsOps::FillClosedCurve(const GfxBrush& brush, std::span<const PointF> points) {
    return Call(flat::GdipFillClosedCurve, BrushOf(brush), Buffer(points), Count(points));
}

bool GfxGraphicsOps::FillClosedCurve2(const GfxBrush& brush, std::span<const PointF> points, float tension,
                                      int fillMode) {
    return Call(flat::GdipFillClosedCurve2, BrushOf(brush), Buffer(points), Count(points), tension,
                static_cast<gp::FillMode>(fillMode));
}

bool GfxGraphicsOps::FillClosedCurveI(const GfxBrush& brush, std::span<const Point> points) {
    return Call(flat::GdipFillClosedCurveI, BrushOf(brush), Buffer(points), Count(points));
}

bool GfxGraphicsOps::FillClosedCurve2I(const GfxBrush& brush, std::span<const Point> points, float tension,
                                       int fillMode) {
    return Call(flat::GdipFillClosedCurve2I, BrushOf(brush), Buffer(points), Count(points), tension,
                static_cast<gp::FillMode>(fillMode));
}

bool GfxGraphicsOps::FillRegion(const GfxBrush& brush, const GfxRegion& region) {
    return Call(flat::GdipFillRegion, BrushOf(brush), NativeOf<gp::GpRegion>(region));
}

}  // namespace gfx
