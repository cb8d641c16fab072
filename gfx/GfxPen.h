#pragma once
// A GDI+ pen: colour or brush fill, width and unit, caps, joins, dashes,
// compound lines, alignment and its own transform.
#include "gfx/GfxBrush.h"

#include <vector>

namespace gfx {

class GfxPen : public GfxObject {
public:
    explicit GfxPen(GfxInstance& instance = RenderInstance()) noexcept : GfxObject(instance) {}
    ~GfxPen() override { Delete(); }
    GfxPen(GfxPen&& o) noexcept : GfxObject(std::move(o)) {}
    GfxPen& operator=(GfxPen&& o) noexcept;

    // A non-owning view of the same pen.
    GfxPen Copy() const;

    Gdiplus::GpPen* Pen() const noexcept { return static_cast<Gdiplus::GpPen*>(GetHandle()); }

    // Release method: no pen held -> false, no call, status untouched.
    bool Delete();
    // Both creators delete the held pen first. Unit 0 = world.
    bool Create(ARGB colour, float width, int unit = 0);
    bool CreateFromBrush(const GfxObject& brush, float width, int unit = 0);
    bool Clone(GfxPen& target) const;

    float GetWidth() const;
    bool SetWidth(float width);
    int GetUnit() const;
    // The unit arrives as a float and is truncated toward zero.
    bool SetUnit(float unit);

    bool SetLineCap(int startCap, int endCap, int dashCap);
    bool SetLineCap2(int startCap, int endCap, int dashCap);
    bool SetStartCap(int cap);
    bool SetEndCap(int cap);
    bool SetDashCap(int dashCap);
    int GetStartCap() const;
    int GetEndCap() const;
    int GetDashCap() const;
    int GetDashCap2() const;
    bool SetLineJoin(int join);
    int GetLineJoin() const;

    // Custom caps: any object whose handle is a GDI+ custom line cap. A produced
    // cap goes to the target through SetHandle.
    bool SetCustomStartCap(const GfxObject& cap);
    bool GetCustomStartCap(GfxObject& target) const;
    bool SetCustomEndCap(const GfxObject& cap);
    bool GetCustomEndCap(GfxObject& target) const;

    bool SetMiterLimit(float limit);
    float GetMiterLimit() const;
    // Pen alignment: 0 centre, 1 inset.
    bool SetMode(int alignment);
    int GetMode() const;

    // Matrix arguments: any object whose handle is a GDI+ matrix.
    bool SetTransform(const GfxObject& matrix);
    // Copies the pen's transform into the matrix the object holds.
    bool GetTransform(const GfxObject& matrix) const;
    bool ResetTransform();
    bool MultiplyTransform(const GfxObject& matrix, int order = 0);
    bool RotateTransform(float angle, int order = 0);
    bool RotateAt(float angle, const PointF& centre, int order = 0);
    bool ScaleTransform(float sx, float sy, int order = 0);
    bool ScaleAt(float sx, float sy, const PointF& centre, int order = 0);
    bool TranslateTransform(float dx, float dy, int order = 0);

    ARGB GetColor() const;
    bool SetColor(ARGB colour);
    bool SetBrushFill(const GfxObject& brush);
    bool GetBrushFill(GfxBrush& target) const;
    int GetFillType() const;

    bool SetDashStyle(int style);
    int GetDashStyle() const;
    float GetDashOffset() const;
    bool SetDashOffset(float offset);
    // Replaces `dashes` with the pen's dash pattern; returns its length.
    int GetDashArray(std::vector<float>& dashes) const;
    bool SetDashArray(const std::vector<float>& dashes);
    bool SetCompoundArray(const std::vector<float>& compounds);
    int GetCompoundArray(std::vector<float>& compounds) const;

    bool IsValid() const noexcept { return Pen() != nullptr; }

protected:
    void OnHandleSet(void* /*h*/) override {}

private:
    // A produced object for this target: an object the target owned has no other
    // owner, so it is released once the new one is in place (without reporting).
    void TakeProduced(Gdiplus::GpPen* pen);
    // Translate / transform / translate back about a centre, as Graphics does.
    template <typename Step>
    bool AboutCentre(const PointF& centre, int order, Step step);
};

}  // namespace gfx
