#include "gfx/GfxSolidBrush.h"

namespace gfx {

bool GfxBrush::Delete() {
    if (!Brush()) return false;
    if (IsView()) {
        AdoptHandle(nullptr);
        return false;
    }
    const bool ok = Report(flat::GdipDeleteBrush(Brush()));
    live::Released(LiveKind::Brush);
    SetHandle(nullptr);
    return ok;
}

bool GfxBrush::Clone(GfxBrush& target) const {
    Gdiplus::GpBrush* clone = nullptr;
    const bool ok = Report(flat::GdipCloneBrush(Brush(), &clone));
    target.TakeProduced(ok ? clone : nullptr);
    return ok;
}

void GfxBrush::TakeProduced(Gdiplus::GpBrush* brush) {
    Gdiplus::GpBrush* old = OwnsHandle() ? Brush() : nullptr;
    if (brush) live::Made(LiveKind::Brush);
    AdoptHandle(brush);
    if (old) {
        flat::GdipDeleteBrush(old);
        live::Released(LiveKind::Brush);
    }
}

int GfxBrush::GetType() const {
    Gdiplus::BrushType type = Gdiplus::BrushTypeSolidColor;
    if (!Report(flat::GdipGetBrushType(Brush(), &type))) return 0;
    return static_cast<int>(type);
}

GfxSolidBrush& GfxSolidBrush::operator=(GfxSolidBrush&& o) noexcept {
    if (this != &o) {
        Delete();
        GfxBrush::operator=(std::move(o));
    }
    return *this;
}

GfxSolidBrush GfxSolidBrush::Copy() const {
    GfxSolidBrush view(Instance());
    view.ShareFrom(*this);
    return view;
}

bool GfxSolidBrush::Create(ARGB colour) {
    if (SolidFill()) Delete();
    Gdiplus::GpSolidFill* fill = nullptr;
    const bool ok = Report(flat::GdipCreateSolidFill(colour, &fill));
    if (ok) live::Made(LiveKind::Brush);
    AdoptHandle(ok ? fill : nullptr);
    return ok;
}

bool GfxSolidBrush::SetColor(ARGB colour) { return Report(flat::GdipSetSolidFillColor(SolidFill(), colour)); }

ARGB GfxSolidBrush::GetColor() const {
    ARGB colour = 0;
    if (!Report(flat::GdipGetSolidFillColor(SolidFill(), &colour))) return 0;
    return colour;
}

}  // namespace gfx
