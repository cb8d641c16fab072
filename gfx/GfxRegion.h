#pragma once
// A GDI+ region with the complete set of region operations. Graphics, path and
// matrix arguments are any objects whose handle is such a native object; a
// never-created one passes none.
#include "gfx/GfxObject.h"
#include "gfx/Handles.h"

#include <cstdint>
#include <vector>

namespace gfx {

using UniqueRgn = UniqueHandle<HRGN, detail::DeleteGdiObject>;

class GfxRegion : public GfxObject {
public:
    explicit GfxRegion(GfxInstance& instance = RenderInstance()) noexcept : GfxObject(instance) {}
    ~GfxRegion() override { Delete(); }
    GfxRegion(GfxRegion&& o) noexcept : GfxObject(std::move(o)) {}
    GfxRegion& operator=(GfxRegion&& o) noexcept;

    // A non-owning view of the same region.
    GfxRegion Copy() const;

    Gdiplus::GpRegion* Region() const noexcept { return static_cast<Gdiplus::GpRegion*>(GetHandle()); }

    // Release method: nothing held -> false, no call, status untouched.
    bool Delete();
    // Creators delete the held region first.
    bool Create();  // infinite
    bool CreateFromRect(const RectF& rect);
    bool CreateFromRectI(const Rect& rect);
    bool CreateFromPath(const GfxObject& path);
    // GDI+ copies the region; the caller keeps its HRGN.
    bool CreateFromHrgn(HRGN hrgn);
    // `size` bytes of `bytes`; a size beyond the array gives status 2 without a call.
    bool CreateFromData(const std::vector<std::uint8_t>& bytes, int size);
    bool Clone(GfxRegion& target) const;

    bool SetInfinite();
    bool SetEmpty();
    // Combine mode: GDI+ CombineMode, 1 = Intersect when left out.
    bool CombineRect(const RectF& rect, int mode = 1);
    bool CombineRectI(const Rect& rect, int mode = 1);
    bool CombineRegion(const GfxObject& region, int mode = 1);
    bool CombinePath(const GfxObject& path, int mode = 1);
    bool Translate(float dx, float dy);
    bool TranslateI(int dx, int dy);
    bool Transform(const GfxObject& matrix);

    // All zero when GDI+ fails.
    RectF GetBounds(const GfxObject& graphics) const;
    Rect GetBoundsI(const GfxObject& graphics) const;
    UINT GetDataSize() const;
    // bufferSize bytes of region data; empty when GDI+ fails (e.g. too small a buffer).
    std::vector<std::uint8_t> GetData(UINT bufferSize, UINT* sizeFilled = nullptr) const;
    // A new HRGN owned by the caller (null on failure).
    UniqueRgn GetHrgn(const GfxObject& graphics) const;

    // GDI+'s answers; false when the call fails.
    bool IsEmpty(const GfxObject& graphics) const;
    bool IsInfinite(const GfxObject& graphics) const;
    bool IsEqual(const GfxObject& region, const GfxObject& graphics) const;
    bool IsVisiblePoint(const PointF& point, const GfxObject& graphics) const;
    bool IsVisiblePointI(const Point& point, const GfxObject& graphics) const;
    bool IsVisibleRect(const RectF& rect, const GfxObject& graphics) const;
    bool IsVisibleRectI(const Rect& rect, const GfxObject& graphics) const;

    UINT GetScansCount(const GfxObject& matrix) const;
    // Replaces `scans` with the region's scan rectangles; returns their count
    // (0 and `scans` untouched when the count query fails).
    int GetScans(const GfxObject& matrix, std::vector<RectF>& scans) const;
    int GetScansI(const GfxObject& matrix, std::vector<Rect>& scans) const;

    bool IsValid() const noexcept { return Region() != nullptr; }

protected:
    void OnHandleSet(void* /*h*/) override {}

private:
    template <typename Make>
    bool CreateWith(Make make);
    // A produced object for this target: an object the target owned has no other
    // owner, so it is released once the new one is in place (without reporting).
    void TakeProduced(Gdiplus::GpRegion* region);
};

}  // namespace gfx
