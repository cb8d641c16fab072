// GBK source file: holds program texts.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Channel.h"
#include "app/Configuration.h"
#include "app/EditorWindow.h"
#include "app/Globals.h"
#include "ui/Services.h"
#include "app/StartWindow.h"
#include "ui/Toolkit.h"
#include "support/FakeDialogs.h"
#include "support/TestSupport.h"

namespace {

using testsupport::Gbk;
using namespace std::string_literals;
using testsupport::TempDir;

class ScopedConfiguration {
public:
    explicit ScopedConfiguration(app::Configuration config) : old_(app::SetProgramConfiguration(std::move(config))) {}
    ~ScopedConfiguration() { app::SetProgramConfiguration(std::move(old_)); }
    ScopedConfiguration(const ScopedConfiguration&) = delete;
    ScopedConfiguration& operator=(const ScopedConfiguration&) = delete;

private:
    app::Configuration old_;
};

app::Configuration WithAddresses(std::string notice, std::string web) {
    app::Configuration c = app::BuiltInConfiguration();
    c.noticeAddress = std::move(notice);
    c.webAddress = std::move(web);
    return c;
}

std::filesystem::path ThisProgram() {
    wchar_t buf[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, buf, MAX_PATH);
    return buf;
}

void Stamp(const std::filesystem::path& exe, std::string_view code) {
    std::fstream f(exe, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(32);
    f.write(code.data(), static_cast<std::streamsize>(code.size()));
}

const app::SupportLines& LinesOf(const std::string& code) {
    const app::Configuration& c = app::ProgramConfiguration();
    for (const app::ChannelLines& channel : c.channels)
        if (channel.code == code) return channel.lines;
    return c.defaultLines;
}

void ClearCallCache() {
    app::DllCacheFunctions.clear();
    app::DllCacheLibraries.clear();
    app::DllCacheAddresses.clear();
    app::DllCacheModules.clear();
}

// What the built-in table drives, as the windows show it: the title, support lines
// of their own for each of the seven channel codes and the default ones for any
// other code, and no notice page.
TEST(AppConfiguration, WindowsShowTheTitleEachChannelsOwnLinesAndNoNoticePage) {
    ScopedConfiguration builtIn(app::BuiltInConfiguration());
    testsupport::FakeDialogs dialogs;
    app::CreateGlobalObjects();  // the editor opened below draws its preview
    tk::Window* start = app::LoadStartWindow();
    ASSERT_NE(start, nullptr);
    const app::StartWindowControls controls = app::StartWindowControls::Of(*start);
    EXPECT_EQ(start->Caption(), "ChatShot");
    EXPECT_EQ(controls.Notice->Address(), "");

    // Line 1 as the start window shows it, line 2 as the editor will take it.
    using Lines = std::pair<std::string, std::string>;
    const Lines unstamped{controls.SupportLabel->Text(), app::SupportLine2};
    std::vector<Lines> shown = {unstamped};
    TempDir dir;
    const std::filesystem::path exe = dir.path() / L"ChatShot.exe";
    std::filesystem::copy_file(ThisProgram(), exe);
    for (const char* code : {"001", "002", "003", "004", "005", "006", "007"}) {
        Stamp(exe, code);
        app::LoadChannelSupportLines(Gbk(exe));
        shown.emplace_back(controls.SupportLabel->Text(), app::SupportLine2);
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE("lines #" + std::to_string(i));
        EXPECT_FALSE(shown[i].first.empty());
        EXPECT_FALSE(shown[i].second.empty());
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_NE(shown[i].first, shown[j].first) << "as lines #" << j;
            EXPECT_NE(shown[i].second, shown[j].second) << "as lines #" << j;
        }
    }
    Stamp(exe, "008");
    app::LoadChannelSupportLines(Gbk(exe));
    EXPECT_EQ(Lines(controls.SupportLabel->Text(), app::SupportLine2), unstamped);

    // The editor the button opens shows line 2 of the code read at start.
    Stamp(exe, "003");
    app::LoadChannelSupportLines(Gbk(exe));
    ::SendMessageW(controls.Button1->Hwnd(), BM_CLICK, 0, 0);
    tk::Window* editor = app::EditorWindow();
    ASSERT_NE(editor, nullptr);
    const app::EditorControls c = app::EditorControls::Of(*editor);
    EXPECT_EQ(editor->Caption(), "ChatShot");
    EXPECT_EQ(c.LinkLabel->Text(), shown[3].second);
    EXPECT_EQ(c.Notice->Address(), "");
    editor->Destroy();
    app::DestroyGlobalObjects();
    app::ApplyChannelCode("");
}

TEST(AppChannel, CodeIsReadFromAStampedCopyOfTheProgram) {
    EXPECT_EQ(app::ReadChannelCode(Gbk(ThisProgram())), "");  // an unstamped file

    TempDir dir;
    const std::filesystem::path exe = dir.path() / L"ChatShot.exe";
    std::filesystem::copy_file(ThisProgram(), exe);
    const struct {
        std::string stamp, read, code;
    } cases[] = {
        {"003", "003", "003"},  {"001", "001", "001"}, {"007", "007", "007"}, {"008", "008", ""},
        {"00\0"s, "00", ""},    {"\0\0\0"s, "", ""},   {"\0" "03"s, "", ""},  {"0 3", "0 3", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.read);
        Stamp(exe, c.stamp);
        EXPECT_EQ(app::ReadChannelCode(Gbk(exe)), c.read);
        app::LoadChannelSupportLines(Gbk(exe));
        EXPECT_EQ(app::ChannelCode, c.code);
        EXPECT_EQ(app::SupportLine1, LinesOf(c.code).startWindow);
        EXPECT_EQ(app::SupportLine2, LinesOf(c.code).editorLink);
    }

    // A missing file and one that ends inside the code read as unstamped.
    const std::filesystem::path shortFile = dir.path() / L"short.exe";
    std::ofstream(shortFile, std::ios::binary) << std::string(32, 'M') << "00";
    for (const std::filesystem::path& p : {dir.path() / L"missing.exe", shortFile}) {
        app::ApplyChannelCode("003");
        EXPECT_EQ(app::ReadChannelCode(Gbk(p)), "");
        app::LoadChannelSupportLines(Gbk(p));
        EXPECT_EQ(app::ChannelCode, "");
        EXPECT_EQ(app::SupportLine1, app::ProgramConfiguration().defaultLines.startWindow);
    }
}

TEST(AppStartWindow, ShowsTheTitleTheSupportLineAndANoticeOnlyWhenConfigured) {
    struct Case {
        const char* what;
        std::string notice, shown;
    };
    const Case cases[] = {
        {"none configured", "", ""},
        {"https", "https://notice.example.test/page?id=1", "https://notice.example.test/page?id=1&ver=44"},
        {"not https", "http://notice.example.test/page?id=1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedConfiguration config(WithAddresses(c.notice, ""));
        tk::Window* w = app::LoadStartWindow();
        ASSERT_NE(w, nullptr);
        const app::StartWindowControls controls = app::StartWindowControls::Of(*w);
        ASSERT_NE(controls.Notice, nullptr);
        ASSERT_NE(controls.SupportLabel, nullptr);
        EXPECT_EQ(app::WindowTitle, "ChatShot");
        EXPECT_EQ(w->Caption(), "ChatShot");
        // This test program carries no channel code.
        EXPECT_EQ(app::ChannelCode, "");
        EXPECT_EQ(controls.SupportLabel->Text(), app::ProgramConfiguration().defaultLines.startWindow);
        EXPECT_EQ(controls.Notice->Address(), c.shown);
        EXPECT_EQ(controls.Notice->Text(), c.shown);
        w->Destroy();
    }

    // The window as laid out.
    tk::Window* w = app::LoadStartWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Name(), app::kStartWindowName);
    EXPECT_EQ(w->Width(), 380);
    EXPECT_EQ(w->Height(), 264);
    const app::StartWindowControls c = app::StartWindowControls::Of(*w);
    ASSERT_NE(c.Button1, nullptr);
    EXPECT_EQ(c.Button1->Text(), "Æ»¹û(iPhone6 plus)");
    EXPECT_EQ(c.Button1->Left(), 11);
    EXPECT_EQ(c.Button1->Top(), 104);
    EXPECT_EQ(c.Button1->Width(), 352);
    EXPECT_EQ(c.Button1->Height(), 80);
    EXPECT_EQ(c.SupportLabel->Top(), 208);
    EXPECT_EQ(c.Notice->Width(), 376);
    EXPECT_EQ(c.Notice->Height(), 88);

    // Support lines read while the start window is up are shown on it.
    TempDir dir;
    const std::filesystem::path exe = dir.path() / L"ChatShot.exe";
    std::filesystem::copy_file(ThisProgram(), exe);
    Stamp(exe, "003");
    app::LoadChannelSupportLines(Gbk(exe));
    EXPECT_EQ(c.SupportLabel->Text(), LinesOf("003").startWindow);
    app::ApplyChannelCode("");
    w->Destroy();
}

TEST(AppStartWindow, ButtonOpensTheEditorAndThenGoesAndClosingOpensNothing) {
    int loads = 0;
    tk::Window* editor = nullptr;
    bool editorComes = false;
    app::SetEditorLoader([&]() -> tk::Window* {
        ++loads;
        if (!editorComes) return nullptr;
        tk::WindowDef def;
        def.name = "EditorStandIn";
        def.width = 200;
        def.height = 100;
        editor = tk::Window::Load(def);
        return editor;
    });
    struct Restore {
        ~Restore() { app::SetEditorLoader(nullptr); }
    } restore;

    tk::Window* start = app::LoadStartWindow();
    ASSERT_NE(start, nullptr);
    const HWND hwnd = start->Hwnd();
    const HWND button = app::StartWindowControls::Of(*start).Button1->Hwnd();

    // An editor that does not come up leaves the start window, so the program goes on.
    ::SendMessageW(button, BM_CLICK, 0, 0);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(::IsWindow(hwnd));

    editorComes = true;
    ::SendMessageW(button, BM_CLICK, 0, 0);
    EXPECT_EQ(loads, 2);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(::IsWindow(editor->Hwnd()));
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_FALSE(tk::Window::IsLoaded(app::kStartWindowName));
    editor->Destroy();

    // Closed with its close box, the start window goes and no editor is loaded.
    const int windowsBefore = tk::LiveWindowCount();
    start = app::LoadStartWindow();
    ASSERT_NE(start, nullptr);
    const HWND second = start->Hwnd();
    ::SendMessageW(second, WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(second));
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(tk::LiveWindowCount(), windowsBefore);
}

TEST(AppWebLink, AddressesAreHttpsOnlyAndCarryTheChannelCode) {
    const struct {
        std::string configured, code, notice, download;
    } cases[] = {
        {"https://www.example.test/get?type=", "003", "https://www.example.test/get?type=&ver=44",
         "https://www.example.test/get?type=2&dlid=003"},
        {"https://www.example.test/get?type=", "", "https://www.example.test/get?type=&ver=44",
         "https://www.example.test/get?type=2&dlid="},
        {"HTTPS://Example.test/?t=", "001", "HTTPS://Example.test/?t=&ver=44", "HTTPS://Example.test/?t=2&dlid=001"},
        {"", "003", "", ""},
        {"http://www.example.test/get?type=", "003", "", ""},
        {"https://", "003", "", ""},
        {"https:///path", "003", "", ""},
        {"https://www.example .test/", "003", "", ""},
        {"https://www.example.test/\"x", "003", "", ""},
        {"javascript:alert(1)//https://", "003", "", ""},
        {"file:///C:/Windows/notepad.exe", "003", "", ""},
        {"https://www.Àý×Ó.test/", "003", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.configured);
        ScopedConfiguration config(WithAddresses(c.configured, c.configured));
        app::ApplyChannelCode(c.code);
        EXPECT_EQ(app::NoticeAddress(), c.notice);
        EXPECT_EQ(app::DownloadPageAddress(), c.download);
    }
    app::ApplyChannelCode("");

    const struct {
        std::string text, encoded;
    } encodings[] = {
        {"003", "003"},
        {"", ""},
        {"aZ09-._~", "aZ09-._~"},
        {"a b&c=d/e?f#g%", "a%20b%26c%3Dd%2Fe%3Ff%23g%25"},
        {"ÇþµÀ", "%C7%FE%B5%C0"},
    };
    for (const auto& e : encodings) EXPECT_EQ(app::PercentEncode(e.text), e.encoded) << e.text;
}

struct ShellCall {
    std::uintptr_t window;
    std::string verb, file;
    std::uintptr_t parameters, folder;
    int show;
};

std::vector<ShellCall>& ShellCalls() {
    static std::vector<ShellCall> calls;
    return calls;
}

HINSTANCE WINAPI FakeShellExecuteA(HWND window, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR folder,
                                   INT show) {
    ShellCalls().push_back({reinterpret_cast<std::uintptr_t>(window), verb ? verb : "", file ? file : "",
                            reinterpret_cast<std::uintptr_t>(parameters), reinterpret_cast<std::uintptr_t>(folder),
                            show});
    return reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(42));
}

// Stands in for the system loader: the shell's function is the fake above, and
// every lookup is counted. Nothing is ever opened.
class FakeShell {
public:
    FakeShell() {
        ClearCallCache();
        ShellCalls().clear();
        app::SetProcResolver([this](const std::string& library, const std::string& function) {
            lookups.push_back(library + "!" + function);
            if (library == "shell32.dll" && function == "ShellExecuteA")
                return app::ResolvedProc{0x1000, reinterpret_cast<std::uintptr_t>(&FakeShellExecuteA)};
            return app::ResolvedProc{};
        });
    }
    ~FakeShell() {
        app::SetProcResolver(nullptr);
        ClearCallCache();
        ShellCalls().clear();
    }
    FakeShell(const FakeShell&) = delete;
    FakeShell& operator=(const FakeShell&) = delete;
    std::vector<std::string> lookups;
};

TEST(AppWebLink, LinkLabelOpensThePageThroughTheShellResolvedOnce) {
    FakeShell shell;
    ScopedConfiguration config(WithAddresses("", "https://www.example.test/get?type="));
    app::ApplyChannelCode("003");
    tk::Event click;
    click.kind = tk::EventKind::LeftDown;
    app::OpenDownloadPage(click);
    app::OpenDownloadPage(click);
    ASSERT_EQ(ShellCalls().size(), 2u);
    for (const ShellCall& call : ShellCalls()) {
        EXPECT_EQ(call.window, 0u);
        EXPECT_EQ(call.verb, "Open");
        EXPECT_EQ(call.file, "https://www.example.test/get?type=2&dlid=003");
        EXPECT_EQ(call.parameters, 0u);
        EXPECT_EQ(call.folder, 0u);
        EXPECT_EQ(call.show, SW_SHOWNORMAL);
    }
    // The second click used the cached address.
    EXPECT_EQ(shell.lookups, std::vector<std::string>{"shell32.dll!ShellExecuteA"});
    EXPECT_EQ(app::DllCacheFunctions, std::vector<std::string>{"ShellExecuteA"});
    EXPECT_EQ(app::DllCacheLibraries, std::vector<std::string>{"shell32.dll"});
    EXPECT_EQ(app::DllCacheModules, std::vector<std::uintptr_t>{0x1000});

    // No channel code: nothing after "=".
    app::ApplyChannelCode("");
    app::OpenDownloadPage(click);
    ASSERT_EQ(ShellCalls().size(), 3u);
    EXPECT_EQ(ShellCalls().back().file, "https://www.example.test/get?type=2&dlid=");
    EXPECT_TRUE(app::ShellOpen("https://www.example.test/"));

    // No web page configured: the label opens nothing.
    ScopedConfiguration none(app::BuiltInConfiguration());
    app::OpenDownloadPage(click);
    EXPECT_EQ(ShellCalls().size(), 4u);
}

TEST(AppWebLink, ShellOpensNothingButAnHttpsAddress) {
    FakeShell shell;
    for (const std::string address :
         {"", "about:blank", "http://www.example.test/", "file:///C:/Windows/notepad.exe", "C:\\Windows\\notepad.exe",
          "notepad.exe", "https://", "https://a b/", "https://www.example.test/\x01"}) {
        EXPECT_FALSE(app::ShellOpen(address)) << address;
    }
    EXPECT_TRUE(ShellCalls().empty());
    EXPECT_TRUE(shell.lookups.empty());
}

TEST(AppCallByName, CallsSystemFunctionsAndKeepsThemInTheCache) {
    ClearCallCache();
    std::intptr_t result = 0;
    ASSERT_TRUE(app::CallDllByName("kernel32.dll", "MulDiv", result, {6, 7, 2}));
    EXPECT_EQ(static_cast<int>(result), 21);
    ASSERT_TRUE(app::CallDllByName("kernel32.dll", "MulDiv", result, {static_cast<std::uintptr_t>(-6), 7, 2}));
    EXPECT_EQ(static_cast<int>(result), -21);
    RECT r{};
    ASSERT_TRUE(app::CallDllByName("user32.dll", "SetRect", result, {reinterpret_cast<std::uintptr_t>(&r), 1, 2, 3, 4}));
    EXPECT_NE(static_cast<int>(result), 0);
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.top, 2);
    EXPECT_EQ(r.right, 3);
    EXPECT_EQ(r.bottom, 4);
    ASSERT_TRUE(app::CallDllByName("kernel32.dll", "GetCurrentProcessId", result));
    EXPECT_EQ(static_cast<DWORD>(result), ::GetCurrentProcessId());

    EXPECT_EQ(app::DllCacheFunctions, (std::vector<std::string>{"MulDiv", "SetRect", "GetCurrentProcessId"}));
    EXPECT_EQ(app::DllCacheLibraries, (std::vector<std::string>{"kernel32.dll", "user32.dll", "kernel32.dll"}));
    ASSERT_EQ(app::DllCacheAddresses.size(), 3u);
    EXPECT_EQ(app::DllCacheAddresses[1],
              reinterpret_cast<std::uintptr_t>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "SetRect")));
    EXPECT_EQ(app::DllCacheModules[1], reinterpret_cast<std::uintptr_t>(::GetModuleHandleW(L"user32.dll")));

    // What cannot be found is not called and not cached.
    wchar_t system[MAX_PATH] = {};
    ::GetSystemDirectoryW(system, MAX_PATH);
    const std::vector<std::uintptr_t> tooMany(app::kMaxCallArguments + 1, 0);
    EXPECT_FALSE(app::CallDllByName("kernel32.dll", "NoSuchFunctionHere", result));
    EXPECT_FALSE(app::CallDllByName("chatshot-no-such-library.dll", "MulDiv", result));
    EXPECT_FALSE(app::CallDllByName(base::Narrow(system) + "\\kernel32.dll", "MulDiv", result, {6, 7, 2}));
    EXPECT_FALSE(app::CallDllByName("kernel32.dll", "MulDiv", result, tooMany));
    EXPECT_EQ(app::DllCacheFunctions.size(), 3u);
    ClearCallCache();
}

template <std::size_t>
using Word = std::uintptr_t;

// Sum of k times the k-th argument: tells a lost, repeated or reordered argument.
template <std::size_t... I>
std::intptr_t WINAPI WeightedSum(Word<I>... a) {
    std::intptr_t sum = 0, k = 0;
    ((sum += static_cast<std::intptr_t>(a) * ++k), ...);
    return sum;
}

template <std::size_t... I>
std::uintptr_t WeightedSumAddress(std::index_sequence<I...>) {
    return reinterpret_cast<std::uintptr_t>(&WeightedSum<I...>);
}

TEST(AppCallByName, JumpToProcPassesEveryArgumentInOrder) {
    const struct {
        std::size_t count;
        std::uintptr_t address;
    } cases[] = {
        {0, WeightedSumAddress(std::make_index_sequence<0>{})},
        {1, WeightedSumAddress(std::make_index_sequence<1>{})},
        {6, WeightedSumAddress(std::make_index_sequence<6>{})},
        {15, WeightedSumAddress(std::make_index_sequence<15>{})},
        {100, WeightedSumAddress(std::make_index_sequence<100>{})},
    };
    for (const auto& c : cases) {
        std::vector<std::uintptr_t> args;
        for (std::size_t k = 1; k <= c.count; ++k) args.push_back(k);
        const auto n = static_cast<std::intptr_t>(c.count);
        // Called twice: a stack left unbalanced by the first call would show in the second.
        EXPECT_EQ(app::JumpToProc(c.address, args), n * (n + 1) * (2 * n + 1) / 6) << c.count;
        EXPECT_EQ(app::JumpToProc(c.address, args), n * (n + 1) * (2 * n + 1) / 6) << c.count;
    }
}

}  // namespace
