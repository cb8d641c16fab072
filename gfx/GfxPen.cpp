#include "gfx/GfxPen.h"

namespace gfx {

namespace gp = Gdiplus;

namespace {
gp::GpMatrix* AsMatrix(const GfxObject& o) { return static_cast<gp::GpMatrix*>(o.GetHandle()); }
gp::GpBrush* AsBrush(const GfxObject& o) { return static_cast<gp::GpBrush*>(o.GetHandle()); }
gp::GpCustomLineCap* AsCap(const GfxObject& o) { return static_cast<gp::GpCustomLineCap*>(o.GetHandle()); }
gp::MatrixOrder Order(int order) { return static_cast<gp::MatrixOrder>(order); }
}  // namespace

GfxPen& GfxPen::operator=(GfxPen&& o) noexcept {
    if (this != &o) {
        Delete();
        GfxObject::operator=(std::move(o));
    }
    return *this;
}

GfxPen GfxPen::Copy() const {
    GfxPen view(Instance());
    view.ShareFrom(*this);
    return view;
}

bool GfxPen::Delete() {
    if (!Pen()) return false;
    if (IsView()) {
        AdoptHandle(nullptr);
        return false;
    }
    const bool ok = Report(flat::GdipDeletePen(Pen()));
    live::Released(LiveKind::Pen);
    SetHandle(nullptr);
    return ok;
}

bool GfxPen::Create(ARGB colour, float width, int unit) {
    if (Pen()) Delete();
    gp::GpPen* pen = nullptr;
    const bool ok = Report(flat::GdipCreatePen1(colour, width, static_cast<gp::Unit>(unit), &pen));
    if (ok) live::Made(LiveKind::Pen);
    AdoptHandle(ok ? pen : nullptr);
    return ok;
}

bool GfxPen::CreateFromBrush(const GfxObject& brush, float width, int unit) {
    if (Pen()) Delete();
    gp::GpPen* pen = nullptr;
    const bool ok = Report(flat::GdipCreatePen2(AsBrush(brush), width, static_cast<gp::Unit>(unit), &pen));
    if (ok) live::Made(LiveKind::Pen);
    AdoptHandle(ok ? pen : nullptr);
    return ok;
}

bool GfxPen::Clone(GfxPen& target) const {
    gp::GpPen* clone = nullptr;
    const bool ok = Report(flat::GdipClonePen(Pen(), &clone));
    target.TakeProduced(ok ? clone : nullptr);
    return ok;
}

void GfxPen::TakeProduced(gp::GpPen* pen) {
    gp::GpPen* old = OwnsHandle() ? Pen() : nullptr;
    if (pen) live::Made(LiveKind::Pen);
    AdoptHandle(pen);
    if (old) {
        flat::GdipDeletePen(old);
        live::Released(LiveKind::Pen);
    }
}

float GfxPen::GetWidth() const {
    float width = 0;
    return Report(flat::GdipGetPenWidth(Pen(), &width)) ? width : 0.0f;
}

bool GfxPen::SetWidth(float width) { return Report(flat::GdipSetPenWidth(Pen(), width)); }

int GfxPen::GetUnit() const {
    gp::Unit unit = gp::UnitWorld;
    return Report(flat::GdipGetPenUnit(Pen(), &unit)) ? static_cast<int>(unit) : 0;
}

bool GfxPen::SetUnit(float unit) {
    // A fatal stub under Wine: answer what an absent function would.
    if (IsWine()) return Report(StatusNotImplemented);
    return Report(flat::GdipSetPenUnit(Pen(), static_cast<gp::Unit>(static_cast<int>(unit))));
}

bool GfxPen::SetLineCap(int startCap, int endCap, int dashCap) {
    return Report(flat::GdipSetPenLineCap197819(Pen(), static_cast<gp::LineCap>(startCap),
                                                static_cast<gp::LineCap>(endCap), static_cast<gp::DashCap>(dashCap)));
}

bool GfxPen::SetLineCap2(int startCap, int endCap, int dashCap) { return SetLineCap(startCap, endCap, dashCap); }

bool GfxPen::SetStartCap(int cap) { return Report(flat::GdipSetPenStartCap(Pen(), static_cast<gp::LineCap>(cap))); }

bool GfxPen::SetEndCap(int cap) { return Report(flat::GdipSetPenEndCap(Pen(), static_cast<gp::LineCap>(cap))); }

bool GfxPen::SetDashCap(int dashCap) {
    return Report(flat::GdipSetPenDashCap197819(Pen(), static_cast<gp::DashCap>(dashCap)));
}

int GfxPen::GetStartCap() const {
    gp::LineCap cap = gp::LineCapFlat;
    return Report(flat::GdipGetPenStartCap(Pen(), &cap)) ? static_cast<int>(cap) : 0;
}

int GfxPen::GetEndCap() const {
    gp::LineCap cap = gp::LineCapFlat;
    return Report(flat::GdipGetPenEndCap(Pen(), &cap)) ? static_cast<int>(cap) : 0;
}

int GfxPen::GetDashCap() const {
    gp::DashCap cap = gp::DashCapFlat;
    return Report(flat::GdipGetPenDashCap197819(Pen(), &cap)) ? static_cast<int>(cap) : 0;
}

int GfxPen::GetDashCap2() const { return GetDashCap(); }

bool GfxPen::SetLineJoin(int join) { return Report(flat::GdipSetPenLineJoin(Pen(), static_cast<gp::LineJoin>(join))); }

int GfxPen::GetLineJoin() const {
    gp::LineJoin join = gp::LineJoinMiter;
    return Report(flat::GdipGetPenLineJoin(Pen(), &join)) ? static_cast<int>(join) : 0;
}

bool GfxPen::SetCustomStartCap(const GfxObject& cap) {
    return Report(flat::GdipSetPenCustomStartCap(Pen(), AsCap(cap)));
}

bool GfxPen::GetCustomStartCap(GfxObject& target) const {
    gp::GpCustomLineCap* cap = nullptr;
    const bool ok = Report(flat::GdipGetPenCustomStartCap(Pen(), &cap));
    target.SetHandle(ok ? cap : nullptr);
    return ok;
}

bool GfxPen::SetCustomEndCap(const GfxObject& cap) { return Report(flat::GdipSetPenCustomEndCap(Pen(), AsCap(cap))); }

bool GfxPen::GetCustomEndCap(GfxObject& target) const {
    gp::GpCustomLineCap* cap = nullptr;
    const bool ok = Report(flat::GdipGetPenCustomEndCap(Pen(), &cap));
    target.SetHandle(ok ? cap : nullptr);
    return ok;
}

bool GfxPen::SetMiterLimit(float limit) { return Report(flat::GdipSetPenMiterLimit(Pen(), limit)); }

float GfxPen::GetMiterLimit() const {
    float limit = 0;
    return Report(flat::GdipGetPenMiterLimit(Pen(), &limit)) ? limit : 0.0f;
}

bool GfxPen::SetMode(int alignment) {
    return Report(flat::GdipSetPenMode(Pen(), static_cast<gp::PenAlignment>(alignment)));
}

int GfxPen::GetMode() const {
    gp::PenAlignment alignment = gp::PenAlignmentCenter;
    return Report(flat::GdipGetPenMode(Pen(), &alignment)) ? static_cast<int>(alignment) : 0;
}

bool GfxPen::SetTransform(const GfxObject& matrix) { return Report(flat::GdipSetPenTransform(Pen(), AsMatrix(matrix))); }

bool GfxPen::GetTransform(const GfxObject& matrix) const {
    return Report(flat::GdipGetPenTransform(Pen(), AsMatrix(matrix)));
}

bool GfxPen::ResetTransform() { return Report(flat::GdipResetPenTransform(Pen())); }

bool GfxPen::MultiplyTransform(const GfxObject& matrix, int order) {
    return Report(flat::GdipMultiplyPenTransform(Pen(), AsMatrix(matrix), Order(order)));
}

bool GfxPen::RotateTransform(float angle, int order) {
    return Report(flat::GdipRotatePenTransform(Pen(), angle, Order(order)));
}

template <typename Step>
bool GfxPen::AboutCentre(const PointF& centre, int order, Step step) {
    if (order == 0) {
        Report(flat::GdipTranslatePenTransform(Pen(), centre.X, centre.Y, gp::MatrixOrderPrepend));
        Report(step(gp::MatrixOrderPrepend));
        return Report(flat::GdipTranslatePenTransform(Pen(), -centre.X, -centre.Y, gp::MatrixOrderPrepend));
    }
    Report(flat::GdipTranslatePenTransform(Pen(), -centre.X, -centre.Y, Order(order)));
    Report(step(Order(order)));
    return Report(flat::GdipTranslatePenTransform(Pen(), centre.X, centre.Y, Order(order)));
}

bool GfxPen::RotateAt(float angle, const PointF& centre, int order) {
    return AboutCentre(centre, order,
                       [&](gp::MatrixOrder o) { return flat::GdipRotatePenTransform(Pen(), angle, o); });
}

bool GfxPen::ScaleTransform(float sx, float sy, int order) {
    return Report(flat::GdipScalePenTransform(Pen(), sx, sy, Order(order)));
}

bool GfxPen::ScaleAt(float sx, float sy, const PointF& centre, int order) {
    return AboutCentre(centre, order,
                       [&](gp::MatrixOrder o) { return flat::GdipScalePenTransform(Pen(), sx, sy, o); });
}

bool GfxPen::TranslateTransform(float dx, float dy, int order) {
    return Report(flat::GdipTranslatePenTransform(Pen(), dx, dy, Order(order)));
}

ARGB GfxPen::GetColor() const {
    ARGB colour = 0;
    return Report(flat::GdipGetPenColor(Pen(), &colour)) ? colour : 0;
}

bool GfxPen::SetColor(ARGB colour) { return Report(flat::GdipSetPenColor(Pen(), colour)); }

bool GfxPen::SetBrushFill(const GfxObject& brush) { return Report(flat::GdipSetPenBrushFill(Pen(), AsBrush(brush))); }

bool GfxPen::GetBrushFill(GfxBrush& target) const {
    gp::GpBrush* brush = nullptr;
    const bool ok = Report(flat::GdipGetPenBrushFill(Pen(), &brush));
    target.TakeProduced(ok ? brush : nullptr);
    return ok;
}

int GfxPen::GetFillType() const {
    gp::PenType type = gp::PenTypeSolidColor;
    return Report(flat::GdipGetPenFillType(Pen(), &type)) ? static_cast<int>(type) : 0;
}

bool GfxPen::SetDashStyle(int style) {
    return Report(flat::GdipSetPenDashStyle(Pen(), static_cast<gp::DashStyle>(style)));
}

int GfxPen::GetDashStyle() const {
    gp::DashStyle style = gp::DashStyleSolid;
    return Report(flat::GdipGetPenDashStyle(Pen(), &style)) ? static_cast<int>(style) : 0;
}

float GfxPen::GetDashOffset() const {
    float offset = 0;
    return Report(flat::GdipGetPenDashOffset(Pen(), &offset)) ? offset : 0.0f;
}

bool GfxPen::SetDashOffset(float offset) { return Report(flat::GdipSetPenDashOffset(Pen(), offset)); }

int GfxPen::GetDashArray(std::vector<float>& dashes) const {
    INT count = 0;
    if (!Report(flat::GdipGetPenDashCount(Pen(), &count)) || count < 0) return 0;
    dashes.assign(static_cast<std::size_t>(count), 0.0f);
    if (count > 0) Report(flat::GdipGetPenDashArray(Pen(), dashes.data(), count));
    return count;
}

bool GfxPen::SetDashArray(const std::vector<float>& dashes) {
    return Report(flat::GdipSetPenDashArray(Pen(), dashes.data(), static_cast<INT>(dashes.size())));
}

bool GfxPen::SetCompoundArray(const std::vector<float>& compounds) {
    return Report(flat::GdipSetPenCompoundArray(Pen(), compounds.data(), static_cast<INT>(compounds.size())));
}

int GfxPen::GetCompoundArray(std::vector<float>& compounds) const {
    INT count = 0;
    if (!Report(flat::GdipGetPenCompoundCount(Pen(), &count)) || count < 0) return 0;
    compounds.assign(static_cast<std::size_t>(count), 0.0f);
    if (count > 0) Report(flat::GdipGetPenCompoundArray(Pen(), compounds.data(), count));
    return count;
}

}  // namespace gfx
