#include "render/PictureConvert.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "base/Files.h"
#include "base/Text.h"
#include "gfx/GfxBitmap.h"
#include "gfx/GfxCodecs.h"
#include "gfx/GfxMemoryStream.h"
#include "gfx/GfxObject.h"

namespace render {
namespace {

std::string_view EncoderClsidText(int format) {
    switch (format) {
        case PictureFormatBmp: return "{557CF400-1A04-11D3-9A73-0000F81EF32E}";
        case PictureFormatJpeg: return "{557CF401-1A04-11D3-9A73-0000F81EF32E}";
        case PictureFormatGif: return "{557CF402-1A04-11D3-9A73-0000F81EF32E}";
        case PictureFormatTiff: return "{557CF405-1A04-11D3-9A73-0000F81EF32E}";
        case PictureFormatPng: return "{557CF406-1A04-11D3-9A73-0000F81EF32E}";
        default: return {};
    }
}

std::int32_t ReadInt32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    std::uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = v << 8 | bytes[offset + static_cast<std::size_t>(k)];
    return static_cast<std::int32_t>(v);
}

// A field of the BITMAPINFOHEADER of the picture's BMP form.
int BmpHeaderField(std::span<const std::uint8_t> bytes, std::size_t offset) {
    std::vector<std::uint8_t> converted;
    if (!(bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M')) {
        if (!ConvertPictureFormat(bytes, PictureFormatBmp, {}, &converted)) return 0;
        bytes = converted;
    }
    if (bytes.size() < offset + 4) return 0;
    // A top-down BMP stores its height negated; the picture is as high either way.
    const std::int32_t v = ReadInt32(bytes, offset);
    return v < 0 ? (v == INT32_MIN ? 0 : -v) : v;
}

// A GDI+ start-up that lives for one call, independent of the drawing instances.
class PrivateGdiplus {
public:
    PrivateGdiplus() { instance_.StartGdiplus(); }
    ~PrivateGdiplus() { instance_.StopGdiplus(); }
    PrivateGdiplus(const PrivateGdiplus&) = delete;
    PrivateGdiplus& operator=(const PrivateGdiplus&) = delete;
    bool Started() const { return instance_.GdiplusToken != 0; }
    gfx::GfxInstance& Instance() { return instance_; }

private:
    gfx::GfxInstance instance_;
};

std::uint32_t Pack(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; }

// The picture laid on white and averaged over blocks of fx x fy pixels (partial
// blocks at the far edges average what they hold): GDI+ under Wine point-samples
// when shrinking, which aliases photos, so we reduce to within twice the target first.
bool ReduceOnWhite(gfx::GfxBitmap& source, int width, int height, int fx, int fy, gfx::GfxBitmap& reduced) {
    const int outW = (width + fx - 1) / fx;
    const int outH = (height + fy - 1) / fy;
    Gdiplus::BitmapData in{};
    if (!source.LockBits(gfx::Rect(0, 0, width, height), Gdiplus::ImageLockModeRead, gfx::kPixelFormat32bppArgb, in))
        return false;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(outW) * static_cast<std::size_t>(outH));
    std::vector<std::uint32_t> sums(static_cast<std::size_t>(outW) * 3);
    std::vector<std::uint32_t> counts(static_cast<std::size_t>(outW));
    for (int oy = 0; oy < outH; ++oy) {
        std::fill(sums.begin(), sums.end(), 0u);
        std::fill(counts.begin(), counts.end(), 0u);
        const int yEnd = std::min(height, (oy + 1) * fy);
        for (int y = oy * fy; y < yEnd; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(in.Scan0) +
                                                                     static_cast<std::ptrdiff_t>(y) * in.Stride);
            for (int x = 0; x < width; ++x) {
                const std::uint32_t c = row[x];
                const std::uint32_t a = c >> 24;
                const std::size_t o = static_cast<std::size_t>(x / fx);
                for (int ch = 0; ch < 3; ++ch) {
                    const std::uint32_t v = (c >> (16 - 8 * ch)) & 0xFF;
                    sums[o * 3 + static_cast<std::size_t>(ch)] += (v * a + 255 * (255 - a) + 127) / 255;
                }
                ++counts[o];
            }
        }
        for (int ox = 0; ox < outW; ++ox) {
            const std::size_t o = static_cast<std::size_t>(ox);
            const std::uint32_t n = counts[o];
            pixels[static_cast<std::size_t>(oy) * static_cast<std::size_t>(outW) + o] =
                Pack((sums[o * 3] + n / 2) / n, (sums[o * 3 + 1] + n / 2) / n, (sums[o * 3 + 2] + n / 2) / n);
        }
    }
    source.UnlockBits(in);

    if (!reduced.Create(outW, outH, gfx::kPixelFormat32bppArgb)) return false;
    Gdiplus::BitmapData out{};
    if (!reduced.LockBits(gfx::Rect(0, 0, outW, outH), Gdiplus::ImageLockModeWrite, gfx::kPixelFormat32bppArgb, out))
        return false;
    for (int y = 0; y < outH; ++y)
        std::memcpy(static_cast<std::uint8_t*>(out.Scan0) + static_cast<std::ptrdiff_t>(y) * out.Stride,
                    pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(outW),
                    static_cast<std::size_t>(outW) * 4);
    return reduced.UnlockBits(out);
}

}  // namespace

int GetPictureWidth(std::span<const std::uint8_t> bytes) { return BmpHeaderField(bytes, 18); }

int GetPictureHeight(std::span<const std::uint8_t> bytes) { return BmpHeaderField(bytes, 22); }

bool ConvertPictureFormat(std::span<const std::uint8_t> bytes, int format, std::string_view fileName,
                          std::vector<std::uint8_t>* out) {
    if (bytes.size() < 3) return false;
    PrivateGdiplus gdiplus;
    if (!gdiplus.Started()) return false;
    const std::string_view clsidText = EncoderClsidText(format);
    if (clsidText.empty()) return false;
    const GUID clsid = ClsidFromText(clsidText);

    std::vector<std::uint8_t> result;
    {
        gfx::GfxBitmap bitmap(gdiplus.Instance());
        if (!bitmap.LoadFromBytes(bytes)) return false;
        gfx::GfxMemoryStream output;
        IStream* stream = output.CreateFromBytes({});
        if (!stream || gfx::flat::GdipSaveImageToStream(bitmap.Image(), stream, &clsid, nullptr) != Gdiplus::Ok)
            return false;
        result = output.GetBytes();
    }
    if (result.empty()) return false;
    if (std::string_view name = base::TrimView(fileName); !name.empty())
        base::WritePathBytes(std::filesystem::path(base::Wide(name)), result);
    if (out) *out = std::move(result);
    return true;
}

std::vector<std::uint8_t> ScalePictureToJpeg(std::span<const std::uint8_t> bytes, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    gfx::GfxBitmap picture;
    if (!picture.LoadFromBytes(bytes)) return {};
    const int w = picture.GetWidth();
    const int h = picture.GetHeight();
    if (w <= 0 || h <= 0) return {};
    // Only an axis shrunk below half is pre-reduced, by a whole factor that keeps
    // it at least as large as the target.
    const int fx = w >= 2 * width ? w / width : 1;
    const int fy = h >= 2 * height ? h / height : 1;
    gfx::GfxBitmap reduced;
    if (!ReduceOnWhite(picture, w, h, fx, fy, reduced)) return {};
    picture.Dispose();
    if (!reduced.GetThumbnail(width, height, reduced)) return {};
    gfx::UniqueBitmap gdiBitmap = reduced.GetHBitmap(0xFFFFFFFF);
    if (!gdiBitmap) return {};
    return HBitmapToBytes(gdiBitmap.get(), gfx::kFormatJpeg);
}

std::vector<std::uint8_t> HBitmapToBytes(HBITMAP hbitmap, std::string_view formatText) {
    gfx::GfxBitmap bitmap;
    if (!bitmap.CreateFromHBitmap(hbitmap, nullptr)) return {};
    return bitmap.SaveToBytes(formatText);
}

GUID ClsidFromText(std::string_view text) {
    GUID guid{};
    const std::vector<std::uint8_t> wide = AnsiToWideText(text, false);
    if (wide.empty()) return guid;
    std::vector<wchar_t> units(wide.size() / 2);
    std::memcpy(units.data(), wide.data(), units.size() * 2);
    // A malformed text fails but may leave part of a GUID behind.
    if (FAILED(::CLSIDFromString(units.data(), &guid))) guid = GUID{};
    return guid;
}

std::vector<std::uint8_t> AnsiToWideText(std::string_view text, bool dropTerminator) {
    if (text.empty()) return {};
    std::vector<std::uint8_t> bytes = gfx::AnsiToWide(text);
    if (dropTerminator && bytes.size() >= 2) bytes.resize(bytes.size() - 2);
    return bytes;
}

void ReleaseComObject(IUnknown* object) {
    if (object) object->Release();
}

gfx::RectF MakeRectF(float x, float y, float width, float height) { return gfx::RectF(x, y, width, height); }

}  // namespace render
