#include "gfx/GfxFontCollection.h"

#include <cstring>
#include <optional>

#include "gfx/Handles.h"

namespace gfx {

namespace gp = Gdiplus;

GfxFontCollection GfxFontCollection::Copy() const {
    GfxFontCollection view(Instance());
    view.ShareFrom(*this);
    return view;
}

int GfxFontCollection::GetFamilyCount() const {
    INT count = 0;
    return Report(flat::GdipGetFontCollectionFamilyCount(Collection(), &count)) ? count : 0;
}

int GfxFontCollection::GetFamilies(int count, std::vector<GfxFontFamily>& families) const {
    if (count < 1) {
        Report(StatusInvalidParameter);
        return 0;
    }
    std::vector<gp::GpFontFamily*> list(static_cast<std::size_t>(count), nullptr);
    families.clear();
    families.reserve(list.size());
    for (int i = 0; i < count; ++i) families.emplace_back(Instance());
    INT found = 0;
    if (!Report(flat::GdipGetFontCollectionFamilyList(Collection(), count, list.data(), &found))) return 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        families[i].SetHandle(list[i]);
        families[i].borrowed_ = list[i] != nullptr;
    }
    return found;
}

GfxPrivateFontCollection& GfxPrivateFontCollection::operator=(GfxPrivateFontCollection&& o) noexcept {
    if (this != &o) {
        Delete();
        GfxFontCollection::operator=(std::move(o));
    }
    return *this;
}

GfxPrivateFontCollection GfxPrivateFontCollection::Copy() const {
    GfxPrivateFontCollection view(Instance());
    view.ShareFrom(*this);
    return view;
}

bool GfxPrivateFontCollection::Create() {
    if (PrivateCollection()) Delete();
    gp::GpFontCollection* collection = nullptr;
    const bool ok = Report(flat::GdipNewPrivateFontCollection(&collection));
    AdoptHandle(ok ? collection : nullptr);
    return ok;
}

bool GfxPrivateFontCollection::Delete() {
    if (!PrivateCollection()) return false;
    if (IsView()) {
        AdoptHandle(nullptr);
        return false;
    }
    gp::GpFontCollection* collection = PrivateCollection();
    const bool ok = Report(flat::GdipDeletePrivateFontCollection(&collection));
    SetHandle(nullptr);
    return ok;
}

namespace {
// The whole file, opened for shared reading; nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadSharedFile(const std::wstring& path) {
    UniqueFile file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file || !::GetFileSizeEx(file.get(), &size) || size.QuadPart <= 0 || size.QuadPart > 0x7FFFFFFF)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size.QuadPart));
    DWORD read = 0;
    if (!::ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
        read != bytes.size())
        return std::nullopt;
    return bytes;
}
}  // namespace

bool GfxPrivateFontCollection::AddFontFile(std::string_view path) {
    const std::wstring wide = base::Wide(path);
    // Wine's GdipPrivateAddFontFile opens the file without sharing, so two
    // processes adding the same font at once make one of them fail. There the
    // file is read with sharing and added from memory, which is what Wine does
    // inside; a file that cannot be read still gets Wine's own answer.
    if (IsWine() && PrivateCollection()) {
        if (const auto bytes = ReadSharedFile(wide)) return AddMemoryFont(*bytes);
    }
    return Report(flat::GdipPrivateAddFontFile(PrivateCollection(), wide.c_str()));
}

bool GfxPrivateFontCollection::AddMemoryFont(std::span<const std::uint8_t> bytes) {
    // The font goes to GDI+ from a movable global block, freed right after the call.
    UniqueHGlobal block;
    void* data = nullptr;
    if (!bytes.empty()) {
        block.reset(::GlobalAlloc(GMEM_MOVEABLE, bytes.size()));
        if (!block) return Report(StatusOutOfMemory);
        data = ::GlobalLock(block.get());
        if (!data) return Report(StatusOutOfMemory);
        std::memcpy(data, bytes.data(), bytes.size());
    }
    const bool ok =
        Report(flat::GdipPrivateAddMemoryFont(PrivateCollection(), data, static_cast<INT>(bytes.size())));
    if (data) ::GlobalUnlock(block.get());
    return ok;
}

}  // namespace gfx
