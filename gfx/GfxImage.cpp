// Image level: encoding, queries, frames, properties and palette.
#include "gfx/GfxImage.h"

#include <algorithm>
#include <cstring>

namespace gfx {

void GfxImage::HandTo(GfxImage& target, Gdiplus::GpImage* image) {
    Gdiplus::GpImage* old = target.Image();
    const bool disposeOld = target.OwnsHandle() && old != image;
    // The hook runs first, so a leaf drops what it built on the old image before it goes.
    // The target's member stream stays: the new image (a clone of itself) may read it.
    target.AdoptHandle(image);
    if (disposeOld) flat::GdipDisposeImage(old);
}

bool GfxImage::Clone(GfxImage& target) {
    Gdiplus::GpImage* copy = nullptr;
    const GpStatus status = flat::GdipCloneImage(Image(), &copy);
    Report(status);
    HandTo(target, status == Gdiplus::Ok ? copy : nullptr);
    return status == Gdiplus::Ok;
}

bool GfxImage::Save(const std::wstring* name, IStream* stream, std::string_view format,
                    const EncoderParameterSet* parameters) {
    EncoderParameterBlock block;
    if (parameters && !block.Build(*parameters)) return Report(StatusInvalidParameter);
    if (format.empty()) format = kFormatPng;
    const GUID clsid = TextToGuidValue(FindEncoderClsidText(format, Instance()));
    Gdiplus::EncoderParameters* p = parameters ? block.get() : nullptr;
    const GpStatus status = name ? flat::GdipSaveImageToFile(Image(), name->c_str(), &clsid, p)
                                 : flat::GdipSaveImageToStream(Image(), stream, &clsid, p);
    return Report(status);
}

bool GfxImage::SaveToFile(std::string_view name, std::string_view format, const EncoderParameterSet* parameters) {
    const std::wstring wide = base::Wide(name);
    return Save(&wide, nullptr, format, parameters);
}

bool GfxImage::SaveToFileW(std::span<const std::uint8_t> name, std::string_view format,
                           const EncoderParameterSet* parameters) {
    std::wstring wide;
    if (!Utf16NameFromBytes(name, wide)) return Report(StatusInvalidParameter);
    return Save(&wide, nullptr, format, parameters);
}

std::vector<std::uint8_t> GfxImage::SaveToBytes(std::string_view format, const EncoderParameterSet* parameters) {
    GfxMemoryStream out;
    IStream* stream = out.CreateFromBytes({});
    if (!stream) {
        Report(StatusOutOfMemory);
        return {};
    }
    // A failed encoder may leave a partial file in the stream: never hand that out.
    if (!Save(nullptr, stream, format, parameters)) return {};
    return out.GetBytes();
}

bool GfxImage::SaveAdd(const EncoderParameterSet& parameters) {
    EncoderParameterBlock block;
    if (!block.Build(parameters)) return Report(StatusInvalidParameter);
    return Report(flat::GdipSaveAdd(Image(), block.get()));
}

bool GfxImage::SaveAddImage(const GfxObject& image, const EncoderParameterSet& parameters) {
    EncoderParameterBlock block;
    if (!block.Build(parameters)) return Report(StatusInvalidParameter);
    return Report(flat::GdipSaveAddImage(Image(), static_cast<Gdiplus::GpImage*>(image.GetHandle()), block.get()));
}

bool GfxImage::GetEncoderParameterList(std::string_view format, EncoderParameterSet& parameters) {
    // No PNG default here: the empty format names no encoder.
    const GUID clsid = TextToGuidValue(FindEncoderClsidText(format, Instance()));
    UINT size = 0;
    if (!Report(flat::GdipGetEncoderParameterListSize(Image(), &clsid, &size))) return false;
    const std::size_t header = offsetof(Gdiplus::EncoderParameters, Parameter);
    if (size < header) return Report(StatusGenericError);
    std::vector<Gdiplus::EncoderParameter> storage(size / sizeof(Gdiplus::EncoderParameter) + 2);
    std::memset(storage.data(), 0, storage.size() * sizeof(Gdiplus::EncoderParameter));
    auto* list = reinterpret_cast<Gdiplus::EncoderParameters*>(storage.data());
    if (!Report(CallGetEncoderParameterList(Image(), &clsid, size, list))) return false;
    if (header + static_cast<std::uint64_t>(list->Count) * sizeof(Gdiplus::EncoderParameter) > size)
        return Report(StatusGenericError);

    // Values are read only where they lie inside the list GDI+ returned.
    const auto* begin = reinterpret_cast<const std::uint8_t*>(list);
    const auto* end = begin + size;
    EncoderParameterSet out;
    out.Count = list->Count;
    out.Parameters.resize(list->Count);
    for (UINT k = 0; k < list->Count; ++k) {
        const Gdiplus::EncoderParameter& p = list->Parameter[k];
        EncoderParameterEntry& e = out.Parameters[k];
        e.Guid = GuidToText(p.Guid);
        e.NumberOfValues = p.NumberOfValues;
        e.Type = p.Type;
        const auto* v = static_cast<const std::uint8_t*>(p.Value);
        const std::uint64_t n = static_cast<std::uint64_t>(p.NumberOfValues) * EncoderValueWidth(p.Type);
        if (v && v >= begin && v <= end && n <= static_cast<std::uint64_t>(end - v))
            e.Value.assign(v, v + static_cast<std::size_t>(n));
    }
    parameters = std::move(out);
    return true;
}

std::string GfxImage::GetRawFormat() {
    GUID format{};
    Report(flat::GdipGetImageRawFormat(Image(), &format));
    return GuidToText(format);
}

RectF GfxImage::GetBounds(int& unit) {
    RectF bounds(0, 0, 0, 0);
    Gdiplus::Unit u = Gdiplus::UnitWorld;
    Report(flat::GdipGetImageBounds(Image(), &bounds, &u));
    unit = static_cast<int>(u);
    return bounds;
}

SizeF GfxImage::GetDimension() {
    Gdiplus::REAL w = 0, h = 0;
    Report(flat::GdipGetImageDimension(Image(), &w, &h));
    return SizeF(w, h);
}

int GfxImage::GetType() {
    Gdiplus::ImageType type = Gdiplus::ImageTypeUnknown;
    Report(flat::GdipGetImageType(Image(), &type));
    return static_cast<int>(type);
}

int GfxImage::GetWidth() {
    UINT w = 0;
    Report(flat::GdipGetImageWidth(Image(), &w));
    return static_cast<int>(w);
}

int GfxImage::GetHeight() {
    UINT h = 0;
    Report(flat::GdipGetImageHeight(Image(), &h));
    return static_cast<int>(h);
}

float GfxImage::GetHorizontalResolution() {
    Gdiplus::REAL dpi = 0;
    Report(flat::GdipGetImageHorizontalResolution(Image(), &dpi));
    return dpi;
}

float GfxImage::GetVerticalResolution() {
    Gdiplus::REAL dpi = 0;
    Report(flat::GdipGetImageVerticalResolution(Image(), &dpi));
    return dpi;
}

std::uint32_t GfxImage::GetFlags() {
    UINT flags = 0;
    Report(flat::GdipGetImageFlags(Image(), &flags));
    return flags;
}

std::uint32_t GfxImage::GetPixelFormat() {
    Gdiplus::PixelFormat format = 0;
    Report(flat::GdipGetImagePixelFormat(Image(), &format));
    return static_cast<std::uint32_t>(format);
}

bool GfxImage::GetThumbnail(int width, int height, GfxImage& target) {
    // GDI+ takes unsigned sizes: a negative one would ask for gigapixels.
    if (width < 0 || height < 0) return Report(StatusInvalidParameter);
    Gdiplus::GpImage* thumb = nullptr;
    const GpStatus status = flat::GdipGetImageThumbnail(Image(), static_cast<UINT>(width), static_cast<UINT>(height),
                                                        &thumb, nullptr, nullptr);
    Report(status);
    HandTo(target, status == Gdiplus::Ok ? thumb : nullptr);
    return status == Gdiplus::Ok;
}

std::uint32_t GfxImage::GetFrameCount(std::string_view dimension) {
    const GUID guid = TextToGuidValue(dimension);
    UINT count = 0;
    Report(flat::GdipImageGetFrameCount(Image(), &guid, &count));
    return count;
}

bool GfxImage::GetFrameDimensionsList(std::vector<std::string>& dimensions) {
    UINT n = 0;
    if (!Report(flat::GdipImageGetFrameDimensionsCount(Image(), &n))) return false;
    std::vector<GUID> buffer(n, GUID{});
    const GpStatus status = flat::GdipImageGetFrameDimensionsList(Image(), buffer.data(), n);
    Report(status);
    dimensions.clear();
    for (const GUID& g : buffer) dimensions.push_back(GuidToText(g));
    return status == Gdiplus::Ok;
}

bool GfxImage::SelectActiveFrame(std::string_view dimension, std::uint32_t index) {
    const GUID guid = TextToGuidValue(dimension);
    return Report(flat::GdipImageSelectActiveFrame(Image(), &guid, index));
}

bool GfxImage::GetFrameDelays(std::vector<std::int32_t>& delays) {
    PropertyItemRecord item;
    if (!GetPropertyItem(kPropertyFrameDelay, item)) return false;
    const std::size_t n = std::min<std::size_t>(item.Length, item.Value.size()) / 4;
    std::vector<std::int32_t> out(n);
    if (n) std::memcpy(out.data(), item.Value.data(), n * 4);
    delays = std::move(out);
    return true;
}

bool GfxImage::GetPropertyItem(std::uint32_t id, PropertyItemRecord& item) {
    UINT size = 0;
    if (!Report(flat::GdipGetPropertyItemSize(Image(), id, &size))) return false;
    if (size < sizeof(Gdiplus::PropertyItem)) return Report(StatusGenericError);
    std::vector<std::uint64_t> buffer(size / sizeof(std::uint64_t) + 1, 0);  // aligned, zero-filled
    auto* raw = reinterpret_cast<std::uint8_t*>(buffer.data());
    const GpStatus status =
        flat::GdipGetPropertyItem(Image(), id, size, reinterpret_cast<Gdiplus::PropertyItem*>(raw));
    Report(status);
    std::memcpy(&item.Id, raw + 0, 4);
    std::memcpy(&item.Length, raw + 4, 4);
    std::memcpy(&item.Type, raw + 8, 4);
    // The value follows the header; never read past what GDI+ said it wrote.
    const std::size_t room = size - sizeof(Gdiplus::PropertyItem);
    const std::size_t n = std::min<std::size_t>(item.Length, room);
    item.Value.assign(raw + sizeof(Gdiplus::PropertyItem), raw + sizeof(Gdiplus::PropertyItem) + n);
    return status == Gdiplus::Ok;
}

bool GfxImage::SetPropertyItem(const PropertyItemRecord& item) {
    if (item.Length > item.Value.size()) return Report(StatusInvalidParameter);
    Gdiplus::PropertyItem p{};
    p.id = item.Id;
    p.length = item.Length;
    p.type = static_cast<WORD>(item.Type);
    p.value = item.Value.empty() ? nullptr : const_cast<std::uint8_t*>(item.Value.data());
    return Report(flat::GdipSetPropertyItem(Image(), &p));
}

bool GfxImage::RemovePropertyItem(std::uint32_t id) {
    return Report(flat::GdipRemovePropertyItem(Image(), id));
}

std::uint32_t GfxImage::GetPropertyIdList(std::vector<std::uint32_t>& ids) {
    UINT n = 0;
    if (!Report(flat::GdipGetPropertyCount(Image(), &n))) return 0;
    std::vector<PROPID> list(n, 0);
    if (n) Report(flat::GdipGetPropertyIdList(Image(), n, list.data()));
    ids.assign(list.begin(), list.end());
    return n;
}

bool GfxImage::RotateFlip(int type) {
    return Report(flat::GdipImageRotateFlip(Image(), static_cast<Gdiplus::RotateFlipType>(type)));
}

bool GfxImage::GetPalette(PaletteRecord& palette) {
    INT size = 0;
    if (!Report(flat::GdipGetImagePaletteSize(Image(), &size))) return false;
    if (size < 8) return Report(StatusGenericError);
    std::vector<std::uint32_t> buffer(static_cast<std::size_t>(size) / 4 + 1, 0);
    if (!Report(flat::GdipGetImagePalette(Image(), reinterpret_cast<Gdiplus::ColorPalette*>(buffer.data()), size)))
        return false;
    PaletteRecord out;
    out.Flags = buffer[0];
    out.Count = buffer[1];
    out.Entries.assign(out.Count, 0);
    const std::size_t held = (static_cast<std::size_t>(size) - 8) / 4;
    const std::size_t n = std::min<std::size_t>(out.Count, held);
    std::copy_n(buffer.begin() + 2, n, out.Entries.begin());
    palette = std::move(out);
    return true;
}

bool GfxImage::SetPalette(const PaletteRecord& palette) {
    if (palette.Count > palette.Entries.size()) return Report(StatusInvalidParameter);
    std::vector<std::uint32_t> block(2 + static_cast<std::size_t>(palette.Count), 0);
    block[0] = palette.Flags;
    block[1] = palette.Count;
    std::copy_n(palette.Entries.begin(), palette.Count, block.begin() + 2);
    return Report(flat::GdipSetImagePalette(Image(), reinterpret_cast<Gdiplus::ColorPalette*>(block.data())));
}

}  // namespace gfx
