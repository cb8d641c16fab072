#pragma once
// Middle level of the classes whose handle is a GDI+ Graphics (memory canvas,
// attached graphics). It never creates or deletes the Graphics: the leaf does,
// and hands it over through SetHandle.
#include "gfx/GfxGraphicsOps.h"
#include "gfx/GfxObject.h"

namespace gfx {

class GfxGraphics : public GfxObject, public GfxGraphicsOps {
public:
    Gdiplus::GpGraphics* Graphics() const noexcept { return static_cast<Gdiplus::GpGraphics*>(GetHandle()); }

    using GfxGraphicsOps::GetDpiX;
    using GfxGraphicsOps::GetDpiY;
    using GfxGraphicsOps::IsValid;

protected:
    using GfxObject::GfxObject;
    GfxGraphics(GfxGraphics&&) noexcept = default;
    GfxGraphics& operator=(GfxGraphics&&) noexcept = default;

    void OnHandleSet(void* h) final { OnGraphicsSet(h); }
    // Leaf hook; the typed copies are accessors over the handle.
    virtual void OnGraphicsSet(void* /*h*/) {}

    Gdiplus::GpGraphics* OpsGraphics() const final { return Graphics(); }
    GfxInstance& OpsInstance() const final { return Instance(); }
};

}  // namespace gfx
