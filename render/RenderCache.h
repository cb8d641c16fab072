#pragma once
// Work a picture build would otherwise repeat, done once. For the length of one build:
// the fonts, the measured text pieces and the picture files read. For as long as the
// pictures stay the same: decoded embedded pictures, cut nine-patches and emoji
// pictures (an emoji file is read again each build and used only while its bytes
// are unchanged). Nothing here changes a result; it only saves time.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "gfx/GfxBitmap.h"
#include "gfx/GfxCanvas.h"
#include "gfx/GfxFont.h"
#include "gfx/GfxFontFamily.h"
#include "render/NinePatch.h"

namespace render {

// An emoji's picture file as the rich text uses it.
struct EmojiPicture {
    std::vector<std::uint8_t> Bytes;  // empty when the code names no readable file
    int FileWidth = 0;                // GetPictureWidth / GetPictureHeight of the bytes
    int FileHeight = 0;
    gfx::GfxBitmap Bitmap;            // the decoded bytes; invalid when they do not decode
};

class RenderCache {
public:
    RenderCache() = default;
    ~RenderCache() { Clear(); }
    RenderCache(const RenderCache&) = delete;
    RenderCache& operator=(const RenderCache&) = delete;

    // ---- for one build ----

    // A font of the family in pixels (unit World), the same object for the same
    // family, size and style until the build ends.
    const gfx::GfxFont& Font(const gfx::GfxFontFamily& family, float size, int style = 0);
    // The bounding box of a piece as a fresh canvasWidth x canvasHeight canvas in its
    // default state measures it. False (and nothing measured) for a font that is not
    // one of this cache's: only those live as long as the answers kept for them.
    bool MeasurePiece(std::string_view piece, const gfx::GfxFont& font, int canvasWidth, int canvasHeight,
                      gfx::RectF& bounds);
    // ReadPictureFile of the path, read once a build.
    const std::vector<std::uint8_t>& PictureFile(std::string_view path, std::wstring_view programFolder);
    // The emoji picture of a code (the set letter and three digits).
    EmojiPicture& Emoji(std::string_view code, std::wstring_view programFolder);
    // Drops what is kept for one build; the build ends.
    void EndBuild();

    // ---- while the pictures stay the same ----

    // An embedded picture decoded; nullptr when it does not decode (or has no size).
    const gfx::GfxBitmap* Picture(std::span<const std::uint8_t> bytes);
    // An embedded guide-lined picture cut into its pieces.
    NinePatch& GuidedPicture(std::span<const std::uint8_t> bytes);
    // The embedded pictures changed.
    void ForgetPictures();

    // Everything; before the fonts' families or GDI+ go.
    void Clear();

private:
    using PictureKey = std::pair<const std::uint8_t*, std::size_t>;
    struct FontKey {
        const void* Family;
        float Size;
        int Style;
        auto operator<=>(const FontKey&) const = default;
    };
    struct DecodedPicture {
        bool Ok = false;
        gfx::GfxBitmap Bitmap;
    };
    struct EmojiEntry {
        EmojiPicture Picture;
        bool ReadThisBuild = false;
    };
    using Measures = std::unordered_map<std::string, gfx::RectF>;

    gfx::GfxCanvas& MeasuringCanvas(int width, int height);

    std::map<FontKey, std::unique_ptr<gfx::GfxFont>> fonts_;
    std::map<std::tuple<const void*, int, int>, Measures> measures_;
    std::map<std::pair<int, int>, std::unique_ptr<gfx::GfxCanvas>> canvases_;
    std::map<std::pair<std::string, std::wstring>, std::vector<std::uint8_t>> files_;
    std::map<std::pair<std::string, std::wstring>, EmojiEntry> emoji_;
    std::map<PictureKey, DecodedPicture> pictures_;
    std::map<PictureKey, NinePatch> guided_;
};

// The cache the text and rich-text functions use while a build runs; nullptr outside.
RenderCache* ActiveRenderCache();

// Makes `cache` the active one unless one is active already; the outermost scope
// ends the build when it goes.
class RenderCacheScope {
public:
    explicit RenderCacheScope(RenderCache& cache);
    ~RenderCacheScope();
    RenderCacheScope(const RenderCacheScope&) = delete;
    RenderCacheScope& operator=(const RenderCacheScope&) = delete;
    // The active cache (this scope's or an outer one's).
    RenderCache& Cache() const { return *active_; }
    bool Outermost() const { return outermost_; }

private:
    RenderCache* active_;
    bool outermost_;
};

}  // namespace render
