#include "render/NinePatch.h"

#include <algorithm>
#include <cstring>

#include "gfx/GfxCanvas.h"

namespace render {

gfx::Rect NinePatchPieceRect(const NinePatchGuides& g, int width, int height, int row, int column) {
    const int xs[3] = {0, g.X1, g.X2};
    const int ws[3] = {g.X1 - 1, g.X2 - g.X1 - 1, width - g.X2};
    const int ys[3] = {0, g.Y1, g.Y2};
    const int hs[3] = {g.Y1 - 1, g.Y2 - g.Y1 - 1, height - g.Y2};
    return gfx::Rect(xs[column], ys[row], ws[column], hs[row]);
}

namespace {

// Tiles along one span: whole tiles from `start`, then the far end's partial tile.
// Calls place(offset, length) for each.
template <typename Place>
void TileSpan(int span, int tile, int start, Place place) {
    if (span <= 0 || tile <= 0) return;
    int cursor = start;
    for (int k = 0; k < span / tile; ++k, cursor += tile) place(cursor, tile);
    if (int rest = span % tile; rest != 0) place(cursor, rest);
}

}  // namespace

std::vector<NinePatchTile> PlanNinePatch(const PieceSizes& p, int x, int y, int width, int height) {
    std::vector<NinePatchTile> tiles;
    auto add = [&](int row, int column, int tx, int ty, int tw, int th) {
        tiles.push_back({row, column, tx, ty, tw, th});
    };
    const PieceSize centre = p[1][1];
    const int sx = width - p[1][0].Width - p[1][2].Width;
    const int sy = height - p[0][1].Height - p[2][1].Height;
    TileSpan(sy, centre.Height, 0, [&](int oy, int th) {
        TileSpan(sx, centre.Width, 0, [&](int ox, int tw) {
            add(1, 1, x + p[0][0].Width + ox, y + p[0][0].Height + oy, tw, th);
        });
    });
    const PieceSize top = p[0][1], bottom = p[2][1], left = p[1][0], right = p[1][2];
    TileSpan(width - p[0][0].Width - p[0][2].Width, top.Width, p[0][0].Width,
             [&](int cx, int tw) { add(0, 1, x + cx, y, tw, top.Height); });
    TileSpan(width - p[2][0].Width - p[2][2].Width, bottom.Width, p[2][0].Width,
             [&](int cx, int tw) { add(2, 1, x + cx, y + height - bottom.Height, tw, bottom.Height); });
    TileSpan(height - p[0][0].Height - p[2][0].Height, left.Height, p[0][0].Height,
             [&](int cy, int th) { add(1, 0, x, y + cy, left.Width, th); });
    TileSpan(height - p[0][2].Height - p[2][2].Height, right.Height, p[0][2].Height,
             [&](int cy, int th) { add(1, 2, x + width - right.Width, y + cy, right.Width, th); });
    const int rightX = x + width - p[0][2].Width;
    const int bottomY = y + height - p[2][0].Height;
    add(0, 0, x, y, p[0][0].Width, p[0][0].Height);
    add(0, 2, rightX, y, p[0][2].Width, p[0][2].Height);
    add(2, 0, x, bottomY, p[2][0].Width, p[2][0].Height);
    add(2, 2, rightX, bottomY, p[2][2].Width, p[2][2].Height);
    std::erase_if(tiles, [](const NinePatchTile& t) { return t.Width <= 0 || t.Height <= 0; });
    return tiles;
}

NinePatch NinePatch::Copy() const {
    NinePatch view;
    view.Source = Source.Copy();
    view.Guides = Guides;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) view.Pieces[r][c] = Pieces[r][c].Copy();
    return view;
}

void NinePatch::Load(std::span<const std::uint8_t> bytes) {
    FindGuides(bytes, Guides);
    Source.LoadFromBytes(bytes);
    CutPieces();
}

void NinePatch::ReleaseSource() { Source.Dispose(); }

void NinePatch::FindGuides(std::span<const std::uint8_t> bytes, NinePatchGuides& guides) {
    gfx::GfxBitmap picture;
    if (!picture.LoadFromBytes(bytes)) return;
    const int width = picture.GetWidth();
    const int height = picture.GetHeight();
    NinePatchGuides found;
    for (int x = 0; x < width; ++x)
        if (picture.GetPixel(x, 0) == kNinePatchGuideColour) (found.X1 == 0 ? found.X1 : found.X2) = x + 1;
    for (int y = 0; y < height; ++y)
        if (picture.GetPixel(0, y) == kNinePatchGuideColour) (found.Y1 == 0 ? found.Y1 : found.Y2) = y + 1;
    if (found.X1 != 0 && found.Y1 != 0) guides = found;
}

void NinePatch::CutPieces() {
    partialTiles_.clear();
    piecePixelsRead_ = false;
    for (auto& row : Pieces)
        for (auto& piece : row) piece.Dispose();
    if (!Source.IsValid()) return;
    const int width = Source.GetWidth();
    const int height = Source.GetHeight();
    // Fewer than two guide lines in a direction leave no grid: nothing to draw.
    if (Guides.X2 <= Guides.X1 || Guides.Y2 <= Guides.Y1 || Guides.X2 > width || Guides.Y2 > height) return;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const gfx::Rect area = NinePatchPieceRect(Guides, width, height, r, c);
            if (area.Width > 0 && area.Height > 0)
                Source.CloneAreaI(area, gfx::kPixelFormat32bppArgb, Pieces[r][c]);
        }
}

bool NinePatch::ReadPiecePixels() {
    if (piecePixelsRead_) return true;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            gfx::GfxBitmap& piece = Pieces[r][c];
            std::vector<std::uint32_t>& pixels = piecePixels_[r][c];
            pixels.clear();
            if (!piece.IsValid()) continue;
            const int w = piece.GetWidth(), h = piece.GetHeight();
            Gdiplus::BitmapData data{};
            if (!piece.LockBits(gfx::Rect(0, 0, w, h), Gdiplus::ImageLockModeRead, gfx::kPixelFormat32bppArgb, data))
                return false;
            pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
            for (int y = 0; y < h; ++y)
                std::memcpy(pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w),
                            static_cast<const std::uint8_t*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride,
                            static_cast<std::size_t>(w) * 4);
            piece.UnlockBits(data);
        }
    piecePixelsRead_ = true;
    return true;
}

bool NinePatch::DrawAssembled(gfx::GfxCanvas& canvas, const gfx::Point& point, int width, int height,
                              const std::vector<NinePatchTile>& tiles) {
    const PieceSizes p = GetPieceSizes();
    for (int i = 0; i < 3; ++i)
        for (int k = 1; k < 3; ++k)
            if (p[k][i].Width != p[0][i].Width || p[i][k].Height != p[i][0].Height) return false;
    if (width <= 0 || height <= 0 || width < p[0][0].Width + p[0][2].Width || height < p[0][0].Height + p[2][0].Height)
        return false;
    if (!ReadPiecePixels()) return false;
    // Bands of about a million pixels keep the picture small for a very tall patch.
    const int bandRows = std::clamp((1 << 20) / width, 1, height);
    bool drawn = false;
    for (int top = 0; top < height; top += bandRows) {
        const int rows = std::min(bandRows, height - top);
        // A band wholly above or below the canvas would change nothing.
        if (point.Y + top >= canvas.GetHeight() || point.Y + top + rows <= 0) continue;
        gfx::GfxBitmap band;
        Gdiplus::BitmapData data{};
        if (!band.Create(width, rows, gfx::kPixelFormat32bppArgb) ||
            !band.LockBits(gfx::Rect(0, 0, width, rows), Gdiplus::ImageLockModeWrite, gfx::kPixelFormat32bppArgb, data)) {
            // Out of memory: before any band is drawn the tiles are tried instead.
            return drawn;
        }
        auto row = [&](int y) {
            return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(data.Scan0) +
                                                    static_cast<std::ptrdiff_t>(y) * data.Stride);
        };
        for (int y = 0; y < rows; ++y) std::fill_n(row(y), width, 0u);
        for (const NinePatchTile& t : tiles) {
            const int from = std::max(t.Y - point.Y, top), to = std::min(t.Y - point.Y + t.Height, top + rows);
            const std::vector<std::uint32_t>& pixels = piecePixels_[t.Row][t.Column];
            const int pieceWidth = p[t.Row][t.Column].Width;
            for (int y = from; y < to; ++y)
                std::memcpy(row(y - top) + (t.X - point.X),
                            pixels.data() + static_cast<std::size_t>(y - (t.Y - point.Y)) * static_cast<std::size_t>(pieceWidth),
                            static_cast<std::size_t>(t.Width) * 4);
        }
        band.UnlockBits(data);
        canvas.DrawImageAt(band, static_cast<float>(point.X), static_cast<float>(point.Y + top));
        drawn = true;
    }
    return true;
}

void NinePatch::Draw(gfx::GfxCanvas& canvas, const gfx::Point& point, int width, int height) {
    const PieceSizes sizes = GetPieceSizes();
    const std::vector<NinePatchTile> tiles = PlanNinePatch(sizes, point.X, point.Y, width, height);
    if (DrawAssembled(canvas, point, width, height, tiles)) return;
    for (const NinePatchTile& t : tiles) {
        gfx::GfxBitmap& piece = Pieces[t.Row][t.Column];
        const PieceSize full = sizes[t.Row][t.Column];
        if (t.Width == full.Width && t.Height == full.Height) {
            canvas.DrawImageAt(piece, static_cast<float>(t.X), static_cast<float>(t.Y));
            continue;
        }
        // A partial tile is the piece's top-left area, cut out so it lands unscaled.
        auto [it, added] = partialTiles_.try_emplace({t.Row, t.Column, t.Width, t.Height});
        gfx::GfxBitmap& tile = it->second;
        if (added) piece.CloneAreaI(gfx::Rect(0, 0, t.Width, t.Height), gfx::kPixelFormat32bppArgb, tile);
        if (tile.IsValid()) canvas.DrawImageAt(tile, static_cast<float>(t.X), static_cast<float>(t.Y));
    }
}

PieceSizes NinePatch::GetPieceSizes() {
    PieceSizes sizes;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            gfx::GfxBitmap& piece = Pieces[r][c];
            if (piece.IsValid()) sizes[r][c] = {piece.GetWidth(), piece.GetHeight()};
        }
    return sizes;
}

}  // namespace render
