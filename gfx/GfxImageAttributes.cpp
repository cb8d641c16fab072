#include "gfx/GfxImageAttributes.h"

#include "gfx/GfxImage.h"

#include <algorithm>
#include <cstring>

namespace gfx {

namespace gp = Gdiplus;

namespace {
gp::ColorAdjustType Adjust(int type) { return static_cast<gp::ColorAdjustType>(type); }
}  // namespace

GfxImageAttributes& GfxImageAttributes::operator=(GfxImageAttributes&& o) noexcept {
    if (this != &o) {
        Dispose();
        GfxObject::operator=(std::move(o));
    }
    return *this;
}

GfxImageAttributes GfxImageAttributes::Copy() const {
    GfxImageAttributes view(Instance());
    view.ShareFrom(*this);
    return view;
}

bool GfxImageAttributes::Dispose() {
    if (!Attributes()) return false;
    if (IsView()) {
        AdoptHandle(nullptr);
        return false;
    }
    const bool ok = Report(flat::GdipDisposeImageAttributes(Attributes()));
    SetHandle(nullptr);
    return ok;
}

bool GfxImageAttributes::Create() {
    if (Attributes()) Dispose();
    gp::GpImageAttributes* attributes = nullptr;
    const bool ok = Report(flat::GdipCreateImageAttributes(&attributes));
    AdoptHandle(ok ? attributes : nullptr);
    return ok;
}

bool GfxImageAttributes::Clone(GfxImageAttributes& target) const {
    gp::GpImageAttributes* clone = nullptr;
    const bool ok = Report(flat::GdipCloneImageAttributes(Attributes(), &clone));
    target.TakeProduced(ok ? clone : nullptr);
    return ok;
}

void GfxImageAttributes::TakeProduced(gp::GpImageAttributes* attributes) {
    gp::GpImageAttributes* old = OwnsHandle() ? Attributes() : nullptr;
    AdoptHandle(attributes);
    if (old && old != attributes) flat::GdipDisposeImageAttributes(old);
}

bool GfxImageAttributes::SetToIdentity(int type) {
    return Report(flat::GdipSetImageAttributesToIdentity(Attributes(), Adjust(type)));
}

bool GfxImageAttributes::Reset(int type) {
    return Report(flat::GdipResetImageAttributes(Attributes(), Adjust(type)));
}

bool GfxImageAttributes::SetThreshold(float threshold, int type) {
    return Report(flat::GdipSetImageAttributesThreshold(Attributes(), Adjust(type), TRUE, threshold));
}

bool GfxImageAttributes::ClearThreshold(int type) {
    return Report(flat::GdipSetImageAttributesThreshold(Attributes(), Adjust(type), FALSE, 0.0f));
}

bool GfxImageAttributes::SetNoOp(int type) {
    return Report(flat::GdipSetImageAttributesNoOp(Attributes(), Adjust(type), TRUE));
}

bool GfxImageAttributes::ClearNoOp(int type) {
    return Report(flat::GdipSetImageAttributesNoOp(Attributes(), Adjust(type), FALSE));
}

bool GfxImageAttributes::SetGamma(float gamma, int type) {
    return Report(flat::GdipSetImageAttributesGamma(Attributes(), Adjust(type), TRUE, gamma));
}

bool GfxImageAttributes::ClearGamma(int type) {
    return Report(flat::GdipSetImageAttributesGamma(Attributes(), Adjust(type), FALSE, 0.0f));
}

bool GfxImageAttributes::SetColorKey(ARGB low, ARGB high, int type) {
    return Report(flat::GdipSetImageAttributesColorKeys(Attributes(), Adjust(type), TRUE, low, high));
}

bool GfxImageAttributes::ClearColorKey(int type) {
    return Report(flat::GdipSetImageAttributesColorKeys(Attributes(), Adjust(type), FALSE, 0, 0));
}

bool GfxImageAttributes::SetOutputChannel(int channelFlags, int type) {
    return Report(flat::GdipSetImageAttributesOutputChannel(Attributes(), Adjust(type), TRUE,
                                                            static_cast<gp::ColorChannelFlags>(channelFlags)));
}

bool GfxImageAttributes::ClearOutputChannel(int type) {
    return Report(flat::GdipSetImageAttributesOutputChannel(Attributes(), Adjust(type), FALSE,
                                                            static_cast<gp::ColorChannelFlags>(0)));
}

bool GfxImageAttributes::SetOutputChannelColorProfile(std::string_view fileName, int type) {
    const std::wstring name = base::Wide(fileName);
    return Report(
        flat::GdipSetImageAttributesOutputChannelColorProfile(Attributes(), Adjust(type), TRUE, name.c_str()));
}

bool GfxImageAttributes::ClearOutputChannelColorProfile(int type) {
    return Report(flat::GdipSetImageAttributesOutputChannelColorProfile(Attributes(), Adjust(type), FALSE, L""));
}

bool GfxImageAttributes::SetRemapTable(const std::vector<ColorMap>& map, int type) {
    std::vector<gp::ColorMap> table(map.size());
    for (std::size_t i = 0; i < map.size(); ++i) {
        table[i].oldColor.SetValue(map[i].OldColor);
        table[i].newColor.SetValue(map[i].NewColor);
    }
    return Report(flat::GdipSetImageAttributesRemapTable(Attributes(), Adjust(type), TRUE,
                                                         static_cast<UINT>(table.size()),
                                                         table.empty() ? nullptr : table.data()));
}

bool GfxImageAttributes::ClearRemapTable(int type) {
    return Report(flat::GdipSetImageAttributesRemapTable(Attributes(), Adjust(type), FALSE, 0, nullptr));
}

bool GfxImageAttributes::SetWrapMode(int wrapMode, ARGB colour) {
    return Report(
        flat::GdipSetImageAttributesWrapMode(Attributes(), static_cast<gp::WrapMode>(wrapMode), colour, FALSE));
}

bool GfxImageAttributes::GetAdjustedPalette(PaletteRecord& palette, int type) const {
    // GDI+ reads and writes Count entries whatever the record holds.
    if (palette.Count > palette.Entries.size()) return Report(StatusInvalidParameter);
    // GDI+'s ColorPalette: Flags, Count, then Count ARGB values.
    std::vector<std::uint32_t> block(2 + palette.Count);
    block[0] = palette.Flags;
    block[1] = palette.Count;
    std::copy_n(palette.Entries.begin(), palette.Count, block.begin() + 2);
    if (!Report(flat::GdipGetImageAttributesAdjustedPalette(
            Attributes(), reinterpret_cast<gp::ColorPalette*>(block.data()), Adjust(type))))
        return false;
    palette.Flags = block[0];
    palette.Count = std::min<std::uint32_t>(block[1], palette.Count);
    std::copy_n(block.begin() + 2, palette.Count, palette.Entries.begin());
    return true;
}

bool GfxImageAttributes::SetColorMatrix(std::span<const float> colourMatrix, std::span<const float> greyMatrix,
                                        int flags, int type) {
    // GDI+ reads 25 floats from each matrix whatever the caller's array holds.
    if (colourMatrix.size() < kColorMatrixSize || (!greyMatrix.empty() && greyMatrix.size() < kColorMatrixSize))
        return Report(StatusInvalidParameter);
    gp::ColorMatrix colour{}, grey{};
    std::memcpy(colour.m, colourMatrix.data(), sizeof colour.m);
    if (!greyMatrix.empty()) std::memcpy(grey.m, greyMatrix.data(), sizeof grey.m);
    return Report(flat::GdipSetImageAttributesColorMatrix(Attributes(), Adjust(type), TRUE, &colour,
                                                          greyMatrix.empty() ? nullptr : &grey,
                                                          static_cast<gp::ColorMatrixFlags>(flags)));
}

bool GfxImageAttributes::ClearColorMatrix(int type) {
    return Report(flat::GdipSetImageAttributesColorMatrix(Attributes(), Adjust(type), FALSE, nullptr, nullptr,
                                                          gp::ColorMatrixFlagsDefault));
}

}  // namespace gfx
