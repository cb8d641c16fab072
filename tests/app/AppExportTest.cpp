// GBK source file: holds program texts.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/FakeDialogs.h"
#include "ProgramDriver.h"
#include "ui/Dialogs.h"
#include "app/ChatRecords.h"
#include "app/EditorNames.h"
#include "app/EditorWindow.h"
#include "app/Export.h"
#include "app/Globals.h"
#include "ui/Toolkit.h"
#include "gfx/GfxBitmapCanvas.h"
#include "gfx/GfxCanvas.h"
#include "support/TestSupport.h"

namespace {

using testsupport::Gbk;

constexpr COLORREF kTop = RGB(200, 30, 30);
constexpr COLORREF kBottom = RGB(30, 30, 200);
constexpr COLORREF kBandA = RGB(240, 240, 0);
constexpr COLORREF kBandB = RGB(0, 160, 80);
constexpr COLORREF kBandC = RGB(120, 0, 160);

struct Band {
    int top, bottom;  // rows [top, bottom)
    COLORREF colour;
};

// A fixture picture of horizontal bands of solid colour.
tk::Bytes Bands(int width, int height, const std::vector<Band>& bands) {
    gfx::GfxCanvas canvas;
    EXPECT_TRUE(canvas.Create(width, height));
    for (const Band& b : bands) {
        RECT r{0, b.top, width, b.bottom};
        gfx::UniqueGdiObject brush(::CreateSolidBrush(b.colour));
        ::FillRect(canvas.GetHdc(), &r, static_cast<HBRUSH>(brush.get()));
    }
    ::GdiFlush();
    return canvas.EncodeToBytes();
}

tk::Bytes Solid(int width, int height, COLORREF colour) { return Bands(width, height, {{0, height, colour}}); }

// Content 1242 x 2400: rows 0-99 A, 100-1999 B, 2000-2399 C.
tk::Bytes BandedContent() { return Bands(1242, 2400, {{0, 100, kBandA}, {100, 2000, kBandB}, {2000, 2400, kBandC}}); }

class Picture {
public:
    explicit Picture(const tk::Bytes& png) { loaded_ = bitmap_.LoadFromBytes(png); }
    bool Loaded() const { return loaded_; }
    int Width() { return bitmap_.GetWidth(); }
    int Height() { return bitmap_.GetHeight(); }
    COLORREF At(int x, int y) {
        std::uint8_t alpha = 0;
        return gfx::ArgbToColorRef(bitmap_.GetPixel(x, y), alpha);
    }

private:
    gfx::GfxBitmapCanvas bitmap_;
    bool loaded_ = false;
};

// The editor, its preview showing the three fixture pictures.
class AppExport : public ::testing::Test {
protected:
    void SetUp() override {
        gfx::OutputInstance().EnsureGdiplus();
        gfx::RenderInstance().EnsureGdiplus();
        app::ChatRecords.clear();
        app::CreateGlobalObjects();
    }
    void TearDown() override {
        base::SetBeforeReplaceHook(nullptr);
        // Destroyed without the close box: nothing is saved into the shared folder.
        if (tk::Window* w = app::EditorWindow()) w->Destroy();
        app::SetChatContentRefresher(nullptr);
        app::DestroyGlobalObjects();
        app::PreviewScale = 0.0f;
    }
    tk::Window* LoadEditor() {
        tk::Window* w = app::LoadEditorWindow();
        if (w) {
            EXPECT_FLOAT_EQ(app::PreviewScale, 0.25f);  // from the editor's own layout
        }
        return w;
    }
    // The preview showing the fixture pictures, scrolled to the position.
    tk::Window* LoadPreview(const tk::Bytes& content, int position = 1) {
        tk::Window* w = LoadEditor();
        if (!w) return nullptr;
        w->Get<tk::PictureBox>(app::editor::kPreviewTop)->SetPicture(Solid(1242, 192, kTop));
        w->Get<tk::PictureBox>(app::editor::kPreviewContent)->SetPicture(content);
        w->Get<tk::PictureBox>(app::editor::kPreviewBottom)->SetPicture(Solid(1242, 135, kBottom));
        auto* bar = w->Get<tk::ScrollBar>(app::editor::kPreviewScroll);
        bar->SetMaximum(200);
        bar->SetPosition(position);
        return w;
    }
};

// ---------------------------------------------------------------- composition

TEST_F(AppExport, BarsAndContentLandAtTheirRowsForEveryScrollPosition) {
    const tk::Bytes top = Solid(1242, 192, kTop);
    const tk::Bytes bottom = Solid(1242, 135, kBottom);
    const tk::Bytes content = BandedContent();
    struct Case {
        int position;
        float scale;
        std::vector<std::pair<int, COLORREF>> rows;  // y in the screenshot -> colour
    };
    const Case cases[] = {
        // Position 1 is the top: content row 0 at y 192.
        {1, 0.25f, {{0, kTop}, {191, kTop}, {192, kBandA}, {291, kBandA}, {292, kBandB}, {2072, kBandB},
                    {2073, kBottom}, {2207, kBottom}}},
        // 192 - 4 * 26 = 88: row 104 at y 192, the first band scrolled away.
        {26, 0.25f, {{191, kTop}, {192, kBandB}, {2072, kBandB}}},
        // 192 - 4 * 50 = -8: row 2000 lands at 1993, not 1992, because the picture
        // is drawn one row taller than it is.
        {50, 0.25f, {{1991, kBandB}, {1992, kBandB}, {1993, kBandC}, {2072, kBandC}, {2073, kBottom}}},
        // At the scroll maximum (600 - 470) the content's last row meets the bottom bar.
        {130, 0.25f, {{2072, kBandC}, {2073, kBottom}}},
        // Another scale: 192 - 10 / 0.5 = 172, row 20 at 192.
        {10, 0.5f, {{192, kBandA}, {271, kBandA}, {272, kBandB}}},
        // A fractional offset goes to the nearest whole row: 192 - 10 / 0.3 = 158.67 -> 159.
        {10, 0.3f, {{192, kBandA}, {258, kBandA}, {259, kBandB}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("position " + std::to_string(c.position));
        Picture shot(app::ComposeFullPicture(content, top, bottom, c.position, c.scale));
        ASSERT_TRUE(shot.Loaded());
        EXPECT_EQ(shot.Width(), 1242);
        EXPECT_EQ(shot.Height(), 2208);
        for (const auto& [y, colour] : c.rows)
            for (int x : {0, 620, 1241}) EXPECT_EQ(shot.At(x, y), colour) << "x " << x << " y " << y;
    }
}

TEST_F(AppExport, TheExtraRowRepeatsOneRowInsteadOfBlurringTheText) {
    // One-pixel stripes, black and white, like the edges of text.
    std::vector<Band> stripes;
    for (int y = 0; y < 1881; y += 2) stripes.push_back({y, y + 1, RGB(0, 0, 0)});
    for (int y = 1; y < 1881; y += 2) stripes.push_back({y, y + 1, RGB(255, 255, 255)});
    Picture shot(app::ComposeFullPicture(Bands(1242, 1881, stripes), {}, {}, 1, 0.25f));
    ASSERT_TRUE(shot.Loaded());
    int repeated = 0;
    COLORREF previous = shot.At(100, 192);
    EXPECT_EQ(previous, RGB(0, 0, 0));  // row 0, unblended with what lies above it
    for (int y = 193; y < 2073; ++y) {
        const COLORREF c = shot.At(100, y);
        ASSERT_TRUE(c == RGB(0, 0, 0) || c == RGB(255, 255, 255)) << "blended row at y " << y;
        if (c == previous) ++repeated;
        previous = c;
    }
    EXPECT_EQ(repeated, 1);  // 1881 rows drawn into 1882
    // Without pictures the bars keep the new canvas's black.
    EXPECT_EQ(shot.At(5, 5), RGB(0, 0, 0));
    EXPECT_EQ(shot.At(5, 2100), RGB(0, 0, 0));
}

TEST_F(AppExport, ComposesWhatTheEditorPreviewShows) {
    EXPECT_TRUE(app::ComposeFullPicture().empty());  // no editor
    ASSERT_NE(LoadPreview(BandedContent(), 26), nullptr);
    Picture shot(app::ComposeFullPicture());
    ASSERT_TRUE(shot.Loaded());
    EXPECT_EQ(shot.Height(), 2208);
    EXPECT_EQ(shot.At(10, 191), kTop);
    EXPECT_EQ(shot.At(10, 192), kBandB);  // scrolled by 4 * 26
    EXPECT_EQ(shot.At(10, 2073), kBottom);

    tk::Window::Find(app::editor::kWindow)->Get<tk::ScrollBar>(app::editor::kPreviewScroll)->SetPosition(1);
    Picture top(app::ComposeFullPicture());
    EXPECT_EQ(top.At(10, 192), kBandA);
}

// ---------------------------------------------------------------- the file

TEST_F(AppExport, WritesThePngOrSaysWhichFileFailedAndKeepsTheOldOne) {
    testsupport::TempDir dir;
    testsupport::FakeDialogs dialogs;
    const std::string path = Gbk(dir.path()) + "\\截图.png";
    // Nothing to compose (no editor): said, and no file is written.
    EXPECT_FALSE(app::ExportPicture(path));
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"生成截图失败！"});
    EXPECT_FALSE(base::FileExists(path));
    dialogs.messages.clear();

    ASSERT_NE(LoadPreview(BandedContent()), nullptr);
    EXPECT_TRUE(app::ExportPicture(path));
    EXPECT_TRUE(dialogs.messages.empty());
    Picture saved(base::ReadFileBytes(path));
    ASSERT_TRUE(saved.Loaded());
    EXPECT_EQ(saved.Width(), 1242);
    EXPECT_EQ(saved.Height(), 2208);
    EXPECT_EQ(saved.At(3, 200), kBandA);

    // A folder that does not exist.
    const std::string missing = Gbk(dir.path() / L"nowhere" / L"a.png");
    EXPECT_FALSE(app::ExportPicture(missing));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "无法保存文件：" + missing);
    EXPECT_FALSE(base::FileExists(missing));

    // A write that breaks off leaves the previous file whole.
    const tk::Bytes before = base::ReadFileBytes(path);
    base::SetBeforeReplaceHook([](const std::wstring&, const std::wstring&) { return false; });
    EXPECT_FALSE(app::ExportPicture(path));
    base::SetBeforeReplaceHook(nullptr);
    EXPECT_EQ(base::ReadFileBytes(path), before);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_NE(dialogs.messages[1].find(path), std::string::npos);
}

TEST(AppExportName, InitialSaveNameIsSafeForAFileAndCutAtCharacters) {
    const std::string a64(64, 'a');
    std::string chinese100;
    for (int i = 0; i < 100; ++i) chinese100 += "啊";
    struct Case {
        std::string name, expected;
    };
    const Case cases[] = {
        {"张三/李四", "张三李四_123"},
        {"a\\b/c:d*e?f\"g<h>i|j", "abcdefghij_123"},
        {"tab\there\x01\x1f\x7f!", "tabhere!_123"},
        {"名字. . ", "名字_123"},
        {"...", "_123"},
        {"", "_123"},
        // Trail bytes '\\' (0x5C) and '|' (0x7C) belong to their characters.
        {"\xB6\x5C\xB6\x7C", "\xB6\x5C\xB6\x7C_123"},  // 禱秥
        {"ab\xB1", "ab_123"},  // a lead byte without its trail byte
        {a64 + "bbb", a64 + "_123"},
        {chinese100, chinese100.substr(0, 128) + "_123"},
        {std::string(63, 'x') + "啊啊", std::string(63, 'x') + "啊_123"},
    };
    for (const Case& c : cases) EXPECT_EQ(app::SaveFileInitialName(c.name, 123), c.expected) << c.name;
    EXPECT_EQ(app::SaveFileInitialName("x", 4294967295u), "x_4294967295");
}

TEST_F(AppExport, SaveButtonConfirmsOnlyAWrittenFile) {
    tk::Window* w = LoadPreview(BandedContent());
    ASSERT_NE(w, nullptr);
    w->Get<tk::EditBox>(app::editor::kLeftName)->SetText("张三/李四");
    HWND save = w->Get<tk::Button>(app::editor::kSaveButton)->Hwnd();
    testsupport::TempDir dir;
    testsupport::FakeDialogs dialogs;
    const int pictures = app::PreviewRequestLog().chatPictures;

    ::SendMessageW(save, BM_CLICK, 0, 0);  // cancelled: nothing refreshed, written or said
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(app::PreviewRequestLog().chatPictures, pictures);
    ASSERT_EQ(dialogs.files.size(), 1u);  // the save dialog, asked through the seam
    const tk::FileDialogRequest& asked = dialogs.files[0];
    EXPECT_TRUE(asked.save);
    EXPECT_EQ(asked.title, "保存超高清截图");
    EXPECT_EQ(asked.initialName.rfind("张三李四_", 0), 0u) << asked.initialName;

    // Saved: the preview made again from the controls, then the file.
    const std::string path = Gbk(dir.path() / L"shot.png");
    dialogs.fileAnswers.push_back(path);
    ::SendMessageW(save, BM_CLICK, 0, 0);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"保存成功！"});
    EXPECT_EQ(app::PreviewRequestLog().chatPictures, pictures + 1);
    Picture saved(base::ReadFileBytes(path));
    ASSERT_TRUE(saved.Loaded());
    EXPECT_EQ(saved.Width(), 1242);
    EXPECT_EQ(saved.Height(), 2208);

    dialogs.messages.clear();
    const std::string missing = Gbk(dir.path() / L"nowhere" / L"shot.png");
    dialogs.fileAnswers.push_back(missing);
    ::SendMessageW(save, BM_CLICK, 0, 0);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"无法保存文件：" + missing});
}

// ---------------------------------------------------------------- the clipboard

// Clipboard cases run in a test entry of their own that holds the clipboard lock.
bool ClipboardEntry() {
    wchar_t v[8] = {};
    return ::GetEnvironmentVariableW(L"CHATSHOT_CLIPBOARD_TESTS", v, 8) > 0;
}

// Runs this executable's clipboard reader in a second process; its report lines.
std::map<std::string, std::string> ReadClipboardFromAnotherProcess() {
    testsupport::TempDir dir;
    const std::wstring out = (dir.path() / L"clipboard.txt").wstring();
    // The child gets this environment without the sharding and filter variables.
    std::wstring env = testprogram::EnvironmentWith({L"CHATSHOT_CLIPBOARD_READER=" + out});
    const std::wstring exe = testprogram::OwnExe().wstring();
    std::wstring cmd = L"\"" + exe + L"\" --gtest_filter=AppExportClipboardReader.*";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    PROCESS_INFORMATION pi{};
    if (!::CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE,
                          CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, env.data(), nullptr, &si, &pi)) {
        ADD_FAILURE() << "cannot start the reader: " << ::GetLastError();
        return {};
    }
    // The clipboard's owner answers while the child reads, as the editor would:
    // messages keep flowing until the child ends.
    for (;;) {
        const DWORD r = ::MsgWaitForMultipleObjects(1, &pi.hProcess, FALSE, 120000, QS_ALLINPUT);
        if (r != WAIT_OBJECT_0 + 1) {
            EXPECT_EQ(r, WAIT_OBJECT_0);  // a guard against a hung child, not a measurement
            break;
        }
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    DWORD code = 1;
    ::GetExitCodeProcess(pi.hProcess, &code);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    EXPECT_EQ(code, 0u);
    const tk::Bytes bytes = base::ReadFileBytes(base::Narrow(out));
    std::map<std::string, std::string> report;
    std::istringstream lines(std::string(bytes.begin(), bytes.end()));
    for (std::string line; std::getline(lines, line);) {
        // "bitmap W H", "dib W H bits", "pixel x,y RRGGBB": the pixel's key holds its point.
        std::size_t key = line.find(' ');
        if (line.rfind("pixel ", 0) == 0) key = line.find(' ', key + 1);
        if (key != std::string::npos) report[line.substr(0, key)] = line.substr(key + 1);
    }
    return report;
}

std::string Hex(COLORREF c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return buf;
}

TEST_F(AppExport, ClipboardBitmapPastesInAnotherProcess) {
    if (!ClipboardEntry()) GTEST_SKIP() << "runs in the clipboard test entry (CHATSHOT_CLIPBOARD_TESTS)";
    tk::Window* w = LoadPreview(Solid(1242, 1881, kBandB));
    ASSERT_NE(w, nullptr);
    testsupport::FakeDialogs dialogs;
    EXPECT_TRUE(app::ExportPicture(std::string()));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(::GetClipboardOwner(), w->Hwnd());  // a clipboard without an owner refuses the data

    const auto report = ReadClipboardFromAnotherProcess();
    EXPECT_EQ(report.count("bitmap") ? report.at("bitmap") : "", "1242 2208");
    EXPECT_EQ(report.count("dib") ? report.at("dib").substr(0, 9) : "", "1242 2208");
    const std::pair<const char*, COLORREF> pixels[] = {
        {"pixel 5,100", kTop}, {"pixel 5,1000", kBandB}, {"pixel 5,2150", kBottom}, {"pixel 1241,2207", kBottom}};
    for (const auto& [key, colour] : pixels) EXPECT_EQ(report.count(key) ? report.at(key) : "", Hex(colour)) << key;
}

TEST_F(AppExport, CopyButtonConfirmsOnlyWhenTheClipboardTookThePicture) {
    if (!ClipboardEntry()) GTEST_SKIP() << "runs in the clipboard test entry (CHATSHOT_CLIPBOARD_TESTS)";
    tk::Window* w = LoadPreview(Solid(1242, 1881, kBandB));
    ASSERT_NE(w, nullptr);
    HWND copy = w->Get<tk::Button>(app::editor::kCopyButton)->Hwnd();
    // Another thread holds the clipboard open until told to let go.
    HANDLE opened = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE letGo = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    bool held = false;
    std::thread holder([&] {
        held = ::OpenClipboard(nullptr) != FALSE;
        if (held) ::EmptyClipboard();
        ::SetEvent(opened);
        ::WaitForSingleObject(letGo, INFINITE);
        if (held) ::CloseClipboard();
    });
    ::WaitForSingleObject(opened, INFINITE);
    testsupport::FakeDialogs dialogs;
    if (held) ::SendMessageW(copy, BM_CLICK, 0, 0);
    ::SetEvent(letGo);
    holder.join();
    ::CloseHandle(opened);
    ::CloseHandle(letGo);
    ASSERT_TRUE(held);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"复制失败！截图没能放到剪贴板上，请再试一次。"});
    EXPECT_FALSE(::IsClipboardFormatAvailable(CF_BITMAP));

    dialogs.messages.clear();
    ::SendMessageW(copy, BM_CLICK, 0, 0);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"复制成功！直接在QQ聊天窗口里粘贴就可以了。"});
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_BITMAP));
}

TEST_F(AppExport, ClipboardGetsTheEditorsScreenshotFromItsCopyButton) {
    if (!ClipboardEntry()) GTEST_SKIP() << "runs in the clipboard test entry (CHATSHOT_CLIPBOARD_TESTS)";
    tk::Window* w = LoadEditor();
    ASSERT_NE(w, nullptr);
    // A background picture named in its box, which no handler hears of: only the
    // refresh that the button makes first can bring it into the screenshot.
    testsupport::TempDir dir;
    const std::string background = Gbk(dir.path()) + "\\背景.png";
    ASSERT_TRUE(base::WriteFileAtomic(background, Solid(1242, 2208, kBandC)));
    ASSERT_TRUE(w->Get<tk::CheckBox>(app::editor::kBackgroundPicture)->Checked());
    w->Get<tk::EditBox>(app::editor::kBackgroundPath)->SetText(background);
    Picture preview(app::ComposeFullPicture());
    ASSERT_TRUE(preview.Loaded());
    ASSERT_NE(preview.At(5, 1000), kBandC);

    testsupport::FakeDialogs dialogs;
    ::SendMessageW(w->Get<tk::Button>(app::editor::kCopyButton)->Hwnd(), BM_CLICK, 0, 0);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"复制成功！直接在QQ聊天窗口里粘贴就可以了。"});
    const auto report = ReadClipboardFromAnotherProcess();
    EXPECT_EQ(report.count("bitmap") ? report.at("bitmap") : "", "1242 2208");
    auto pixel = [&report](const char* key) { return report.count(key) ? report.at(key) : std::string(); };
    // The chat over the new background, between the bars: the bottom bar's own grey,
    // the title bar dark (its shade depends on the bars drawn before it).
    EXPECT_EQ(pixel("pixel 5,1000"), Hex(kBandC));
    EXPECT_EQ(pixel("pixel 5,2150"), Hex(RGB(244, 244, 246)));
    EXPECT_EQ(pixel("pixel 1241,2207"), Hex(RGB(244, 244, 246)));
    const unsigned long title = std::strtoul(pixel("pixel 5,100").c_str(), nullptr, 16);
    EXPECT_TRUE(!pixel("pixel 5,100").empty() && (title & 0xC0C0C0) == 0) << pixel("pixel 5,100");
}

// Helper mode: the second process of ClipboardBitmapPastesInAnotherProcess.
TEST(AppExportClipboardReader, WritesWhatTheClipboardHolds) {
    wchar_t out[MAX_PATH] = {};
    if (!::GetEnvironmentVariableW(L"CHATSHOT_CLIPBOARD_READER", out, MAX_PATH))
        GTEST_SKIP() << "the reader runs only as the second process of a clipboard case";
    ASSERT_TRUE(::OpenClipboard(nullptr));
    std::ostringstream report;
    if (auto* bitmap = static_cast<HBITMAP>(::GetClipboardData(CF_BITMAP))) {
        BITMAP info{};
        ::GetObjectW(bitmap, sizeof info, &info);
        report << "bitmap " << info.bmWidth << " " << info.bmHeight << "\n";
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = info.bmWidth;
        bi.bmiHeader.biHeight = -info.bmHeight;  // top-down
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(info.bmWidth) * info.bmHeight);
        HDC screen = ::GetDC(nullptr);
        const int rows = ::GetDIBits(screen, bitmap, 0, static_cast<UINT>(info.bmHeight), pixels.data(), &bi,
                                     DIB_RGB_COLORS);
        ::ReleaseDC(nullptr, screen);
        if (rows == info.bmHeight) {
            for (const POINT p : {POINT{5, 100}, POINT{5, 1000}, POINT{5, 2150}, POINT{1241, 2207}}) {
                if (p.x >= info.bmWidth || p.y >= info.bmHeight) continue;
                char hex[8];
                std::snprintf(hex, sizeof hex, "%06X",
                              static_cast<unsigned>(pixels[static_cast<std::size_t>(p.y) * info.bmWidth + p.x] &
                                                    0xFFFFFF));
                report << "pixel " << p.x << "," << p.y << " " << hex << "\n";
            }
        }
    }
    if (HANDLE dib = ::GetClipboardData(CF_DIB)) {
        if (const auto* header = static_cast<const BITMAPINFOHEADER*>(::GlobalLock(dib))) {
            report << "dib " << header->biWidth << " " << std::abs(header->biHeight) << " " << header->biBitCount
                   << "\n";
            ::GlobalUnlock(dib);
        }
    }
    ::CloseClipboard();
    const std::string text = report.str();
    ASSERT_TRUE(base::WriteFileAtomic(base::Narrow(out), text));
}

}  // namespace
