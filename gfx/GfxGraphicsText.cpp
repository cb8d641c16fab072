// Drawing and measuring text. The plain forms convert GBK program text to UTF-16
// and share the W forms' implementation.
#include "gfx/GfxBrush.h"
#include "gfx/GfxFont.h"
#include "gfx/GfxGraphicsArgs.h"
#include "gfx/GfxGraphicsOps.h"
#include "gfx/GfxRegion.h"
#include "gfx/GfxStringFormat.h"

#include <cwchar>
#include <optional>
#include <utility>

namespace gfx {

namespace gp = Gdiplus;
using detail::Buffer;
using detail::NativeOf;

namespace {

// UTF-16 text held as bytes: the code units before the first NUL. Bytes with
// no NUL code unit give nothing, so nothing ever reads past them.
std::optional<std::wstring> ReadUtf16(std::span<const std::uint8_t> bytes) {
    std::wstring units;
    const std::size_t count = bytes.size() / 2;
    for (std::size_t i = 0; i < count; ++i) {
        const auto unit = static_cast<wchar_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
        if (unit == L'\0') return units;
        units.push_back(unit);
    }
    return std::nullopt;
}

// Program text in UTF-16, up to its first NUL as GDI+ would read it.
std::wstring Units(std::string_view text) {
    std::wstring units = base::Wide(text);
    units.resize(std::wcslen(units.c_str()));
    return units;
}

const gp::GpFont* FontOf(const GfxFont& font) { return NativeOf<const gp::GpFont>(font); }
const gp::GpBrush* BrushOf(const GfxBrush& brush) { return NativeOf<const gp::GpBrush>(brush); }
const gp::GpStringFormat* FormatOf(const GfxStringFormat* format) {
    return NativeOf<const gp::GpStringFormat>(format);
}

}  // namespace

bool GfxGraphicsOps::DrawString(std::string_view text, const GfxFont& font, const GfxBrush& brush,
                                const RectF& layout, const GfxStringFormat* format) {
    return DrawStringUnits(Units(text), font, brush, layout, format);
}

bool GfxGraphicsOps::DrawStringW(std::span<const std::uint8_t> utf16, const GfxFont& font, const GfxBrush& brush,
                                 const RectF& layout, const GfxStringFormat* format) {
    const auto text = ReadUtf16(utf16);
    if (!text) return Record(StatusInvalidParameter);
    return DrawStringUnits(*text, font, brush, layout, format);
}

bool GfxGraphicsOps::DrawStringUnits(std::wstring_view text, const GfxFont& font, const GfxBrush& brush,
                                     const RectF& layout, const GfxStringFormat* format) {
    return Call(flat::GdipDrawString, text.data(), static_cast<INT>(text.size()), FontOf(font), &layout,
                FormatOf(format), BrushOf(brush));
}

bool GfxGraphicsOps::MeasureString(std::string_view text, const GfxFont& font, const RectF& layout,
                                   const GfxStringFormat* format, RectF& bounds) {
    return MeasureStringUnits(Units(text), font, layout, format, bounds);
}

bool GfxGraphicsOps::MeasureString(std::string_view text, const GfxFont& font, RectF& bounds) {
    return MeasureStringUnits(Units(text), font, RectF(), nullptr, bounds);
}

bool GfxGraphicsOps::MeasureStringW(std::span<const std::uint8_t> utf16, const GfxFont& font, const RectF& layout,
                                    const GfxStringFormat* format, RectF& bounds) {
    bounds = RectF();
    const auto text = ReadUtf16(utf16);
    if (!text) return Record(StatusInvalidParameter);
    return MeasureStringUnits(*text, font, layout, format, bounds);
}

bool GfxGraphicsOps::MeasureStringW(std::span<const std::uint8_t> utf16, const GfxFont& font, RectF& bounds) {
    return MeasureStringW(utf16, font, RectF(), nullptr, bounds);
}

bool GfxGraphicsOps::MeasureStringUnits(std::wstring_view text, const GfxFont& font, const RectF& layout,
                                        const GfxStringFormat* format, RectF& bounds) {
    // Callers read the size even after a failure: never leave an old one there.
    bounds = RectF();
    return Call(flat::GdipMeasureString, text.data(), static_cast<INT>(text.size()), FontOf(font), &layout,
                FormatOf(format), &bounds, static_cast<INT*>(nullptr), static_cast<INT*>(nullptr));
}

bool GfxGraphicsOps::MeasureCharacterRanges(std::string_view text, const GfxFont& font, const RectF& layout,
                                            const GfxStringFormat* format, int regionCount,
                                            std::vector<GfxRegion>& regions) {
    if (regionCount < 1) return Record(StatusInvalidParameter);
    return MeasureRangesUnits(Units(text), font, layout, format, regionCount, regions);
}

bool GfxGraphicsOps::MeasureCharacterRangesW(std::span<const std::uint8_t> utf16, const GfxFont& font,
                                             const RectF& layout, const GfxStringFormat* format, int regionCount,
                                             std::vector<GfxRegion>& regions) {
    if (regionCount < 1) return Record(StatusInvalidParameter);
    const auto text = ReadUtf16(utf16);
    if (!text) return Record(StatusInvalidParameter);
    return MeasureRangesUnits(*text, font, layout, format, regionCount, regions);
}

bool GfxGraphicsOps::MeasureRangesUnits(std::wstring_view text, const GfxFont& font, const RectF& layout,
                                        const GfxStringFormat* format, int regionCount,
                                        std::vector<GfxRegion>& regions) {
    // Regions made here belong to nobody until they are handed over: a failure
    // on the way deletes them.
    struct Made {
        std::vector<gp::GpRegion*> handles;
        ~Made() {
            for (gp::GpRegion* r : handles)
                if (r) flat::GdipDeleteRegion(r);
        }
    } made;
    made.handles.assign(static_cast<std::size_t>(regionCount), nullptr);
    for (gp::GpRegion*& r : made.handles)
        if (!Record(flat::GdipCreateRegion(&r))) return false;
    if (!Call(flat::GdipMeasureCharacterRanges, text.data(), static_cast<INT>(text.size()), FontOf(font), layout,
              FormatOf(format), regionCount, made.handles.data()))
        return false;
    regions.clear();
    regions.reserve(made.handles.size());
    for (gp::GpRegion*& r : made.handles) {
        regions.emplace_back(OpsInstance());
        regions.back().SetHandle(std::exchange(r, nullptr));
    }
    return true;
}

bool GfxGraphicsOps::DrawDriverString(std::string_view text, const GfxFont& font, const GfxBrush& brush,
                                      std::span<const PointF> positions, int flags, const GfxObject* matrix) {
    return DrawDriverUnits(Units(text), font, brush, positions, flags, matrix);
}

bool GfxGraphicsOps::DrawDriverStringW(std::span<const std::uint8_t> utf16, const GfxFont& font,
                                       const GfxBrush& brush, std::span<const PointF> positions, int flags,
                                       const GfxObject* matrix) {
    const auto text = ReadUtf16(utf16);
    if (!text) return Record(StatusInvalidParameter);
    return DrawDriverUnits(*text, font, brush, positions, flags, matrix);
}

bool GfxGraphicsOps::DrawDriverUnits(std::wstring_view text, const GfxFont& font, const GfxBrush& brush,
                                     std::span<const PointF> positions, int flags, const GfxObject* matrix) {
    // GDI+ reads one position per character, or only the first with realized advance.
    const std::size_t needed = (flags & gp::DriverStringOptionsRealizedAdvance) ? 1 : text.size();
    if (positions.size() < needed) return Record(StatusInvalidParameter);
    static_assert(sizeof(wchar_t) == sizeof(UINT16));
    return Call(flat::GdipDrawDriverString, reinterpret_cast<const UINT16*>(text.data()),
                static_cast<INT>(text.size()), FontOf(font), BrushOf(brush), Buffer(positions), flags,
                NativeOf<const gp::GpMatrix>(matrix));
}

bool GfxGraphicsOps::SetTextContrast(unsigned contrast) { return Call(flat::GdipSetTextContrast, UINT(contrast)); }

unsigned GfxGraphicsOps::GetTextContrast() const { return Get<UINT>(flat::GdipGetTextContrast); }

}  // namespace gfx
