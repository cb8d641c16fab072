// Emoji code recognition and rich-text placement (no canvas).
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "gfx/GfxObject.h"
#include "render/RichText.h"

namespace {

using render::PendingEmoji;

int LetterWidth(std::string_view) { return 10; }

struct PlanCase {
    const char* Name;
    std::string Text;
    int EmojiAdvance;
    std::string DrawnText;            // the characters drawn, in order
    std::vector<int> CharacterX;      // their x
    std::vector<std::string> Codes;   // the emoji found
    std::vector<int> EmojiX;
};

class PlanRichTextTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanRichTextTest, PlacesCharactersAndEmoji) {
    const PlanCase& c = GetParam();
    auto plan = render::PlanRichText(c.Text, 100, 50, LetterWidth,
                                     [&](const PendingEmoji&) { return c.EmojiAdvance; });
    std::string drawn;
    std::vector<int> xs;
    for (const auto& p : plan.Characters) {
        drawn += p.Character;
        xs.push_back(p.X);
    }
    EXPECT_EQ(drawn, c.DrawnText);
    EXPECT_EQ(xs, c.CharacterX);
    std::vector<std::string> codes;
    std::vector<int> ex;
    for (const auto& e : plan.Emoji) {
        codes.push_back(e.Code);
        ex.push_back(e.X);
        EXPECT_EQ(e.Y, 50);
    }
    EXPECT_EQ(codes, c.Codes);
    EXPECT_EQ(ex, c.EmojiX);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlanRichTextTest,
    ::testing::Values(
        PlanCase{"OneCodeDrawsNoCharacter", "/e001", 45, "", {}, {"e001"}, {110}},
        PlanCase{"CodeBetweenLetters", "a/q104b", 45, "ab", {100, 155}, {"q104"}, {120}},
        // The second picture starts where the first one's advance ends.
        PlanCase{"TwoCodesTouch", "/e000/e007", 37, "", {}, {"e000", "e007"}, {110, 147}},
        // A missing picture advances nothing.
        PlanCase{"NoPictureNoAdvance", "/e999x", 0, "x", {100}, {"e999"}, {110}},
        PlanCase{"TwoDigitsAtEndAreText", "/e12", 45, "/e12", {100, 110, 120, 130}, {}, {}},
        PlanCase{"LetterAfterDigitsIsText", "/e12x", 45, "/e12x", {100, 110, 120, 130, 140}, {}, {}},
        PlanCase{"UpperCaseIsText", "/E123", 45, "/E123", {100, 110, 120, 130, 140}, {}, {}},
        PlanCase{"OtherLetterIsText", "/x123", 45, "/x123", {100, 110, 120, 130, 140}, {}, {}},
        // Full-width slash, e and digits form a code after the half-width conversion.
        PlanCase{"FullWidthCode", "\xA3\xAF\xA3\xE5\xA3\xB0\xA3\xB0\xA3\xB7", 45, "", {}, {"e007"}, {110}},
        // A picture that claims an enormous size pushes what follows to the int limit, no further.
        PlanCase{"HugeAdvancesStopAtTheLimit", "/e001/e002x", INT_MAX, "x", {INT_MAX}, {"e001", "e002"},
                 {110, INT_MAX}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(EmojiCode, DigitCharacters) {
    for (const char* digit : {"0", "5", "9"}) EXPECT_TRUE(render::IsDigitCharacter(digit)) << digit;
    for (const char* other : {"", "a", "12", "/", "\xA3\xB1"}) EXPECT_FALSE(render::IsDigitCharacter(other)) << other;
}

TEST(EmojiCode, PicturePathDropsLeadingZeros) {
    const std::wstring folder = L"C:\\prog";
    // The emoticon folder's GBK name, converted as the program converts it.
    const std::wstring emoticons = L"\\Src\\" + base::Wide("\xB1\xED\xC7\xE9") + L"\\";
    EXPECT_EQ(render::EmojiPicturePath("e007", folder), folder + emoticons + L"emoji\\emoji_7.png");
    EXPECT_EQ(render::EmojiPicturePath("e000", folder), folder + emoticons + L"emoji\\emoji_0.png");
    EXPECT_EQ(render::EmojiPicturePath("q104", folder), folder + emoticons + L"qq\\Expression_104@2x.png");
    EXPECT_EQ(render::EmojiPicturePath("x001", folder), L"");
    // A number too long for an int stops at its limit.
    EXPECT_EQ(render::EmojiPicturePath("e99999999999", folder), folder + emoticons + L"emoji\\emoji_2147483647.png");
    EXPECT_TRUE(render::LoadEmojiPicture(PendingEmoji{"x001", 0, 0}, folder).empty());
    EXPECT_TRUE(render::LoadEmojiPicture(PendingEmoji{"e001", 0, 0}, L"C:\\no-such-folder").empty());
}

TEST(EmojiCode, AdvanceKeepsAspectAndTreatsZeroSizeAsNoPicture) {
    EXPECT_EQ(render::EmojiAdvance(48, 48, 45), 45);
    EXPECT_EQ(render::EmojiAdvance(30, 48, 45), 28);  // int(28.125)
    EXPECT_EQ(render::EmojiAdvance(40, 0, 45), 0);
    EXPECT_EQ(render::EmojiAdvance(0, 40, 45), 0);
    EXPECT_EQ(render::EmojiAdvance(-40, -40, 45), 0);
    // A file that claims a width of 2^31 - 1 pixels and a height of 1.
    EXPECT_EQ(render::EmojiAdvance(INT_MAX, 1, 45), INT_MAX);
}

}  // namespace
