#include "render/RenderCache.h"

#include "render/PictureConvert.h"
#include "render/PictureFile.h"
#include "render/RenderDrawing.h"
#include "render/RichText.h"

namespace render {
namespace {

RenderCache* g_active = nullptr;

}  // namespace

const gfx::GfxFont& RenderCache::Font(const gfx::GfxFontFamily& family, float size, int style) {
    // The family objects cannot change while a build runs, so their native handle names them.
    auto& slot = fonts_[FontKey{family.Family(), size, style}];
    if (!slot) {
        slot = std::make_unique<gfx::GfxFont>();
        slot->Create(family, size, style, 0);
    }
    return *slot;
}

gfx::GfxCanvas& RenderCache::MeasuringCanvas(int width, int height) {
    auto& slot = canvases_[{width, height}];
    if (!slot) {
        slot = std::make_unique<gfx::GfxCanvas>();
        slot->Create(width, height);
    }
    return *slot;
}

bool RenderCache::MeasurePiece(std::string_view piece, const gfx::GfxFont& font, int canvasWidth, int canvasHeight,
                               gfx::RectF& bounds) {
    bool ours = false;
    for (const auto& [key, owned] : fonts_) ours = ours || owned.get() == &font;
    if (!ours) return false;
    Measures& measures = measures_[{font.Font(), canvasWidth, canvasHeight}];
    const std::string key(piece);
    if (auto it = measures.find(key); it != measures.end()) {
        bounds = it->second;
        return true;
    }
    bounds = gfx::RectF();
    if (!piece.empty()) {
        gfx::GfxCanvas& canvas = MeasuringCanvas(canvasWidth, canvasHeight);
        // A canvas that could not be made measures nothing, as a fresh one would.
        if (canvas.CanvasGraphics()) canvas.MeasureString(piece, font, gfx::RectF(), nullptr, bounds);
    }
    measures.emplace(key, bounds);
    return true;
}

const std::vector<std::uint8_t>& RenderCache::PictureFile(std::string_view path, std::wstring_view programFolder) {
    auto key = std::make_pair(std::string(path), std::wstring(programFolder));
    auto it = files_.find(key);
    if (it == files_.end()) it = files_.emplace(std::move(key), ReadPictureFile(path, programFolder)).first;
    return it->second;
}

EmojiPicture& RenderCache::Emoji(std::string_view code, std::wstring_view programFolder) {
    EmojiEntry& entry = emoji_[{std::string(code), std::wstring(programFolder)}];
    if (entry.ReadThisBuild) return entry.Picture;
    entry.ReadThisBuild = true;
    std::vector<std::uint8_t> bytes = LoadEmojiPicture(PendingEmoji{std::string(code), 0, 0}, programFolder);
    EmojiPicture& p = entry.Picture;
    // Unchanged bytes (or still none): what was worked out for them holds.
    if (bytes == p.Bytes) return p;
    p = EmojiPicture();
    p.Bytes = std::move(bytes);
    if (!p.Bytes.empty()) {
        p.FileWidth = GetPictureWidth(p.Bytes);
        p.FileHeight = GetPictureHeight(p.Bytes);
        p.Bitmap.LoadFromBytes(p.Bytes);
    }
    return p;
}

void RenderCache::EndBuild() {
    measures_.clear();
    canvases_.clear();
    fonts_.clear();
    files_.clear();
    for (auto& [key, entry] : emoji_) entry.ReadThisBuild = false;
}

const gfx::GfxBitmap* RenderCache::Picture(std::span<const std::uint8_t> bytes) {
    auto [it, added] = pictures_.try_emplace({bytes.data(), bytes.size()});
    if (added) it->second.Ok = DecodePicture(bytes, it->second.Bitmap);
    return it->second.Ok ? &it->second.Bitmap : nullptr;
}

NinePatch& RenderCache::GuidedPicture(std::span<const std::uint8_t> bytes) {
    auto [it, added] = guided_.try_emplace({bytes.data(), bytes.size()});
    if (added) it->second.Load(bytes);
    return it->second;
}

void RenderCache::ForgetPictures() {
    pictures_.clear();
    guided_.clear();
}

void RenderCache::Clear() {
    EndBuild();
    emoji_.clear();
    ForgetPictures();
}

RenderCache* ActiveRenderCache() { return g_active; }

RenderCacheScope::RenderCacheScope(RenderCache& cache) : active_(g_active ? g_active : &cache), outermost_(!g_active) {
    g_active = active_;
}

RenderCacheScope::~RenderCacheScope() {
    if (!outermost_) return;
    active_->EndBuild();
    g_active = nullptr;
}

}  // namespace render
