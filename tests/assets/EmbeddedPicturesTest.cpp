// The embedded pictures: sizes, nine-patch guides, binary masks, key colours.
#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <string>

#include "Picture.h"
#include "assets/Assets.h"
#include "support/TestSupport.h"

namespace {

using assettest::Picture;
using Bytes = assets::Bytes;

constexpr std::uint32_t kGuide = 0xFFFF00FF;
constexpr std::uint32_t kMaskKey = 0xFFFF00FE;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kGreen = 0xFF90CF51;
constexpr std::uint32_t kOrange = 0xFFFA9D3B;

struct Sample {
    int x, y;
    std::uint32_t argb;
};

struct NinePatchCase {
    const char* name;
    Bytes (*bytes)();
    int w, h, x1, x2, y1, y2;
    bool mask;
    Sample samples[2];
};

// Sample points lie in the middle band (or the footer of a card), away from edges.
const NinePatchCase kNinePatches[] = {
    {"TextBubbleLeft", assets::TextBubbleLeft, 177, 123, 37, 164, 79, 109, false,
     {{90, 95, kWhite}, {100, 40, kWhite}}},
    {"TextBubbleRight", assets::TextBubbleRight, 177, 123, 14, 141, 79, 109, false,
     {{80, 95, kGreen}, {70, 40, kGreen}}},
    {"VoiceBubbleLeft", assets::VoiceBubbleLeft, 177, 123, 118, 157, 97, 105, false,
     {{130, 100, 0xFFE5E5E5}, {140, 30, 0xFFE5E5E5}}},
    {"VoiceBubbleRight", assets::VoiceBubbleRight, 177, 123, 21, 60, 97, 105, false,
     {{40, 100, kGreen}, {30, 30, kGreen}}},
    {"NoticeBox", assets::NoticeBox, 83, 60, 12, 71, 13, 48, false,
     {{40, 30, 0x1F000000}, {40, 2, 0x1F000000}}},
    {"CardLeft", assets::CardLeft, 166, 162, 38, 151, 78, 97, false,
     {{90, 85, kOrange}, {90, 140, kWhite}}},
    {"CardRight", assets::CardRight, 166, 162, 16, 129, 78, 97, false,
     {{70, 85, kOrange}, {70, 140, kWhite}}},
    {"RedPacketCardRight", assets::RedPacketCardRight, 166, 162, 16, 129, 78, 97, false,
     {{70, 85, kOrange}, {70, 140, kWhite}}},
    {"PhotoMaskLeft", assets::PhotoMaskLeft, 167, 150, 29, 157, 80, 140, true,
     {{90, 110, 0}, {1, 2, kMaskKey}}},
    {"PhotoMaskRight", assets::PhotoMaskRight, 167, 150, 11, 139, 80, 140, true,
     {{80, 110, 0}, {165, 2, kMaskKey}}},
    {"PhotoFrameLeft", assets::PhotoFrameLeft, 167, 150, 29, 157, 80, 140, false,
     {{90, 110, 0}, {2, 2, 0}}},
    {"PhotoFrameRight", assets::PhotoFrameRight, 167, 150, 11, 139, 80, 140, false,
     {{80, 110, 0}, {164, 2, 0}}},
};

void PrintTo(const NinePatchCase& c, std::ostream* os) { *os << c.name; }

class NinePatchPictures : public ::testing::TestWithParam<NinePatchCase> {};

TEST_P(NinePatchPictures, SizeGuidesBandsAndColours) {
    const NinePatchCase& c = GetParam();
    Picture pic(c.bytes());
    ASSERT_TRUE(pic.Ok());
    ASSERT_EQ(pic.Width(), c.w);
    ASSERT_EQ(pic.Height(), c.h);

    // Row 0 and column 0 hold exactly the two guide pixels, at the given 1-based places.
    std::vector<int> top, left;
    for (int x = 0; x < c.w; ++x)
        if (pic.At(x, 0) == kGuide) top.push_back(x + 1);
    for (int y = 0; y < c.h; ++y)
        if (pic.At(0, y) == kGuide) left.push_back(y + 1);
    EXPECT_EQ(top, (std::vector<int>{c.x1, c.x2}));
    EXPECT_EQ(left, (std::vector<int>{c.y1, c.y2}));

    // Guide lines run the full height and width, and magenta appears nowhere else.
    int stray = 0, broken = 0;
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            bool onGuide = x == c.x1 - 1 || x == c.x2 - 1 || y == c.y1 - 1 || y == c.y2 - 1;
            bool magenta = pic.At(x, y) == kGuide;
            if (onGuide && !magenta) ++broken;
            if (!onGuide && magenta) ++stray;
        }
    }
    EXPECT_EQ(broken, 0);
    EXPECT_EQ(stray, 0);

    // Tiled bands: every column of the middle column band alike, every row of the
    // middle row band alike (guide rows and columns aside).
    int unevenColumns = 0, unevenRows = 0;
    for (int x = c.x1 + 1; x < c.x2 - 1; ++x)
        for (int y = 0; y < c.h; ++y)
            if (y != c.y1 - 1 && y != c.y2 - 1 && pic.At(x, y) != pic.At(c.x1, y)) ++unevenColumns;
    for (int y = c.y1 + 1; y < c.y2 - 1; ++y)
        for (int x = 0; x < c.w; ++x)
            if (x != c.x1 - 1 && x != c.x2 - 1 && pic.At(x, y) != pic.At(x, c.y1)) ++unevenRows;
    EXPECT_EQ(unevenColumns, 0);
    EXPECT_EQ(unevenRows, 0);

    if (c.mask) {
        // The colour key drops exactly 0xFF00FE, so anti-aliased edges would leave a fringe.
        int notBinary = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                std::uint32_t p = pic.At(x, y);
                if (p != kGuide && p != kMaskKey && (p >> 24) != 0) ++notBinary;
            }
        EXPECT_EQ(notBinary, 0);
    }

    for (const Sample& s : c.samples) {
        std::uint32_t p = pic.At(s.x, s.y);
        if ((s.argb >> 24) == 0)
            EXPECT_EQ(p >> 24, 0u) << "at " << s.x << "," << s.y;
        else
            EXPECT_EQ(p, s.argb) << std::hex << "at " << std::dec << s.x << "," << s.y;
    }
}

INSTANTIATE_TEST_SUITE_P(All, NinePatchPictures, ::testing::ValuesIn(kNinePatches),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NinePatchPictures, PhotoFramesOutlineTheMaskEdge) {
    // Across the middle row, the frame is visible where the mask turns from key to clear.
    for (auto [mask, frame] : {std::pair{assets::PhotoMaskLeft(), assets::PhotoFrameLeft()},
                               std::pair{assets::PhotoMaskRight(), assets::PhotoFrameRight()}}) {
        Picture m(mask), f(frame);
        ASSERT_TRUE(m.Ok() && f.Ok());
        int y = 110, edges = 0;
        for (int x = 1; x < m.Width(); ++x) {
            if ((m.At(x - 1, y) == kMaskKey) != (m.At(x, y) == kMaskKey) &&
                m.At(x, y) != kGuide && m.At(x - 1, y) != kGuide) {
                ++edges;
                EXPECT_GT(f.Alpha(x - 1, y) + f.Alpha(x, y), 0u) << "edge at " << x;
            }
        }
        EXPECT_EQ(edges, 2);
    }
}

TEST(NinePatchPictures, RedPacketCardLooksLikeMyCard) {
    Picture a(assets::CardRight()), b(assets::RedPacketCardRight());
    ASSERT_TRUE(a.Ok() && b.Ok());
    int diff = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.At(x, y) != b.At(x, y)) ++diff;
    EXPECT_EQ(diff, 0);
}

struct PlainCase {
    const char* name;
    Bytes bytes;
    int w, h;
    bool whiteGlyph;  // white on transparent
    Sample samples[3];
};

std::vector<PlainCase> PlainCases() {
    const Sample none{-1, -1, 0};
    return {
        {"AvatarFrame", assets::AvatarFrame(), 126, 126, false,
         {{0, 0, 0x07000000}, {2, 60, 0x0F000000}, {60, 60, 0}}},
        {"TransferIcon", assets::TransferIcon(), 102, 102, true, {{51, 3, kWhite}, {51, 51, 0}, none}},
        {"ReceivedIcon", assets::ReceivedIcon(), 102, 102, true, {{51, 3, kWhite}, none, none}},
        {"RedPacketIcon", assets::RedPacketIcon(), 106, 118, false, {{53, 90, 0xFFE5493D}, {1, 1, 0}, none}},
        {"CardFooterLogo", assets::CardFooterLogo(), 42, 45, false, {{0, 0, 0}, none, none}},
        {"TopBarGradient", assets::TopBarGradient(), 1275, 192, false,
         {{0, 0, 0xE618171B}, {1274, 191, 0xE6303031}, {600, 96, 0xE6242426}}},
        {"BackArrowIcon", assets::BackArrowIcon(), 45, 90, true, {{8, 45, kWhite}, {40, 45, 0}, none}},
        {"PersonIcon", assets::PersonIcon(), 90, 90, true, {{45, 18, kWhite}, {45, 32, 0}, none}},
        {"InputBarPicture", assets::InputBarPicture(), 1242, 135, false,
         {{600, 68, kWhite}, {600, 125, 0xFFF4F4F6}, {600, 0, 0xFFD3D3D6}}},
        {"SignalDots1", assets::SignalDots(1), 100, 16, true, {{7, 8, kWhite}, {28, 8, 0}, none}},
        {"SignalDots5", assets::SignalDots(5), 100, 16, true, {{7, 8, kWhite}, {92, 8, kWhite}, none}},
        {"Carrier0", assets::CarrierPictures(0), 142, 40, true, {none, none, none}},
        {"Carrier1", assets::CarrierPictures(1), 142, 40, true, {none, none, none}},
        {"Carrier2", assets::CarrierPictures(2), 142, 40, true, {none, none, none}},
        {"Network3G", assets::NetworkIcons(0), 57, 27, true, {none, none, none}},
        {"Network4G", assets::NetworkIcons(1), 57, 27, true, {none, none, none}},
        {"NetworkWifi", assets::NetworkIcons(2), 37, 27, true, {{18, 23, kWhite}, none, none}},
        {"StatusBolt", assets::StatusIcons(0), 18, 29, true, {{9, 14, kWhite}, none, none}},
        {"StatusLocation", assets::StatusIcons(1), 25, 26, true, {none, none, none}},
        {"StatusAlarm", assets::StatusIcons(2), 28, 27, true, {none, none, none}},
        {"StatusRotationLock", assets::StatusIcons(3), 34, 30, true, {{17, 19, kWhite}, none, none}},
        {"StatusRoundPlus", assets::StatusIcons(4), 39, 38, true, {{19, 19, kWhite}, none, none}},
        {"DefaultAvatarLeft", assets::DefaultAvatarLeft(), 120, 120, false, {none, none, none}},
        {"DefaultAvatarRight", assets::DefaultAvatarRight(), 120, 120, false, {none, none, none}},
        // The hot spot (9, 5) is a black pixel in a white ring; the small square is open.
        {"CaptureCursor", assets::CaptureCursor(), 32, 32, false,
         {{9, 5, 0xFF000000}, {9, 4, kWhite}, {18, 15, 0}}},
        {"CaptureCancelPicture", assets::CaptureCancelPicture(), 12, 12, false,
         {{6, 6, 0xFFD93025}, {0, 0, 0}, {6, 0, 0}}},
        {"CaptureConfirmPicture", assets::CaptureConfirmPicture(), 16, 12, false,
         {{6, 9, 0xFF1E8E3E}, {0, 0, 0}, {15, 11, 0}}},
    };
}

TEST(PlainPictures, SizesColoursAndWhiteGlyphs) {
    for (const PlainCase& c : PlainCases()) {
        SCOPED_TRACE(c.name);
        Picture pic(c.bytes);
        ASSERT_TRUE(pic.Ok());
        EXPECT_EQ(pic.Width(), c.w);
        EXPECT_EQ(pic.Height(), c.h);
        if (pic.Width() != c.w || pic.Height() != c.h) continue;
        int visible = 0, tinted = 0, opaque = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                std::uint32_t p = pic.At(x, y);
                if (p >> 24) ++visible;
                if ((p >> 24) == 255) ++opaque;
                if ((p >> 24) && (p & 0xFFFFFF) != 0xFFFFFF) ++tinted;
            }
        EXPECT_GT(visible, 0);
        if (c.whiteGlyph) {
            EXPECT_EQ(tinted, 0);
            EXPECT_GT(opaque, 0);
        }
        for (const Sample& s : c.samples) {
            if (s.x < 0) continue;
            std::uint32_t p = pic.At(s.x, s.y);
            if ((s.argb >> 24) == 0)
                EXPECT_EQ(p >> 24, 0u) << "at " << s.x << "," << s.y;
            else
                EXPECT_EQ(p, s.argb) << std::hex << p << " at " << std::dec << s.x << "," << s.y;
        }
    }
}

TEST(PlainPictures, GradientKeepsAlpha230AndRunsTopToBottom) {
    Picture g(assets::TopBarGradient());
    ASSERT_TRUE(g.Ok());
    for (int y = 0; y < 192; y += 7)
        for (int x : {0, 621, 1241, 1274}) EXPECT_EQ(g.Alpha(x, y), 230u) << x << "," << y;
    for (int y = 1; y < 192; ++y) EXPECT_GE(g.At(0, y) & 0xFF, g.At(0, y - 1) & 0xFF);
}

TEST(PlainPictures, OpaquePicturesHaveNoHoles) {
    for (Bytes b : {assets::InputBarPicture(), assets::DefaultAvatarLeft(), assets::DefaultAvatarRight()}) {
        Picture pic(b);
        ASSERT_TRUE(pic.Ok());
        int holes = 0;
        for (int y = 0; y < pic.Height(); ++y)
            for (int x = 0; x < pic.Width(); ++x)
                if (pic.Alpha(x, y) != 255) ++holes;
        EXPECT_EQ(holes, 0);
    }
}

TEST(PlainPictures, FaintFooterLogo) {
    Picture pic(assets::CardFooterLogo());
    ASSERT_TRUE(pic.Ok());
    std::uint32_t maxAlpha = 0;
    for (int y = 0; y < pic.Height(); ++y)
        for (int x = 0; x < pic.Width(); ++x) maxAlpha = std::max(maxAlpha, pic.Alpha(x, y));
    EXPECT_GT(maxAlpha, 60u);
    EXPECT_LT(maxAlpha, 200u);
}

TEST(PlainPictures, DefaultAvatarsDiffer) {
    Picture a(assets::DefaultAvatarLeft()), b(assets::DefaultAvatarRight());
    ASSERT_TRUE(a.Ok() && b.Ok());
    int diff = 0;
    for (int y = 0; y < 120; y += 4)
        for (int x = 0; x < 120; x += 4)
            if (a.At(x, y) != b.At(x, y)) ++diff;
    EXPECT_GT(diff, 100);
}

TEST(SignalDots, FilledDotsCountUp) {
    for (int n = 1; n <= 5; ++n) {
        Picture pic(assets::SignalDots(n));
        ASSERT_TRUE(pic.Ok());
        for (int i = 0; i < 5; ++i) {
            int cx = static_cast<int>(7.6 + 21.2 * i);
            EXPECT_EQ(pic.Alpha(cx, 8), i < n ? 255u : 0u) << n << " dots, dot " << i;
            EXPECT_GT(pic.Alpha(cx, 1), 0u) << "outline of dot " << i;
        }
    }
}

struct BatteryCase {
    const char* name;
    Bytes bytes;
    int ends[11];
    std::uint32_t lowColour, colour;
};

TEST(BatteryStrips, FillEndsPerCell) {
    const BatteryCase cases[] = {
        {"plain", assets::BatteryStripPlain(), {5, 8, 15, 23, 30, 36, 42, 48, 54, 60, 66},
         0xFFFF3B30, kWhite},
        {"charging", assets::BatteryStripCharging(), {5, 8, 11, 23, 30, 36, 42, 48, 54, 60, 66},
         0xFF4CD964, 0xFF4CD964},
    };
    for (const BatteryCase& c : cases) {
        SCOPED_TRACE(c.name);
        Picture pic(c.bytes);
        ASSERT_TRUE(pic.Ok());
        ASSERT_EQ(pic.Width(), 900);
        ASSERT_EQ(pic.Height(), 31);
        for (int cell = 0; cell < 11; ++cell) {
            int x0 = cell * 75;
            std::uint32_t fill = cell < 2 ? c.lowColour : c.colour;
            for (int y : {6, 15, 24}) {
                EXPECT_EQ(pic.At(x0 + 2, y) >> 24, 0u) << "gap before the fill, cell " << cell;
                EXPECT_EQ(pic.At(x0 + 3, y), fill) << "cell " << cell;
                EXPECT_EQ(pic.At(x0 + c.ends[cell] - 1, y), fill) << "cell " << cell;
                EXPECT_EQ(pic.At(x0 + c.ends[cell], y) >> 24, 0u) << "cell " << cell;
            }
            EXPECT_EQ(pic.At(x0, 15), kWhite) << "outline, cell " << cell;
            EXPECT_EQ(pic.At(x0 + 68, 15), kWhite) << "outline, cell " << cell;
        }
        int visible = 0;
        for (int y = 0; y < 31; ++y)
            for (int x = 825; x < 900; ++x)
                if (pic.Alpha(x, y)) ++visible;
        EXPECT_EQ(visible, 0) << "the twelfth cell is empty";
    }
}

TEST(IndexedAssets, OutOfRangeGivesNothing) {
    EXPECT_TRUE(assets::SignalDots(0).empty());
    EXPECT_TRUE(assets::SignalDots(6).empty());
    EXPECT_TRUE(assets::CarrierPictures(-1).empty());
    EXPECT_TRUE(assets::CarrierPictures(3).empty());
    EXPECT_TRUE(assets::NetworkIcons(3).empty());
    EXPECT_TRUE(assets::StatusIcons(-1).empty());
    EXPECT_TRUE(assets::StatusIcons(5).empty());
    EXPECT_TRUE(assets::EmojiPickerStrip(2).empty());
    EXPECT_TRUE(assets::EmojiPickerStrip(-1).empty());
    EXPECT_EQ(assets::EmojiPickerListSize(2), 0);
    EXPECT_EQ(assets::EmojiPickerListSize(-1), 0);
}

// Each list is one strip of 23 x 23 cells; only the last cell is empty, and each cell
// is its committed cell file (the strip is made from them) pixel for pixel.
TEST(EmojiPickerLists, StripCellsAreTheCellFilesAndOnlyTheLastIsEmpty) {
    struct Case {
        int set, size;
        const wchar_t* prefix;
    };
    const std::filesystem::path cells = testsupport::SourceDir() / L"assets" / L"png" / L"picker";
    for (const Case c : {Case{0, 471, L"e_"}, Case{1, 105, L"q_"}}) {
        ASSERT_EQ(assets::EmojiPickerListSize(c.set), c.size);
        Picture strip(assets::EmojiPickerStrip(c.set));
        ASSERT_TRUE(strip.Ok()) << c.set;
        ASSERT_EQ(strip.Width(), 23 * c.size);
        ASSERT_EQ(strip.Height(), 23);
        for (int i = 0; i < c.size; ++i) {
            wchar_t name[16];
            std::swprintf(name, 16, L"%ls%03d.png", c.prefix, i);
            Picture cell(assettest::ReadFileBytes(cells / name));
            ASSERT_TRUE(cell.Ok()) << c.set << "/" << i;
            int visible = 0, differing = 0;
            for (int y = 0; y < 23; ++y)
                for (int x = 0; x < 23; ++x) {
                    const std::uint32_t shown = strip.At(23 * i + x, y);
                    if (shown >> 24) ++visible;
                    if (shown != cell.At(x, y)) ++differing;
                }
            EXPECT_EQ(differing, 0) << c.set << "/" << i;
            if (i == c.size - 1)
                EXPECT_EQ(visible, 0) << c.set << "/" << i;
            else
                EXPECT_GT(visible, 40) << c.set << "/" << i;
        }
    }
}

}  // namespace
