#pragma once
// A GDI+ font family, looked up by name in the installed fonts or in a
// collection, or handed out by a collection.
#include "gfx/GfxObject.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {

class GfxFontCollection;

namespace detail {
// The UTF-16 text of NUL-terminated UTF-16LE bytes, without the terminator;
// nothing when no terminator lies within the bytes.
std::optional<std::wstring> WideFromBytes(std::span<const std::uint8_t> bytes);
}  // namespace detail

class GfxFontFamily : public GfxObject {
public:
    explicit GfxFontFamily(GfxInstance& instance = RenderInstance()) noexcept : GfxObject(instance) {}
    // Deletes only a family this object made or received as a clone; one handed
    // out by a collection stays with the collection.
    ~GfxFontFamily() override { Delete(); }
    GfxFontFamily(GfxFontFamily&& o) noexcept;
    GfxFontFamily& operator=(GfxFontFamily&& o) noexcept;

    // A non-owning view of the same family.
    GfxFontFamily Copy() const;

    Gdiplus::GpFontFamily* Family() const noexcept { return static_cast<Gdiplus::GpFontFamily*>(GetHandle()); }

    // Nothing held, a view or a collection's family -> false, no call.
    bool Delete();
    // Creators delete the family held before. A never-created collection means
    // the installed fonts; a name found nowhere gives status 14.
    bool CreateFromName(std::string_view name, const GfxObject& collection);
    // NUL-terminated UTF-16LE bytes; without a terminator: status 2, no call.
    bool CreateFromNameW(std::span<const std::uint8_t> name, const GfxObject& collection);
    bool CreateGenericSansSerif();
    bool CreateGenericSerif();
    bool CreateGenericMonospace();
    bool Clone(GfxFontFamily& target) const;

    std::string GetName() const;
    // The 64-byte UTF-16 name buffer as GDI+ filled it.
    std::vector<std::uint8_t> GetNameW() const;
    bool IsStyleAvailable(int style) const;
    // Design units.
    int GetEmHeight(int style) const;
    int GetCellAscent(int style) const;
    int GetCellDescent(int style) const;
    int GetLineSpacing(int style) const;

    bool IsValid() const noexcept { return Family() != nullptr; }

protected:
    void OnHandleSet(void* /*h*/) override {}

private:
    friend class GfxFontCollection;
    friend class GfxFont;
    template <typename Make>
    bool CreateWith(Make make);
    bool Adopt(Gdiplus::GpStatus status, Gdiplus::GpFontFamily* family);
    // A produced object for this target: an object the target owned has no other
    // owner, so it is released once the new one is in place (without reporting).
    void TakeProduced(Gdiplus::GpFontFamily* family);

    // Set for a family that belongs to the collection that listed it.
    bool borrowed_ = false;
};

}  // namespace gfx
