#pragma once
// A GDI+ font, made from a family, a name, a DC, an HFONT or a LOGFONT.
#include "gfx/GfxFontFamily.h"

namespace gfx {

class GfxFont : public GfxObject {
public:
    explicit GfxFont(GfxInstance& instance = RenderInstance()) noexcept : GfxObject(instance) {}
    ~GfxFont() override { Delete(); }
    GfxFont(GfxFont&& o) noexcept : GfxObject(std::move(o)) {}
    GfxFont& operator=(GfxFont&& o) noexcept;

    // A non-owning view of the same font.
    GfxFont Copy() const;

    Gdiplus::GpFont* Font() const noexcept { return static_cast<Gdiplus::GpFont*>(GetHandle()); }

    // Release method: nothing held or a view -> false, no call.
    bool Delete();
    // Creators delete the font held before. Style: 0 regular, 1 bold, 2 italic,
    // 4 underline, 8 strikeout; unit 0 = world (pixels on the renderer's surfaces).
    bool Create(const GfxObject& family, float emSize, int style = 0, int unit = 0);
    // From the stock DEFAULT_GUI_FONT on the screen DC.
    bool CreateDefault();
    // Looks the name up among the installed fonts.
    bool CreateFromName(std::string_view name, float emSize, int style = 0, int unit = 0);
    // NUL-terminated UTF-16LE bytes; without a terminator: status 2, no call.
    bool CreateFromNameW(std::span<const std::uint8_t> name, float emSize, int style = 0, int unit = 0);
    // The font selected into the DC.
    bool CreateFromDc(HDC hdc);
    // The HFONT's LOGFONT on the DC; from the DC alone without an HFONT or when it cannot be read.
    bool CreateFromHfont(HDC hdc, HFONT hfont);
    // A null LOGFONT makes the font from the DC.
    bool CreateFromLogFontA(HDC hdc, const LOGFONTA* logFont);
    bool CreateFromLogFontW(HDC hdc, const LOGFONTW* logFont);
    bool Clone(GfxFont& target) const;

    // GDI+ writes a LOGFONTA (60 bytes) into `bytes`; a shorter array gives
    // status 2 without a call.
    bool GetLogFontA(const GfxObject& graphics, std::span<std::uint8_t> bytes) const;
    bool GetLogFontW(const GfxObject& graphics, LOGFONTW* logFont) const;
    // The font's family goes to `target`, which then owns it.
    bool GetFamily(GfxFontFamily& target) const;
    int GetStyle() const;
    // The em size in the font's unit.
    float GetSize() const;
    int GetUnit() const;
    // Line spacing for that Graphics; a never-created graphics object passes none.
    float GetHeight(const GfxObject& graphics) const;
    float GetHeightGivenDpi(float dpi) const;

    bool IsValid() const noexcept { return Font() != nullptr; }

protected:
    void OnHandleSet(void* /*h*/) override {}

private:
    // A produced object for this target: an object the target owned has no other
    // owner, so it is released once the new one is in place (without reporting).
    void TakeProduced(Gdiplus::GpFont* font);
    bool Adopt(Gdiplus::GpStatus status, Gdiplus::GpFont* font);
    bool CreateFromWideName(const std::wstring& name, float emSize, int style, int unit);
};

}  // namespace gfx
