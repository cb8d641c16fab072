// GBK source file: holds program texts.
#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>
#include <dlgs.h>
#include <shlobj.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/CommonDialog.h"
#include "ui/Dialogs.h"
#include "app/Globals.h"
#include "ui/Services.h"
#include "ui/Toolkit.h"
#include "support/FakeDialogs.h"
#include "support/ImportRedirect.h"
#include "support/TestSupport.h"

namespace {

using testsupport::FakeDialogs;
using testsupport::TempDir;

constexpr char kPictureFilter[] =
    "图片格式(*.gif;*.jpg;*.png;*.bmp;*.jpeg)|*.gif;*.jpg;*.png;*.bmp;*.jpeg";
constexpr char kDesktop[] = "C:\\users\\me\\Desktop";

TEST(AppCommonDialog, FileDialogsAskThroughTheSeamWithTheirFlags) {
    struct Case {
        const char* what;
        std::function<std::string(app::CommonDialog&)> ask;
        tk::FileDialogRequest expected;
    };
    auto request = [](bool save, std::string title, std::string name, std::string filter, std::string folder,
                      std::string ext, DWORD flags) {
        tk::FileDialogRequest r;
        r.save = save;
        r.title = std::move(title);
        r.initialName = std::move(name);
        r.filter = std::move(filter);
        r.initialFolder = std::move(folder);
        r.defaultExtension = std::move(ext);
        r.flags = flags;
        return r;
    };
    const std::vector<Case> cases = {
        // The avatar and picture dialogs: the existence check wins over the create prompt.
        {"avatar",
         [](app::CommonDialog& d) {
             return d.AskOpenFile(false, "选择对方头像", "", kPictureFilter, kDesktop, ".jpg", true, true, true);
         },
         request(false, "选择对方头像", "", kPictureFilter, kDesktop, "jpg",
                 OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST)},
        {"create prompt alone",
         [](app::CommonDialog& d) {
             return d.AskOpenFile(false, "t", "a.txt", "Text|*.txt", "", "txt", true, false, false, true);
         },
         request(false, "t", "a.txt", "Text|*.txt", "", "txt", OFN_EXPLORER | OFN_CREATEPROMPT | OFN_NOCHANGEDIR)},
        {"nothing given", [](app::CommonDialog& d) { return d.AskOpenFile(); },
         request(false, "", "", "", "", "", OFN_EXPLORER)},
        {"save",
         [](app::CommonDialog& d) {
             return d.AskSaveFile(false, "保存超高清截图", "小明_12345", "图片格式(*.png)|*.png", kDesktop, ".png",
                                  true, true);
         },
         request(true, "保存超高清截图", "小明_12345", "图片格式(*.png)|*.png", kDesktop, "png",
                 OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST)},
        {"save, no change dir",
         [](app::CommonDialog& d) { return d.AskSaveFile(false, "", "", "", "", "", false, false, true); },
         request(true, "", "", "", "", "", OFN_EXPLORER | OFN_NOCHANGEDIR)},
        {"several files", [](app::CommonDialog& d) { return d.AskOpenFiles(false, "t", kPictureFilter, kDesktop); },
         request(false, "t", "", kPictureFilter, kDesktop, "", 0x80208)},
    };
    const std::string chosen = "C:\\图片\\选中.png";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeDialogs fake;
        fake.fileAnswers = {chosen, ""};
        app::CommonDialog dialog;
        EXPECT_EQ(c.ask(dialog), chosen);
        EXPECT_EQ(c.ask(dialog), "");  // cancelled
        ASSERT_EQ(fake.files.size(), 2u);
        const tk::FileDialogRequest& r = fake.files[0];
        EXPECT_EQ(r.save, c.expected.save);
        EXPECT_FALSE(r.preview);
        EXPECT_EQ(r.title, c.expected.title);
        EXPECT_EQ(r.initialName, c.expected.initialName);
        EXPECT_EQ(r.filter, c.expected.filter);
        EXPECT_EQ(r.initialFolder, c.expected.initialFolder);
        EXPECT_EQ(r.defaultExtension, c.expected.defaultExtension);
        EXPECT_EQ(r.flags, c.expected.flags);
        EXPECT_EQ(fake.owners[0], ::GetActiveWindow());
    }

    FakeDialogs fake;
    app::CommonDialog dialog;
    dialog.AskOpenFile(true);
    dialog.AskSaveFile(true);
    ASSERT_EQ(fake.files.size(), 2u);
    EXPECT_TRUE(fake.files[0].preview);
    EXPECT_TRUE(fake.files[1].preview);
}

TEST(AppCommonDialog, SeveralFilesComeBackAsFullPathsOnLines) {
    using namespace std::string_literals;
    const struct {
        std::string fromDialog, expected;
    } cases[] = {
        {"C:\\pics\0a.png\0b.jpg\0"s, "C:\\pics\\a.png\r\nC:\\pics\\b.jpg"},
        {"C:\\\0a.png\0b.png\0"s, "C:\\a.png\r\nC:\\b.png"},
        {"C:\\pics\\one.png\0"s, "C:\\pics\\one.png"},
        {"C:\\pics\\one.png"s, "C:\\pics\\one.png"},
        // The folder ends in 淺, whose last byte is 0x5C (written as escapes: in
        // the source that byte would escape the next character), yet not in a backslash.
        {"C:\\" "\x9c\x5c" "\0a.png\0"s, "C:\\" "\x9c\x5c" "\\a.png"},
        {""s, ""},
    };
    for (const auto& c : cases) {
        FakeDialogs fake;
        fake.fileAnswers = {c.fromDialog};
        EXPECT_EQ(app::CommonDialog().AskOpenFiles(), c.expected);
    }
}

// Drives the system's own dialogs from a thread timer, which their modal loop
// dispatches: the first dialog of this thread that shows gets the action; any
// dialog still open a while later (say a complaint the action caused) is
// cancelled, so the test fails instead of waiting for a person.
class DialogDriver {
public:
    explicit DialogDriver(std::function<void(HWND)> action) {
        Action() = std::move(action);
        Ticks() = 0;
        timer_ = ::SetTimer(nullptr, 0, 10, OnTick);
    }
    ~DialogDriver() { ::KillTimer(nullptr, timer_); }
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;
    static int& ActionsTaken() {
        static int n = 0;
        return n;
    }

private:
    static std::function<void(HWND)>& Action() {
        static std::function<void(HWND)> a;
        return a;
    }
    static int& Ticks() {
        static int n = 0;
        return n;
    }
    static BOOL CALLBACK Collect(HWND hwnd, LPARAM lp) {
        wchar_t cls[32] = {};
        ::GetClassNameW(hwnd, cls, 32);
        if (std::wstring(cls) == L"#32770" && ::IsWindowVisible(hwnd))
            reinterpret_cast<std::vector<HWND>*>(lp)->push_back(hwnd);
        return TRUE;
    }
    static void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD) {
        std::vector<HWND> dialogs;
        ::EnumThreadWindows(::GetCurrentThreadId(), Collect, reinterpret_cast<LPARAM>(&dialogs));
        if (dialogs.empty()) return;
        if (Action()) {
            auto action = std::move(Action());
            Action() = nullptr;
            ++ActionsTaken();
            Ticks() = 0;
            action(dialogs.front());
        } else if (++Ticks() > 100) {
            for (HWND d : dialogs) ::PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
        }
    }
    UINT_PTR timer_ = 0;
};

void Cancel(HWND dialog) { ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); }

// The edit of the file dialog's name box (inside its combo box, or on its own).
HWND FileNameEdit(HWND dialog) {
    struct Search {
        HWND found = nullptr;
        static BOOL CALLBACK Visit(HWND h, LPARAM lp) {
            wchar_t cls[16] = {};
            ::GetClassNameW(h, cls, 16);
            const int id = ::GetDlgCtrlID(h);
            if (std::wstring(cls) == L"Edit" && (id == cmb13 || id == edt1)) {
                reinterpret_cast<Search*>(lp)->found = h;
                return FALSE;
            }
            return TRUE;
        }
    } search;
    ::EnumChildWindows(dialog, Search::Visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// What the font dialog shows, and the user's choice in it.
struct FontDialogState {
    std::string face, size;
    LPARAM style = -1;  // the style item's value: weight, italic in the high word
    LPARAM colour = -1;
    bool strikeout = false, underline = false;
};

FontDialogState ReadFontDialog(HWND dialog) {
    auto text = [dialog](int id) {
        wchar_t buf[LF_FACESIZE] = {};
        ::GetDlgItemTextW(dialog, id, buf, LF_FACESIZE);
        return base::Narrow(buf);
    };
    auto selected = [dialog](int id) {
        const LRESULT i = ::SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0);
        return i == CB_ERR ? LPARAM(-1) : ::SendDlgItemMessageW(dialog, id, CB_GETITEMDATA, i, 0);
    };
    return {text(cmb1), text(cmb3), selected(cmb2), selected(cmb4), ::IsDlgButtonChecked(dialog, chx1) == BST_CHECKED,
            ::IsDlgButtonChecked(dialog, chx2) == BST_CHECKED};
}

// Selects the item as a user's pick does (the dialog hears of the change); false when
// the list has no such item. An item is found by its text, or by its value when no text is given.
bool PickFontDialogItem(HWND dialog, int id, const std::string& text, LPARAM value = 0) {
    const HWND combo = ::GetDlgItem(dialog, id);
    LRESULT index = CB_ERR;
    if (!text.empty()) {
        index = ::SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(base::Wide(text).c_str()));
    } else {
        const LRESULT count = ::SendMessageW(combo, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count && index == CB_ERR; ++i)
            if (::SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == value) index = i;
    }
    if (index == CB_ERR) return false;
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    return true;
}

// The font the program hands the system's font dialog, as handed: the dialog shows a
// size of its own reckoning (Wine's shows the same size for a cell height as for a
// character height), so the starting size is read here, before the dialog rounds it.
class ChooseFontWatch {
public:
    ChooseFontWatch() : redirect_("comdlg32.dll", "ChooseFontW", reinterpret_cast<void*>(&Watched)) {
        Original() = reinterpret_cast<ChooseFn>(redirect_.Original());
        Handed() = {};
    }
    bool Installed() const { return redirect_.Installed(); }
    static LOGFONTW& Handed() {
        static LOGFONTW handed{};
        return handed;
    }

private:
    using ChooseFn = BOOL(WINAPI*)(CHOOSEFONTW*);
    static ChooseFn& Original() {
        static ChooseFn original = nullptr;
        return original;
    }
    static BOOL WINAPI Watched(CHOOSEFONTW* cf) {
        if (cf && cf->lpLogFont) Handed() = *cf->lpLogFont;
        return Original()(cf);
    }

    testsupport::ImportRedirect redirect_;
};

// The program's font question through the system's own dialog, answered by a thread
// timer as a user would: the dialog starts from the font given, the face, size and
// style chosen in it come back, and a cancel gives back what was given.
TEST(AppCommonDialog, FontDialogTellsAChoiceFromACancel) {
    tk::Startup();
    DialogDriver::ActionsTaken() = 0;
    FontDialogState shown;
    bool picked = false;
    {
        const ChooseFontWatch watch;
        ASSERT_TRUE(watch.Installed());
        // A face of the host's fonts-roboto-unhinted package, which tools/setup.sh installs.
        DialogDriver driver([&](HWND dialog) {
            shown = ReadFontDialog(dialog);
            picked = PickFontDialogItem(dialog, cmb1, "Roboto Condensed") &&
                     PickFontDialogItem(dialog, cmb2, "", MAKELPARAM(FW_BOLD, 0)) &&
                     PickFontDialogItem(dialog, cmb3, "16");
            ::SendDlgItemMessageW(dialog, chx1, BM_CLICK, 0, 0);  // strikeout off
            ::SendDlgItemMessageW(dialog, chx2, BM_CLICK, 0, 0);  // underline on
            ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        });
        const app::DialogFont chosen =
            app::CommonDialog().AskFont("文泉驿微米黑", 20, 0x0000FF, false, true, true, false);
        ASSERT_TRUE(picked) << "the dialog lacks the face, the bold style or size 16";
        EXPECT_FALSE(chosen.cancelled);
        EXPECT_EQ(chosen.face, "Roboto Condensed");
        EXPECT_EQ(chosen.size, 16);
        EXPECT_TRUE(chosen.bold);
        EXPECT_FALSE(chosen.italic);
        EXPECT_FALSE(chosen.strikeout);
        EXPECT_TRUE(chosen.underline);
        EXPECT_EQ(chosen.angle, 0);
        // 20 points as a character height (negative): a cell height of 20 points would
        // start the dialog on a smaller font.
        HDC screen = ::GetDC(nullptr);
        const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
        ::ReleaseDC(nullptr, screen);
        EXPECT_EQ(ChooseFontWatch::Handed().lfHeight, -::MulDiv(20, dpi, 72));
    }
    EXPECT_EQ(shown.face, "文泉驿微米黑");
    EXPECT_EQ(shown.size, "20");
    EXPECT_EQ(shown.style, MAKELPARAM(FW_NORMAL, 1));  // italic
    EXPECT_EQ(shown.colour, 0x0000FF);
    EXPECT_TRUE(shown.strikeout);
    EXPECT_FALSE(shown.underline);

    // Wine writes into the dialog's font even when it is cancelled.
    for (const std::string face : {"文泉驿微米黑", ""}) {
        SCOPED_TRACE(face);
        DialogDriver driver(Cancel);
        const app::DialogFont cancelled = app::CommonDialog().AskFont(face, 20, 0, true, false, false, true);
        EXPECT_TRUE(cancelled.cancelled);
        EXPECT_EQ(cancelled.face, face);
        EXPECT_EQ(cancelled.size, 0);
        EXPECT_TRUE(cancelled.bold);
        EXPECT_FALSE(cancelled.italic);
        EXPECT_TRUE(cancelled.underline);
    }
    EXPECT_EQ(DialogDriver::ActionsTaken(), 3);
}

TEST(AppSystemDialogs, RealDialogsAnswerACancelAndAChoice) {
    tk::Startup();
    const std::unique_ptr<tk::DialogService> system = tk::MakeSystemDialogs();
    TempDir dir;
    // A path of more than 255 bytes in GBK, yet within MAX_PATH characters (Wine's
    // own dialog overflows its stack on a longer typed name): it comes back whole.
    std::wstring chinese;
    for (int i = 0; i < 60; ++i) chinese += base::Wide("图");
    const std::filesystem::path folder = dir.path() / chinese / chinese;
    std::filesystem::create_directories(folder);
    const std::filesystem::path picture = folder / L"picture.png";
    ASSERT_LT(picture.wstring().size(), static_cast<std::size_t>(MAX_PATH));
    ASSERT_GT(base::Narrow(picture.wstring()).size(), 255u);
    std::ofstream(picture, std::ios::binary) << "png";
    ASSERT_TRUE(std::filesystem::exists(picture));

    tk::FileDialogRequest open;
    open.title = "选择图片";
    open.filter = kPictureFilter;
    open.initialFolder = base::Narrow(dir.path().wstring());
    open.defaultExtension = "jpg";
    open.flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    DialogDriver::ActionsTaken() = 0;
    {
        DialogDriver driver(Cancel);
        EXPECT_EQ(system->AskFile(nullptr, open), "");
    }
    {
        const std::wstring name = picture.wstring();
        DialogDriver driver([name](HWND dialog) {
            ::SetWindowTextW(FileNameEdit(dialog), name.c_str());
            ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(system->AskFile(nullptr, open), base::Narrow(picture.wstring()));
    }
    {
        DialogDriver driver(Cancel);
        tk::DialogFont given;
        given.face = "宋体";
        given.size = 12;
        given.bold = true;
        const tk::DialogFont f = system->AskFont(nullptr, given);
        EXPECT_TRUE(f.cancelled);
        EXPECT_EQ(f.face, "宋体");
        EXPECT_EQ(f.size, 0);
        EXPECT_TRUE(f.bold);
    }
    EXPECT_EQ(DialogDriver::ActionsTaken(), 3);
}

TEST(AppShell, DesktopFolderComesThroughTheSystemShell) {
    wchar_t expected[MAX_PATH] = {};
    ASSERT_EQ(::SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, 0, expected), S_OK);
    const std::string desktop = app::GetSpecialFolderPath(0);
    EXPECT_EQ(desktop, base::Narrow(expected));
    EXPECT_NE(app::Shell32Handle, nullptr);
    EXPECT_EQ(app::GetSpecialFolderPath(0x7E), "");  // no such folder
}

TEST(AppShell, LibrariesLoadFromTheSystemFolderOnly) {
    EXPECT_EQ(app::LoadDllViaNtdll("shell32.dll"), ::GetModuleHandleW(L"shell32.dll"));
    EXPECT_NE(app::LoadDllViaNtdll("version.dll"), nullptr);
    wchar_t system[MAX_PATH] = {};
    ::GetSystemDirectoryW(system, MAX_PATH);
    for (const std::string& name : {base::Narrow(system) + "\\shell32.dll", std::string("..\\shell32.dll"),
                                    std::string("sub/shell32.dll"), std::string("C:shell32.dll"), std::string()})
        EXPECT_EQ(app::LoadDllViaNtdll(name), nullptr) << name;

    // A file of that name beside the program and in the current folder: the
    // ordinary search reaches it (and finds it is no library), ours never does.
    wchar_t exe[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
    TempDir cwd;
    const std::wstring name = L"chatshot-planted-" + std::to_wstring(::GetCurrentProcessId()) + L".dll";
    const std::vector<std::filesystem::path> planted = {std::filesystem::path(exe).parent_path() / name,
                                                        cwd.path() / name};
    struct Remove {
        const std::vector<std::filesystem::path>& files;
        ~Remove() {
            std::error_code ec;
            for (const auto& p : files) std::filesystem::remove(p, ec);
        }
    } remove{planted};
    for (const auto& p : planted) std::ofstream(p, std::ios::binary) << "not a library";
    wchar_t oldCwd[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, oldCwd);
    ::SetCurrentDirectoryW(cwd.path().c_str());

    EXPECT_EQ(::LoadLibraryW(name.c_str()), nullptr);
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_BAD_EXE_FORMAT));
    EXPECT_EQ(app::LoadDllViaNtdll(base::Narrow(name)), nullptr);
    EXPECT_NE(::GetLastError(), static_cast<DWORD>(ERROR_BAD_EXE_FORMAT));

    ::SetCurrentDirectoryW(oldCwd);
}

}  // namespace
