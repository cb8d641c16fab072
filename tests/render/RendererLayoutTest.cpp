// Layout arithmetic of the chat picture, checked without a canvas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/ChatLayout.h"

using namespace render;

// The measures of the known codes show where they are used: the screenshot's size and
// its bars' rows (AppExport), the shortest chat picture (ChatContent), the background's
// scale (BackgroundRectangles) and the preview's boxes (AppEditor).
TEST(RendererLayout, MetricsByCode) {
    for (int code : {4, 6, -1}) EXPECT_EQ(GetMetric(code), -1) << "code " << code;
}

TEST(RendererLayout, FormatAmountTable) {
    const struct {
        const char* in;
        bool defaultFraction, addPlus, group;
        const char* out;
    } cases[] = {
        {"100", true, false, false, "100.00"},
        {"12.5", true, false, false, "12.5"},
        {"-5", true, false, false, "-5.00"},
        {"+8", true, false, false, "+8.00"},
        {"1234567", true, false, false, "1234567.00"},
        {"3.141", true, false, false, "3.141"},
        {"1234567", true, false, true, "1,234,567.00"},
        {"123", true, false, true, "123.00"},
        {"1234", true, false, true, "1,234.00"},
        {"-1234", true, false, true, "-1,234.00"},
        {"88", true, false, false, "88.00"},
        {"0.5", true, false, false, "0.5"},
        {"", true, false, false, ".00"},
        {"-", true, false, false, "-.00"},
        {"7", true, true, false, "+7.00"},
        {"7", false, false, false, "7."},
        {"7.25", false, false, false, "7.25"},
        {"1.2.3", true, false, false, "1.2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatAmount(c.in, c.defaultFraction, c.addPlus, c.group), c.out)
            << "\"" << c.in << "\" " << c.defaultFraction << c.addPlus << c.group;
    }
}

TEST(RendererLayout, PartnerNameReplacedExactly) {
    EXPECT_EQ(ReplacePartnerName("$name$ and $name$", "Ann"), "Ann and Ann");
    EXPECT_EQ(ReplacePartnerName("$NAME$ $Name$", "Ann"), "$NAME$ $Name$");
    EXPECT_EQ(ReplacePartnerName("C:\\$name$\\a.png", "x"), "C:\\x\\a.png");
    EXPECT_EQ(ReplacePartnerName("$name", "x"), "$name");
}

TEST(RendererLayout, RecordHeightsAndPictureHeight) {
    EXPECT_EQ(TextRecordHeight(1), 122);
    EXPECT_EQ(TextRecordHeight(2), 181);
    EXPECT_EQ(NoticeRecordHeight(1), 66);
    EXPECT_EQ(NoticeRecordHeight(2), 114);

    const struct { std::vector<int> heights; long long endY; int pictureHeight; } cases[] = {
        {{}, 24, 1881},
        {{122}, 209, 1881},
        {std::vector<int>(12, 282), 4164, 4164},
        {{0, 0}, 150, 1881},  // unknown kinds take only the gap
        {std::vector<int>(200, 282), 24 + 200 * 345, kMaxChatHeight},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChatEndY(c.heights), c.endY);
        EXPECT_EQ(ChatPictureHeight(ChatEndY(c.heights)), c.pictureHeight);
    }
    EXPECT_EQ(ChatPictureHeight(100000, 50000), 50000);
    EXPECT_EQ(ChatPictureHeight(100000, 10), 1881);
}

TEST(RendererLayout, AvatarPositions) {
    EXPECT_EQ(AvatarFramePosition(0, 100, false), (IntPoint{27, 97}));
    EXPECT_EQ(AvatarFramePosition(0, 100, true), (IntPoint{1089, 97}));
    EXPECT_EQ(AvatarRect(0, 100, false), (IntRect{30, 100, 120, 120}));
    EXPECT_EQ(AvatarRect(0, 100, true), (IntRect{1092, 100, 120, 120}));
}

TEST(RendererLayout, TextBubble) {
    const struct {
        bool mine;
        int lines, width;
        IntRect bubble;
        int textX;
    } cases[] = {
        {false, 1, 300, {167, 24, 395, 122}, 215},
        {true, 1, 300, {677, 24, 395, 122}, 709},
        {false, 2, 123, {167, 24, 810, 181}, 215},
        {true, 2, 123, {1242 - 170 - 810, 24, 810, 181}, 1242 - 948},
        {false, 1, -18, {167, 24, 77, 122}, 215},  // empty text
    };
    for (const auto& c : cases) {
        const auto l = LayOutTextBubble(0, 24, c.mine, c.lines, c.width);
        EXPECT_EQ(l.Bubble, c.bubble) << c.mine << " " << c.lines;
        EXPECT_EQ(l.TextX, c.textX);
        EXPECT_EQ(l.FirstLineY, 62);
        EXPECT_EQ(l.LinePitch, 59);
        EXPECT_EQ(l.Height, c.bubble.Height);
    }
}

TEST(RendererLayout, VoiceBubble) {
    const struct { int seconds, shown, width; const char* label; } cases[] = {
        {0, 2, 240, "2''"}, {1, 2, 240, "2''"}, {2, 2, 240, "2''"}, {10, 10, 300, "10''"},
        {60, 60, 675, "60''"}, {61, 60, 675, "60''"}, {-5, 2, 240, "2''"}};
    for (const auto& c : cases) {
        const auto left = LayOutVoiceBubble(0, 50, false, c.seconds);
        const auto mine = LayOutVoiceBubble(0, 50, true, c.seconds);
        EXPECT_EQ(left.Seconds, c.shown);
        EXPECT_EQ(left.LabelText, c.label);
        EXPECT_EQ(left.Bubble, (IntRect{167, 50, c.width, 123}));
        EXPECT_EQ(mine.Bubble, (IntRect{1242 - c.width - 170, 50, c.width, 123}));
        EXPECT_EQ(left.Label, (IntPoint{c.width + 187, 98}));
        EXPECT_EQ(mine.Label, (IntPoint{1242 - c.width - 270, 98}));
    }
}

TEST(RendererLayout, NoticeBoxCentredOnFirstLine) {
    const auto one = LayOutNotice(0, 10, 1, 200);
    EXPECT_EQ(one.Box, (IntRect{504, 10, 234, 66}));
    EXPECT_EQ(one.TextX, 513);
    EXPECT_EQ(one.FirstLineY, 22);
    const auto two = LayOutNotice(0, 10, 2, 201);
    EXPECT_EQ(two.Box, (IntRect{503, 10, 235, 114}));  // int(520.5 - 17)
    EXPECT_EQ(two.TextX, 512);
    EXPECT_EQ(two.LinePitch, 48);

    const struct { const char* line; bool coloured; } words[] = {
        {"\xBA\xEC\xB0\xFC", true},                      // the word alone
        {"abc\xBA\xEC\xB0\xFC", true},                   // at the end
        {"\xBA\xEC\xB0\xFC" "abc", false},               // in the middle
        {"\xB0\xFC", false}, {"", false}};
    for (const auto& w : words) EXPECT_EQ(EndsWithRedPacketWord(w.line), w.coloured) << w.line;
}

TEST(RendererLayout, CardsAndPictures) {
    EXPECT_EQ(LayOutCard(0, 5, false).Card, (IntRect{177, 5, 646, 282}));
    EXPECT_EQ(LayOutCard(0, 5, false).Origin, (IntPoint{229, 5}));
    EXPECT_EQ(LayOutCard(0, 5, true).Card, (IntRect{412, 5, 646, 282}));
    EXPECT_EQ(LayOutCard(0, 5, true).Origin, (IntPoint{448, 5}));
    EXPECT_EQ(PictureLeft(0, false), 167);
    EXPECT_EQ(PictureLeft(0, true), 800);
    EXPECT_EQ(PictureLeft(0, true) + kPictureShownWidth, 1072);

    const struct {
        int w, h, shown;
        bool cropped;
        int cropX, cropY, cropW, cropH;
    } cases[] = {
        {1000, 500, 136, false, 0, 0, 1000, 500},
        {500, 1000, 544, false, 0, 0, 500, 1000},
        {272, 89, 89, false, 0, 0, 272, 89},
        {1000, 100, 89, true, (1000 - 305) / 2, 0, 305, 100},  // 10:1 keeps the mask whole
        {100, 10000, kMaxPictureShownHeight, true, 0, (10000 - 2074) / 2, 100, 2074},
        {0, 100, 0, false, 0, 0, 0, 0},
        {100, 0, 0, false, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const auto l = LayOutPicture(c.w, c.h);
        EXPECT_EQ(l.ShownHeight, c.shown) << c.w << "x" << c.h;
        EXPECT_EQ(l.Cropped, c.cropped);
        EXPECT_EQ(l.CropX, c.cropX);
        EXPECT_EQ(l.CropY, c.cropY);
        EXPECT_EQ(l.CropWidth, c.cropW);
        EXPECT_EQ(l.CropHeight, c.cropH);
    }
}

TEST(RendererLayout, BackgroundRectangles) {
    const struct { int w, h, scroll; float x, y, width, height; } cases[] = {
        {1242, 2208, 0, -62.1f, -192.f, 1366.2f, 2428.8f},
        {1242, 2208, -500, -62.1f, 308.f, 1366.2f, 2428.8f},
        {2000, 1000, 0, -1659.3f, -192.f, 4560.6f, 2280.3f},
    };
    for (const auto& c : cases) {
        RealRect r;
        ASSERT_TRUE(BackgroundRect(c.w, c.h, c.scroll, r));
        EXPECT_NEAR(r.X, c.x, 0.05);
        EXPECT_NEAR(r.Y, c.y, 0.001);
        EXPECT_NEAR(r.Width, c.width, 0.05);
        EXPECT_NEAR(r.Height, c.height, 0.05);
    }
    RealRect none;
    EXPECT_FALSE(BackgroundRect(0, 10, 0, none));
    EXPECT_FALSE(IsBackgroundPicture(0));
    EXPECT_FALSE(IsBackgroundPicture(10));
    EXPECT_TRUE(IsBackgroundPicture(11));
}

TEST(RendererLayout, TitleBarTexts) {
    EXPECT_EQ(BackLabel(0), "Velto");
    EXPECT_EQ(BackLabel(5), "Velto(5)");
    EXPECT_EQ(BackLabel(-1), "Velto(-1)");
    EXPECT_EQ(CentredTextLeft(0, 300), 469);
    EXPECT_EQ(WithoutEmojiLetters("a/e001b/q002"), "a001b002");
    EXPECT_EQ(WithoutEmojiLetters("/E001"), "/E001");
}
