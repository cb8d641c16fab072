#pragma once
// Cuts a strip picture (icons side by side, e.g. the battery levels) into equal
// cells. Every cell is a picture of its own: the cells the strip keeps and the
// cells it hands out never share a native bitmap.
#include <cstdint>
#include <span>
#include <vector>

#include "gfx/GfxBitmapCanvas.h"

namespace render {

inline constexpr std::uint32_t kPixelFormat32bppPargb = 0xE200B;

class SpriteStrip {
public:
    SpriteStrip() = default;
    SpriteStrip(SpriteStrip&&) = default;
    SpriteStrip& operator=(SpriteStrip&&) = default;
    // A view sharing the cells' bitmaps; it never releases them.
    SpriteStrip Copy() const;

    // Cells in row-major order; a partial column or row at the far edge is dropped.
    // out's previous cells are destroyed and it receives independent clones.
    void CutToBitmaps(std::span<const std::uint8_t> strip, int cellWidth, int cellHeight,
                      std::vector<gfx::GfxBitmapCanvas>& out);
    // The same cells as PNG bytes made through a GDI bitmap, which keeps no alpha:
    // transparent pixels come out black.
    void CutToPngBytes(std::span<const std::uint8_t> strip, int cellWidth, int cellHeight,
                       std::vector<std::vector<std::uint8_t>>& out);

    std::vector<gfx::GfxBitmapCanvas> Cells;
    std::vector<std::vector<std::uint8_t>> PngCells;
};

}  // namespace render
