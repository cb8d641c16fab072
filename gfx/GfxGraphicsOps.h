#pragma once
// The Graphics operations, written once for every class that carries a GDI+
// Graphics: the memory canvas, attached graphics and the bitmap canvas (which
// draws on its own bitmap's Graphics). A class supplies its Graphics handle and
// its instance; each operation makes its GDI+ call on that handle and reports
// the status to that instance. A null Graphics is passed on: GDI+ answers 2.
#include "gfx/GfxObject.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {

class GfxBrush;
class GfxFont;
class GfxImage;
class GfxImageAttributes;
class GfxPen;
class GfxRegion;
class GfxStringFormat;

// GDI+ Unit values used as defaults.
constexpr int kUnitWorld = Gdiplus::UnitWorld;
constexpr int kUnitPixel = Gdiplus::UnitPixel;
// DriverStringOptionsCmapLookup.
constexpr int kDriverStringCmapLookup = 1;

class GfxGraphicsOps {
public:
    virtual ~GfxGraphicsOps() = default;

    // --- clearing, state, quality modes, transforms ---
    bool Clear(ARGB argb = 0);
    bool Flush(int intention = 0);
    int GetCompositingMode() const;
    bool SetCompositingMode(int mode);
    bool GetRenderingOrigin(int& x, int& y) const;
    bool SetRenderingOrigin(int x, int y);
    int GetCompositingQuality() const;
    bool SetCompositingQuality(int quality);
    bool SetSmoothingMode(int mode);
    int GetSmoothingMode() const;
    bool SetTextRenderingHint(int hint);
    int GetTextRenderingHint() const;
    bool SetInterpolationMode(int mode);
    int GetInterpolationMode() const;
    bool SetPixelOffsetMode(int mode);
    int GetPixelOffsetMode() const;
    // Matrix arguments: any object whose handle is a GDI+ matrix.
    bool SetWorldTransform(const GfxObject& matrix);
    // The target receives a new native matrix (even when reading the transform
    // fails); a matrix it owned is deleted. Its class must delete matrices.
    bool GetWorldTransform(GfxObject& target) const;
    bool ResetWorldTransform();
    bool MultiplyWorldTransform(const GfxObject& matrix, int order = 0);
    bool TranslateWorldTransform(float dx, float dy, int order = 0);
    bool ScaleWorldTransform(float sx, float sy, int order = 0);
    // Translate, scale, translate back; every step runs, the last one decides.
    bool ScaleAt(float sx, float sy, const PointF& centre, int order = 0);
    bool RotateWorldTransform(float angle, int order = 0);
    bool RotateAt(float angle, const PointF& centre, int order = 0);
    bool SetPageUnit(int unit);
    int GetPageUnit() const;
    bool SetPageScale(float scale);
    float GetPageScale() const;

protected:
    // Graphics-only classes expose these; the bitmap canvas answers resolution
    // from its image level instead.
    float GetDpiX() const;
    float GetDpiY() const;

public:
    // The points are rewritten in place.
    bool TransformPoints(int destSpace, int srcSpace, std::span<PointF> points);
    bool TransformPointsI(int destSpace, int srcSpace, std::span<Point> points);
    // The given colour when GDI+ fails.
    ARGB GetNearestColor(ARGB argb) const;

    // --- drawing outlines ---
    // A dot in the pen's colour, its size following the pen's width.
    bool DrawPoint(const GfxPen& pen, float x, float y);
    bool DrawPointI(const GfxPen& pen, int x, int y);
    bool DrawLine(const GfxPen& pen, float x1, float y1, float x2, float y2);
    bool DrawLineI(const GfxPen& pen, int x1, int y1, int x2, int y2);
    bool DrawLines(const GfxPen& pen, std::span<const PointF> points);
    bool DrawLinesI(const GfxPen& pen, std::span<const Point> points);
    bool DrawArc(const GfxPen& pen, float x, float y, float width, float height, float startAngle, float sweepAngle);
    bool DrawArcI(const GfxPen& pen, int x, int y, int width, int height, float startAngle, float sweepAngle);
    bool DrawBezier(const GfxPen& pen, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
    bool DrawBezierI(const GfxPen& pen, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    bool DrawBeziers(const GfxPen& pen, std::span<const PointF> points);
    bool DrawBeziersI(const GfxPen& pen, std::span<const Point> points);
    bool DrawRectangle(const GfxPen& pen, float x, float y, float width, float height);
    bool DrawRectangleI(const GfxPen& pen, int x, int y, int width, int height);
    bool DrawRectangles(const GfxPen& pen, std::span<const RectF> rects);
    bool DrawRectanglesI(const GfxPen& pen, std::span<const Rect> rects);
    // (x, y) is the upper-left corner of the bounding square, not the centre.
    bool DrawCircle(const GfxPen& pen, float x, float y, float diameter);
    bool DrawCircleI(const GfxPen& pen, int x, int y, float diameter);
    bool DrawEllipse(const GfxPen& pen, float x, float y, float width, float height);
    bool DrawEllipseI(const GfxPen& pen, int x, int y, int width, int height);
    bool DrawPie(const GfxPen& pen, float x, float y, float width, float height, float startAngle, float sweepAngle);
    bool DrawPieI(const GfxPen& pen, int x, int y, int width, int height, float startAngle, float sweepAngle);
    bool DrawPolygon(const GfxPen& pen, std::span<const PointF> points);
    bool DrawPolygonI(const GfxPen& pen, std::span<const Point> points);
    // Path arguments: any object whose handle is a GDI+ graphics path.
    bool DrawPath(const GfxPen& pen, const GfxObject& path);
    bool DrawCurve(const GfxPen& pen, std::span<const PointF> points);
    bool DrawCurveI(const GfxPen& pen, std::span<const Point> points);
    bool DrawCurve2(const GfxPen& pen, std::span<const PointF> points, float tension);
    bool DrawCurve2I(const GfxPen& pen, std::span<const Point> points, float tension);
    bool DrawCurve3(const GfxPen& pen, std::span<const PointF> points, int offset, int numberOfSegments, float tension);
    bool DrawCurve3I(const GfxPen& pen, std::span<const Point> points, int offset, int numberOfSegments, float tension);
    bool DrawClosedCurve(const GfxPen& pen, std::span<const PointF> points);
    bool DrawClosedCurveI(const GfxPen& pen, std::span<const Point> points);
    bool DrawClosedCurve2(const GfxPen& pen, std::span<const PointF> points, float tension);
    bool DrawClosedCurve2I(const GfxPen& pen, std::span<const Point> points, float tension);

    // --- filling ---
    bool FillRectangle(const GfxBrush& brush, float x, float y, float width, float height);
    bool FillRectangleI(const GfxBrush& brush, int x, int y, int width, int height);
    bool FillRectangles(const GfxBrush& brush, std::span<const RectF> rects);
    bool FillRectanglesI(const GfxBrush& brush, std::span<const Rect> rects);
    // Fill mode: 0 alternate, 1 winding.
    bool FillPolygon(const GfxBrush& brush, std::span<const PointF> points, int fillMode = 0);
    bool FillPolygonI(const GfxBrush& brush, std::span<const Point> points, int fillMode = 0);
    bool FillCircle(const GfxBrush& brush, float x, float y, float diameter);
    bool FillCircleI(const GfxBrush& brush, int x, int y, float diameter);
    bool FillEllipse(const GfxBrush& brush, float x, float y, float width, float height);
    bool FillEllipseI(const GfxBrush& brush, int x, int y, int width, int height);
    bool FillPie(const GfxBrush& brush, float x, float y, float width, float height, float startAngle, float sweepAngle);
    bool FillPieI(const GfxBrush& brush, int x, int y, int width, int height, float startAngle, float sweepAngle);
    bool FillPath(const GfxBrush& brush, const GfxObject& path);
    bool FillClosedCurve(const GfxBrush& brush, std::span<const PointF> points);
    bool FillClosedCurve2(const GfxBrush& brush, std::span<const PointF> points, float tension, int fillMode = 0);
    bool FillClosedCurveI(const GfxBrush& brush, std::span<const Point> points);
    bool FillClosedCurve2I(const GfxBrush& brush, std::span<const Point> points, float tension, int fillMode = 0);
    bool FillRegion(const GfxBrush& brush, const GfxRegion& region);

    // --- text ---
    // Plain forms take GBK program text; W forms take UTF-16LE bytes that must
    // hold a NUL code unit (the text ends there). Without one: false, status 2.
    // A zero layout starts at its corner with no bound; no format = GDI+ default.
    bool DrawString(std::string_view text, const GfxFont& font, const GfxBrush& brush, const RectF& layout = {},
                    const GfxStringFormat* format = nullptr);
    bool DrawStringW(std::span<const std::uint8_t> utf16, const GfxFont& font, const GfxBrush& brush,
                     const RectF& layout = {}, const GfxStringFormat* format = nullptr);
    // The bounds are zeroed first, so a failure never leaves stale sizes.
    bool MeasureString(std::string_view text, const GfxFont& font, const RectF& layout,
                       const GfxStringFormat* format, RectF& bounds);
    bool MeasureString(std::string_view text, const GfxFont& font, RectF& bounds);
    bool MeasureStringW(std::span<const std::uint8_t> utf16, const GfxFont& font, const RectF& layout,
                        const GfxStringFormat* format, RectF& bounds);
    bool MeasureStringW(std::span<const std::uint8_t> utf16, const GfxFont& font, RectF& bounds);
    // One region per character range of the format; on success `regions` is
    // replaced by regionCount new regions, on any failure it is left alone.
    bool MeasureCharacterRanges(std::string_view text, const GfxFont& font, const RectF& layout,
                                const GfxStringFormat* format, int regionCount, std::vector<GfxRegion>& regions);
    bool MeasureCharacterRangesW(std::span<const std::uint8_t> utf16, const GfxFont& font, const RectF& layout,
                                 const GfxStringFormat* format, int regionCount, std::vector<GfxRegion>& regions);
    // One position per character (only the first with realized advance, flag 4);
    // fewer positions: false, status 2, nothing drawn.
    bool DrawDriverString(std::string_view text, const GfxFont& font, const GfxBrush& brush,
                          std::span<const PointF> positions, int flags = kDriverStringCmapLookup,
                          const GfxObject* matrix = nullptr);
    bool DrawDriverStringW(std::span<const std::uint8_t> utf16, const GfxFont& font, const GfxBrush& brush,
                           std::span<const PointF> positions, int flags = kDriverStringCmapLookup,
                           const GfxObject* matrix = nullptr);
    bool SetTextContrast(unsigned contrast);
    unsigned GetTextContrast() const;

    // --- images ---
    // Source unit defaults to pixels; no attributes (or never-created ones) = none.
    bool DrawImageAt(const GfxImage& image, float x = 0, float y = 0, int srcUnit = kUnitPixel,
                     const GfxImageAttributes* attributes = nullptr);
    bool DrawImageAtI(const GfxImage& image, int x = 0, int y = 0, int srcUnit = kUnitPixel,
                      const GfxImageAttributes* attributes = nullptr);
    // Sized by GDI+ from the image's resolution.
    bool DrawImage(const GfxImage& image, float x = 0, float y = 0);
    bool DrawImageI(const GfxImage& image, int x = 0, int y = 0);
    // Any object whose handle is a GDI+ cached bitmap; x and y are truncated.
    bool DrawCachedBitmap(const GfxObject& cachedBitmap, float x = 0, float y = 0);
    bool DrawImageRect(const GfxImage& image, float x, float y, float width, float height, int srcUnit = kUnitPixel,
                       const GfxImageAttributes* attributes = nullptr);
    bool DrawImageRectI(const GfxImage& image, int x, int y, int width, int height, int srcUnit = kUnitPixel,
                        const GfxImageAttributes* attributes = nullptr);
    // The whole image onto the parallelogram of upper-left, upper-right and lower-left corners.
    bool DrawImagePoints(const GfxImage& image, float x1, float y1, float x2, float y2, float x3, float y3,
                         int srcUnit = kUnitPixel, const GfxImageAttributes* attributes = nullptr);
    bool DrawImagePointsI(const GfxImage& image, int x1, int y1, int x2, int y2, int x3, int y3,
                          int srcUnit = kUnitPixel, const GfxImageAttributes* attributes = nullptr);
    bool DrawImagePointRect(const GfxImage& image, float x, float y, float srcX, float srcY, float srcWidth,
                            float srcHeight, int srcUnit = kUnitPixel);
    bool DrawImagePointRectI(const GfxImage& image, int x, int y, int srcX, int srcY, int srcWidth, int srcHeight,
                             int srcUnit = kUnitPixel);
    // One size for source and destination: the part lands unscaled at (x, y).
    bool DrawImagePart(const GfxImage& image, float x, float y, float srcX, float srcY, float width, float height,
                       int srcUnit = kUnitPixel, const GfxImageAttributes* attributes = nullptr);
    bool DrawImagePartI(const GfxImage& image, int x, int y, int srcX, int srcY, int width, int height,
                        int srcUnit = kUnitPixel, const GfxImageAttributes* attributes = nullptr);
    bool DrawImageRectRect(const GfxImage& image, float x, float y, float width, float height, float srcX,
                           float srcY, float srcWidth, float srcHeight, int srcUnit = kUnitPixel,
                           const GfxImageAttributes* attributes = nullptr);
    bool DrawImageRectRectI(const GfxImage& image, int x, int y, int width, int height, int srcX, int srcY,
                            int srcWidth, int srcHeight, int srcUnit = kUnitPixel,
                            const GfxImageAttributes* attributes = nullptr);
    bool DrawImagePointsRect(const GfxImage& image, float x1, float y1, float x2, float y2, float x3, float y3,
                             float srcX, float srcY, float srcWidth, float srcHeight, int srcUnit = kUnitPixel,
                             const GfxImageAttributes* attributes = nullptr);
    bool DrawImagePointsRectI(const GfxImage& image, int x1, int y1, int x2, int y2, int x3, int y3, int srcX,
                              int srcY, int srcWidth, int srcHeight, int srcUnit = kUnitPixel,
                              const GfxImageAttributes* attributes = nullptr);

    // --- metafile enumeration ---
    // Metafile arguments: any object whose handle is a GDI+ metafile. Under Wine
    // the five point forms marked below are fatal stubs: they answer 6 uncalled.
    using EnumerateProc = Gdiplus::EnumerateMetafileProc;
    bool EnumerateMetafileDestPoint(const GfxObject& metafile, const PointF& dest, EnumerateProc callback,
                                    void* callbackData = nullptr, const GfxImageAttributes* attributes = nullptr);
    bool EnumerateMetafileDestPointI(const GfxObject& metafile, const Point& dest, EnumerateProc callback,
                                     void* callbackData = nullptr, const GfxImageAttributes* attributes = nullptr);
    bool EnumerateMetafileDestPoints(const GfxObject& metafile, std::span<const PointF> dest,  // Wine stub
                                     EnumerateProc callback, void* callbackData = nullptr,
                                     const GfxImageAttributes* attributes = nullptr);
    bool EnumerateMetafileDestPointsI(const GfxObject& metafile, std::span<const Point> dest,  // Wine stub
                                      EnumerateProc callback, void* callbackData = nullptr,
                                      const GfxImageAttributes* attributes = nullptr);
    bool EnumerateMetafileDestRect(const GfxObject& metafile, const RectF& dest, EnumerateProc callback,
                                   void* callbackData = nullptr, const GfxImageAttributes* attributes = nullptr);
    bool EnumerateMetafileDestRectI(const GfxObject& metafile, const Rect& dest, EnumerateProc callback,
                                    void* callbackData = nullptr, const GfxImageAttributes* attributes = nullptr);
    bool EnumerateMetafileSrcRectDestPoint(const GfxObject& metafile, const PointF& dest, const RectF& src,  // Wine stub
                                           int srcUnit, EnumerateProc callback, void* callbackData = nullptr,
                                           const GfxImageAttributes* attributes = nullptr);
    bool EnumerateMetafileSrcRectDestPointI(const GfxObject& metafile, const Point& dest, const Rect& src,  // Wine stub
                                            int srcUnit, EnumerateProc callback, void* callbackData = nullptr,
                                            const GfxImageAttributes* attributes = nullptr);
    bool EnumerateMetafileSrcRectDestPoints(const GfxObject& metafile, std::span<const PointF> dest,
                                            const RectF& src, int srcUnit, EnumerateProc callback,
                                            void* callbackData = nullptr,
                                            const GfxImageAttributes* attributes = nullptr);
    bool EnumerateMetafileSrcRectDestPointsI(const GfxObject& metafile, std::span<const Point> dest,  // Wine stub
                                             const Rect& src, int srcUnit, EnumerateProc callback,
                                             void* callbackData = nullptr,
                                             const GfxImageAttributes* attributes = nullptr);
    bool EnumerateMetafileSrcRectDestRect(const GfxObject& metafile, const RectF& dest, const RectF& src,
                                          int srcUnit, EnumerateProc callback, void* callbackData = nullptr,
                                          const GfxImageAttributes* attributes = nullptr);
    bool EnumerateMetafileSrcRectDestRectI(const GfxObject& metafile, const Rect& dest, const Rect& src,
                                           int srcUnit, EnumerateProc callback, void* callbackData = nullptr,
                                           const GfxImageAttributes* attributes = nullptr);

    // --- clip ---
    // Combine mode: 0 replace, 1 intersect, 2 union, 3 xor, 4 exclude, 5 complement.
    bool SetClipGraphics(const GfxGraphicsOps& source, int combineMode = 0);
    bool SetClipPath(const GfxObject& path, int combineMode = 0);
    bool SetClipRect(float x, float y, float width, float height, int combineMode = 0);
    bool SetClipRectI(int x, int y, int width, int height, int combineMode = 0);
    bool SetClipRegion(const GfxRegion& region, int combineMode = 0);
    bool SetClipHrgn(HRGN hrgn, int combineMode = 0);
    bool ResetClip();
    bool TranslateClip(float dx, float dy);
    bool TranslateClipI(int dx, int dy);
    // The target receives a new region holding the clip (also when reading it
    // fails); a region it owned is deleted, one it only viewed is left alone.
    bool GetClip(GfxRegion& target) const;
    // All zero on failure.
    RectF GetClipBounds() const;
    Rect GetClipBoundsI() const;
    RectF GetVisibleClipBounds() const;
    Rect GetVisibleClipBoundsI() const;
    bool IsClipEmpty() const;
    bool IsVisibleClipEmpty() const;
    bool IsVisiblePoint(float x, float y) const;
    bool IsVisiblePointI(int x, int y) const;
    bool IsVisibleRect(float x, float y, float width, float height) const;
    bool IsVisibleRectI(int x, int y, int width, int height) const;

    // --- saved states, containers, comment ---
    // States are 0 on failure.
    unsigned Save();
    bool Restore(unsigned state);
    // Unit defaults to pixels: GDI+ refuses the world unit here.
    unsigned BeginContainer(const RectF& dest, const RectF& src, int unit = kUnitPixel);
    unsigned BeginContainerI(const Rect& dest, const Rect& src, int unit = kUnitPixel);
    unsigned BeginContainer2();
    bool EndContainer(unsigned state);
    bool Comment(std::span<const std::uint8_t> bytes);

protected:
    // True when a Graphics is held; calls nothing, reports nothing.
    bool IsValid() const { return OpsGraphics() != nullptr; }

    // The Graphics the operations draw through (null when none) and the
    // instance they report to.
    virtual Gdiplus::GpGraphics* OpsGraphics() const = 0;
    virtual GfxInstance& OpsInstance() const = 0;

private:
    bool Record(int status) const { return OpsInstance().Report(status); }
    template <typename F, typename... A>
    bool Call(F f, A... args) const {
        return Record(f(OpsGraphics(), args...));
    }
    // A getter: the out value starts at zero and stays zero when GDI+ fails.
    template <typename T, typename F>
    T Get(F f) const {
        T value{};
        if (!Record(f(OpsGraphics(), &value))) return T{};
        return value;
    }
    template <typename Step>
    bool AboutCentre(const PointF& centre, int order, Step step);
    // The text forms' one implementation, on UTF-16 code units without the NUL.
    bool DrawStringUnits(std::wstring_view text, const GfxFont& font, const GfxBrush& brush, const RectF& layout,
                         const GfxStringFormat* format);
    bool MeasureStringUnits(std::wstring_view text, const GfxFont& font, const RectF& layout,
                            const GfxStringFormat* format, RectF& bounds);
    bool MeasureRangesUnits(std::wstring_view text, const GfxFont& font, const RectF& layout,
                            const GfxStringFormat* format, int regionCount, std::vector<GfxRegion>& regions);
    bool DrawDriverUnits(std::wstring_view text, const GfxFont& font, const GfxBrush& brush,
                         std::span<const PointF> positions, int flags, const GfxObject* matrix);
};

}  // namespace gfx
