// GBK source file: holds program texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Gbk936.h"
#include "base/Text.h"

namespace {

// ---------------------------------------------------------------- texts

struct TextCase {
    const char* input;
    const char* expected;
};

TEST(BaseText, HalfWidthConvertsOnlyFullWidthFormsAndIdeographicSpace) {
    const TextCase cases[] = {
        {"ＡＢＣｘｙｚ１２３", "ABCxyz123"},
        {"！＂＃～", "!\"#~"},           // U+FF01, U+FF02, U+FF03, U+FF5E: both ends of the range
        {"　a　", " a "},              // U+3000
        {"中文。、", "中文。、"},      // CJK punctuation is not a full-width form
        {"，：；", ",:;"},
        {"￥", "￥"},                  // U+FFE5 lies outside the range
        {"", ""},
        {"mixed：ａ1", "mixed:a1"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(base::ToHalfWidth(c.input), c.expected) << c.input;
}

TEST(BaseText, TrimRemovesOnlyLeadingAndTrailingSpaces) {
    const TextCase cases[] = {
        {"  a b  ", "a b"}, {"", ""}, {"   ", ""}, {"abc", "abc"}, {"　a", "　a"}, {"\ta ", "\ta"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(base::Trim(c.input), c.expected) << c.input;
}

TEST(BaseText, SplitHonoursLimitAndCharacterBoundaries) {
    struct Case {
        std::string text;
        int limit;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"a|x|b|x|c", 0, {"a", "b", "c"}},
        {"a|x|b|x|c", 2, {"a", "b"}},
        {"a|x|b|x|c", 9, {"a", "b", "c"}},
        {"", 0, {}},
        {"a|x|", 0, {"a", ""}},
        {"|x||x|", 0, {"", "", ""}},
        {"abc", 0, {"abc"}},
        {"中|x|文", 0, {"中", "文"}},
        // 0x81 0x7C is one GBK character whose trail byte is '|': no separator starts inside it.
        {"\x81|x|b", 0, {"\x81|x|b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(base::Split(c.text, "|x|", c.limit), c.pieces) << c.text;
}

TEST(BaseText, ReplaceAll) {
    struct Case {
        std::string text, from, to, expected;
    };
    const Case cases[] = {
        {"a\r\nb\r\n", "\r\n", " ", "a b "},
        {"aaa", "a", "bb", "bbbbbb"},
        {"abc", "", "x", "abc"},
        {"中文中", "中", "x", "x文x"},
        {"\x81|x", "|", "!", "\x81|x"},  // the trail byte is not a '|'
        {"none", "z", "y", "none"},
        {"a\xB0\r\nb", "\r\n", " ", "a\xB0 b"},  // a lead byte before a non-trail byte stands alone
    };
    for (const Case& c : cases) EXPECT_EQ(base::ReplaceAll(c.text, c.from, c.to), c.expected) << c.text;
}

TEST(BaseText, FindTextStartsOnlyAtCharacterBoundaries) {
    const std::string text = "\x81|a|\xB0\xA1|";  // '|' is the trail byte of 0x81 0x7C
    EXPECT_EQ(base::FindText(text, "|"), 3u);
    EXPECT_EQ(base::FindText(text, "|", 4), 6u);
    EXPECT_EQ(base::FindText(text, "|", 7), std::string::npos);
    EXPECT_EQ(base::FindText(text, ""), std::string::npos);
    EXPECT_EQ(base::FindText(text, "\xA1"), std::string::npos);  // only ever a trail byte here
}

TEST(BaseText, TrimTakesTheBlanksToRemove) {
    EXPECT_EQ(base::TrimView(" \ta b\t ", " \t"), "a b");
    EXPECT_EQ(base::TrimView("\t \t", " \t"), "");
    EXPECT_EQ(base::TextUpToNul({'a', 'b', 0, 'c'}), "ab");
    EXPECT_EQ(base::TextUpToNul({}), "");
}

TEST(BaseText, IntValueReadsLeadingNumberWithMinus) {
    // Only a number at the very start counts: no blanks before it, no plus sign.
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"123", 123},  {"-1", -1},   {"-5", -5},      {"42abc", 42}, {"abc", 0},     {"", 0},
        {"-", 0},      {"1.5", 1},   {"-0", 0},       {"007", 7},    {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},            {"-2147483648", -2147483647 - 1},
        {"10", 10},    {"5 ", 5},    {" 5", 0},       {"  42abc", 0}, {"\t12.9", 0},  {"+5", 0},
        {"+7", 0},     {"--5", 0},   {"-+5", 0},      {"- 5", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(base::IntValue(c.text), c.value) << c.text;
}

}  // namespace
