#pragma once
// Draws a picture with magenta guide lines at any size: two full columns and two
// full rows of opaque 0xFFFF00FF split it into a 3 x 3 grid; the corners keep
// their size, the edges and the centre are tiled (never scaled), and the guide
// lines themselves are never drawn.
#include <array>
#include <map>
#include <cstdint>
#include <span>
#include <vector>

#include "gfx/GfxBitmap.h"

namespace gfx {
class GfxCanvas;
}

namespace render {

inline constexpr gfx::ARGB kNinePatchGuideColour = 0xFFFF00FF;

// 1-based positions of the guide lines; 0 = none found.
struct NinePatchGuides {
    int X1 = 0;  // first guide column (from the top row)
    int Y1 = 0;  // first guide row (from the left column)
    int X2 = 0;  // last guide column
    int Y2 = 0;  // last guide row
};

// The source rectangle of piece (row, column) of a width x height picture; rows
// and columns are 0 top/left, 1 middle, 2 bottom/right.
gfx::Rect NinePatchPieceRect(const NinePatchGuides& guides, int width, int height, int row, int column);

struct PieceSize {
    int Width = 0;
    int Height = 0;
};
using PieceSizes = std::array<std::array<PieceSize, 3>, 3>;

// One piece drawn at natural size, or its top-left Width x Height area when that
// is smaller than the piece (a partial tile at the far end of a span).
struct NinePatchTile {
    int Row = 0;
    int Column = 0;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};

// The tiles of a drawing at (x, y), width x height, in drawing order: centre,
// top, bottom, left and right edges, then the four corners. A span of zero or less,
// or a piece without size, gets no tiles.
std::vector<NinePatchTile> PlanNinePatch(const PieceSizes& pieces, int x, int y, int width, int height);

class NinePatch {
public:
    NinePatch() = default;
    NinePatch(NinePatch&&) = default;
    NinePatch& operator=(NinePatch&&) = default;
    // A view sharing the decoded picture and the pieces; it never releases them.
    NinePatch Copy() const;

    // Finds the guides, decodes the picture and cuts the pieces.
    void Load(std::span<const std::uint8_t> bytes);
    // Frees the decoded picture early; the pieces stay usable.
    void ReleaseSource();
    void Draw(gfx::GfxCanvas& canvas, const gfx::Point& point, int width, int height);
    void CutPieces();
    // Stores the guides only when a guide column and a guide row were found.
    void FindGuides(std::span<const std::uint8_t> bytes, NinePatchGuides& guides);

    PieceSizes GetPieceSizes();

    gfx::GfxBitmap Source;
    NinePatchGuides Guides;
    std::array<std::array<gfx::GfxBitmap, 3>, 3> Pieces;

private:
    // Where the pieces form a grid (each column one width, each row one height) and
    // the size holds the corners, the tiles do not overlap: they are put together
    // into one picture (in bands for a tall one) and drawn at once, which lays the
    // same pixels where one drawing per tile would. False when that does not apply.
    bool DrawAssembled(gfx::GfxCanvas& canvas, const gfx::Point& point, int width, int height,
                       const std::vector<NinePatchTile>& tiles);
    // The pieces' pixels (32-bpp ARGB, rows top first), read once.
    bool ReadPiecePixels();

    // The partial tiles cut so far (row, column, width, height): a patch drawn again
    // at other sizes cuts each only once.
    std::map<std::array<int, 4>, gfx::GfxBitmap> partialTiles_;
    std::array<std::array<std::vector<std::uint32_t>, 3>, 3> piecePixels_;
    bool piecePixelsRead_ = false;
};

}  // namespace render
