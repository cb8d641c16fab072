// The chat content picture: heights, background, names, record dispatch.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "RendererFixtures.h"
#include "render/PictureFile.h"

using namespace rendertest;
using render::ChatRecord;
using render::ChatRecords;

namespace {
ChatRecords Cards(int n) {
    ChatRecords records;
    for (int i = 0; i < n; ++i) records.push_back({"", render::KindTransfer, i % 2, "88"});
    return records;
}
}  // namespace

TEST(ChatContent, HeightsOfThePartsExamples) {
    Rig rig;
    auto& r = *rig.renderer;
    r.SetBackground({}, 0);
    const struct { ChatRecords records; int height; } cases[] = {
        {{}, 1881},
        {Cards(12), 4164},
        {{{"", 9, 0, "x"}, {"", -1, 1, "y"}}, 1881},
    };
    for (const auto& c : cases) {
        int height = -1;
        const Bytes png = r.BuildChatPicture({}, {}, "Ann", c.records, false, height);
        EXPECT_EQ(height, c.height);
        Picture pic(png);
        ASSERT_TRUE(pic.ok);
        EXPECT_EQ(pic.Width(), 1242);
        EXPECT_EQ(pic.Height(), c.height);
    }
    int unused = 7;
    const Bytes measured = r.BuildChatPicture({}, {}, "Ann", Cards(12), true, unused);
    EXPECT_EQ(std::string(measured.begin(), measured.end()), "4164");
    EXPECT_EQ(unused, 7);
}

TEST(ChatContent, EmptyListShowsOnlyThePlainBackground) {
    Rig rig;
    auto& r = *rig.renderer;
    r.SetBackground({}, 0);
    EXPECT_EQ(r.HasBackgroundPicture, 0);
    EXPECT_EQ(r.BackgroundColour, RGB(235, 235, 235));
    int height = 0;
    Picture pic(r.BuildChatPicture({}, {}, "", {}, false, height));
    ASSERT_TRUE(pic.ok);
    for (auto [x, y] : {std::pair{0, 0}, {1241, 1880}, {600, 900}}) EXPECT_EQ(pic.Rgb(x, y), kPlainGrey);
}

TEST(ChatContent, BackgroundByteCountRule) {
    Rig rig;
    auto& r = *rig.renderer;
    const Bytes ten(10, 'x'), eleven(11, 'x');
    r.SetBackground(eleven, -40);
    EXPECT_EQ(r.HasBackgroundPicture, 1);
    EXPECT_EQ(r.BackgroundPicture, eleven);
    EXPECT_EQ(r.ScrollOffset, -40);
    int height = 0;
    // Eleven bytes that are no picture draw nothing: the surface stays black.
    Picture black(r.BuildChatPicture({}, {}, "", {}, false, height));
    ASSERT_TRUE(black.ok);
    EXPECT_EQ(black.Rgb(10, 10), 0xFF000000);

    r.SetBackground(ten, 0);
    EXPECT_EQ(r.HasBackgroundPicture, 0);
    EXPECT_EQ(r.BackgroundPicture, eleven);  // kept for later
    // A file too large for a picture counts as none.
    r.SetBackground(Bytes(render::kMaxPictureFileBytes + 1, 'x'), 0);
    EXPECT_EQ(r.HasBackgroundPicture, 0);
    Picture plain(r.BuildChatPicture({}, {}, "", {}, false, height));
    EXPECT_EQ(plain.Rgb(10, 10), kPlainGrey);
}

TEST(ChatContent, BackgroundPictureStaysFixedToTheScreen) {
    Rig rig;
    auto& r = *rig.renderer;
    // Top half red, bottom half blue, screen-sized: drawn 1.1 times as large from the screen's top.
    const Bytes bg = MakePng(124, 220, [](int, int y) { return y < 110 ? 0xFFFF0000u : 0xFF0000FFu; });
    for (int scroll : {0, -500}) {
        r.SetBackground(bg, scroll);
        int height = 0;
        Picture pic(r.BuildChatPicture({}, {}, "", {}, false, height));
        ASSERT_TRUE(pic.ok);
        const int screenTop = -(192 + scroll);  // chat row at the screen's top edge
        // Scaled by 1242 / 124 x 1.1: the colours meet about 1212 rows below the screen's top.
        EXPECT_TRUE(Near(pic.Rgb(5, screenTop + 1150), 0xFFFF0000, 40)) << scroll;
        EXPECT_TRUE(Near(pic.Rgb(5, screenTop + 1280), 0xFF0000FF, 40)) << scroll;
    }
}

TEST(ChatContent, PartnerNameReplacedInACopyOnly) {
    Rig rig;
    auto& r = *rig.renderer;
    r.SetBackground({}, 0);
    // One records object built for one partner, then another: a replacement kept from
    // the first build (in the records or in anything cached) would draw the first name again.
    const ChatRecords records = {{"", render::KindText, 0, "$name$"}};
    // The one-line bubble ends at 167 + width + 95: "Ann" is 79 pixels, "Bartholomew" 269
    // (each character's box in XiHei at 48 pixels, less 18).
    const struct { const char* name; int bubbleRight; } builds[] = {{"Ann", 167 + 79 + 95}, {"Bartholomew", 167 + 269 + 95}};
    for (const auto& b : builds) {
        int height = 0;
        Picture pic(r.BuildChatPicture({}, {}, b.name, records, false, height));
        ASSERT_TRUE(pic.ok);
        // Along the bubble's top rows, clear of the text: the last bubble column, then the background.
        EXPECT_EQ(pic.Rgb(b.bubbleRight - 1, 24 + 5), kPieces[2]) << b.name;
        EXPECT_EQ(pic.Rgb(b.bubbleRight, 24 + 5), kPlainGrey) << b.name;
    }
}

TEST(ChatContent, NameReplacementChangesTheDrawnText) {
    Rig rig;
    auto& r = *rig.renderer;
    r.SetBackground({}, 0);
    int h1 = 0, h2 = 0;
    // A long name wraps the text into two lines; the token alone fits on one.
    const std::string longName(20, 'W');
    const Bytes one = r.BuildChatPicture({}, {}, "", {{"", 1, 0, "$name$"}}, true, h1);
    const Bytes two = r.BuildChatPicture({}, {}, longName, {{"", 1, 0, "$name$"}}, true, h2);
    EXPECT_EQ(std::string(one.begin(), one.end()), "209");                      // 24 + 122 + 63
    EXPECT_EQ(std::string(two.begin(), two.end()), std::to_string(24 + 181 + 63));  // two lines
}

TEST(ChatContent, VeryLongChatIsCappedAndStillDrawn) {
    Rig rig;
    auto& r = *rig.renderer;
    r.SetBackground({}, 0);
    int height = 0;
    const Bytes png = r.BuildChatPicture({}, {}, "", Cards(100), false, height);
    EXPECT_EQ(height, render::kMaxChatHeight);
    Picture pic(png);
    ASSERT_TRUE(pic.ok);
    EXPECT_EQ(pic.Height(), render::kMaxChatHeight);
}

TEST(ChatContent, SurfaceThatCannotBeMadeIsAFailure) {
    Rig rig;
    auto& r = *rig.renderer;
    r.SetBackground({}, 0);
    // About 1.9 million rows of 1242 pixels: no process can hold that surface.
    r.ChatHeightLimit = 2000000;
    const ChatRecords many(30000, ChatRecord{"", 99, 0, ""});
    int height = 123;
    EXPECT_TRUE(r.BuildChatPicture({}, {}, "", many, false, height).empty());
    EXPECT_EQ(height, 0);
}

TEST(ChatContent, MissingPictureFileTakesOnlyTheGap) {
    Rig rig;
    auto& r = *rig.renderer;
    r.SetBackground({}, 0);
    int height = 0;
    const Bytes measured =
        r.BuildChatPicture({}, {}, "", {{"", render::KindPicture, 0, "C:\\no\\such\\picture.png"}}, true, height);
    EXPECT_EQ(std::string(measured.begin(), measured.end()), "87");  // 24 + 0 + 63
}

TEST(ChatContent, PictureRecordReadsItsFile) {
    Rig rig;
    auto& r = *rig.renderer;
    r.SetBackground({}, 0);
    testsupport::TempDir dir;
    const Bytes png = SolidPng(1000, 500, 0xFF3366CC);
    const auto path = dir.path() / L"photo.png";
    {
        std::ofstream f(path, std::ios::binary);
        f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    int height = 0;
    const Bytes measured = r.BuildChatPicture(
        {}, {}, "", {{"", render::KindPicture, 1, base::Narrow(path.wstring())}}, true, height);
    EXPECT_EQ(std::string(measured.begin(), measured.end()), std::to_string(24 + 136 + 63));
    // A network path is never read.
    const Bytes network = r.BuildChatPicture({}, {}, "", {{"", render::KindPicture, 1, "\\\\host\\share\\photo.png"}}, true, height);
    EXPECT_EQ(std::string(network.begin(), network.end()), "87");
}

TEST(ChatContent, VoiceOfNoNumberIsTwoSeconds) {
    Rig rig;
    auto& r = *rig.renderer;
    r.SetBackground({}, 0);
    int height = 0;
    Picture pic(r.BuildChatPicture({}, {}, "", {{"", render::KindVoice, 0, "abc"}}, false, height));
    ASSERT_TRUE(pic.ok);
    // A 2-second bubble is 240 wide: its top-right corner piece ends at 167 + 239.
    EXPECT_EQ(pic.Rgb(167 + 239, 24), kPieces[2]);
    EXPECT_EQ(pic.Rgb(167 + 240, 24), kPlainGrey);
}
