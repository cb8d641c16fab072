#pragma once
// The image level shared by GfxBitmap and GfxBitmapCanvas: one GDI+ bitmap, the
// bytes it was decoded from, encoding, queries, and the bitmap operations.
#include "gfx/GfxCodecs.h"
#include "gfx/GfxMemoryStream.h"
#include "gfx/GfxObject.h"
#include "gfx/Handles.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {

class GfxEffect;

// One metadata tag of a picture.
struct PropertyItemRecord {
    std::uint32_t Id = 0;
    std::uint32_t Length = 0;  // bytes of Value that count; at most Value.size()
    std::uint32_t Type = 0;    // GDI+ property tag type in the low 16 bits
    std::vector<std::uint8_t> Value;
};

struct PaletteRecord {
    std::uint32_t Flags = 0;
    std::uint32_t Count = 0;  // at most Entries.size()
    std::vector<ARGB> Entries;
};

inline constexpr std::uint32_t kPixelFormat32bppArgb = 0x26200A;
inline constexpr PROPID kPropertyFrameDelay = 0x5100;

class GfxImage : public GfxObject {
public:
    explicit GfxImage(GfxInstance& instance = RenderInstance()) noexcept : GfxObject(instance) {}

    // Always equal to GetHandle().
    Gdiplus::GpImage* Image() const noexcept { return static_cast<Gdiplus::GpImage*>(GetHandle()); }
    Gdiplus::GpBitmap* Bitmap() const noexcept { return static_cast<Gdiplus::GpBitmap*>(GetHandle()); }
    const GfxMemoryStream& MemberStream() const noexcept { return memberStream_; }

    // ---- encoding ----
    // Producing operations hand the new image to `target` (which may be this object);
    // an image the target owned is disposed once the new one is in place.
    virtual bool Clone(GfxImage& target);
    virtual bool SaveToFile(std::string_view name, std::string_view format = {},
                            const EncoderParameterSet* parameters = nullptr);
    // `name`: UTF-16 code units with a terminating NUL, as bytes.
    virtual bool SaveToFileW(std::span<const std::uint8_t> name, std::string_view format = {},
                             const EncoderParameterSet* parameters = nullptr);
    // The encoded file (PNG for the empty format); empty unless the encoder succeeded.
    virtual std::vector<std::uint8_t> SaveToBytes(std::string_view format = {},
                                                  const EncoderParameterSet* parameters = nullptr);
    virtual bool SaveAdd(const EncoderParameterSet& parameters);
    virtual bool SaveAddImage(const GfxObject& image, const EncoderParameterSet& parameters);
    virtual bool GetEncoderParameterList(std::string_view format, EncoderParameterSet& parameters);

    // ---- queries, frames, properties, palette ----
    virtual std::string GetRawFormat();
    virtual RectF GetBounds(int& unit);
    virtual SizeF GetDimension();
    virtual int GetType();
    virtual int GetWidth();
    virtual int GetHeight();
    virtual float GetHorizontalResolution();
    virtual float GetVerticalResolution();
    virtual std::uint32_t GetFlags();
    virtual std::uint32_t GetPixelFormat();
    virtual bool GetThumbnail(int width, int height, GfxImage& target);
    virtual std::uint32_t GetFrameCount(std::string_view dimension);
    virtual bool GetFrameDimensionsList(std::vector<std::string>& dimensions);
    virtual bool SelectActiveFrame(std::string_view dimension, std::uint32_t index);
    virtual bool GetFrameDelays(std::vector<std::int32_t>& delays);
    virtual bool GetPropertyItem(std::uint32_t id, PropertyItemRecord& item);
    virtual bool SetPropertyItem(const PropertyItemRecord& item);
    virtual bool RemovePropertyItem(std::uint32_t id);
    virtual std::uint32_t GetPropertyIdList(std::vector<std::uint32_t>& ids);
    virtual bool RotateFlip(int type);
    virtual bool GetPalette(PaletteRecord& palette);
    virtual bool SetPalette(const PaletteRecord& palette);
    virtual bool IsValid() const { return Image() != nullptr; }

    // ---- bitmap: loading, creation, disposal ----
    // Graphics (in a leaf that has one), then the bitmap, then the bytes it came from.
    virtual bool Dispose();
    virtual bool LoadFromFile(std::string_view name, bool useIcm = false);
    virtual bool LoadFromFileW(std::span<const std::uint8_t> name, bool useIcm = false);
    virtual bool LoadFromBytes(std::span<const std::uint8_t> bytes, bool useIcm = false);
    virtual bool CreateFromScan0(int width, int height, int stride, std::uint32_t pixelFormat,
                                 std::uint8_t* scan0 = nullptr);
    virtual bool Create(int width, int height, std::uint32_t pixelFormat = kPixelFormat32bppArgb);
    virtual bool CreateFromGraphics(int width, int height, const GfxObject& graphics);
    virtual bool CreateFromGdiDib(const BITMAPINFO* bitmapInfo, void* bits);
    virtual bool CreateFromHBitmap(HBITMAP hbitmap, HPALETTE hpalette = nullptr);
    virtual bool CreateFromHIcon(HICON hicon);
    virtual bool CreateFromResource(HINSTANCE instance, const wchar_t* name);

    // ---- bitmap: pixels, lock bits, cut-outs, rotation ----
    virtual ARGB GetPixel(int x, int y);
    virtual bool SetPixel(int x, int y, ARGB colour);
    // New GDI objects owned by the caller; empty on failure.
    virtual UniqueBitmap GetHBitmap(ARGB background = 0);
    virtual UniqueIcon GetHIcon();
    virtual bool CloneArea(const RectF& source, std::uint32_t pixelFormat, GfxImage& target);
    virtual bool CloneAreaI(const Rect& source, std::uint32_t pixelFormat, GfxImage& target);
    virtual bool LockBits(const Rect& area, std::uint32_t flags, std::uint32_t pixelFormat,
                          Gdiplus::BitmapData& data);
    virtual bool UnlockBits(Gdiplus::BitmapData& data);
    virtual bool SetResolution(float dpiX, float dpiY);
    virtual bool ApplyEffect(GfxEffect& effect, std::optional<RECT> roi = std::nullopt);
    virtual bool RotateToBitmap(float angle, GfxImage& target, std::optional<ARGB> background = std::nullopt,
                                std::optional<int> interpolation = std::nullopt,
                                std::optional<SizeF> size = std::nullopt);
    virtual void GetRotatedSize(float width, float height, int angle, float& outWidth, float& outHeight);
    virtual bool IsPixelVisible(int x, int y);

protected:
    // The leaf hook: every image that enters the object passes here (0 when it leaves).
    virtual void OnBitmapSet(void* /*h*/) {}
    // A creator made `bitmap` for this object; runs before the handle is set, so a
    // leaf can prepare what depends on it without recording statuses.
    virtual void OnBitmapCreated(Gdiplus::GpBitmap* /*bitmap*/) {}

    void OnHandleSet(void* h) override { OnBitmapSet(h); }

    // Shares `from`'s bitmap and bytes; for a leaf's Copy().
    void ShareImageFrom(const GfxImage& from) {
        ShareFrom(from);
        memberStream_ = from.memberStream_.Copy();
    }

    GfxImage(GfxImage&& o) noexcept = default;
    GfxImage& operator=(GfxImage&& o) noexcept = default;

    GfxMemoryStream memberStream_;

private:
    // Ends a creator: records the status and adopts the new bitmap (or leaves the object empty).
    bool FinishCreate(GpStatus status, Gdiplus::GpBitmap* bitmap);
    // Drops what is held before a creator runs.
    void DisposeIfHeld();
    // Hands a produced image to `target`, disposing the image it owned before.
    static void HandTo(GfxImage& target, Gdiplus::GpImage* image);
    bool Save(const std::wstring* name, IStream* stream, std::string_view format,
              const EncoderParameterSet* parameters);
};

}  // namespace gfx
