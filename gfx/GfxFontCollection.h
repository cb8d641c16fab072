#pragma once
// Font collections: the families of a collection, and private collections of
// fonts loaded from files or memory for this program alone. A never-created
// collection stands for the installed fonts.
#include "gfx/GfxFontFamily.h"

#include <span>
#include <string_view>
#include <vector>

namespace gfx {

class GfxFontCollection : public GfxObject {
public:
    explicit GfxFontCollection(GfxInstance& instance = RenderInstance()) noexcept : GfxObject(instance) {}
    // Releases nothing: the collection itself belongs to whoever made it.
    ~GfxFontCollection() override = default;
    GfxFontCollection(GfxFontCollection&& o) noexcept : GfxObject(std::move(o)) {}
    GfxFontCollection& operator=(GfxFontCollection&& o) noexcept {
        GfxObject::operator=(std::move(o));
        return *this;
    }

    // A non-owning view of the same collection.
    GfxFontCollection Copy() const;

    Gdiplus::GpFontCollection* Collection() const noexcept {
        return static_cast<Gdiplus::GpFontCollection*>(GetHandle());
    }

    int GetFamilyCount() const;
    // Replaces `families` with `count` new objects and fills them in GDI+'s
    // order; returns how many were found (the rest stay never created). The
    // families belong to the collection and live as long as it does. A count
    // below 1 gives status 2 and leaves the array alone.
    int GetFamilies(int count, std::vector<GfxFontFamily>& families) const;
    bool IsValid() const noexcept { return Collection() != nullptr; }

protected:
    void OnHandleSet(void* h) final { OnCollectionSet(h); }
    // Leaf hook; the typed copies are accessors, so there is nothing to store.
    virtual void OnCollectionSet(void* /*h*/) {}
};

class GfxPrivateFontCollection : public GfxFontCollection {
public:
    explicit GfxPrivateFontCollection(GfxInstance& instance = RenderInstance()) noexcept
        : GfxFontCollection(instance) {}
    ~GfxPrivateFontCollection() override { Delete(); }
    GfxPrivateFontCollection(GfxPrivateFontCollection&& o) noexcept : GfxFontCollection(std::move(o)) {}
    GfxPrivateFontCollection& operator=(GfxPrivateFontCollection&& o) noexcept;

    GfxPrivateFontCollection Copy() const;

    Gdiplus::GpFontCollection* PrivateCollection() const noexcept { return Collection(); }

    // Deletes the collection held before.
    bool Create();
    // Release method: nothing held or a view -> false, no call.
    bool Delete();
    // A single .ttf file (program text path).
    bool AddFontFile(std::string_view path);
    // A copy of the font file's bytes; the collection does not keep them.
    bool AddMemoryFont(std::span<const std::uint8_t> bytes);
};

}  // namespace gfx
