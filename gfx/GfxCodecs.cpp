#include "gfx/GfxCodecs.h"

#include <cstring>

namespace gfx {

std::string GuidToText(const GUID& guid) {
    wchar_t buf[39] = {};
    if (::StringFromGUID2(guid, buf, 39) == 0) return {};
    return base::Narrow(buf);
}

std::string GuidToText(const GuidBytes& guid) {
    GUID g;
    std::memcpy(&g, guid.data(), sizeof g);
    return GuidToText(g);
}

namespace {

// Registry form only: "{8-4-4-4-12}" hexadecimal digits. CLSIDFromString would also
// look up program ids in the registry and leaves a partial GUID behind on failure.
bool LooksLikeGuidText(std::string_view t) {
    if (t.size() != 38 || t.front() != '{' || t.back() != '}') return false;
    for (std::size_t i = 1; i < 37; ++i) {
        const char c = t[i];
        if (i == 9 || i == 14 || i == 19 || i == 24) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return true;
}

}  // namespace

GUID TextToGuidValue(std::string_view text) {
    GUID g{};
    if (!LooksLikeGuidText(text)) return GUID{};
    const std::wstring w = base::Wide(text);
    if (FAILED(::CLSIDFromString(w.c_str(), &g))) return GUID{};
    return g;
}

GuidBytes TextToGuid(std::string_view text) {
    const GUID g = TextToGuidValue(text);
    GuidBytes out{};
    std::memcpy(out.data(), &g, sizeof g);
    return out;
}

int ListImageEncoders(std::vector<ImageEncoderInfo>& encoders, GfxInstance& instance) {
    UINT count = 0, size = 0;
    if (!instance.Report(flat::GdipGetImageEncodersSize(&count, &size))) return 0;
    // GDI+ lays the records out first and their strings and signatures after them.
    if (static_cast<std::size_t>(size) < static_cast<std::size_t>(count) * sizeof(Gdiplus::ImageCodecInfo)) {
        instance.Report(StatusGenericError);
        return 0;
    }
    std::vector<Gdiplus::ImageCodecInfo> buffer((size + sizeof(Gdiplus::ImageCodecInfo) - 1) /
                                                    sizeof(Gdiplus::ImageCodecInfo) + 1);
    std::memset(buffer.data(), 0, buffer.size() * sizeof(Gdiplus::ImageCodecInfo));
    instance.Report(flat::GdipGetImageEncoders(count, size, buffer.data()));

    std::vector<ImageEncoderInfo> out(count);
    for (UINT i = 0; i < count; ++i) {
        const Gdiplus::ImageCodecInfo& c = buffer[i];
        ImageEncoderInfo& r = out[i];
        r.Clsid = GuidToText(c.Clsid);
        r.FormatID = GuidToText(c.FormatID);
        r.CodecName = base::Narrow(c.CodecName);
        r.DllName = base::Narrow(c.DllName);
        r.FormatDescription = base::Narrow(c.FormatDescription);
        r.FilenameExtension = base::Narrow(c.FilenameExtension);
        r.MimeType = base::Narrow(c.MimeType);
        r.Flags = c.Flags;
        r.Version = c.Version;
        r.SigCount = c.SigCount;
        r.SigSize = c.SigSize;
        const std::size_t sig = static_cast<std::size_t>(c.SigCount) * c.SigSize;
        if (c.SigPattern) r.SigPattern.assign(c.SigPattern, c.SigPattern + sig);
        if (c.SigMask) r.SigMask.assign(c.SigMask, c.SigMask + sig);
    }
    encoders = std::move(out);
    return static_cast<int>(count);
}

std::string FindEncoderClsidText(std::string_view format, GfxInstance& instance) {
    std::vector<ImageEncoderInfo> list;
    if (ListImageEncoders(list, instance) == 0) return {};
    for (const ImageEncoderInfo& e : list)
        if (e.FormatID == format) return e.Clsid;
    return {};
}

bool Utf16NameFromBytes(std::span<const std::uint8_t> bytes, std::wstring& name) {
    if (bytes.size() < 2 || bytes.size() % 2 != 0) return false;
    name.assign(bytes.size() / 2, L'\0');
    std::memcpy(name.data(), bytes.data(), bytes.size());
    const std::size_t nul = name.find(L'\0');
    if (nul == std::wstring::npos) return false;
    name.resize(nul);
    return true;
}

std::size_t EncoderValueWidth(std::uint32_t type) {
    switch (type) {
        case 1: case 2: case 7: return 1;  // Byte, ASCII, Undefined
        case 3: return 2;                  // Short
        case 4: return 4;                  // Long
        case 5: case 6: return 8;          // Rational, LongRange
        case 8: return 16;                 // RationalRange
        default: return 0;
    }
}

bool EncoderParameterBlock::Build(const EncoderParameterSet& set) {
    storage_.clear();
    size_ = 0;
    if (set.Count > set.Parameters.size()) return false;
    for (std::uint32_t k = 0; k < set.Count; ++k) {
        const EncoderParameterEntry& e = set.Parameters[k];
        const std::size_t w = EncoderValueWidth(e.Type);
        if (w == 0) return false;
        if (static_cast<std::uint64_t>(e.NumberOfValues) * w > e.Value.size()) return false;
    }
    const std::size_t header = offsetof(Gdiplus::EncoderParameters, Parameter);
    size_ = header + set.Count * sizeof(Gdiplus::EncoderParameter);
    storage_.assign(size_ / sizeof(Gdiplus::EncoderParameter) + 1, Gdiplus::EncoderParameter{});
    Gdiplus::EncoderParameters* block = get();
    block->Count = set.Count;
    for (std::uint32_t k = 0; k < set.Count; ++k) {
        const EncoderParameterEntry& e = set.Parameters[k];
        Gdiplus::EncoderParameter& p = block->Parameter[k];
        p.Guid = TextToGuidValue(e.Guid);
        p.NumberOfValues = e.NumberOfValues;
        p.Type = e.Type;
        p.Value = e.Value.empty() ? nullptr : const_cast<std::uint8_t*>(e.Value.data());
    }
    return true;
}

GpStatus CallGetEncoderParameterList(Gdiplus::GpImage* image, const CLSID* clsid, UINT size,
                                     Gdiplus::EncoderParameters* buffer) {
    if (IsWine()) return Gdiplus::NotImplemented;
    return flat::GdipGetEncoderParameterList(image, clsid, size, buffer);
}

}  // namespace gfx
