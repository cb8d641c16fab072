#pragma once
// A GDI+ effect (blur, sharpen, ...). The effect functions are missing from
// mingw's import library and from older gdiplus.dll builds: they are looked up
// at run time, and an absent one answers NotImplemented.
#include "gfx/GfxObject.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace gfx {

namespace effects {
GpStatus CreateEffect(const GUID& guid, Gdiplus::CGpEffect** effect);
GpStatus DeleteEffect(Gdiplus::CGpEffect* effect);
GpStatus SetEffectParameters(Gdiplus::CGpEffect* effect, const void* params, UINT size);
GpStatus BitmapApplyEffect(Gdiplus::GpBitmap* bitmap, Gdiplus::CGpEffect* effect, RECT* roi, BOOL useAuxData,
                           void** auxData, INT* auxDataSize);
}  // namespace effects

class GfxEffect : public GfxObject {
public:
    explicit GfxEffect(GfxInstance& instance = RenderInstance()) noexcept : GfxObject(instance) {}
    ~GfxEffect() override { Delete(); }
    GfxEffect(GfxEffect&& o) noexcept;
    GfxEffect& operator=(GfxEffect&& o) noexcept;

    // `effectGuid`: a GDI+ effect GUID text (e.g. the blur effect's).
    bool Create(std::string_view effectGuid);
    bool SetParameters(std::span<const std::uint8_t> parameters);
    // Deletes the effect and frees the auxiliary data GDI+ handed back.
    bool Delete();

    Gdiplus::CGpEffect* Effect() const noexcept { return static_cast<Gdiplus::CGpEffect*>(GetHandle()); }

    // Read and written by GfxImage::ApplyEffect.
    bool UseAuxData = false;
    void* AuxData = nullptr;  // allocated by GDI+, freed with GdipFree
    int AuxDataSize = 0;

    void FreeAuxData();
};

}  // namespace gfx
