// GBK source file: holds program texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Services.h"
#include "support/TestSupport.h"
#include "FakeDialogs.h"

namespace {

using testsupport::TempDir;

std::string Gbk(const std::filesystem::path& p) { return tk::Narrow(p.wstring()); }

// ---------------------------------------------------------------- texts

struct TextCase {
    const char* input;
    const char* expected;
};

TEST(AppTextServices, HalfWidthConvertsOnlyFullWidthFormsAndIdeographicSpace) {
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
    for (const TextCase& c : cases) EXPECT_EQ(tk::ToHalfWidth(c.input), c.expected) << c.input;
}

TEST(AppTextServices, TrimRemovesOnlyLeadingAndTrailingSpaces) {
    const TextCase cases[] = {
        {"  a b  ", "a b"}, {"", ""}, {"   ", ""}, {"abc", "abc"}, {"　a", "　a"}, {"\ta ", "\ta"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(tk::Trim(c.input), c.expected) << c.input;
}

TEST(AppTextServices, SplitHonoursLimitAndCharacterBoundaries) {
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
    for (const Case& c : cases) EXPECT_EQ(tk::Split(c.text, "|x|", c.limit), c.pieces) << c.text;
}

TEST(AppTextServices, ReplaceAll) {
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
    };
    for (const Case& c : cases) EXPECT_EQ(tk::ReplaceAll(c.text, c.from, c.to), c.expected) << c.text;
}

TEST(AppTextServices, IntValueReadsLeadingNumberWithSign) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"123", 123},  {"-1", -1},   {"  42abc", 42}, {"abc", 0}, {"", 0},         {"+7", 7},
        {"-", 0},      {"1.5", 1},   {"-0", 0},       {"007", 7}, {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},            {"-2147483648", -2147483647 - 1},
    };
    for (const auto& c : cases) EXPECT_EQ(tk::IntValue(c.text), c.value) << c.text;
}

// ---------------------------------------------------------------- INI items

TEST(AppIni, ItemsRoundTripWithGbkValues) {
    TempDir dir;
    const std::string file = Gbk(dir.path() / "Config.ini");
    const struct {
        const char* key;
        const char* value;
    } items[] = {
        {"Phone_Operator", "中国联通"}, {"Phone_Time", "15:10"}, {"Velto_Name1", "张三/李四"},
        {"Velto_BGIMG", "C:\\图片\\背景.jpg"}, {"Empty", ""},
    };
    for (const auto& it : items) ASSERT_TRUE(tk::IniWrite(file, "IOS8", it.key, it.value));
    ASSERT_TRUE(tk::IniWrite(file, "IOS8", "Phone_Time", "9:41"));  // replaced, not added
    ASSERT_TRUE(tk::IniWrite(file, "Other", "Phone_Time", "x"));

    for (const auto& it : items) {
        const std::string expected = std::string(it.key) == "Phone_Time" ? "9:41" : it.value;
        EXPECT_EQ(tk::IniRead(file, "IOS8", it.key, "default"), expected) << it.key;
    }
    EXPECT_EQ(tk::IniRead(file, "ios8", "phone_time"), "9:41");  // names ignore case
    EXPECT_EQ(tk::IniRead(file, "Other", "Phone_Time"), "x");
    EXPECT_EQ(tk::IniRead(file, "IOS8", "Missing", "默认"), "默认");
    EXPECT_EQ(tk::IniRead(Gbk(dir.path() / "none.ini"), "IOS8", "Phone_Time", "d"), "d");

    // The values are stored as GBK bytes, whatever the system's code page.
    const tk::Bytes bytes = tk::ReadFileBytes(file);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("Phone_Operator=中国联通\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Phone_Time=15:10"), std::string::npos);
}

TEST(AppIni, SetKeepsOtherSectionsAndLines) {
    const std::string before = "; note\r\n[A]\r\nk=1\r\n\r\n[B]\r\nk=2\r\n";
    EXPECT_EQ(tk::IniSet(before, "A", "k", "3"), "; note\r\n[A]\r\nk=3\r\n\r\n[B]\r\nk=2\r\n");
    EXPECT_EQ(tk::IniSet(before, "A", "n", "4"), "; note\r\n[A]\r\nk=1\r\nn=4\r\n\r\n[B]\r\nk=2\r\n");
    EXPECT_EQ(tk::IniSet(before, "C", "k", "5"), before + "[C]\r\nk=5\r\n");
    EXPECT_EQ(tk::IniFind("[S]\nk = \"quoted\" \n", "S", "k"), std::optional<std::string>("quoted"));
    EXPECT_EQ(tk::IniFind("[S]\r\nk=1\r\n", "T", "k"), std::nullopt);
}

// ---------------------------------------------------------------- files

TEST(AppFiles, WholeFileWriteReadExistenceAndSize) {
    TempDir dir;
    const std::string path = Gbk(dir.path() / "data.bin");
    EXPECT_FALSE(tk::FileExists(path));
    EXPECT_EQ(tk::FileSize(path), -1);
    EXPECT_TRUE(tk::ReadFileBytes(path).empty());

    const tk::Bytes bytes = {0, 1, 2, 0xFF, '\r', '\n'};
    ASSERT_TRUE(tk::WriteFileAtomic(path, bytes));
    EXPECT_TRUE(tk::FileExists(path));
    EXPECT_EQ(tk::FileSize(path), 6);
    EXPECT_EQ(tk::ReadFileBytes(path), bytes);
    ASSERT_TRUE(tk::WriteFileAtomic(path, std::string_view("ab")));
    EXPECT_EQ(tk::FileSize(path), 2);
    ASSERT_TRUE(tk::WriteFileAtomic(path, tk::Bytes{}));
    EXPECT_EQ(tk::FileSize(path), 0);
    EXPECT_FALSE(tk::FileExists(Gbk(dir.path())));  // a folder is not a file

    // Only the target remains: no temporary file is left beside it.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST(AppFiles, InterruptedWriteKeepsTheOldFileAndSaysWhich) {
    TempDir dir;
    const std::string path = Gbk(dir.path() / "log_.txt");
    ASSERT_TRUE(tk::WriteFileAtomic(path, std::string_view("old")));
    bool called = false;
    tk::SetBeforeReplaceHook([&](const std::wstring& temp, const std::wstring& target) {
        called = true;
        // At this point the new content is complete in the temporary file.
        EXPECT_EQ(tk::ReadFileBytes(tk::Narrow(temp)).size(), 3u);
        EXPECT_EQ(target, dir.path().wstring() + L"\\log_.txt");
        return false;
    });
    testsupport::FakeDialogs dialogs;
    EXPECT_FALSE(tk::SaveFileReporting(path, std::string_view("new")));
    tk::SetBeforeReplaceHook(nullptr);
    EXPECT_TRUE(called);
    const tk::Bytes kept = tk::ReadFileBytes(path);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "old");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find(path), std::string::npos);
    EXPECT_FALSE(tk::FileExists(path + ".tmp~"));
}

TEST(AppFiles, FailedWriteIntoMissingFolderIsReported) {
    TempDir dir;
    testsupport::FakeDialogs dialogs;
    const std::string path = Gbk(dir.path() / "no such folder" / "Config.ini");
    EXPECT_FALSE(tk::SaveFileReporting(path, std::string_view("x")));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find(path), std::string::npos);
}

TEST(AppFiles, ProgramFolderIsTheExecutablesNotTheCurrentDirectory) {
    wchar_t exe[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
    const std::filesystem::path p(exe);
    TempDir dir;
    wchar_t old[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, old);
    ::SetCurrentDirectoryW(dir.path().c_str());
    const std::string folder = tk::ProgramFolder();
    const std::string name = tk::ProgramFileName();
    ::SetCurrentDirectoryW(old);
    EXPECT_EQ(folder, tk::Narrow(p.parent_path().wstring()));
    EXPECT_EQ(name, tk::Narrow(p.filename().wstring()));
    EXPECT_NE(folder.back(), '\\');
}

// ---------------------------------------------------------------- random, time, screen

TEST(AppServices, RandomIntegersStayInTheInclusiveRangeAndReachBothEnds) {
    tk::SeedRandom(12345);
    bool low = false, high = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = tk::RandomInt(1, 100);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 100);
        low |= v == 1;
        high |= v == 100;
    }
    EXPECT_TRUE(low && high);
    EXPECT_EQ(tk::RandomInt(5, 5), 5);
    tk::SeedRandom(7);
    const int a = tk::RandomInt(0, 1000000);
    tk::SeedRandom(7);
    EXPECT_EQ(tk::RandomInt(0, 1000000), a);  // the same seed gives the same numbers
}

TEST(AppServices, ScreenSizeAndTickCount) {
    const SIZE s = tk::ScreenSize();
    EXPECT_GT(s.cx, 0);
    EXPECT_GT(s.cy, 0);
    EXPECT_GT(tk::TickCount(), 0u);
}

}  // namespace
