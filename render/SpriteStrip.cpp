#include "render/SpriteStrip.h"

#include "gfx/GfxBitmap.h"
#include "gfx/GfxCodecs.h"
#include "render/PictureConvert.h"

namespace render {
namespace {

// Calls take(cell) for each cell cut from the strip, row by row.
template <typename Take>
void CutCells(std::span<const std::uint8_t> bytes, int cellWidth, int cellHeight, Take take) {
    if (cellWidth <= 0 || cellHeight <= 0) return;
    gfx::GfxBitmap strip;
    if (!strip.LoadFromBytes(bytes)) return;
    const int columns = strip.GetWidth() / cellWidth;
    const int rows = strip.GetHeight() / cellHeight;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            gfx::GfxBitmapCanvas cell;
            if (strip.CloneAreaI(gfx::Rect(c * cellWidth, r * cellHeight, cellWidth, cellHeight),
                                 kPixelFormat32bppPargb, cell))
                take(cell);
        }
}

}  // namespace

SpriteStrip SpriteStrip::Copy() const {
    SpriteStrip view;
    for (const auto& cell : Cells) view.Cells.push_back(cell.Copy());
    view.PngCells = PngCells;
    return view;
}

void SpriteStrip::CutToBitmaps(std::span<const std::uint8_t> strip, int cellWidth, int cellHeight,
                               std::vector<gfx::GfxBitmapCanvas>& out) {
    Cells.clear();
    CutCells(strip, cellWidth, cellHeight, [&](gfx::GfxBitmapCanvas& cell) { Cells.push_back(std::move(cell)); });
    // The caller's cells are clones, so destroying the strip (or the caller's
    // array) releases each native bitmap exactly once.
    out.clear();
    for (auto& cell : Cells) {
        gfx::GfxBitmapCanvas clone;
        if (cell.Clone(clone)) out.push_back(std::move(clone));
    }
}

void SpriteStrip::CutToPngBytes(std::span<const std::uint8_t> strip, int cellWidth, int cellHeight,
                                std::vector<std::vector<std::uint8_t>>& out) {
    PngCells.clear();
    CutCells(strip, cellWidth, cellHeight, [&](gfx::GfxBitmapCanvas& cell) {
        gfx::UniqueBitmap gdi = cell.GetHBitmap(0);
        PngCells.push_back(gdi ? HBitmapToBytes(gdi.get(), gfx::kFormatPng) : std::vector<std::uint8_t>{});
    });
    out = PngCells;
}

}  // namespace render
