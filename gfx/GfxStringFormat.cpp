#include "gfx/GfxStringFormat.h"

namespace gfx {

namespace gp = Gdiplus;

GfxStringFormat& GfxStringFormat::operator=(GfxStringFormat&& o) noexcept {
    if (this != &o) {
        Delete();
        GfxObject::operator=(std::move(o));
    }
    return *this;
}

GfxStringFormat GfxStringFormat::Copy() const {
    GfxStringFormat view(Instance());
    view.ShareFrom(*this);
    return view;
}

bool GfxStringFormat::Delete() {
    if (!Format()) return false;
    if (IsView()) {
        AdoptHandle(nullptr);
        return false;
    }
    const bool ok = Report(flat::GdipDeleteStringFormat(Format()));
    live::Released(LiveKind::StringFormat);
    SetHandle(nullptr);
    return ok;
}

bool GfxStringFormat::Adopt(gp::GpStatus status, gp::GpStringFormat* format) {
    const bool ok = Report(status);
    if (ok) live::Made(LiveKind::StringFormat);
    AdoptHandle(ok ? format : nullptr);
    return ok;
}

bool GfxStringFormat::Create(int flags, int language) {
    if (Format()) Delete();
    gp::GpStringFormat* format = nullptr;
    const gp::GpStatus status = flat::GdipCreateStringFormat(flags, static_cast<LANGID>(language), &format);
    return Adopt(status, format);
}

bool GfxStringFormat::CreateGenericDefault() {
    if (Format()) Delete();
    gp::GpStringFormat* format = nullptr;
    const gp::GpStatus status = flat::GdipStringFormatGetGenericDefault(&format);
    return Adopt(status, format);
}

bool GfxStringFormat::CreateGenericTypographic() {
    if (Format()) Delete();
    gp::GpStringFormat* format = nullptr;
    const gp::GpStatus status = flat::GdipStringFormatGetGenericTypographic(&format);
    return Adopt(status, format);
}

bool GfxStringFormat::Clone(GfxStringFormat& target) const {
    gp::GpStringFormat* clone = nullptr;
    const bool ok = Report(flat::GdipCloneStringFormat(Format(), &clone));
    target.TakeProduced(ok ? clone : nullptr);
    return ok;
}

void GfxStringFormat::TakeProduced(gp::GpStringFormat* format) {
    gp::GpStringFormat* old = OwnsHandle() ? Format() : nullptr;
    if (format) live::Made(LiveKind::StringFormat);
    AdoptHandle(format);
    if (old) {
        flat::GdipDeleteStringFormat(old);
        live::Released(LiveKind::StringFormat);
    }
}

bool GfxStringFormat::SetFlags(int flags) { return Report(flat::GdipSetStringFormatFlags(Format(), flags)); }

int GfxStringFormat::GetFlags() const {
    INT flags = 0;
    return Report(flat::GdipGetStringFormatFlags(Format(), &flags)) ? flags : 0;
}

bool GfxStringFormat::SetAlign(int alignment) {
    return Report(flat::GdipSetStringFormatAlign(Format(), static_cast<gp::StringAlignment>(alignment)));
}

int GfxStringFormat::GetAlign() const {
    gp::StringAlignment alignment = gp::StringAlignmentNear;
    return Report(flat::GdipGetStringFormatAlign(Format(), &alignment)) ? static_cast<int>(alignment) : 0;
}

bool GfxStringFormat::SetLineAlign(int alignment) {
    return Report(flat::GdipSetStringFormatLineAlign(Format(), static_cast<gp::StringAlignment>(alignment)));
}

int GfxStringFormat::GetLineAlign() const {
    gp::StringAlignment alignment = gp::StringAlignmentNear;
    return Report(flat::GdipGetStringFormatLineAlign(Format(), &alignment)) ? static_cast<int>(alignment) : 0;
}

bool GfxStringFormat::SetTrimming(int trimming) {
    return Report(flat::GdipSetStringFormatTrimming(Format(), static_cast<gp::StringTrimming>(trimming)));
}

int GfxStringFormat::GetTrimming() const {
    gp::StringTrimming trimming = gp::StringTrimmingNone;
    return Report(flat::GdipGetStringFormatTrimming(Format(), &trimming)) ? static_cast<int>(trimming) : 0;
}

bool GfxStringFormat::SetHotkeyPrefix(int prefix) {
    return Report(flat::GdipSetStringFormatHotkeyPrefix(Format(), prefix));
}

int GfxStringFormat::GetHotkeyPrefix() const {
    INT prefix = 0;
    return Report(flat::GdipGetStringFormatHotkeyPrefix(Format(), &prefix)) ? prefix : 0;
}

bool GfxStringFormat::SetTabStops(float firstTabOffset, const std::vector<float>& tabStops) {
    return Report(flat::GdipSetStringFormatTabStops(Format(), firstTabOffset, static_cast<INT>(tabStops.size()),
                                                    tabStops.empty() ? nullptr : tabStops.data()));
}

int GfxStringFormat::GetTabStops(float& firstTabOffset, std::vector<float>& tabStops) const {
    INT count = 0;
    if (!Report(flat::GdipGetStringFormatTabStopCount(Format(), &count)) || count < 0) return 0;
    tabStops.assign(static_cast<std::size_t>(count), 0.0f);
    Report(flat::GdipGetStringFormatTabStops(Format(), count, &firstTabOffset,
                                             tabStops.empty() ? nullptr : tabStops.data()));
    return count;
}

bool GfxStringFormat::SetDigitSubstitution(int substitute, int language) {
    return Report(flat::GdipSetStringFormatDigitSubstitution(Format(), static_cast<LANGID>(language),
                                                             static_cast<gp::StringDigitSubstitute>(substitute)));
}

bool GfxStringFormat::GetDigitSubstitution(int& substitute, int& language) const {
    LANGID lang = 0;
    gp::StringDigitSubstitute sub = gp::StringDigitSubstituteUser;
    const bool ok = Report(flat::GdipGetStringFormatDigitSubstitution(Format(), &lang, &sub));
    substitute = ok ? static_cast<int>(sub) : 0;
    language = ok ? lang : 0;
    return ok;
}

bool GfxStringFormat::SetMeasurableCharacterRanges(const std::vector<CharacterRange>& ranges) {
    return Report(flat::GdipSetStringFormatMeasurableCharacterRanges(
        Format(), static_cast<INT>(ranges.size()), ranges.empty() ? nullptr : ranges.data()));
}

int GfxStringFormat::GetMeasurableCharacterRangeCount() const {
    INT count = 0;
    return Report(flat::GdipGetStringFormatMeasurableCharacterRangeCount(Format(), &count)) ? count : 0;
}

}  // namespace gfx
