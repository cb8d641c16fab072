#include "gfx/GfxEffect.h"

#include "gfx/GfxCodecs.h"

#include <utility>

namespace gfx {

namespace {

template <typename F>
F Resolve(const char* name) {
    HMODULE gdiplus = ::GetModuleHandleW(L"gdiplus.dll");
    if (!gdiplus) return nullptr;
    // Through the generic function type: a direct cast between function types warns.
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(::GetProcAddress(gdiplus, name)));
}

}  // namespace

namespace effects {

GpStatus CreateEffect(const GUID& guid, Gdiplus::CGpEffect** effect) {
    using Fn = GpStatus(WINGDIPAPI*)(GUID, Gdiplus::CGpEffect**);
    static const Fn fn = Resolve<Fn>("GdipCreateEffect");
    return fn ? fn(guid, effect) : Gdiplus::NotImplemented;
}

GpStatus DeleteEffect(Gdiplus::CGpEffect* effect) {
    using Fn = GpStatus(WINGDIPAPI*)(Gdiplus::CGpEffect*);
    static const Fn fn = Resolve<Fn>("GdipDeleteEffect");
    return fn ? fn(effect) : Gdiplus::NotImplemented;
}

GpStatus SetEffectParameters(Gdiplus::CGpEffect* effect, const void* params, UINT size) {
    using Fn = GpStatus(WINGDIPAPI*)(Gdiplus::CGpEffect*, const void*, UINT);
    static const Fn fn = Resolve<Fn>("GdipSetEffectParameters");
    return fn ? fn(effect, params, size) : Gdiplus::NotImplemented;
}

GpStatus BitmapApplyEffect(Gdiplus::GpBitmap* bitmap, Gdiplus::CGpEffect* effect, RECT* roi, BOOL useAuxData,
                           void** auxData, INT* auxDataSize) {
    using Fn = GpStatus(WINGDIPAPI*)(Gdiplus::GpBitmap*, Gdiplus::CGpEffect*, RECT*, BOOL, void**, INT*);
    static const Fn fn = Resolve<Fn>("GdipBitmapApplyEffect");
    return fn ? fn(bitmap, effect, roi, useAuxData, auxData, auxDataSize) : Gdiplus::NotImplemented;
}

}  // namespace effects

GfxEffect::GfxEffect(GfxEffect&& o) noexcept
    : GfxObject(std::move(o)),
      UseAuxData(std::exchange(o.UseAuxData, false)),
      AuxData(std::exchange(o.AuxData, nullptr)),
      AuxDataSize(std::exchange(o.AuxDataSize, 0)) {}

GfxEffect& GfxEffect::operator=(GfxEffect&& o) noexcept {
    if (this != &o) {
        Delete();
        GfxObject::operator=(std::move(o));
        UseAuxData = std::exchange(o.UseAuxData, false);
        AuxData = std::exchange(o.AuxData, nullptr);
        AuxDataSize = std::exchange(o.AuxDataSize, 0);
    }
    return *this;
}

void GfxEffect::FreeAuxData() {
    if (AuxData) flat::GdipFree(AuxData);
    AuxData = nullptr;
    AuxDataSize = 0;
}

bool GfxEffect::Create(std::string_view effectGuid) {
    if (IsCreated()) Delete();
    Gdiplus::CGpEffect* effect = nullptr;
    const GpStatus status = effects::CreateEffect(TextToGuidValue(effectGuid), &effect);
    if (status == Gdiplus::Ok) live::Made(LiveKind::Effect);
    AdoptHandle(status == Gdiplus::Ok ? effect : nullptr);
    return Report(status);
}

bool GfxEffect::SetParameters(std::span<const std::uint8_t> parameters) {
    return Report(effects::SetEffectParameters(Effect(), parameters.data(), static_cast<UINT>(parameters.size())));
}

bool GfxEffect::Delete() {
    FreeAuxData();
    if (!IsCreated()) return false;
    const GpStatus status = effects::DeleteEffect(Effect());
    live::Released(LiveKind::Effect);
    AdoptHandle(nullptr);
    return Report(status);
}

}  // namespace gfx
