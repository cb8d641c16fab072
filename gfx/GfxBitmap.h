#pragma once
// A GDI+ bitmap with the bytes it was decoded from.
#include "gfx/GfxImage.h"

namespace gfx {

class GfxBitmap : public GfxImage {
public:
    explicit GfxBitmap(GfxInstance& instance = RenderInstance()) noexcept : GfxImage(instance) {}
    ~GfxBitmap() override { Dispose(); }
    GfxBitmap(GfxBitmap&& o) noexcept : GfxImage(std::move(o)) { OnHandleSet(GetHandle()); }
    GfxBitmap& operator=(GfxBitmap&& o) noexcept {
        if (this != &o) {
            Dispose();
            GfxImage::operator=(std::move(o));
            OnHandleSet(GetHandle());
        }
        return *this;
    }

    // A view sharing the bitmap and its bytes; it never disposes them.
    GfxBitmap Copy() const {
        GfxBitmap view(Instance());
        view.ShareImageFrom(*this);
        return view;
    }

protected:
    // The typed copy is Bitmap(), an accessor over the handle: nothing to store.
    void OnBitmapSet(void* /*h*/) override {}
};

}  // namespace gfx
