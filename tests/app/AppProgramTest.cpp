// GBK source file: holds program texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/Program.h"
#include "app/StartWindow.h"
#include "ui/Toolkit.h"
#include "gfx/GfxObject.h"
#include "support/TestSupport.h"

namespace {

using testsupport::TempDir;

TEST(AppProgram, EndRoutineCopesWithGlobalsNeverFilledAndStopsTheRenderInstance) {
    // As at program start, where the renderer's create step is the one that starts
    // the render instance (earlier cases of this process may have started it).
    gfx::RenderInstance().StopGdiplus();
    app::CreateGlobalObjects();
    app::RunModuleStartRoutines();
    EXPECT_NE(gfx::RenderInstance().GdiplusToken, 0u);
    EXPECT_NE(gfx::OutputInstance().GdiplusToken, 0u);
    static int runs = 0;
    tk::SetEndRoutine([] {
        ++runs;
        app::DestroyGlobalObjects();
    });
    tk::RunEndRoutine();
    EXPECT_EQ(gfx::RenderInstance().GdiplusToken, 0u);
    EXPECT_NE(gfx::OutputInstance().GdiplusToken, 0u);  // ends with the process
    tk::RunEndRoutine();  // the end reached again: nothing is released twice
    EXPECT_EQ(runs, 1);
    gfx::RenderInstance().EnsureGdiplus();  // later cases of this process draw again
}

struct FoundWindow {
    DWORD pid;
    HWND hwnd;
};

BOOL CALLBACK FindProgramWindow(HWND hwnd, LPARAM lp) {
    auto* f = reinterpret_cast<FoundWindow*>(lp);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    wchar_t cls[64] = {};
    ::GetClassNameW(hwnd, cls, 64);
    if (pid == f->pid && ::IsWindowVisible(hwnd) && std::wstring(cls) == L"ChatShotWindow") {
        f->hwnd = hwnd;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CollectChildTexts(HWND hwnd, LPARAM lp) {
    wchar_t text[256] = {};
    ::GetWindowTextW(hwnd, text, 256);
    reinterpret_cast<std::vector<std::string>*>(lp)->push_back(base::Narrow(text));
    return TRUE;
}

TEST(AppProgram, BuiltProgramShowsItsStartWindowAndClosesCleanly) {
    const std::filesystem::path built = testsupport::BuiltProgramDir() / "ChatShot.exe";
    ASSERT_TRUE(std::filesystem::exists(built)) << built;
    TempDir dir;
    const std::filesystem::path exe = dir.path() / "ChatShot.exe";
    std::filesystem::copy_file(built, exe);

    // Started from another current directory: the program must not depend on it.
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::wstring cmd = L"\"" + exe.wstring() + L"\"";
    wchar_t cwd[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, cwd);
    ASSERT_TRUE(::CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, cwd, &si, &pi));
    gfx::UniqueHandle<HANDLE, ::CloseHandle> process(pi.hProcess), thread(pi.hThread);

    ::WaitForInputIdle(pi.hProcess, 20000);
    FoundWindow found{pi.dwProcessId, nullptr};
    // The window may appear a moment after the first idle; each wait also notices an early exit.
    for (int i = 0; i < 200 && !found.hwnd; ++i) {
        ::EnumWindows(FindProgramWindow, reinterpret_cast<LPARAM>(&found));
        if (!found.hwnd && ::WaitForSingleObject(pi.hProcess, 100) == WAIT_OBJECT_0) break;
    }
    ASSERT_NE(found.hwnd, nullptr) << "no start window";

    std::vector<std::string> texts;
    ::EnumChildWindows(found.hwnd, CollectChildTexts, reinterpret_cast<LPARAM>(&texts));
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Æ»¹û(iPhone6 plus)"), texts.end());
    RECT r{};
    ::GetWindowRect(found.hwnd, &r);
    EXPECT_EQ(r.right - r.left, 380);
    EXPECT_EQ(r.bottom - r.top, 264);

    ::PostMessageW(found.hwnd, WM_CLOSE, 0, 0);
    ASSERT_EQ(::WaitForSingleObject(pi.hProcess, 30000), WAIT_OBJECT_0);
    DWORD code = 1;
    ::GetExitCodeProcess(pi.hProcess, &code);
    EXPECT_EQ(code, 0u);

    // Closing the start window saves nothing: only the program is in its folder.
    std::vector<std::wstring> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().wstring());
    EXPECT_EQ(names, std::vector<std::wstring>{L"ChatShot.exe"});
}

}  // namespace
