#pragma once
// A GDI+ string format: the layout options of a text. A never-created format
// passed to a text operation means GDI+'s default format.
#include "gfx/GfxObject.h"

#include <vector>

namespace gfx {

using Gdiplus::CharacterRange;

class GfxStringFormat : public GfxObject {
public:
    explicit GfxStringFormat(GfxInstance& instance = RenderInstance()) noexcept : GfxObject(instance) {}
    ~GfxStringFormat() override { Delete(); }
    GfxStringFormat(GfxStringFormat&& o) noexcept : GfxObject(std::move(o)) {}
    GfxStringFormat& operator=(GfxStringFormat&& o) noexcept;

    // A non-owning view of the same format.
    GfxStringFormat Copy() const;

    Gdiplus::GpStringFormat* Format() const noexcept { return static_cast<Gdiplus::GpStringFormat*>(GetHandle()); }

    // Release method: nothing held or a view -> false, no call.
    bool Delete();
    // Creators delete the format held before. Flags: StringFormatFlags bits.
    bool Create(int flags, int language = 0);
    bool CreateGenericDefault();
    bool CreateGenericTypographic();
    bool Clone(GfxStringFormat& target) const;

    bool SetFlags(int flags);
    int GetFlags() const;
    // Alignments: 0 near, 1 centre, 2 far.
    bool SetAlign(int alignment);
    int GetAlign() const;
    bool SetLineAlign(int alignment);
    int GetLineAlign() const;
    bool SetTrimming(int trimming);
    int GetTrimming() const;
    bool SetHotkeyPrefix(int prefix);
    int GetHotkeyPrefix() const;
    bool SetTabStops(float firstTabOffset, const std::vector<float>& tabStops);
    // Replaces `tabStops` with the format's tab stops; returns their count
    // (0 and nothing changed when the count query fails).
    int GetTabStops(float& firstTabOffset, std::vector<float>& tabStops) const;
    bool SetDigitSubstitution(int substitute, int language = 0);
    bool GetDigitSubstitution(int& substitute, int& language) const;
    bool SetMeasurableCharacterRanges(const std::vector<CharacterRange>& ranges);
    int GetMeasurableCharacterRangeCount() const;

    bool IsValid() const noexcept { return Format() != nullptr; }

protected:
    void OnHandleSet(void* /*h*/) override {}

private:
    // A produced object for this target: an object the target owned has no other
    // owner, so it is released once the new one is in place (without reporting).
    void TakeProduced(Gdiplus::GpStringFormat* format);
    bool Adopt(Gdiplus::GpStatus status, Gdiplus::GpStringFormat* format);
};

}  // namespace gfx
