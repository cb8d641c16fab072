#include "gfx/GfxGraphicsOps.h"

#include "gfx/GfxGraphicsArgs.h"

namespace gfx {

namespace gp = Gdiplus;
using detail::Buffer;
using detail::Count;
using detail::NativeOf;

bool GfxGraphicsOps::Clear(ARGB argb) { return Call(flat::GdipGraphicsClear, argb); }

bool GfxGraphicsOps::Flush(int intention) {
    return Call(flat::GdipFlush, static_cast<gp::FlushIntention>(intention));
}

int GfxGraphicsOps::GetCompositingMode() const {
    return static_cast<int>(Get<gp::CompositingMode>(flat::GdipGetCompositingMode));
}

bool GfxGraphicsOps::SetCompositingMode(int mode) {
    return Call(flat::GdipSetCompositingMode, static_cast<gp::CompositingMode>(mode));
}

bool GfxGraphicsOps::GetRenderingOrigin(int& x, int& y) const {
    return Record(flat::GdipGetRenderingOrigin(OpsGraphics(), &x, &y));
}

bool GfxGraphicsOps::SetRenderingOrigin(int x, int y) { return Call(flat::GdipSetRenderingOrigin, x, y); }

int GfxGraphicsOps::GetCompositingQuality() const {
    return static_cast<int>(Get<gp::CompositingQuality>(flat::GdipGetCompositingQuality));
}

bool GfxGraphicsOps::SetCompositingQuality(int quality) {
    return Call(flat::GdipSetCompositingQuality, static_cast<gp::CompositingQuality>(quality));
}

bool GfxGraphicsOps::SetSmoothingMode(int mode) {
    return Call(flat::GdipSetSmoothingMode, static_cast<gp::SmoothingMode>(mode));
}

int GfxGraphicsOps::GetSmoothingMode() const {
    return static_cast<int>(Get<gp::SmoothingMode>(flat::GdipGetSmoothingMode));
}

bool GfxGraphicsOps::SetTextRenderingHint(int hint) {
    return Call(flat::GdipSetTextRenderingHint, static_cast<gp::TextRenderingHint>(hint));
}

int GfxGraphicsOps::GetTextRenderingHint() const {
    return static_cast<int>(Get<gp::TextRenderingHint>(flat::GdipGetTextRenderingHint));
}

bool GfxGraphicsOps::SetInterpolationMode(int mode) {
    return Call(flat::GdipSetInterpolationMode, static_cast<gp::InterpolationMode>(mode));
}

int GfxGraphicsOps::GetInterpolationMode() const {
    return static_cast<int>(Get<gp::InterpolationMode>(flat::GdipGetInterpolationMode));
}

bool GfxGraphicsOps::SetPixelOffsetMode(int mode) {
    return Call(flat::GdipSetPixelOffsetMode, static_cast<gp::PixelOffsetMode>(mode));
}

int GfxGraphicsOps::GetPixelOffsetMode() const {
    return static_cast<int>(Get<gp::PixelOffsetMode>(flat::GdipGetPixelOffsetMode));
}

bool GfxGraphicsOps::SetWorldTransform(const GfxObject& matrix) {
    return Call(flat::GdipSetWorldTransform, NativeOf<gp::GpMatrix>(matrix));
}

bool GfxGraphicsOps::GetWorldTransform(GfxObject& target) const {
    gp::GpMatrix* matrix = nullptr;
    if (!Record(flat::GdipCreateMatrix(&matrix))) return false;
    const bool ok = Call(flat::GdipGetWorldTransform, matrix);
    // A matrix the target owned has no other owner once it is replaced.
    auto* old = target.OwnsHandle() ? static_cast<gp::GpMatrix*>(target.GetHandle()) : nullptr;
    target.SetHandle(matrix);
    if (old) flat::GdipDeleteMatrix(old);
    return ok;
}

bool GfxGraphicsOps::ResetWorldTransform() { return Call(flat::GdipResetWorldTransform); }

bool GfxGraphicsOps::MultiplyWorldTransform(const GfxObject& matrix, int order) {
    return Call(flat::GdipMultiplyWorldTransform, NativeOf<const gp::GpMatrix>(matrix),
                static_cast<gp::MatrixOrder>(order));
}

bool GfxGraphicsOps::TranslateWorldTransform(float dx, float dy, int order) {
    return Call(flat::GdipTranslateWorldTransform, dx, dy, static_cast<gp::MatrixOrder>(order));
}

bool GfxGraphicsOps::ScaleWorldTransform(float sx, float sy, int order) {
    return Call(flat::GdipScaleWorldTransform, sx, sy, static_cast<gp::MatrixOrder>(order));
}

// Prepending applies the last step first, so the centre moves to the origin
// before the step either way; appending needs the opposite sequence.
template <typename Step>
bool GfxGraphicsOps::AboutCentre(const PointF& centre, int order, Step step) {
    const float sign = order == 0 ? 1.0f : -1.0f;
    TranslateWorldTransform(sign * centre.X, sign * centre.Y, order);
    step();
    return TranslateWorldTransform(-sign * centre.X, -sign * centre.Y, order);
}

bool GfxGraphicsOps::ScaleAt(float sx, float sy, const PointF& centre, int order) {
    return AboutCentre(centre, order, [&] { ScaleWorldTransform(sx, sy, order); });
}

bool GfxGraphicsOps::RotateWorldTransform(float angle, int order) {
    return Call(flat::GdipRotateWorldTransform, angle, static_cast<gp::MatrixOrder>(order));
}

bool GfxGraphicsOps::RotateAt(float angle, const PointF& centre, int order) {
    return AboutCentre(centre, order, [&] { RotateWorldTransform(angle, order); });
}

bool GfxGraphicsOps::SetPageUnit(int unit) { return Call(flat::GdipSetPageUnit, static_cast<gp::Unit>(unit)); }

int GfxGraphicsOps::GetPageUnit() const { return static_cast<int>(Get<gp::Unit>(flat::GdipGetPageUnit)); }

bool GfxGraphicsOps::SetPageScale(float scale) { return Call(flat::GdipSetPageScale, scale); }

float GfxGraphicsOps::GetPageScale() const { return Get<float>(flat::GdipGetPageScale); }

float GfxGraphicsOps::GetDpiX() const { return Get<float>(flat::GdipGetDpiX); }

float GfxGraphicsOps::GetDpiY() const { return Get<float>(flat::GdipGetDpiY); }

bool GfxGraphicsOps::TransformPoints(int destSpace, int srcSpace, std::span<PointF> points) {
    return Call(flat::GdipTransformPoints, static_cast<gp::CoordinateSpace>(destSpace),
                static_cast<gp::CoordinateSpace>(srcSpace), Buffer(points), Count(points));
}

bool GfxGraphicsOps::TransformPointsI(int destSpace, int srcSpace, std::span<Point> points) {
    return Call(flat::GdipTransformPointsI, static_cast<gp::CoordinateSpace>(destSpace),
                static_cast<gp::CoordinateSpace>(srcSpace), Buffer(points), Count(points));
}

ARGB GfxGraphicsOps::GetNearestColor(ARGB argb) const {
    ARGB colour = argb;
    return Record(flat::GdipGetNearestColor(OpsGraphics(), &colour)) ? colour : argb;
}

}  // namespace gfx
