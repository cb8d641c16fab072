// Nine-patch guides, pieces and tiling.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "PictureFixtures.h"
#include "assets/Assets.h"
#include "render/NinePatch.h"

namespace {

using render::NinePatchTile;
using render::PieceSizes;

// Columns 3, 4, 2 wide and rows 2, 3, 4 high: 11 x 11 with the guide lines.
const fixtures::NinePatchLayout kLayout{{3, 4, 2}, {2, 3, 4}};

PieceSizes SizesOf(const fixtures::NinePatchLayout& l) {
    PieceSizes s;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) s[r][c] = {l.Columns[c], l.Rows[r]};
    return s;
}

using TileTuple = std::tuple<int, int, int, int>;  // x, y, width, height

std::vector<TileTuple> TilesOf(const std::vector<NinePatchTile>& tiles, int row, int column) {
    std::vector<TileTuple> out;
    for (const auto& t : tiles)
        if (t.Row == row && t.Column == column) out.emplace_back(t.X, t.Y, t.Width, t.Height);
    return out;
}

TEST(PlanNinePatch, NaturalSizeGivesOneTileEachInDrawingOrder) {
    const auto tiles = render::PlanNinePatch(SizesOf(kLayout), 10, 20, 9, 9);
    const std::vector<std::tuple<int, int, int, int, int, int>> expected{
        {1, 1, 13, 22, 4, 3},  // centre
        {0, 1, 13, 20, 4, 2},  // top
        {2, 1, 13, 25, 4, 4},  // bottom
        {1, 0, 10, 22, 3, 3},  // left
        {1, 2, 17, 22, 2, 3},  // right
        {0, 0, 10, 20, 3, 2},  {0, 2, 17, 20, 2, 2}, {2, 0, 10, 25, 3, 4}, {2, 2, 17, 25, 2, 4},
    };
    std::vector<std::tuple<int, int, int, int, int, int>> got;
    for (const auto& t : tiles) got.emplace_back(t.Row, t.Column, t.X, t.Y, t.Width, t.Height);
    EXPECT_EQ(got, expected);
}

TEST(PlanNinePatch, OnePixelWiderAddsPartialTilesAtTheFarEnd) {
    const auto tiles = render::PlanNinePatch(SizesOf(kLayout), 10, 20, 10, 9);
    EXPECT_EQ(TilesOf(tiles, 0, 1), (std::vector<TileTuple>{{13, 20, 4, 2}, {17, 20, 1, 2}}));
    EXPECT_EQ(TilesOf(tiles, 1, 1), (std::vector<TileTuple>{{13, 22, 4, 3}, {17, 22, 1, 3}}));
    EXPECT_EQ(TilesOf(tiles, 0, 2), (std::vector<TileTuple>{{18, 20, 2, 2}}));
}

TEST(PlanNinePatch, SpansAndTallTargets) {
    struct Case {
        const char* Name;
        int Width, Height;
        std::vector<TileTuple> Top, Left, Centre;
    };
    const Case cases[] = {
        // Span 3 with a 4-wide middle piece: one partial tile, no whole one.
        {"ShortSpanOnlyPartial", 8, 9, {{13, 20, 3, 2}}, {{10, 22, 3, 3}}, {{13, 22, 3, 3}}},
        {"ZeroSpanNoTiles", 5, 6, {}, {}, {}},
        {"NegativeSpanNoTiles", 4, 5, {}, {}, {}},
        // Height 2 + 3 * 3 + 1 + 4: three whole left tiles and a 1-high partial one.
        {"TallTarget", 9, 16, {{13, 20, 4, 2}}, {{10, 22, 3, 3}, {10, 25, 3, 3}, {10, 28, 3, 3}, {10, 31, 3, 1}}, {}},
    };
    for (const auto& c : cases) {
        const auto tiles = render::PlanNinePatch(SizesOf(kLayout), 10, 20, c.Width, c.Height);
        EXPECT_EQ(TilesOf(tiles, 0, 1), c.Top) << c.Name;
        EXPECT_EQ(TilesOf(tiles, 1, 0), c.Left) << c.Name;
        if (!c.Centre.empty()) {
            EXPECT_EQ(TilesOf(tiles, 1, 1), c.Centre) << c.Name;
        }
        EXPECT_EQ(TilesOf(tiles, 2, 2).size(), 1u) << c.Name;
    }
}

TEST(PlanNinePatch, TooSmallTargetOverlapsCornersBottomRightLast) {
    const auto tiles = render::PlanNinePatch(SizesOf(kLayout), 0, 0, 4, 5);
    ASSERT_EQ(tiles.size(), 4u);
    EXPECT_EQ(std::make_tuple(tiles[0].Row, tiles[0].Column, tiles[0].X, tiles[0].Y), std::make_tuple(0, 0, 0, 0));
    EXPECT_EQ(std::make_tuple(tiles[1].Row, tiles[1].Column, tiles[1].X, tiles[1].Y), std::make_tuple(0, 2, 2, 0));
    EXPECT_EQ(std::make_tuple(tiles[2].Row, tiles[2].Column, tiles[2].X, tiles[2].Y), std::make_tuple(2, 0, 0, 1));
    EXPECT_EQ(std::make_tuple(tiles[3].Row, tiles[3].Column, tiles[3].X, tiles[3].Y), std::make_tuple(2, 2, 2, 1));
}

TEST(PlanNinePatch, PieceWithoutSizeGetsNoTiles) {
    PieceSizes sizes = SizesOf({{3, 0, 2}, {2, 0, 4}});
    const auto tiles = render::PlanNinePatch(sizes, 0, 0, 50, 50);
    EXPECT_TRUE(TilesOf(tiles, 1, 1).empty());
    EXPECT_TRUE(TilesOf(tiles, 0, 1).empty());
    EXPECT_TRUE(TilesOf(tiles, 1, 0).empty());
    EXPECT_EQ(tiles.size(), 4u);
    EXPECT_TRUE(render::PlanNinePatch(PieceSizes{}, 0, 0, 50, 50).empty());
}

class NinePatchPiecesTest : public fixtures::GdiplusTest {};

TEST_F(NinePatchPiecesTest, GuidesFoundAndPiecesCutPixelExact) {
    const auto png = fixtures::MakeNinePatchPng(kLayout);
    render::NinePatch patch;
    patch.Load(png);
    EXPECT_EQ(patch.Guides.X1, 4);
    EXPECT_EQ(patch.Guides.X2, 9);
    EXPECT_EQ(patch.Guides.Y1, 3);
    EXPECT_EQ(patch.Guides.Y2, 7);
    patch.ReleaseSource();
    EXPECT_FALSE(patch.Source.IsValid());
    const PieceSizes sizes = patch.GetPieceSizes();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            ASSERT_EQ(sizes[r][c].Width, kLayout.Columns[c]);
            ASSERT_EQ(sizes[r][c].Height, kLayout.Rows[r]);
            gfx::GfxBitmap& piece = patch.Pieces[r][c];
            EXPECT_EQ(piece.GetPixelFormat(), gfx::kPixelFormat32bppArgb);
            for (int ly = 0; ly < kLayout.Rows[r]; ++ly)
                for (int lx = 0; lx < kLayout.Columns[c]; ++lx)
                    ASSERT_EQ(piece.GetPixel(lx, ly), fixtures::NinePatchPixel(r, c, lx, ly)) << r << c;
        }
}

TEST_F(NinePatchPiecesTest, GuidesKeptWhenTopRowHasNoMagenta) {
    const auto plain = fixtures::MakePng(8, 8, [](int x, int y) { return x == 0 && y == 3 ? 0xFFFF00FFu : 0xFF102030u; });
    render::NinePatch patch;
    render::NinePatchGuides guides{1, 2, 3, 4};
    patch.FindGuides(plain, guides);
    EXPECT_EQ(std::make_tuple(guides.X1, guides.Y1, guides.X2, guides.Y2), std::make_tuple(1, 2, 3, 4));
    patch.FindGuides(std::vector<std::uint8_t>{1, 2, 3}, guides);
    EXPECT_EQ(guides.X1, 1);
}

TEST_F(NinePatchPiecesTest, UndecodableOrGuidelessPictureHasNoPieces) {
    render::NinePatch broken;
    broken.Load(std::vector<std::uint8_t>{1, 2, 3, 4});
    render::NinePatch guideless;
    guideless.Load(fixtures::MakePng(8, 8, [](int, int) { return 0xFF102030u; }));
    for (auto* patch : {&broken, &guideless})
        for (auto& row : patch->Pieces)
            for (auto& piece : row) EXPECT_FALSE(piece.IsValid());
}

struct EmbeddedCase {
    const char* Name;
    assets::Bytes (*Picture)();
    int X1, X2, Y1, Y2;
};

class EmbeddedNinePatchTest : public fixtures::GdiplusTest, public ::testing::WithParamInterface<EmbeddedCase> {};

TEST_P(EmbeddedNinePatchTest, GuidesOfTheProgramsPictures) {
    const EmbeddedCase& c = GetParam();
    render::NinePatch patch;
    patch.Load(c.Picture());
    EXPECT_EQ(std::make_tuple(patch.Guides.X1, patch.Guides.X2, patch.Guides.Y1, patch.Guides.Y2),
              std::make_tuple(c.X1, c.X2, c.Y1, c.Y2));
    const PieceSizes sizes = patch.GetPieceSizes();
    EXPECT_EQ(sizes[1][1].Width, c.X2 - c.X1 - 1);
    EXPECT_EQ(sizes[1][1].Height, c.Y2 - c.Y1 - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EmbeddedNinePatchTest,
    ::testing::Values(EmbeddedCase{"TextBubbleLeft", assets::TextBubbleLeft, 37, 164, 79, 109},
                      EmbeddedCase{"TextBubbleRight", assets::TextBubbleRight, 14, 141, 79, 109},
                      EmbeddedCase{"VoiceBubbleLeft", assets::VoiceBubbleLeft, 118, 157, 97, 105},
                      EmbeddedCase{"VoiceBubbleRight", assets::VoiceBubbleRight, 21, 60, 97, 105},
                      EmbeddedCase{"NoticeBox", assets::NoticeBox, 12, 71, 13, 48},
                      EmbeddedCase{"CardLeft", assets::CardLeft, 38, 151, 78, 97},
                      EmbeddedCase{"CardRight", assets::CardRight, 16, 129, 78, 97},
                      EmbeddedCase{"RedPacketCardRight", assets::RedPacketCardRight, 16, 129, 78, 97},
                      EmbeddedCase{"PhotoMaskLeft", assets::PhotoMaskLeft, 29, 157, 80, 140},
                      EmbeddedCase{"PhotoMaskRight", assets::PhotoMaskRight, 11, 139, 80, 140},
                      EmbeddedCase{"PhotoFrameLeft", assets::PhotoFrameLeft, 29, 157, 80, 140},
                      EmbeddedCase{"PhotoFrameRight", assets::PhotoFrameRight, 11, 139, 80, 140}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
