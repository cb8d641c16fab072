#pragma once
// A GDI+ solid-colour brush: every fill and text colour of the program.
#include "gfx/GfxBrush.h"

namespace gfx {

class GfxSolidBrush : public GfxBrush {
public:
    explicit GfxSolidBrush(GfxInstance& instance = RenderInstance()) noexcept : GfxBrush(instance) {}
    ~GfxSolidBrush() override { Delete(); }
    GfxSolidBrush(GfxSolidBrush&& o) noexcept : GfxBrush(std::move(o)) {}
    GfxSolidBrush& operator=(GfxSolidBrush&& o) noexcept;

    // A non-owning view of the same brush.
    GfxSolidBrush Copy() const;

    Gdiplus::GpSolidFill* SolidFill() const noexcept { return static_cast<Gdiplus::GpSolidFill*>(GetHandle()); }

    // Deletes the held brush first.
    bool Create(ARGB colour);
    bool SetColor(ARGB colour);
    ARGB GetColor() const;
};

}  // namespace gfx
