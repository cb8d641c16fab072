// Character split, measuring rules and wrapping over given widths (no canvas).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "render/TextEngine.h"

namespace {

using render::CharacterList;
using render::LineList;

struct SplitCase {
    const char* Name;
    std::string Text;
    CharacterList Expected;
};

class SplitCharactersTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCharactersTest, GivesHalfWidthCharactersAndKeepsProtectedMarks) {
    CharacterList out{"stale"};
    render::SplitCharacters(GetParam().Text, out);
    EXPECT_EQ(out, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SplitCharactersTest,
    ::testing::Values(
        SplitCase{"Empty", "", {}},
        SplitCase{"Ascii", "a b", {"a", " ", "b"}},
        // Full-width A, B, C and a full-width comma: letters go half-width, the comma stays.
        SplitCase{"FullWidthLettersAndComma", "\xA3\xC1\xA3\xC2\xA3\xC3\xA3\xAC", {"A", "B", "C", "\xA3\xAC"}},
        // All eight protected marks keep their full-width bytes.
        SplitCase{"AllProtectedMarks",
                  "\xA3\xAC\xA1\xA3\xA3\xBB\xA3\xBA\xA3\xBF\xA3\xA1\xA3\xA8\xA3\xA9",
                  {"\xA3\xAC", "\xA1\xA3", "\xA3\xBB", "\xA3\xBA", "\xA3\xBF", "\xA3\xA1", "\xA3\xA8", "\xA3\xA9"}},
        // A placeholder ideograph in the text comes out as its mark (comma, question mark).
        SplitCase{"PlaceholderBecomesMark", "x\x81\x62\x81\x74", {"x", "\xA3\xAC", "\xA3\xBF"}},
        // Full-width slash, letter e and digits become a code the drawer recognises.
        SplitCase{"FullWidthCode", "\xA3\xAF\xA3\xE5\xA3\xB1", {"/", "e", "1"}},
        // Ideographic space (U+3000) becomes a space.
        SplitCase{"IdeographicSpace", "\xA1\xA1", {" "}},
        // The enumeration comma and the full-width yen sign lie outside the converted range.
        SplitCase{"OtherPunctuationKept", "\xA1\xA2\xA3\xA4", {"\xA1\xA2", "\xA3\xA4"}},
        // A GBK character ("high") next to ASCII; a trail byte may be below 0x80.
        SplitCase{"GbkAndAsciiTrail", "\xB8\xDF" "a\x81\x40", {"\xB8\xDF", "a", "\x81\x40"}},
        SplitCase{"TrailingLeadByte", "a\xB8", {"a", "\xB8"}},
        SplitCase{"OnlyLeadByte", "\xB8", {"\xB8"}},
        // A trail byte A3 followed by a lead byte AC is no comma: both characters keep their bytes.
        SplitCase{"MarkBytesAcrossCharacters", "\xB0\xA3\xAC\x40", {"\xB0\xA3", "\xAC\x40"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ToHalfWidthCharacters, ReplacesTextAndCountsCharacters) {
    std::string text = "\xA3\xC1\xB8\xDF" "b";
    CharacterList out;
    EXPECT_EQ(render::ToHalfWidthCharacters(text, out), 3);
    EXPECT_EQ(text, "A\xB8\xDF" "b");
    EXPECT_EQ(out, (CharacterList{"A", "\xB8\xDF", "b"}));
}

// Measured bounding-box widths of single pieces, as a canvas would give them.
float FakeMeasure(std::string_view piece) {
    static const std::map<std::string, float, std::less<>> widths{
        {"", 0.0f}, {" ", 28.7f}, {"a", 20.6f}, {"b", 21.2f}, {"ab", 35.9f},
        {"i", 3.5f}, {"A", 24.4f}, {"\xA3\xC1", 50.2f}, {"\xB8\xDF", 52.8f}};
    auto it = widths.find(piece);
    return it == widths.end() ? 1000.0f : it->second;
}

struct WidthCase {
    const char* Name;
    std::string Text;
    int Adjust;
    int Expected;
};

class MeasureTextWidthRulesTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(MeasureTextWidthRulesTest, FollowsTheCharacterRules) {
    EXPECT_EQ(render::MeasureTextWidthWith(GetParam().Text, GetParam().Adjust, FakeMeasure), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MeasureTextWidthRulesTest,
    ::testing::Values(
        WidthCase{"LoneSpaceUsesAdjustZero", " ", -18, 28},
        WidthCase{"EmptyGivesTheAdjust", "", -18, -18},
        WidthCase{"OneLetter", "a", -5, 15},                 // int(20.6 - 5)
        WidthCase{"TwoAsciiBytesAreOnePiece", "ab", -5, 30},  // int(35.9 - 5), not 15 + 16
        WidthCase{"ThreeLettersAreSummed", "aba", -5, 15 + 16 + 15},
        WidthCase{"SpaceInsideCountsWithAdjustZero", "a b", -5, 15 + 28 + 16},
        // Narrower than -adjust: int(3.5 - 18) = -14, truncated toward zero.
        WidthCase{"NarrowCharacterGoesNegative", "iii", -18, -42},
        WidthCase{"OneGbkCharacter", "\xB8\xDF", -18, 34},
        // Longer texts are split first, so a full-width A counts as the ASCII letter.
        WidthCase{"FullWidthInLongerTextIsHalfWidth", "\xA3\xC1\xB8\xDF", 0, 24 + 52}),
    [](const auto& info) { return std::string(info.param.Name); });

// Widths with the adjust applied: letters 10, "/" 5, "e" and "q" 7, digits 8, GBK 20.
int FakeWidth(std::string_view ch) {
    if (ch.size() == 2) return 20;
    if (ch == "/") return 5;
    if (ch == "e" || ch == "q") return 7;
    if (ch[0] >= '0' && ch[0] <= '9') return 8;
    return 10;
}

struct WrapCase {
    const char* Name;
    std::string Text;
    int MaxWidth;
    LineList Expected;
};

class WrapTextRulesTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTextRulesTest, BreaksGreedily) {
    LineList out{"stale", "lines"};
    render::WrapTextWith(GetParam().Text, GetParam().MaxWidth, FakeWidth, out);
    EXPECT_EQ(out, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WrapTextRulesTest,
    ::testing::Values(
        WrapCase{"EmptyIsOneEmptyLine", "", 100, {""}},
        WrapCase{"ExactlyAtLimitStays", "abc", 30, {"abc"}},
        WrapCase{"OnePixelMoreBreaks", "abc", 29, {"ab", "c"}},
        WrapCase{"TooNarrowGivesEmptyFirstLine", "a", 5, {"", "a"}},
        WrapCase{"EveryCharacterTooWide", "ab", 5, {"", "a", "b"}},
        WrapCase{"GbkCharacters", "\xB8\xDF\xB8\xDF\xB8\xDF", 45, {"\xB8\xDF\xB8\xDF", "\xB8\xDF"}},
        // "/" and "e" add nothing: 10 + 3 * 8 + 10 = 44.
        WrapCase{"CodeStartAddsNoWidth", "a/e001b", 44, {"a/e001b"}},
        WrapCase{"CodeDigitsAreMeasured", "a/e001b", 43, {"a/e001", "b"}},
        // "/e" plus a letter is a code start here, though it is drawn as text.
        WrapCase{"SlashELetterCountsAsCode", "/ex", 10, {"/ex"}},
        WrapCase{"SlashQCountsAsCode", "/q1", 8, {"/q1"}},
        // A final "/", or "/e" at the very end, is measured like any character.
        WrapCase{"TrailingSlashIsMeasured", "ab/", 24, {"ab", "/"}},
        WrapCase{"TrailingSlashEIsMeasured", "a/e", 21, {"a/", "e"}},
        WrapCase{"UpperCaseEIsNoCode", "/E1", 20, {"/E", "1"}},
        // The digits of a code may be carried to the next line.
        WrapCase{"CodeDigitsCarried", "/e001", 16, {"/e00", "1"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Stopping after a number of lines gives the whole text's first lines, complete.
TEST_P(WrapTextRulesTest, StopsAfterMaxLinesWithTheSameFirstLines) {
    for (std::size_t maxLines : {1u, 2u, 3u}) {
        LineList out{"stale"};
        render::WrapTextWith(GetParam().Text, GetParam().MaxWidth, FakeWidth, out, maxLines);
        const std::size_t n = std::min(maxLines, GetParam().Expected.size());
        EXPECT_EQ(out, LineList(GetParam().Expected.begin(), GetParam().Expected.begin() + static_cast<std::ptrdiff_t>(n)))
            << maxLines;
    }
}

}  // namespace
