// Message, card and picture drawers at the layout's coordinates, with fixture pictures.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "RendererFixtures.h"
#include "render/RenderDrawing.h"

using namespace rendertest;

namespace {

constexpr ARGB kAvatarOther = 0xFF11AA11;
constexpr ARGB kAvatarMine = 0xFFAA1111;

// A fresh chat surface of the given height on the plain background.
void Prepare(render::ChatRenderer& r, int height = 700, bool pictureBackground = false) {
    if (pictureBackground) {
        r.SetBackground(SolidPng(64, 64, 0xFF000000), 0);
    } else {
        r.SetBackground({}, 0);
    }
    ASSERT_TRUE(r.ChatSurface.Create(1242, height));
    r.DrawChatBackground();
}

// True when some pixel of the rectangle passes the test.
template <typename Pred>
bool AnyPixel(Picture& pic, int x0, int y0, int x1, int y1, Pred pred) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (pred(pic.Rgb(x, y))) return true;
    return false;
}
// The first and last columns of the rectangle holding a pixel that passes the test; -1 for none.
template <typename Pred>
std::pair<int, int> InkColumns(Picture& pic, int x0, int y0, int x1, int y1, Pred pred) {
    std::pair<int, int> ink{-1, -1};
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y)
            if (pred(pic.Rgb(x, y))) {
                if (ink.first < 0) ink.first = x;
                ink.second = x;
                break;
            }
    return ink;
}
int Red(ARGB c) { return (c >> 16) & 0xFF; }
int Green(ARGB c) { return (c >> 8) & 0xFF; }
int Blue(ARGB c) { return c & 0xFF; }

}  // namespace

TEST(DrawersAvatar, FrameAndAvatarOnBothSides) {
    Rig rig;
    auto& r = *rig.renderer;
    Prepare(r);
    r.DrawAvatar({0, 100}, 0, SolidPng(120, 120, kAvatarOther));
    r.DrawAvatar({0, 400}, 1, SolidPng(500, 500, kAvatarMine));  // reduced, then scaled
    Picture pic(r.ChatSurface.EncodeToBytes());
    ASSERT_TRUE(pic.ok);
    const struct { int x, y; ARGB colour; } cases[] = {
        {27, 97, Fixtures::kFrame}, {29, 99, Fixtures::kFrame}, {30, 100, kAvatarOther}, {149, 219, kAvatarOther},
        {150, 220, Fixtures::kFrame}, {152, 222, Fixtures::kFrame}, {153, 100, kPlainGrey}, {26, 100, kPlainGrey},
        {1089, 397, Fixtures::kFrame}, {1214, 522, Fixtures::kFrame}, {1215, 400, kPlainGrey},
    };
    for (const auto& c : cases) EXPECT_EQ(pic.Rgb(c.x, c.y), c.colour) << c.x << "," << c.y;
    // My avatar went through the JPEG reduction: its colour within a small tolerance.
    for (auto [x, y] : {std::pair{1092, 400}, {1211, 519}, {1150, 460}}) {
        EXPECT_TRUE(Near(pic.Rgb(x, y), kAvatarMine, 4)) << x << "," << y << " " << std::hex << pic.Rgb(x, y);
    }
    EXPECT_EQ(pic.Rgb(1091, 400), Fixtures::kFrame);
}

TEST(DrawersAvatar, UndecodableAvatarLeavesTheFrameOnly) {
    Rig rig;
    auto& r = *rig.renderer;
    Prepare(r);
    const Bytes junk(50, 'j');
    r.DrawAvatar({0, 100}, 0, junk);
    Picture pic(r.ChatSurface.EncodeToBytes());
    EXPECT_EQ(pic.Rgb(60, 150), Fixtures::kFrame);
}

TEST(DrawersAvatar, LargeAvatarIsSmoothedNotPointSampled) {
    Rig rig;
    auto& r = *rig.renderer;
    Prepare(r);
    // One-pixel stripes, 1200 wide: point sampling would pick pure black or white.
    const Bytes stripes = MakePng(1200, 1200, [](int x, int) { return x % 2 ? 0xFFFFFFFFu : 0xFF000000u; });
    r.DrawAvatar({0, 100}, 0, stripes);
    Picture pic(r.ChatSurface.EncodeToBytes());
    for (int x : {40, 77, 120}) {
        const ARGB c = pic.Rgb(x, 160);
        EXPECT_TRUE(Red(c) > 90 && Red(c) < 165) << std::hex << c;
    }
}

TEST(DrawersText, OneLineBubbleFollowsTheMeasuredWidth) {
    Rig rig;
    auto& r = *rig.renderer;
    Prepare(r);
    const std::string text = "Hello there";
    const int h1 = r.DrawTextRecord({0, 24}, 0, {}, text);
    const int h2 = r.DrawTextRecord({0, 300}, 1, {}, text);
    EXPECT_EQ(h1, 122);
    EXPECT_EQ(h2, 122);
    // XiHei at 48 pixels: each character's box is its advance in whole pixels and GDI+'s
    // 1/6 em on either side (16), less 18 but for the space: H 32, e 24, l 10, o 26,
    // space 28, t 14, h 26, r 17, so 235 in all.
    const int s = 235;
    Picture pic(r.ChatSurface.EncodeToBytes());
    // Other party: bubble from 167, s + 95 wide, 122 high; corners are the fixture's corner pieces.
    EXPECT_EQ(pic.Rgb(167, 24), kPieces[0]);
    EXPECT_EQ(pic.Rgb(167 + s + 95 - 1, 24), kPieces[2]);
    EXPECT_EQ(pic.Rgb(167 + s + 95 - 1, 24 + 121), kPieces[8]);
    EXPECT_EQ(pic.Rgb(167 + s + 95, 24 + 60), kPlainGrey);
    EXPECT_EQ(pic.Rgb(167, 24 + 122), kPlainGrey);
    // Black text from x 215 on the line at y + 38: "H" starts after the padding (8) and its
    // left bearing (4.7), 13 pixels in; the last "e", drawn 24 before the text's end, ends
    // 8 + 23.3 after its own start (its last dark column 30 after). Nothing of the text lies
    // between there and the bubble's right edge.
    auto dark = [](ARGB c) { return Red(c) < 60 && Green(c) < 60 && Blue(c) < 60; };
    EXPECT_EQ(InkColumns(pic, 167, 24, 167 + s + 95, 24 + 122, dark), (std::pair{215 + 13, 215 + s - 24 + 30}));
    // Mine: mirrored against the right edge at 1242 - 170, the text from 1242 - (s + 233).
    const int left = 1242 - 170 - (s + 95);
    EXPECT_EQ(pic.Rgb(left, 300), kPieces[0]);
    EXPECT_EQ(pic.Rgb(left - 1, 360), kPlainGrey);
    EXPECT_EQ(pic.Rgb(1071, 300), kPieces[2]);
    EXPECT_EQ(pic.Rgb(1072, 360), kPlainGrey);
    const int textX = 1242 - (s + 233);
    EXPECT_EQ(InkColumns(pic, left, 300, 1072, 300 + 122, dark), (std::pair{textX + 13, textX + s - 24 + 30}));
}

TEST(DrawersText, TwoLinesTakeTheFullWidth) {
    Rig rig;
    auto& r = *rig.renderer;
    Prepare(r);
    // XiHei at 48 pixels: an "m" is 43 + 16 - 18 = 41 pixels, so 17 of them fit the 715 of
    // a line (697) and 18 do not (738).
    EXPECT_EQ(r.DrawTextRecord({0, 24}, 0, {}, std::string(18, 'm')), 181);
    EXPECT_EQ(r.DrawTextRecord({0, 300}, 0, {}, ""), 122);
    EXPECT_EQ(r.DrawTextRecord({0, 500}, 0, {}, std::string(17, 'm')), 122);
    Picture pic(r.ChatSurface.EncodeToBytes());
    EXPECT_EQ(pic.Rgb(167 + 810 - 1, 24), kPieces[2]);
    EXPECT_EQ(pic.Rgb(167 + 810, 80), kPlainGrey);
    EXPECT_EQ(pic.Rgb(167, 24 + 180), kPieces[6]);
    // One line of 17: a bubble of 17 x 41 + 95 = 792 pixels.
    EXPECT_EQ(pic.Rgb(167 + 792 - 1, 500), kPieces[2]);
    EXPECT_EQ(pic.Rgb(167 + 792, 560), kPlainGrey);
    // An empty text: a bubble of 95 - 18 = 77 pixels.
    EXPECT_EQ(pic.Rgb(167 + 76, 300), kPieces[2]);
    EXPECT_EQ(pic.Rgb(167 + 77, 330), kPlainGrey);
}

TEST(DrawersVoice, WidthsAndLabelColourByBackground) {
    const struct { int seconds, width; } cases[] = {{0, 240}, {10, 300}, {61, 675}};
    for (bool pictureBackground : {false, true}) {
        Rig rig;
        auto& r = *rig.renderer;
        Prepare(r, 1000, pictureBackground);
        int y = 24;
        for (const auto& c : cases) {
            EXPECT_EQ(r.DrawVoiceRecord({0, y}, 0, {}, c.seconds), 123);
            EXPECT_EQ(r.DrawVoiceRecord({0, y + 150}, 1, {}, c.seconds), 123);
            y += 300;
        }
        Picture pic(r.ChatSurface.EncodeToBytes());
        const ARGB bg = pictureBackground ? 0xFF000000 : kPlainGrey;
        y = 24;
        for (const auto& c : cases) {
            EXPECT_EQ(pic.Rgb(167, y), kPieces[0]);
            EXPECT_EQ(pic.Rgb(167 + c.width - 1, y + 122), kPieces[8]);
            EXPECT_EQ(pic.Rgb(167 + c.width, y + 60), bg);
            const int mineLeft = 1242 - (c.width + 170);
            EXPECT_EQ(pic.Rgb(mineLeft, y + 150), kPieces[0]);
            EXPECT_EQ(pic.Rgb(mineLeft - 1, y + 150 + 5), bg);
            // Label 20 pixels right of the other party's bubble: grey on plain, white on a picture.
            const int lx = 167 + c.width + 20;
            if (pictureBackground) {
                EXPECT_TRUE(AnyPixel(pic, lx, y + 48, lx + 90, y + 100, [](ARGB p) { return Red(p) > 240 && Blue(p) > 240; }));
            } else {
                EXPECT_TRUE(AnyPixel(pic, lx, y + 48, lx + 90, y + 100, [](ARGB p) { return Red(p) < 165 && Red(p) > 135; }));
                EXPECT_FALSE(AnyPixel(pic, lx, y + 48, lx + 90, y + 100, [](ARGB p) { return Red(p) < 130; }));
            }
            y += 300;
        }
    }
}

TEST(DrawersNotice, CentredOnTheFirstLine) {
    Rig rig;
    auto& r = *rig.renderer;
    Prepare(r);
    const std::string text = "12:30";
    EXPECT_EQ(r.DrawNoticeRecord({0, 24}, text), 66);
    // XiHei at 36 pixels: a digit's box is 20 + 2 x 6, the colon's 10 + 2 x 6, each less 11.
    const int w1 = 4 * 21 + 11;
    const int left = static_cast<int>((1242 - w1) / 2.0 - 17);  // 556
    Picture pic(r.ChatSurface.EncodeToBytes());
    EXPECT_EQ(pic.Rgb(left, 24), kPieces[0]);
    EXPECT_EQ(pic.Rgb(left + w1 + 33, 24 + 65), kPieces[8]);
    EXPECT_EQ(pic.Rgb(left - 1, 50), kPlainGrey);
    EXPECT_EQ(pic.Rgb(left + w1 + 34, 50), kPlainGrey);
    // White text from left + 9: "1" starts after the padding (6) and its left bearing (3.1),
    // its first white column 10 in; the last "0", drawn 21 before the text's end, ends 6 + 18.1
    // after its own start (its last white column 23 after). Nothing of the text lies between
    // there and the box's right edge.
    const int textX = left + 9;
    auto white = [](ARGB c) { return Red(c) > 240 && Green(c) > 240 && Blue(c) > 240; };
    EXPECT_EQ(InkColumns(pic, left, 24, left + w1 + 34, 24 + 66, white), (std::pair{textX + 10, textX + w1 - 21 + 23}));

    // An "a" is 19 + 12 - 11 = 20 pixels: 54 of them fit the 1098 pixels of a line, 55 do not.
    const struct { int letters, height; } wraps[] = {{54, 66}, {55, 114}};
    for (const auto& w : wraps) EXPECT_EQ(r.DrawNoticeRecord({0, 200}, std::string(w.letters, 'a')), w.height) << w.letters;
}

TEST(DrawersNotice, RedPacketWordColouredOnlyAtTheEnd) {
    const std::string word = "\xBA\xEC\xB0\xFC";  // "红包"
    // XiHei at 36 pixels, each character's advance + 12 - 11 (a space's + 12): "Ann sent a "
    // is 23 + 22 + 22 + 21 + 17 + 20 + 22 + 13 + 21 + 20 + 21, " from Ann" 21 + 13 + 15 + 22 + 33
    // + 21 + 23 + 22 + 22, the word 2 x 37.
    const struct { std::string text; int width; bool blue; } cases[] = {
        {"Ann sent a " + word, 222 + 74, true}, {word + " from Ann", 74 + 192, false}};
    for (const auto& c : cases) {
        Rig rig;
        auto& r = *rig.renderer;
        Prepare(r);
        r.DrawNoticeRecord({0, 24}, c.text);
        const int w1 = c.width;
        const int left = static_cast<int>((1242 - w1) / 2.0 - 17);
        Picture pic(r.ChatSurface.EncodeToBytes());
        // The box sits where the text's width puts it.
        EXPECT_EQ(pic.Rgb(left, 24), kPieces[0]) << c.text;
        EXPECT_EQ(pic.Rgb(left - 1, 50), kPlainGrey) << c.text;
        EXPECT_EQ(pic.Rgb(left + w1 + 33, 24 + 65), kPieces[8]) << c.text;
        EXPECT_EQ(pic.Rgb(left + w1 + 34, 50), kPlainGrey) << c.text;
        // Over the box's middle column (piece colours with blue = red or less).
        auto bluish = [](ARGB p) { return Blue(p) - Red(p) > 30; };
        const int x0 = left + 11, x1 = left + w1 + 34 - 12;
        EXPECT_EQ(AnyPixel(pic, x0, 36, x1, 78, bluish), c.blue) << c.text;
        if (c.blue) {
            // The blue word is the last one: nothing blue in the first half of the line.
            EXPECT_FALSE(AnyPixel(pic, x0, 36, (x0 + x1) / 2, 78, bluish));
        }
    }
}

TEST(DrawersCards, PicturesIconsAndFooterOnBothSides) {
    Rig rig;
    auto& r = *rig.renderer;
    Prepare(r, 1900);
    EXPECT_EQ(r.DrawTransferRecord({0, 24}, 0, {}, "88", "Ann"), 282);
    EXPECT_EQ(r.DrawReceivedRecord({0, 350}, 1, {}, "0.5"), 282);
    EXPECT_EQ(r.DrawRedPacketRecord({0, 700}, 1, {}, "Best wishes"), 282);
    EXPECT_EQ(r.DrawRedPacketRecord({0, 1050}, 0, {}, "/e001"), 282);
    Picture pic(r.ChatSurface.EncodeToBytes());
    const struct { int y; bool mine; ARGB icon; } cards[] = {
        {24, false, Fixtures::kTransfer}, {350, true, Fixtures::kReceived}, {700, true, Fixtures::kRedIcon},
        {1050, false, Fixtures::kRedIcon}};
    for (const auto& c : cards) {
        const int cardX = c.mine ? 412 : 177;
        const int ox = c.mine ? 448 : 229;
        EXPECT_EQ(pic.Rgb(cardX, c.y), kPieces[0]) << c.y;
        EXPECT_EQ(pic.Rgb(cardX + 645, c.y + 281), kPieces[8]) << c.y;
        EXPECT_EQ(pic.Rgb(cardX + 646, c.y + 100), kPlainGrey) << c.y;
        EXPECT_EQ(pic.Rgb(ox, c.y + 46), c.icon) << c.y;
        EXPECT_EQ(pic.Rgb(ox + 101, c.y + 46 + 101), c.icon) << c.y;
        EXPECT_EQ(pic.Rgb(ox + 527, c.y + 223), Fixtures::kLogo) << c.y;
        EXPECT_EQ(pic.Rgb(ox + 568, c.y + 267), Fixtures::kLogo) << c.y;
        // White first line and grey footer text.
        auto white = [](ARGB p) { return Red(p) > 240 && Green(p) > 240 && Blue(p) > 240; };
        EXPECT_TRUE(AnyPixel(pic, ox + 120, c.y + 45, ox + 400, c.y + 95, white)) << c.y;
        auto grey = [](ARGB p) { return Red(p) > 140 && Red(p) < 165 && Red(p) == Green(p); };
        EXPECT_TRUE(AnyPixel(pic, ox - 6, c.y + 232, ox + 200, c.y + 280, grey)) << c.y;
    }
}

TEST(DrawersCards, MyRedPacketUsesItsOwnCardPicture) {
    Fixtures* f = nullptr;
    Rig rig;
    f = &rig.fixtures;
    f->pictures.RedPacketCardRight = f->Keep(GuidedPng(166, 162, 16, 129, 78, 97, [](int piece, int, int) { return kPieces[8 - piece]; }));
    rig.renderer->UsePictures(f->pictures);
    auto& r = *rig.renderer;
    Prepare(r);
    r.DrawRedPacketRecord({0, 24}, 1, {}, "hi");
    r.DrawTransferRecord({0, 350}, 1, {}, "1", "Ann");
    Picture pic(r.ChatSurface.EncodeToBytes());
    EXPECT_EQ(pic.Rgb(412, 24), kPieces[8]);
    EXPECT_EQ(pic.Rgb(412, 350), kPieces[0]);
}

TEST(DrawersPicture, ShownInTheBubbleShapeWithTheFrameOnTop) {
    Rig rig;
    auto& r = *rig.renderer;
    Prepare(r, 1400);
    const ARGB photo = 0xFF3366CC;
    EXPECT_EQ(r.DrawPictureRecord({0, 24}, 0, {}, SolidPng(1000, 500, photo)), 136);
    EXPECT_EQ(r.DrawPictureRecord({0, 300}, 1, {}, SolidPng(500, 1000, photo)), 544);
    Picture pic(r.ChatSurface.EncodeToBytes());
    const struct { int left, y, height; } cases[] = {{167, 24, 136}, {800, 300, 544}};
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(pic.Rgb(c.left + 136, c.y + c.height / 2), photo, 12)) << c.left;
        EXPECT_TRUE(Near(pic.Rgb(c.left + 271, c.y + c.height - 1), photo, 12)) << c.left;
        EXPECT_EQ(pic.Rgb(c.left + 272, c.y + 5), kPlainGrey) << c.left;
        // The mask's key-coloured corner is left out: the background shows.
        EXPECT_EQ(pic.Rgb(c.left + 2, c.y + 2), kPlainGrey) << c.left;
        // The frame's line lies over the picture along the top edge.
        EXPECT_EQ(pic.Rgb(c.left + 100, c.y), Fixtures::kFrameLine) << c.left;
        EXPECT_TRUE(Near(pic.Rgb(c.left + 100, c.y + 1), photo, 12)) << c.left;
    }
}

TEST(DrawersPicture, ExtremeShapesKeepTheBubbleWhole) {
    Rig rig;
    auto& r = *rig.renderer;
    Prepare(r, 300);
    const Bytes wide = MakePng(1000, 100, [](int x, int) { return x < 300 || x >= 700 ? 0xFF000000u : 0xFF3366CCu; });
    EXPECT_EQ(r.DrawPictureRecord({0, 24}, 0, {}, wide), render::kMinPictureShownHeight);
    Picture pic(r.ChatSurface.EncodeToBytes());
    // The middle of the picture is shown: no black side columns inside the bubble.
    EXPECT_TRUE(Near(pic.Rgb(167 + 20, 24 + 44), 0xFF3366CC, 16));
    EXPECT_TRUE(Near(pic.Rgb(167 + 250, 24 + 44), 0xFF3366CC, 16));
    EXPECT_EQ(pic.Rgb(167 + 100, 24 + 89), kPlainGrey);

    EXPECT_EQ(r.DrawPictureRecord({0, 24}, 0, {}, SolidPng(20, 2000, 0xFF3366CC)), render::kMaxPictureShownHeight);
    EXPECT_EQ(r.DrawPictureRecord({0, 24}, 1, {}, Bytes(30, 'x')), 0);
    EXPECT_EQ(r.DrawPictureRecord({0, 24}, 1, {}, {}), 0);
}

TEST(DrawersPicture, LargePhotoIsSmoothed) {
    Rig rig;
    auto& r = *rig.renderer;
    Prepare(r, 400);
    const Bytes stripes = MakePng(2720, 1360, [](int x, int) { return x % 2 ? 0xFFFFFFFFu : 0xFF000000u; });
    EXPECT_EQ(r.DrawPictureRecord({0, 24}, 0, {}, stripes), 136);
    Picture pic(r.ChatSurface.EncodeToBytes());
    for (int x : {60, 101, 200}) {
        const ARGB c = pic.Rgb(167 + x, 24 + 68);
        EXPECT_TRUE(Red(c) > 80 && Red(c) < 175) << std::hex << c;
    }
}
