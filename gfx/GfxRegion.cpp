#include "gfx/GfxRegion.h"

namespace gfx {

namespace gp = Gdiplus;

namespace {
gp::GpGraphics* AsGraphics(const GfxObject& o) { return static_cast<gp::GpGraphics*>(o.GetHandle()); }
gp::GpMatrix* AsMatrix(const GfxObject& o) { return static_cast<gp::GpMatrix*>(o.GetHandle()); }
gp::GpPath* AsPath(const GfxObject& o) { return static_cast<gp::GpPath*>(o.GetHandle()); }
gp::GpRegion* AsRegion(const GfxObject& o) { return static_cast<gp::GpRegion*>(o.GetHandle()); }
gp::CombineMode Mode(int mode) { return static_cast<gp::CombineMode>(mode); }
}  // namespace

GfxRegion& GfxRegion::operator=(GfxRegion&& o) noexcept {
    if (this != &o) {
        Delete();
        GfxObject::operator=(std::move(o));
    }
    return *this;
}

GfxRegion GfxRegion::Copy() const {
    GfxRegion view(Instance());
    view.ShareFrom(*this);
    return view;
}

bool GfxRegion::Delete() {
    if (!Region()) return false;
    if (IsView()) {
        AdoptHandle(nullptr);
        return false;
    }
    const bool ok = Report(flat::GdipDeleteRegion(Region()));
    live::Released(LiveKind::Region);
    SetHandle(nullptr);
    return ok;
}

template <typename Make>
bool GfxRegion::CreateWith(Make make) {
    if (Region()) Delete();
    gp::GpRegion* region = nullptr;
    const bool ok = Report(make(&region));
    if (ok) live::Made(LiveKind::Region);
    AdoptHandle(ok ? region : nullptr);
    return ok;
}

bool GfxRegion::Create() {
    return CreateWith([](gp::GpRegion** r) { return flat::GdipCreateRegion(r); });
}

bool GfxRegion::CreateFromRect(const RectF& rect) {
    return CreateWith([&](gp::GpRegion** r) { return flat::GdipCreateRegionRect(&rect, r); });
}

bool GfxRegion::CreateFromRectI(const Rect& rect) {
    return CreateWith([&](gp::GpRegion** r) { return flat::GdipCreateRegionRectI(&rect, r); });
}

bool GfxRegion::CreateFromPath(const GfxObject& path) {
    return CreateWith([&](gp::GpRegion** r) { return flat::GdipCreateRegionPath(AsPath(path), r); });
}

bool GfxRegion::CreateFromHrgn(HRGN hrgn) {
    return CreateWith([&](gp::GpRegion** r) { return flat::GdipCreateRegionHrgn(hrgn, r); });
}

bool GfxRegion::CreateFromData(const std::vector<std::uint8_t>& bytes, int size) {
    // GDI+ would read `size` bytes whatever the array holds.
    if (size < 0 || static_cast<std::size_t>(size) > bytes.size()) {
        if (Region()) Delete();
        return Report(StatusInvalidParameter);
    }
    return CreateWith([&](gp::GpRegion** r) {
        return flat::GdipCreateRegionRgnData(bytes.empty() ? nullptr : bytes.data(), size, r);
    });
}

bool GfxRegion::Clone(GfxRegion& target) const {
    gp::GpRegion* clone = nullptr;
    const bool ok = Report(flat::GdipCloneRegion(Region(), &clone));
    target.TakeProduced(ok ? clone : nullptr);
    return ok;
}

void GfxRegion::TakeProduced(gp::GpRegion* region) {
    gp::GpRegion* old = OwnsHandle() ? Region() : nullptr;
    if (region) live::Made(LiveKind::Region);
    AdoptHandle(region);
    if (old) {
        flat::GdipDeleteRegion(old);
        live::Released(LiveKind::Region);
    }
}

bool GfxRegion::SetInfinite() { return Report(flat::GdipSetInfinite(Region())); }
bool GfxRegion::SetEmpty() { return Report(flat::GdipSetEmpty(Region())); }

bool GfxRegion::CombineRect(const RectF& rect, int mode) {
    return Report(flat::GdipCombineRegionRect(Region(), &rect, Mode(mode)));
}

bool GfxRegion::CombineRectI(const Rect& rect, int mode) {
    return Report(flat::GdipCombineRegionRectI(Region(), &rect, Mode(mode)));
}

bool GfxRegion::CombineRegion(const GfxObject& region, int mode) {
    return Report(flat::GdipCombineRegionRegion(Region(), AsRegion(region), Mode(mode)));
}

bool GfxRegion::CombinePath(const GfxObject& path, int mode) {
    return Report(flat::GdipCombineRegionPath(Region(), AsPath(path), Mode(mode)));
}

bool GfxRegion::Translate(float dx, float dy) { return Report(flat::GdipTranslateRegion(Region(), dx, dy)); }
bool GfxRegion::TranslateI(int dx, int dy) { return Report(flat::GdipTranslateRegionI(Region(), dx, dy)); }
bool GfxRegion::Transform(const GfxObject& matrix) {
    return Report(flat::GdipTransformRegion(Region(), AsMatrix(matrix)));
}

RectF GfxRegion::GetBounds(const GfxObject& graphics) const {
    RectF rect(0, 0, 0, 0);
    if (!Report(flat::GdipGetRegionBounds(Region(), AsGraphics(graphics), &rect))) return RectF(0, 0, 0, 0);
    return rect;
}

Rect GfxRegion::GetBoundsI(const GfxObject& graphics) const {
    Rect rect(0, 0, 0, 0);
    if (!Report(flat::GdipGetRegionBoundsI(Region(), AsGraphics(graphics), &rect))) return Rect(0, 0, 0, 0);
    return rect;
}

UINT GfxRegion::GetDataSize() const {
    UINT size = 0;
    return Report(flat::GdipGetRegionDataSize(Region(), &size)) ? size : 0;
}

std::vector<std::uint8_t> GfxRegion::GetData(UINT bufferSize, UINT* sizeFilled) const {
    std::vector<std::uint8_t> data(bufferSize, 0);
    UINT filled = 0;
    // A failed call would otherwise hand back zeros that look like region data.
    if (!Report(flat::GdipGetRegionData(Region(), data.empty() ? nullptr : data.data(), bufferSize, &filled))) {
        data.clear();
        filled = 0;
    }
    if (sizeFilled) *sizeFilled = filled;
    return data;
}

UniqueRgn GfxRegion::GetHrgn(const GfxObject& graphics) const {
    HRGN hrgn = nullptr;
    if (!Report(flat::GdipGetRegionHRgn(Region(), AsGraphics(graphics), &hrgn))) return UniqueRgn();
    return UniqueRgn(hrgn);
}

bool GfxRegion::IsEmpty(const GfxObject& graphics) const {
    BOOL answer = FALSE;
    return Report(flat::GdipIsEmptyRegion(Region(), AsGraphics(graphics), &answer)) && answer;
}

bool GfxRegion::IsInfinite(const GfxObject& graphics) const {
    BOOL answer = FALSE;
    return Report(flat::GdipIsInfiniteRegion(Region(), AsGraphics(graphics), &answer)) && answer;
}

bool GfxRegion::IsEqual(const GfxObject& region, const GfxObject& graphics) const {
    BOOL answer = FALSE;
    return Report(flat::GdipIsEqualRegion(Region(), AsRegion(region), AsGraphics(graphics), &answer)) && answer;
}

bool GfxRegion::IsVisiblePoint(const PointF& point, const GfxObject& graphics) const {
    BOOL answer = FALSE;
    return Report(flat::GdipIsVisibleRegionPoint(Region(), point.X, point.Y, AsGraphics(graphics), &answer)) && answer;
}

bool GfxRegion::IsVisiblePointI(const Point& point, const GfxObject& graphics) const {
    BOOL answer = FALSE;
    return Report(flat::GdipIsVisibleRegionPointI(Region(), point.X, point.Y, AsGraphics(graphics), &answer)) &&
           answer;
}

bool GfxRegion::IsVisibleRect(const RectF& rect, const GfxObject& graphics) const {
    BOOL answer = FALSE;
    return Report(flat::GdipIsVisibleRegionRect(Region(), rect.X, rect.Y, rect.Width, rect.Height,
                                                AsGraphics(graphics), &answer)) &&
           answer;
}

bool GfxRegion::IsVisibleRectI(const Rect& rect, const GfxObject& graphics) const {
    BOOL answer = FALSE;
    return Report(flat::GdipIsVisibleRegionRectI(Region(), rect.X, rect.Y, rect.Width, rect.Height,
                                                 AsGraphics(graphics), &answer)) &&
           answer;
}

UINT GfxRegion::GetScansCount(const GfxObject& matrix) const {
    UINT count = 0;
    return Report(flat::GdipGetRegionScansCount(Region(), &count, AsMatrix(matrix))) ? count : 0;
}

int GfxRegion::GetScans(const GfxObject& matrix, std::vector<RectF>& scans) const {
    UINT count = 0;
    if (!Report(flat::GdipGetRegionScansCount(Region(), &count, AsMatrix(matrix)))) return 0;
    scans.assign(count, RectF(0, 0, 0, 0));
    INT written = static_cast<INT>(count);
    Report(flat::GdipGetRegionScans(Region(), scans.empty() ? nullptr : scans.data(), &written, AsMatrix(matrix)));
    if (written >= 0 && static_cast<UINT>(written) < count) scans.resize(static_cast<std::size_t>(written));
    return static_cast<int>(scans.size());
}

int GfxRegion::GetScansI(const GfxObject& matrix, std::vector<Rect>& scans) const {
    UINT count = 0;
    if (!Report(flat::GdipGetRegionScansCount(Region(), &count, AsMatrix(matrix)))) return 0;
    scans.assign(count, Rect(0, 0, 0, 0));
    INT written = static_cast<INT>(count);
    Report(flat::GdipGetRegionScansI(Region(), scans.empty() ? nullptr : scans.data(), &written, AsMatrix(matrix)));
    if (written >= 0 && static_cast<UINT>(written) < count) scans.resize(static_cast<std::size_t>(written));
    return static_cast<int>(scans.size());
}

}  // namespace gfx
