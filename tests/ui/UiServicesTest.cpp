// GBK source file: holds program texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ui/Services.h"
#include "support/TestSupport.h"
#include "support/FakeDialogs.h"

namespace {

using testsupport::Gbk;
using testsupport::TempDir;

// ---------------------------------------------------------------- INI items

constexpr std::uint64_t kIniBytes = 1u << 16;

TEST(UiIni, ItemsRoundTripWithGbkValues) {
    TempDir dir;
    const std::string file = Gbk(dir.path() / "Config.ini");
    const struct {
        const char* key;
        const char* value;
    } items[] = {
        {"Phone_Operator", "中国联通"}, {"Phone_Time", "15:10"}, {"Velto_Name1", "张三/李四"},
        {"Velto_BGIMG", "C:\\图片\\背景.jpg"}, {"Empty", ""},
    };
    for (const auto& it : items) ASSERT_TRUE(tk::IniWrite(file, kIniBytes, "IOS8", it.key, it.value));
    ASSERT_TRUE(tk::IniWrite(file, kIniBytes, "IOS8", "Phone_Time", "9:41"));  // replaced, not added
    ASSERT_TRUE(tk::IniWrite(file, kIniBytes, "Other", "Phone_Time", "x"));

    for (const auto& it : items) {
        const std::string expected = std::string(it.key) == "Phone_Time" ? "9:41" : it.value;
        EXPECT_EQ(tk::IniRead(file, kIniBytes, "IOS8", it.key, "default"), expected) << it.key;
    }
    EXPECT_EQ(tk::IniRead(file, kIniBytes, "ios8", "phone_time"), "9:41");  // names ignore case
    EXPECT_EQ(tk::IniRead(file, kIniBytes, "Other", "Phone_Time"), "x");
    EXPECT_EQ(tk::IniRead(file, kIniBytes, "IOS8", "Missing", "默认"), "默认");
    EXPECT_EQ(tk::IniRead(Gbk(dir.path() / "none.ini"), kIniBytes, "IOS8", "Phone_Time", "d"), "d");

    // The values are stored as GBK bytes, whatever the system's code page.
    const tk::Bytes bytes = base::ReadFileBytes(file);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("Phone_Operator=中国联通\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Phone_Time=15:10"), std::string::npos);
}

// A file over the limit is not read, like a locked one; writing an item into either
// would lose the items it holds, so the file stays and the user is told.
TEST(UiIni, FilesNotReadWholeGiveTheDefaultAndAreNotWritten) {
    TempDir dir;
    const std::string file = Gbk(dir.path() / "a.ini");
    const std::string items = "[S]\r\nk=1\r\n";
    const auto padded = [&](std::size_t size) { return items + ";" + std::string(size - items.size() - 1, 'x'); };
    const struct {
        const char* name;
        std::size_t size;
        bool locked;
        bool read;
    } cases[] = {
        {"AtTheLimit", 64, false, true},
        {"OneByteOver", 65, false, false},
        {"Locked", 20, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string laid = padded(c.size);
        ASSERT_TRUE(base::WriteFileAtomic(file, laid));
        HANDLE lock = c.locked ? ::CreateFileW(base::Wide(file).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                               FILE_ATTRIBUTE_NORMAL, nullptr)
                               : INVALID_HANDLE_VALUE;
        testsupport::FakeDialogs dialogs;
        EXPECT_EQ(tk::IniRead(file, 64, "S", "k", "default"), c.read ? "1" : "default");
        EXPECT_EQ(tk::IniWrite(file, 64, "S", "n", "2"), c.read);
        if (lock != INVALID_HANDLE_VALUE) ::CloseHandle(lock);
        const tk::Bytes now = base::ReadFileBytes(file);
        if (c.read) {
            EXPECT_TRUE(dialogs.messages.empty());
            EXPECT_EQ(std::string(now.begin(), now.end()), tk::IniSet(laid, "S", "n", "2"));
        } else {
            EXPECT_EQ(std::string(now.begin(), now.end()), laid);
            EXPECT_EQ(dialogs.messages, std::vector<std::string>{"无法保存文件：" + file});
        }
    }
}

TEST(UiIni, SetKeepsOtherSectionsAndLines) {
    const std::string before = "; note\r\n[A]\r\nk=1\r\n\r\n[B]\r\nk=2\r\n";
    EXPECT_EQ(tk::IniSet(before, "A", "k", "3"), "; note\r\n[A]\r\nk=3\r\n\r\n[B]\r\nk=2\r\n");
    EXPECT_EQ(tk::IniSet(before, "A", "n", "4"), "; note\r\n[A]\r\nk=1\r\nn=4\r\n\r\n[B]\r\nk=2\r\n");
    EXPECT_EQ(tk::IniSet(before, "C", "k", "5"), before + "[C]\r\nk=5\r\n");
    EXPECT_EQ(tk::IniFind("[S]\nk = \"quoted\" \n", "S", "k"), std::optional<std::string>("quoted"));
    EXPECT_EQ(tk::IniFind("[S]\r\nk=1\r\n", "T", "k"), std::nullopt);
}

// ---------------------------------------------------------------- files

TEST(UiFiles, InterruptedWriteKeepsTheOldFileAndSaysWhich) {
    TempDir dir;
    const std::string path = Gbk(dir.path() / "log_.txt");
    ASSERT_TRUE(base::WriteFileAtomic(path, std::string_view("old")));
    bool called = false;
    base::SetBeforeReplaceHook([&](const std::wstring& temp, const std::wstring& target) {
        called = true;
        // At this point the new content is complete in the temporary file.
        EXPECT_EQ(base::ReadFileBytes(base::Narrow(temp)).size(), 3u);
        EXPECT_EQ(target, dir.path().wstring() + L"\\log_.txt");
        return false;
    });
    testsupport::FakeDialogs dialogs;
    EXPECT_FALSE(tk::SaveFileReporting(path, std::string_view("new")));
    base::SetBeforeReplaceHook(nullptr);
    EXPECT_TRUE(called);
    const tk::Bytes kept = base::ReadFileBytes(path);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "old");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find(path), std::string::npos);
    EXPECT_FALSE(base::FileExists(path + ".tmp~"));
}

TEST(UiFiles, FailedWriteIntoMissingFolderIsReported) {
    TempDir dir;
    testsupport::FakeDialogs dialogs;
    const std::string path = Gbk(dir.path() / "no such folder" / "Config.ini");
    EXPECT_FALSE(tk::SaveFileReporting(path, std::string_view("x")));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find(path), std::string::npos);
}

TEST(UiFiles, ProgramFolderIsTheExecutablesNotTheCurrentDirectory) {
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
    EXPECT_EQ(folder, base::Narrow(p.parent_path().wstring()));
    EXPECT_EQ(name, base::Narrow(p.filename().wstring()));
    EXPECT_NE(folder.back(), '\\');
}

// ---------------------------------------------------------------- random, time, screen

TEST(UiServices, RandomIntegersStayInTheInclusiveRangeAndReachBothEnds) {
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

TEST(UiServices, ScreenSizeAndTickCount) {
    // The display's own resolution, asked of its device context.
    HDC display = ::GetDC(nullptr);
    ASSERT_NE(display, nullptr);
    const SIZE resolution{::GetDeviceCaps(display, HORZRES), ::GetDeviceCaps(display, VERTRES)};
    ::ReleaseDC(nullptr, display);
    const SIZE s = tk::ScreenSize();
    EXPECT_EQ(s.cx, resolution.cx);
    EXPECT_EQ(s.cy, resolution.cy);

    // Milliseconds: across a 100 ms sleep the count moves by about as much as the
    // performance counter, give or take its step of up to 16 ms.
    LARGE_INTEGER frequency{}, before{}, after{};
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&before);
    const std::uint32_t first = tk::TickCount();
    ::Sleep(100);
    const std::uint32_t ticked = tk::TickCount() - first;
    ::QueryPerformanceCounter(&after);
    const double elapsed = static_cast<double>(after.QuadPart - before.QuadPart) * 1000.0 / frequency.QuadPart;
    EXPECT_GE(ticked, 100u - 2 * 16);
    EXPECT_LE(ticked, elapsed + 16) << elapsed;
}

}  // namespace
