// Metafile enumeration, clip, saved states and containers, comments.
#include "gfx/GfxGraphicsArgs.h"
#include "gfx/GfxGraphicsOps.h"
#include "gfx/GfxImageAttributes.h"
#include "gfx/GfxRegion.h"

namespace gfx {

namespace gp = Gdiplus;
using detail::Buffer;
using detail::Count;
using detail::NativeOf;

namespace {
const gp::GpMetafile* MetafileOf(const GfxObject& metafile) { return NativeOf<const gp::GpMetafile>(metafile); }
const gp::GpImageAttributes* AttributesOf(const GfxImageAttributes* attributes) {
    return NativeOf<const gp::GpImageAttributes>(attributes);
}
gp::CombineMode Mode(int combineMode) { return static_cast<gp::CombineMode>(combineMode); }
}  // namespace

bool GfxGraphicsOps::EnumerateMetafileDestPoint(const GfxObject& metafile, const PointF& dest,
                                                EnumerateProc callback, void* callbackData,
                                                const GfxImageAttributes* attributes) {
    return Record(flat::GdipEnumerateMetafileDestPoint(OpsGraphics(), MetafileOf(metafile), dest, callback,
                                                       callbackData, AttributesOf(attributes)));
}

bool GfxGraphicsOps::EnumerateMetafileDestPointI(const GfxObject& metafile, const Point& dest,
                                                 EnumerateProc callback, void* callbackData,
                                                 const GfxImageAttributes* attributes) {
    return Record(flat::GdipEnumerateMetafileDestPointI(OpsGraphics(), MetafileOf(metafile), dest, callback,
                                                        callbackData, AttributesOf(attributes)));
}

// The forms below that check IsWine() are fatal stubs in Wine's GDI+.
bool GfxGraphicsOps::EnumerateMetafileDestPoints(const GfxObject& metafile, std::span<const PointF> dest,
                                                 EnumerateProc callback, void* callbackData,
                                                 const GfxImageAttributes* attributes) {
    if (IsWine()) return Record(StatusNotImplemented);
    return Record(flat::GdipEnumerateMetafileDestPoints(OpsGraphics(), MetafileOf(metafile), Buffer(dest),
                                                        Count(dest), callback, callbackData,
                                                        AttributesOf(attributes)));
}

bool GfxGraphicsOps::EnumerateMetafileDestPointsI(const GfxObject& metafile, std::span<const Point> dest,
                                                  EnumerateProc callback, void* callbackData,
                                                  const GfxImageAttributes* attributes) {
    if (IsWine()) return Record(StatusNotImplemented);
    return Record(flat::GdipEnumerateMetafileDestPointsI(OpsGraphics(), MetafileOf(metafile), Buffer(dest),
                                                         Count(dest), callback, callbackData,
                                                         AttributesOf(attributes)));
}

bool GfxGraphicsOps::EnumerateMetafileDestRect(const GfxObject& metafile, const RectF& dest,
                                               EnumerateProc callback, void* callbackData,
                                               const GfxImageAttributes* attributes) {
    return Record(flat::GdipEnumerateMetafileDestRect(OpsGraphics(), MetafileOf(metafile), dest, callback,
                                                      callbackData, AttributesOf(attributes)));
}

bool GfxGraphicsOps::EnumerateMetafileDestRectI(const GfxObject& metafile, const Rect& dest,
                                                EnumerateProc callback, void* callbackData,
                                                const GfxImageAttributes* attributes) {
    return Record(flat::GdipEnumerateMetafileDestRectI(OpsGraphics(), MetafileOf(metafile), dest, callback,
                                                       callbackData, AttributesOf(attributes)));
}

bool GfxGraphicsOps::EnumerateMetafileSrcRectDestPoint(const GfxObject& metafile, const PointF& dest,
                                                       const RectF& src, int srcUnit, EnumerateProc callback,
                                                       void* callbackData, const GfxImageAttributes* attributes) {
    if (IsWine()) return Record(StatusNotImplemented);
    return Record(flat::GdipEnumerateMetafileSrcRectDestPoint(OpsGraphics(), MetafileOf(metafile), dest, src,
                                                              static_cast<gp::Unit>(srcUnit), callback,
                                                              callbackData, AttributesOf(attributes)));
}

bool GfxGraphicsOps::EnumerateMetafileSrcRectDestPointI(const GfxObject& metafile, const Point& dest,
                                                        const Rect& src, int srcUnit, EnumerateProc callback,
                                                        void* callbackData, const GfxImageAttributes* attributes) {
    if (IsWine()) return Record(StatusNotImplemented);
    return Record(flat::GdipEnumerateMetafileSrcRectDestPointI(OpsGraphics(), MetafileOf(metafile), dest, src,
                                                               static_cast<gp::Unit>(srcUnit), callback,
                                                               callbackData, AttributesOf(attributes)));
}

bool GfxGraphicsOps::EnumerateMetafileSrcRectDestPoints(const GfxObject& metafile, std::span<const PointF> dest,
                                                        const RectF& src, int srcUnit, EnumerateProc callback,
                                                        void* callbackData, const GfxImageAttributes* attributes) {
    return Record(flat::GdipEnumerateMetafileSrcRectDestPoints(OpsGraphics(), MetafileOf(metafile), Buffer(dest),
                                                               Count(dest), src, static_cast<gp::Unit>(srcUnit),
                                                               callback, callbackData, AttributesOf(attributes)));
}

bool GfxGraphicsOps::EnumerateMetafileSrcRectDestPointsI(const GfxObject& metafile, std::span<const Point> dest,
                                                         const Rect& src, int srcUnit, EnumerateProc callback,
                                                         void* callbackData,
                                                         const GfxImageAttributes* attributes) {
    if (IsWine()) return Record(StatusNotImplemented);
    return Record(flat::GdipEnumerateMetafileSrcRectDestPointsI(OpsGraphics(), MetafileOf(metafile), Buffer(dest),
                                                                Count(dest), src, static_cast<gp::Unit>(srcUnit),
                                                                callback, callbackData, AttributesOf(attributes)));
}

bool GfxGraphicsOps::EnumerateMetafileSrcRectDestRect(const GfxObject& metafile, const RectF& dest,
                                                      const RectF& src, int srcUnit, EnumerateProc callback,
                                                      void* callbackData, const GfxImageAttributes* attributes) {
    return Record(flat::GdipEnumerateMetafileSrcRectDestRect(OpsGraphics(), MetafileOf(metafile), dest, src,
                                                             static_cast<gp::Unit>(srcUnit), callback,
                                                             callbackData, AttributesOf(attributes)));
}

bool GfxGraphicsOps::EnumerateMetafileSrcRectDestRectI(const GfxObject& metafile, const Rect& dest,
                                                       const Rect& src, int srcUnit, EnumerateProc callback,
                                                       void* callbackData, const GfxImageAttributes* attributes) {
    return Record(flat::GdipEnumerateMetafileSrcRectDestRectI(OpsGraphics(), MetafileOf(metafile), dest, src,
                                                              static_cast<gp::Unit>(srcUnit), callback,
                                                              callbackData, AttributesOf(attributes)));
}

bool GfxGraphicsOps::SetClipGraphics(const GfxGraphicsOps& source, int combineMode) {
    return Call(flat::GdipSetClipGraphics, source.OpsGraphics(), Mode(combineMode));
}

bool GfxGraphicsOps::SetClipPath(const GfxObject& path, int combineMode) {
    return Call(flat::GdipSetClipPath, NativeOf<gp::GpPath>(path), Mode(combineMode));
}

bool GfxGraphicsOps::SetClipRect(float x, float y, float width, float height, int combineMode) {
    return Call(flat::GdipSetClipRect, x, y, width, height, Mode(combineMode));
}

bool GfxGraphicsOps::SetClipRectI(int x, int y, int width, int height, int combineMode) {
    return Call(flat::GdipSetClipRectI, x, y, width, height, Mode(combineMode));
}

bool GfxGraphicsOps::SetClipRegion(const GfxRegion& region, int combineMode) {
    return Call(flat::GdipSetClipRegion, NativeOf<gp::GpRegion>(region), Mode(combineMode));
}

bool GfxGraphicsOps::SetClipHrgn(HRGN hrgn, int combineMode) {
    return Call(flat::GdipSetClipHrgn, hrgn, Mode(combineMode));
}

bool GfxGraphicsOps::ResetClip() { return Call(flat::GdipResetClip); }

bool GfxGraphicsOps::TranslateClip(float dx, float dy) { return Call(flat::GdipTranslateClip, dx, dy); }

bool GfxGraphicsOps::TranslateClipI(int dx, int dy) { return Call(flat::GdipTranslateClipI, dx, dy); }

bool GfxGraphicsOps::GetClip(GfxRegion& target) const {
    gp::GpRegion* region = nullptr;
    if (!Record(flat::GdipCreateRegion(&region))) return false;
    live::Made(LiveKind::Region);
    // A region the target owned has no other owner: it goes before the new one arrives.
    target.Delete();
    const bool ok = Call(flat::GdipGetClip, region);
    target.SetHandle(region);
    return ok;
}

RectF GfxGraphicsOps::GetClipBounds() const { return Get<RectF>(flat::GdipGetClipBounds); }

Rect GfxGraphicsOps::GetClipBoundsI() const { return Get<Rect>(flat::GdipGetClipBoundsI); }

RectF GfxGraphicsOps::GetVisibleClipBounds() const { return Get<RectF>(flat::GdipGetVisibleClipBounds); }

Rect GfxGraphicsOps::GetVisibleClipBoundsI() const { return Get<Rect>(flat::GdipGetVisibleClipBoundsI); }

bool GfxGraphicsOps::IsClipEmpty() const { return Get<BOOL>(flat::GdipIsClipEmpty) != FALSE; }

bool GfxGraphicsOps::IsVisibleClipEmpty() const { return Get<BOOL>(flat::GdipIsVisibleClipEmpty) != FALSE; }

bool GfxGraphicsOps::IsVisiblePoint(float x, float y) const {
    BOOL visible = FALSE;
    return Record(flat::GdipIsVisiblePoint(OpsGraphics(), x, y, &visible)) && visible;
}

bool GfxGraphicsOps::IsVisiblePointI(int x, int y) const {
    BOOL visible = FALSE;
    return Record(flat::GdipIsVisiblePointI(OpsGraphics(), x, y, &visible)) && visible;
}

bool GfxGraphicsOps::IsVisibleRect(float x, float y, float width, float height) const {
    BOOL visible = FALSE;
    return Record(flat::GdipIsVisibleRect(OpsGraphics(), x, y, width, height, &visible)) && visible;
}

bool GfxGraphicsOps::IsVisibleRectI(int x, int y, int width, int height) const {
    BOOL visible = FALSE;
    return Record(flat::GdipIsVisibleRectI(OpsGraphics(), x, y, width, height, &visible)) && visible;
}

unsigned GfxGraphicsOps::Save() { return Get<gp::GraphicsState>(flat::GdipSaveGraphics); }

bool GfxGraphicsOps::Restore(unsigned state) { return Call(flat::GdipRestoreGraphics, gp::GraphicsState(state)); }

unsigned GfxGraphicsOps::BeginContainer(const RectF& dest, const RectF& src, int unit) {
    gp::GraphicsContainer state = 0;
    if (!Record(flat::GdipBeginContainer(OpsGraphics(), &dest, &src, static_cast<gp::Unit>(unit), &state)))
        return 0;
    return state;
}

unsigned GfxGraphicsOps::BeginContainerI(const Rect& dest, const Rect& src, int unit) {
    gp::GraphicsContainer state = 0;
    if (!Record(flat::GdipBeginContainerI(OpsGraphics(), &dest, &src, static_cast<gp::Unit>(unit), &state)))
        return 0;
    return state;
}

unsigned GfxGraphicsOps::BeginContainer2() { return Get<gp::GraphicsContainer>(flat::GdipBeginContainer2); }

bool GfxGraphicsOps::EndContainer(unsigned state) {
    return Call(flat::GdipEndContainer, gp::GraphicsContainer(state));
}

bool GfxGraphicsOps::Comment(std::span<const std::uint8_t> bytes) {
    return Call(flat::GdipComment, static_cast<UINT>(bytes.size()), bytes.empty() ? nullptr : bytes.data());
}

}  // namespace gfx
