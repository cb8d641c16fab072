#include "gfx/GfxFontFamily.h"

#include <cstring>

namespace gfx {

namespace gp = Gdiplus;

std::optional<std::wstring> detail::WideFromBytes(std::span<const std::uint8_t> bytes) {
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        if (bytes[i] == 0 && bytes[i + 1] == 0) {
            std::wstring text(i / 2, L'\0');
            if (i) std::memcpy(text.data(), bytes.data(), i);
            return text;
        }
    }
    return std::nullopt;
}

GfxFontFamily::GfxFontFamily(GfxFontFamily&& o) noexcept
    : GfxObject(std::move(o)), borrowed_(std::exchange(o.borrowed_, false)) {}

GfxFontFamily& GfxFontFamily::operator=(GfxFontFamily&& o) noexcept {
    if (this != &o) {
        Delete();
        GfxObject::operator=(std::move(o));
        borrowed_ = std::exchange(o.borrowed_, false);
    }
    return *this;
}

GfxFontFamily GfxFontFamily::Copy() const {
    GfxFontFamily view(Instance());
    view.ShareFrom(*this);
    return view;
}

bool GfxFontFamily::Delete() {
    if (!Family()) return false;
    if (IsView() || borrowed_) {
        borrowed_ = false;
        AdoptHandle(nullptr);
        return false;
    }
    const bool ok = Report(flat::GdipDeleteFontFamily(Family()));
    SetHandle(nullptr);
    return ok;
}

bool GfxFontFamily::Adopt(gp::GpStatus status, gp::GpFontFamily* family) {
    const bool ok = Report(status);
    borrowed_ = false;
    AdoptHandle(ok ? family : nullptr);
    return ok;
}

template <typename Make>
bool GfxFontFamily::CreateWith(Make make) {
    if (Family()) Delete();
    gp::GpFontFamily* family = nullptr;
    const gp::GpStatus status = make(&family);
    return Adopt(status, family);
}

bool GfxFontFamily::CreateFromName(std::string_view name, const GfxObject& collection) {
    if (Family()) Delete();
    const std::wstring wide = base::Wide(name);
    gp::GpFontFamily* family = nullptr;
    const gp::GpStatus status = flat::GdipCreateFontFamilyFromName(
        wide.c_str(), static_cast<gp::GpFontCollection*>(collection.GetHandle()), &family);
    return Adopt(status, family);
}

bool GfxFontFamily::CreateFromNameW(std::span<const std::uint8_t> name, const GfxObject& collection) {
    if (Family()) Delete();
    const std::optional<std::wstring> wide = detail::WideFromBytes(name);
    if (!wide) return Report(StatusInvalidParameter);
    gp::GpFontFamily* family = nullptr;
    const gp::GpStatus status = flat::GdipCreateFontFamilyFromName(
        wide->c_str(), static_cast<gp::GpFontCollection*>(collection.GetHandle()), &family);
    return Adopt(status, family);
}

bool GfxFontFamily::CreateGenericSansSerif() { return CreateWith(flat::GdipGetGenericFontFamilySansSerif); }
bool GfxFontFamily::CreateGenericSerif() { return CreateWith(flat::GdipGetGenericFontFamilySerif); }
bool GfxFontFamily::CreateGenericMonospace() { return CreateWith(flat::GdipGetGenericFontFamilyMonospace); }

bool GfxFontFamily::Clone(GfxFontFamily& target) const {
    gp::GpFontFamily* clone = nullptr;
    const bool ok = Report(flat::GdipCloneFontFamily(Family(), &clone));
    target.TakeProduced(ok ? clone : nullptr);
    return ok;
}

void GfxFontFamily::TakeProduced(gp::GpFontFamily* family) {
    gp::GpFontFamily* old = OwnsHandle() && !borrowed_ ? Family() : nullptr;
    borrowed_ = false;
    AdoptHandle(family);
    if (old && old != family) flat::GdipDeleteFontFamily(old);
}

std::vector<std::uint8_t> GfxFontFamily::GetNameW() const {
    WCHAR name[LF_FACESIZE] = {};
    Report(flat::GdipGetFamilyName(Family(), name, 0));
    std::vector<std::uint8_t> bytes(sizeof name);
    std::memcpy(bytes.data(), name, sizeof name);
    return bytes;
}

std::string GfxFontFamily::GetName() const {
    WCHAR name[LF_FACESIZE] = {};
    if (!Report(flat::GdipGetFamilyName(Family(), name, 0))) return {};
    name[LF_FACESIZE - 1] = L'\0';
    return base::Narrow(name);
}

bool GfxFontFamily::IsStyleAvailable(int style) const {
    BOOL available = FALSE;
    return Report(flat::GdipIsStyleAvailable(Family(), style, &available)) && available;
}

int GfxFontFamily::GetEmHeight(int style) const {
    UINT16 value = 0;
    return Report(flat::GdipGetEmHeight(Family(), style, &value)) ? value : 0;
}

int GfxFontFamily::GetCellAscent(int style) const {
    UINT16 value = 0;
    return Report(flat::GdipGetCellAscent(Family(), style, &value)) ? value : 0;
}

int GfxFontFamily::GetCellDescent(int style) const {
    UINT16 value = 0;
    return Report(flat::GdipGetCellDescent(Family(), style, &value)) ? value : 0;
}

int GfxFontFamily::GetLineSpacing(int style) const {
    UINT16 value = 0;
    return Report(flat::GdipGetLineSpacing(Family(), style, &value)) ? value : 0;
}

}  // namespace gfx
