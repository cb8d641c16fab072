// Measuring with the project's fonts and drawing rich text with emoji pictures.
#include <gtest/gtest.h>

#include <filesystem>

#include "PictureFixtures.h"
#include "TextFonts.h"
#include "gfx/GfxCanvas.h"
#include "gfx/GfxSolidBrush.h"
#include "base/Files.h"
#include "render/RichText.h"
#include "render/TextEngine.h"
#include "support/CanvasPixels.h"

namespace {

class TextWithFontsTest : public fixtures::GdiplusTest {
protected:
    void SetUp() override {
        fixtures::GdiplusTest::SetUp();
        ASSERT_TRUE(fonts_.Load());
        ASSERT_TRUE(fonts_.Make(roboto_, 0, 48));
        ASSERT_TRUE(fonts_.Make(xihei_, 1, 40));
    }
    fixtures::TestFonts fonts_;
    gfx::GfxFont roboto_;
    gfx::GfxFont xihei_;
};

// A piece's box is the advances in whole pixels (as GDI gives them: Roboto's "a" and "b"
// are 27 at 48 pixels, its space 12; XiHei's Chinese characters a full em) and GDI+'s
// 1/6 em on either side; a line is the face's ascent and descent in whole pixels.
TEST_F(TextWithFontsTest, MeasureTextWidthRules) {
    using render::MeasureTextWidth;
    const int space = MeasureTextWidth(" ", roboto_, -18);
    EXPECT_EQ(space, 12 + 16);                                         // adjust 0
    EXPECT_EQ(MeasureTextWidth("ab", roboto_, -5), 27 + 27 + 16 - 5);  // one piece
    EXPECT_EQ(MeasureTextWidth("abc", roboto_, -5),
              MeasureTextWidth("a", roboto_, -5) + MeasureTextWidth("b", roboto_, -5) +
                  MeasureTextWidth("c", roboto_, -5));
    EXPECT_EQ(MeasureTextWidth("a b", roboto_, -5),
              MeasureTextWidth("a", roboto_, -5) + space + MeasureTextWidth("b", roboto_, -5));
    EXPECT_EQ(MeasureTextWidth("", roboto_, -18), -18);
    // A GBK character measured in the Chinese font.
    EXPECT_EQ(MeasureTextWidth("\xB8\xDF", xihei_, -11), 40 + 13 - 11);  // 53.3 - 11
    // A font GDI+ cannot use measures as the adjust alone.
    EXPECT_EQ(MeasureTextWidth("a", gfx::GfxFont(), -7), -7);
}

TEST_F(TextWithFontsTest, MeasureTextHeightScales) {
    // XiHei at 40 pixels: ascent 1918 and descent 483 of 2048 units, 37 + 9 pixels.
    EXPECT_EQ(render::MeasureTextHeight("\xB8\xDF", xihei_), 46);
    EXPECT_EQ(render::MeasureTextHeight("\xB8\xDF", xihei_, 0.0f), 46);
    EXPECT_EQ(render::MeasureTextHeight("\xB8\xDF", xihei_, 0.5f), 23);
}

TEST_F(TextWithFontsTest, WrapTextBreaksAtMeasuredWidths) {
    const int a = render::MeasureTextWidth("a", roboto_, -2);
    render::LineList lines;
    render::WrapText(roboto_, "aaaaaaa", 3 * a, -2, lines);
    EXPECT_EQ(lines, (render::LineList{"aaa", "aaa", "a"}));
    render::WrapText(roboto_, "aaaaaaa", 3 * a - 1, -2, lines);
    EXPECT_EQ(lines, (render::LineList{"aa", "aa", "aa", "a"}));
}

// A program folder with two emoji pictures: 20 x 10 opaque red (001) and 10 x 10 green (000).
class RichTextDrawTest : public TextWithFontsTest {
protected:
    void SetUp() override {
        TextWithFontsTest::SetUp();
        const auto dir = folder_.path() / L"Src" / base::Wide("\xB1\xED\xC7\xE9") / L"emoji";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(base::WritePathBytes(dir / L"emoji_1.png", fixtures::MakePng(20, 10, [](int, int) { return 0xFFFF0000u; })));
        ASSERT_TRUE(base::WritePathBytes(dir / L"emoji_0.png", fixtures::MakePng(10, 10, [](int, int) { return 0xFF00FF00u; })));
        ASSERT_TRUE(canvas_.Create(400, 200));
        ASSERT_TRUE(white_.Create(0xFFFFFFFF));
        line_ = render::MeasureTextHeight("\xB8\xDF", xihei_);
        ASSERT_GT(line_, 20);
    }
    void Draw(std::string_view text) {
        render::DrawRichText(canvas_, xihei_, white_, 50, 60, -11, text, folder_.path().wstring());
    }
    int CountDrawn() {
        int n = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 400; ++x) n += testsupport::CanvasPixel(canvas_, x, y) != 0;
        return n;
    }
    testsupport::TempDir folder_;
    gfx::GfxCanvas canvas_;
    gfx::GfxSolidBrush white_;
    int line_ = 0;
};

TEST_F(RichTextDrawTest, EmojiOneLineHighTenRightRaisedByAFifthOfItsHeight) {
    Draw("/e001");
    // Drawn into (60, 58, 2L, L): raised by a fifth of the file's 10-pixel height.
    const int midY = 58 + line_ / 2;
    const int inset = line_ / 4;  // clear of the interpolated edges
    EXPECT_EQ(testsupport::CanvasPixel(canvas_, 60 + inset, midY), 0xFFFF0000u);
    EXPECT_EQ(testsupport::CanvasPixel(canvas_, 60 + 2 * line_ - inset, midY), 0xFFFF0000u);
    EXPECT_EQ(testsupport::CanvasPixel(canvas_, 60 + line_, 58 + inset), 0xFFFF0000u);
    EXPECT_EQ(testsupport::CanvasPixel(canvas_, 60 + line_, 58 + line_ - inset), 0xFFFF0000u);
    EXPECT_EQ(testsupport::CanvasPixel(canvas_, 57, midY), 0u);
    EXPECT_EQ(testsupport::CanvasPixel(canvas_, 60 + 2 * line_ + 2, midY), 0u);
    EXPECT_EQ(testsupport::CanvasPixel(canvas_, 60 + line_, 56), 0u);
    EXPECT_EQ(testsupport::CanvasPixel(canvas_, 60 + line_, 58 + line_ + 2), 0u);
}

TEST_F(RichTextDrawTest, LeavesHighQualityInterpolationAfterAnEmoji) {
    // What this GDI+ stores for InterpolationModeHighQuality (2): Wine keeps 7.
    gfx::GfxCanvas probe;
    ASSERT_TRUE(probe.Create(1, 1));
    ASSERT_TRUE(probe.SetInterpolationMode(2));
    const int highQuality = probe.GetInterpolationMode();
    ASSERT_TRUE(canvas_.SetInterpolationMode(5));  // nearest neighbour
    ASSERT_NE(canvas_.GetInterpolationMode(), highQuality);
    Draw("/e001");
    EXPECT_EQ(canvas_.GetInterpolationMode(), highQuality);
}

TEST_F(RichTextDrawTest, TwoCodesTouchAndCodeZeroIsFileZero) {
    Draw("/e001/e000");
    const int midY = 58 + line_ / 2;
    const int second = 60 + 2 * line_;  // the first one's advance
    const int inset = line_ / 4;
    EXPECT_EQ(testsupport::CanvasPixel(canvas_, second - inset, midY), 0xFFFF0000u);
    EXPECT_EQ(testsupport::CanvasPixel(canvas_, second + inset, midY), 0xFF00FF00u);
    // No gap between them.
    for (int x = second - inset; x <= second + inset; ++x) EXPECT_NE(testsupport::CanvasPixel(canvas_, x, midY) >> 24, 0u) << x;
    EXPECT_EQ(testsupport::CanvasPixel(canvas_, second + line_ + 2, midY), 0u);
}

TEST_F(RichTextDrawTest, MissingPictureDrawsNothingAndTextCodesDrawText) {
    Draw("/e002");
    EXPECT_EQ(CountDrawn(), 0);
    for (const char* text : {"/E123", "/e12x", "/e12"}) {
        canvas_.Clear(0);
        Draw(text);
        EXPECT_GT(CountDrawn(), 50) << text;
    }
}

TEST_F(RichTextDrawTest, CharactersAdvanceByTheirMeasuredWidth) {
    // "1" then a code: the picture lands at x + width("1") + 10. XiHei's "1" at 40 pixels is
    // 22 and GDI+'s 1/6 em on either side (13.3), less 11: 24 pixels.
    Draw("1/e001");
    const int at = 50 + 24 + 10;
    const int midY = 58 + line_ / 2;
    // The picture's first column is whole red; nothing lies just before it.
    EXPECT_EQ(testsupport::CanvasPixel(canvas_, at, midY), 0xFFFF0000u);
    EXPECT_EQ(testsupport::CanvasPixel(canvas_, at - 1, midY), 0u);
}

}  // namespace
