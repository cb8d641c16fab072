#pragma once
// GDI+ image attributes: the colour adjustments applied while drawing a picture.
// A never-created object passed to a drawing operation means no attributes.
#include "gfx/GfxObject.h"

#include <span>
#include <string_view>
#include <vector>

namespace gfx {

struct PaletteRecord;  // gfx/GfxImage.h

// One entry of a remap table.
struct ColorMap {
    ARGB OldColor = 0;
    ARGB NewColor = 0;
};

// Floats of a 5 x 5 colour matrix, row by row.
inline constexpr std::size_t kColorMatrixSize = 25;

class GfxImageAttributes : public GfxObject {
public:
    explicit GfxImageAttributes(GfxInstance& instance = RenderInstance()) noexcept : GfxObject(instance) {}
    ~GfxImageAttributes() override { Dispose(); }
    GfxImageAttributes(GfxImageAttributes&& o) noexcept : GfxObject(std::move(o)) {}
    GfxImageAttributes& operator=(GfxImageAttributes&& o) noexcept;

    // A non-owning view of the same attributes.
    GfxImageAttributes Copy() const;

    Gdiplus::GpImageAttributes* Attributes() const noexcept {
        return static_cast<Gdiplus::GpImageAttributes*>(GetHandle());
    }

    // Release method: nothing held -> false, no call, status untouched.
    bool Dispose();
    // Disposes the held attributes first.
    bool Create();
    bool Clone(GfxImageAttributes& target) const;

    // `type` is GDI+'s ColorAdjustType (0 default, 1 bitmap, 2 brush, 3 pen, 4 text).
    bool SetToIdentity(int type);
    bool Reset(int type = 0);
    bool SetThreshold(float threshold, int type = 0);
    bool ClearThreshold(int type = 0);
    bool SetNoOp(int type = 0);
    bool ClearNoOp(int type = 0);
    bool SetGamma(float gamma, int type = 0);
    bool ClearGamma(int type = 0);
    bool SetColorKey(ARGB low, ARGB high, int type = 0);
    bool ClearColorKey(int type = 0);
    bool SetOutputChannel(int channelFlags, int type = 0);
    bool ClearOutputChannel(int type = 0);
    bool SetOutputChannelColorProfile(std::string_view fileName, int type = 0);
    bool ClearOutputChannelColorProfile(int type = 0);
    bool SetRemapTable(const std::vector<ColorMap>& map, int type = 0);
    bool ClearRemapTable(int type = 0);
    bool SetWrapMode(int wrapMode, ARGB colour);
    // Adjusts the palette's first Count entries in place; a Count beyond its
    // entries gives status 2 without a call. The record changes only on success.
    bool GetAdjustedPalette(PaletteRecord& palette, int type = 0) const;
    // Each matrix holds 25 floats; fewer give status 2 without a call. An empty
    // grey matrix passes none.
    bool SetColorMatrix(std::span<const float> colourMatrix, std::span<const float> greyMatrix = {}, int flags = 0,
                        int type = 0);
    bool ClearColorMatrix(int type = 0);

    bool IsValid() const noexcept { return Attributes() != nullptr; }

protected:
    void OnHandleSet(void* /*h*/) override {}

private:
    // A produced object for this target: an object the target owned has no other
    // owner, so it is released once the new one is in place (without reporting).
    void TakeProduced(Gdiplus::GpImageAttributes* attributes);
};

}  // namespace gfx
