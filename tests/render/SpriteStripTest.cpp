// Cutting strips into independent cells.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "PictureFixtures.h"
#include "assets/Assets.h"
#include "gfx/GfxBitmapCanvas.h"
#include "render/SpriteStrip.h"

namespace {

class SpriteStripTest : public fixtures::GdiplusTest {};

// Cell (c, r) of a strip is filled with 0xFF000000 | r << 16 | c << 8 | (its local x).
std::vector<std::uint8_t> GridStrip(int width, int height, int cellWidth, int cellHeight) {
    return fixtures::MakePng(width, height, [=](int x, int y) {
        return 0xFF000000u | static_cast<std::uint32_t>(y / cellHeight) << 16 |
               static_cast<std::uint32_t>(x / cellWidth) << 8 | static_cast<std::uint32_t>(x % cellWidth);
    });
}

TEST_F(SpriteStripTest, CellsInRowMajorOrderAndPartialCellsDropped) {
    struct Case {
        const char* Name;
        int Width, Height, CellWidth, CellHeight;
        int Columns, Rows;
    };
    const Case cases[] = {
        {"OneRow", 60, 5, 20, 5, 3, 1},
        {"PartialColumnDropped", 50, 5, 20, 5, 2, 1},
        {"TwoRows", 40, 10, 20, 5, 2, 2},
        {"CellLargerThanStrip", 10, 5, 20, 5, 0, 0},
        {"ZeroCellSize", 10, 5, 0, 5, 0, 0},
    };
    for (const auto& c : cases) {
        render::SpriteStrip strip;
        std::vector<gfx::GfxBitmapCanvas> out(2);  // previous cells are replaced
        strip.CutToBitmaps(GridStrip(c.Width, c.Height, c.CellWidth > 0 ? c.CellWidth : 1, c.CellHeight), c.CellWidth,
                           c.CellHeight, out);
        ASSERT_EQ(out.size(), static_cast<std::size_t>(c.Columns * c.Rows)) << c.Name;
        for (int i = 0; i < c.Columns * c.Rows; ++i) {
            gfx::GfxBitmapCanvas& cell = out[static_cast<std::size_t>(i)];
            EXPECT_EQ(cell.GetWidth(), c.CellWidth) << c.Name;
            EXPECT_EQ(cell.GetHeight(), c.CellHeight) << c.Name;
            const std::uint32_t expected = 0xFF000000u | static_cast<std::uint32_t>(i / c.Columns) << 16 |
                                           static_cast<std::uint32_t>(i % c.Columns) << 8 | 7u;
            EXPECT_EQ(cell.GetPixel(7, 2), expected) << c.Name << " cell " << i;
        }
    }
}

TEST_F(SpriteStripTest, UndecodableStripEmptiesOut) {
    render::SpriteStrip strip;
    std::vector<gfx::GfxBitmapCanvas> out(3);
    strip.CutToBitmaps(std::vector<std::uint8_t>{1, 2, 3}, 75, 31, out);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(strip.Cells.empty());
}

// The caller's cells are clones: they outlive the strip and each native bitmap is
// released once (a shared one would be released twice and crash at exit).
TEST_F(SpriteStripTest, BatteryCellsUsableAfterTheStripIsDestroyed) {
    std::vector<gfx::GfxBitmapCanvas> cells;
    {
        render::SpriteStrip strip;
        strip.CutToBitmaps(assets::BatteryStripPlain(), 75, 31, cells);
        ASSERT_EQ(cells.size(), 12u);
        ASSERT_EQ(strip.Cells.size(), 12u);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            EXPECT_NE(cells[i].GetHandle(), strip.Cells[i].GetHandle());
            EXPECT_FALSE(cells[i].IsView());
        }
        // Re-cutting replaces the strip's cells without touching the caller's.
        std::vector<gfx::GfxBitmapCanvas> second;
        strip.CutToBitmaps(assets::BatteryStripCharging(), 75, 31, second);
    }
    for (auto& cell : cells) {
        EXPECT_EQ(cell.GetWidth(), 75);
        EXPECT_EQ(cell.GetHeight(), 31);
    }
    // Cell 0 (level 1 to 9): a red fill starting at x = 3; the last cell is empty.
    bool red = false;
    for (int y = 0; y < 31; ++y) {
        const std::uint32_t c = cells[0].GetPixel(3, y);
        red = red || ((c >> 24) == 0xFF && fixtures::Channel(c, 16) > 200 && fixtures::Channel(c, 8) < 100);
    }
    EXPECT_TRUE(red);
    for (int y = 0; y < 31; y += 2)
        for (int x = 0; x < 75; x += 2) ASSERT_EQ(cells[11].GetPixel(x, y) >> 24, 0u) << x << "," << y;
    // The cells draw: each has its own Graphics.
    for (auto& cell : cells) EXPECT_NE(cell.BitmapGraphics(), nullptr);
}

TEST_F(SpriteStripTest, PngCellsLoseAlpha) {
    render::SpriteStrip strip;
    std::vector<std::vector<std::uint8_t>> out{{1, 2}};
    strip.CutToPngBytes(assets::BatteryStripPlain(), 75, 31, out);
    ASSERT_EQ(out.size(), 12u);
    gfx::GfxBitmap last;
    ASSERT_TRUE(last.LoadFromBytes(out[11]));
    EXPECT_EQ(last.GetWidth(), 75);
    EXPECT_EQ(last.GetPixel(30, 15), 0xFF000000u);  // transparent came out opaque black

    // Each cell, handed out and kept, shows its place in the strip laid over black: opaque
    // stays, half-transparent darkens by half, clear is black.
    const struct { std::uint32_t strip, cell; } cases[] = {
        {0xFF3366CC, 0xFF3366CC}, {0x80FF8040, 0xFF804020}, {0x00FFFFFF, 0xFF000000}};
    const auto bytes = fixtures::MakePng(12, 2, [&](int x, int) { return cases[x / 4].strip; });
    strip.CutToPngBytes(bytes, 4, 2, out);
    ASSERT_EQ(out.size(), 3u);
    ASSERT_EQ(strip.PngCells.size(), 3u);
    for (const auto* cells : {&out, &strip.PngCells}) {
        for (std::size_t i = 0; i < 3; ++i) {
            gfx::GfxBitmap cell;
            ASSERT_TRUE(cell.LoadFromBytes((*cells)[i])) << i;
            EXPECT_EQ(cell.GetWidth(), 4);
            for (auto [x, y] : {std::pair{0, 0}, {3, 1}}) {
                const std::uint32_t got = cell.GetPixel(x, y);
                EXPECT_EQ(got >> 24, 0xFFu) << i;
                for (int shift : {0, 8, 16})
                    EXPECT_NEAR(fixtures::Channel(got, shift), fixtures::Channel(cases[i].cell, shift), 1)
                        << "cell " << i << std::hex << " " << got;
            }
        }
    }
}

}  // namespace
