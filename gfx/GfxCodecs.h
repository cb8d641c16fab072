#pragma once
// Image encoders, GUID texts and the encoder-parameter blocks handed to GDI+.
#include "gfx/GfxObject.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {

// Image-format GUID texts, registry form, upper case (as StringFromGUID2 writes them).
inline constexpr std::string_view kFormatBmp = "{B96B3CAB-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr std::string_view kFormatJpeg = "{B96B3CAE-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr std::string_view kFormatGif = "{B96B3CB0-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr std::string_view kFormatTiff = "{B96B3CB1-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr std::string_view kFormatPng = "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}";

using GuidBytes = std::array<std::uint8_t, 16>;

// One installed GDI+ encoder; owns its texts and signature bytes.
struct ImageEncoderInfo {
    std::string Clsid;
    std::string FormatID;
    std::string CodecName;
    std::string DllName;
    std::string FormatDescription;
    std::string FilenameExtension;
    std::string MimeType;
    std::uint32_t Flags = 0;
    std::uint32_t Version = 0;
    std::uint32_t SigCount = 0;
    std::uint32_t SigSize = 0;
    std::vector<std::uint8_t> SigPattern;
    std::vector<std::uint8_t> SigMask;
};

struct EncoderParameterEntry {
    std::string Guid;  // GUID text of the parameter's category
    std::uint32_t NumberOfValues = 0;
    std::uint32_t Type = 0;           // GDI+ EncoderParameterValueType
    std::vector<std::uint8_t> Value;  // the values packed as GDI+ packs them
};

struct EncoderParameterSet {
    std::uint32_t Count = 0;  // at most Parameters.size()
    std::vector<EncoderParameterEntry> Parameters;
};

// Number of encoders, `encoders` replaced by one record each; 0 (array untouched)
// when GDI+ cannot tell the size of its list. Statuses go to `instance`.
int ListImageEncoders(std::vector<ImageEncoderInfo>& encoders, GfxInstance& instance = RenderInstance());
// CLSID text of the encoder writing that format text (exact, case-sensitive); empty when none.
std::string FindEncoderClsidText(std::string_view format, GfxInstance& instance = RenderInstance());

std::string GuidToText(const GuidBytes& guid);
std::string GuidToText(const GUID& guid);
// 16 zero bytes for any text that is not a GUID in registry form.
GuidBytes TextToGuid(std::string_view text);
GUID TextToGuidValue(std::string_view text);

// A UTF-16 name handed over as bytes: false unless the bytes hold whole code units
// and a terminating NUL (nothing past the caller's bytes is ever read).
bool Utf16NameFromBytes(std::span<const std::uint8_t> bytes, std::wstring& name);

// Bytes per value of an encoder parameter value type; 0 for a type outside 1..8.
std::size_t EncoderValueWidth(std::uint32_t type);

// The EncoderParameters block for one GDI+ call. Its entries point into the set,
// which must outlive the block and stay unchanged meanwhile.
class EncoderParameterBlock {
public:
    // False when the set is inconsistent (Count beyond the entries, a value shorter
    // than its count says, an unknown value type); nothing is built then.
    bool Build(const EncoderParameterSet& set);
    Gdiplus::EncoderParameters* get() { return reinterpret_cast<Gdiplus::EncoderParameters*>(storage_.data()); }
    std::size_t size() const { return size_; }

private:
    std::vector<Gdiplus::EncoderParameter> storage_;  // aligned room for the header and entries
    std::size_t size_ = 0;
};

// GdipGetEncoderParameterList, which aborts the process under Wine: there it
// answers NotImplemented without calling.
GpStatus CallGetEncoderParameterList(Gdiplus::GpImage* image, const CLSID* clsid, UINT size,
                                     Gdiplus::EncoderParameters* buffer);

}  // namespace gfx
