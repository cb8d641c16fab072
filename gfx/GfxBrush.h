#pragma once
// What every GDI+ brush has: delete, clone, type and validity. The leaf classes
// add creation; the middle level hands each handle change on to the leaf hook.
#include "gfx/GfxObject.h"

namespace gfx {

class GfxBrush : public GfxObject {
public:
    Gdiplus::GpBrush* Brush() const noexcept { return static_cast<Gdiplus::GpBrush*>(GetHandle()); }

    // Release method. A view forgets the shared brush without deleting it.
    bool Delete();
    // The clone goes to `target`; a brush the target owned is deleted once the
    // clone is in place, one it only viewed is left alone.
    bool Clone(GfxBrush& target) const;
    // GDI+ BrushType (0 solid colour; 0 also on failure).
    int GetType() const;
    bool IsValid() const noexcept { return Brush() != nullptr; }

protected:
    using GfxObject::GfxObject;
    GfxBrush(GfxBrush&&) noexcept = default;
    GfxBrush& operator=(GfxBrush&&) noexcept = default;

    void OnHandleSet(void* h) final { OnSolidFillSet(h); }
    // Leaf hook: the typed copies are accessors over the handle, so nothing to store.
    virtual void OnSolidFillSet(void* /*h*/) {}

private:
    friend class GfxPen;
    // A produced object for this target: an object the target owned has no other
    // owner, so it is released once the new one is in place (without reporting).
    void TakeProduced(Gdiplus::GpBrush* brush);
};

}  // namespace gfx
