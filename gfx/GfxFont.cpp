#include "gfx/GfxFont.h"

#include <cstring>

namespace gfx {

namespace gp = Gdiplus;

namespace {
gp::GpGraphics* AsGraphics(const GfxObject& o) { return static_cast<gp::GpGraphics*>(o.GetHandle()); }
}  // namespace

GfxFont& GfxFont::operator=(GfxFont&& o) noexcept {
    if (this != &o) {
        Delete();
        GfxObject::operator=(std::move(o));
    }
    return *this;
}

GfxFont GfxFont::Copy() const {
    GfxFont view(Instance());
    view.ShareFrom(*this);
    return view;
}

bool GfxFont::Delete() {
    if (!Font()) return false;
    if (IsView()) {
        AdoptHandle(nullptr);
        return false;
    }
    const bool ok = Report(flat::GdipDeleteFont(Font()));
    SetHandle(nullptr);
    return ok;
}

bool GfxFont::Adopt(gp::GpStatus status, gp::GpFont* font) {
    const bool ok = Report(status);
    AdoptHandle(ok ? font : nullptr);
    return ok;
}

bool GfxFont::Create(const GfxObject& family, float emSize, int style, int unit) {
    if (Font()) Delete();
    gp::GpFont* font = nullptr;
    const gp::GpStatus status = flat::GdipCreateFont(static_cast<const gp::GpFontFamily*>(family.GetHandle()),
                                                     emSize, style, static_cast<gp::Unit>(unit), &font);
    return Adopt(status, font);
}

bool GfxFont::CreateDefault() {
    if (Font()) Delete();
    LOGFONTA* logFont = static_cast<LOGFONTA*>(Alloc(sizeof(LOGFONTA)));
    if (!logFont) return false;
    if (::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(LOGFONTA), logFont) == 0) {
        Free(logFont);
        return false;
    }
    HDC screen = ::GetDC(nullptr);
    gp::GpFont* font = nullptr;
    const gp::GpStatus status = flat::GdipCreateFontFromLogfontA(screen, logFont, &font);
    ::ReleaseDC(nullptr, screen);
    Free(logFont);
    return Adopt(status, font);
}

bool GfxFont::CreateFromWideName(const std::wstring& name, float emSize, int style, int unit) {
    // The family is only a means to the font: its lookup status and its release stay out of the report.
    gp::GpFontFamily* family = nullptr;
    if (flat::GdipCreateFontFamilyFromName(name.c_str(), nullptr, &family) != gp::Ok) family = nullptr;
    gp::GpFont* font = nullptr;
    const gp::GpStatus status = flat::GdipCreateFont(family, emSize, style, static_cast<gp::Unit>(unit), &font);
    if (family) flat::GdipDeleteFontFamily(family);
    return Adopt(status, font);
}

bool GfxFont::CreateFromName(std::string_view name, float emSize, int style, int unit) {
    if (Font()) Delete();
    return CreateFromWideName(base::Wide(name), emSize, style, unit);
}

bool GfxFont::CreateFromNameW(std::span<const std::uint8_t> name, float emSize, int style, int unit) {
    if (Font()) Delete();
    const std::optional<std::wstring> wide = detail::WideFromBytes(name);
    if (!wide) return Report(StatusInvalidParameter);
    return CreateFromWideName(*wide, emSize, style, unit);
}

bool GfxFont::CreateFromDc(HDC hdc) {
    if (Font()) Delete();
    gp::GpFont* font = nullptr;
    const gp::GpStatus status = flat::GdipCreateFontFromDC(hdc, &font);
    return Adopt(status, font);
}

bool GfxFont::CreateFromHfont(HDC hdc, HFONT hfont) {
    if (Font()) Delete();
    gp::GpFont* font = nullptr;
    gp::GpStatus status;
    LOGFONTA* logFont = hfont ? static_cast<LOGFONTA*>(Alloc(sizeof(LOGFONTA))) : nullptr;
    if (logFont && ::GetObjectA(hfont, sizeof(LOGFONTA), logFont) != 0)
        status = flat::GdipCreateFontFromLogfontA(hdc, logFont, &font);
    else
        status = flat::GdipCreateFontFromDC(hdc, &font);
    if (logFont) Free(logFont);
    return Adopt(status, font);
}

bool GfxFont::CreateFromLogFontA(HDC hdc, const LOGFONTA* logFont) {
    if (Font()) Delete();
    gp::GpFont* font = nullptr;
    const gp::GpStatus status =
        logFont ? flat::GdipCreateFontFromLogfontA(hdc, logFont, &font) : flat::GdipCreateFontFromDC(hdc, &font);
    return Adopt(status, font);
}

bool GfxFont::CreateFromLogFontW(HDC hdc, const LOGFONTW* logFont) {
    if (Font()) Delete();
    gp::GpFont* font = nullptr;
    const gp::GpStatus status =
        logFont ? flat::GdipCreateFontFromLogfontW(hdc, logFont, &font) : flat::GdipCreateFontFromDC(hdc, &font);
    return Adopt(status, font);
}

namespace {
// Wine's GdipCloneFont shares the font's family without taking a reference, so
// deleting both fonts releases the family twice and corrupts the heap. There the
// clone is made afresh from the font's family, size, style and unit.
gp::GpStatus CloneFontOnWine(gp::GpFont* font, gp::GpFont** clone) {
    gp::GpFontFamily* family = nullptr;
    float size = 0;
    INT style = 0;
    gp::Unit unit = gp::UnitWorld;
    gp::GpStatus status = flat::GdipGetFamily(font, &family);
    if (status != gp::Ok) return status;
    status = flat::GdipGetFontSize(font, &size);
    if (status == gp::Ok) status = flat::GdipGetFontStyle(font, &style);
    if (status == gp::Ok) status = flat::GdipGetFontUnit(font, &unit);
    if (status == gp::Ok) status = flat::GdipCreateFont(family, size, style, unit, clone);
    flat::GdipDeleteFontFamily(family);
    return status;
}
}  // namespace

bool GfxFont::Clone(GfxFont& target) const {
    gp::GpFont* clone = nullptr;
    const gp::GpStatus status =
        IsWine() && Font() ? CloneFontOnWine(Font(), &clone) : flat::GdipCloneFont(Font(), &clone);
    const bool ok = Report(status);
    target.TakeProduced(ok ? clone : nullptr);
    return ok;
}

void GfxFont::TakeProduced(gp::GpFont* font) {
    gp::GpFont* old = OwnsHandle() ? Font() : nullptr;
    AdoptHandle(font);
    if (old && old != font) flat::GdipDeleteFont(old);
}

bool GfxFont::GetLogFontA(const GfxObject& graphics, std::span<std::uint8_t> bytes) const {
    // GDI+ writes a whole LOGFONTA whatever the caller's array holds.
    if (bytes.size() < sizeof(LOGFONTA)) return Report(StatusInvalidParameter);
    LOGFONTA logFont{};
    const bool ok = Report(flat::GdipGetLogFontA(Font(), AsGraphics(graphics), &logFont));
    if (ok) std::memcpy(bytes.data(), &logFont, sizeof logFont);
    return ok;
}

bool GfxFont::GetLogFontW(const GfxObject& graphics, LOGFONTW* logFont) const {
    if (!logFont) return Report(StatusInvalidParameter);
    return Report(flat::GdipGetLogFontW(Font(), AsGraphics(graphics), logFont));
}

bool GfxFont::GetFamily(GfxFontFamily& target) const {
    gp::GpFontFamily* family = nullptr;
    const bool ok = Report(flat::GdipGetFamily(Font(), &family));
    target.TakeProduced(ok ? family : nullptr);
    return ok;
}

int GfxFont::GetStyle() const {
    INT style = 0;
    return Report(flat::GdipGetFontStyle(Font(), &style)) ? style : 0;
}

float GfxFont::GetSize() const {
    float size = 0;
    return Report(flat::GdipGetFontSize(Font(), &size)) ? size : 0.0f;
}

int GfxFont::GetUnit() const {
    gp::Unit unit = gp::UnitWorld;
    return Report(flat::GdipGetFontUnit(Font(), &unit)) ? static_cast<int>(unit) : 0;
}

float GfxFont::GetHeight(const GfxObject& graphics) const {
    float height = 0;
    return Report(flat::GdipGetFontHeight(Font(), AsGraphics(graphics), &height)) ? height : 0.0f;
}

float GfxFont::GetHeightGivenDpi(float dpi) const {
    float height = 0;
    return Report(flat::GdipGetFontHeightGivenDPI(Font(), dpi, &height)) ? height : 0.0f;
}

}  // namespace gfx
