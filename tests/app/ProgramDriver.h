#pragma once
// GBK source file: holds program texts.
// Drives a copy of the program in a process of its own, through its windows: finds
// its start window and editor, presses their buttons and takes pictures of them.
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Gbk936.h"
#include "gfx/Handles.h"
#include "ui/Toolkit.h"
#include "support/TestSupport.h"

namespace testprogram {

// This test executable.
inline std::filesystem::path OwnExe() {
    wchar_t buf[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, buf, MAX_PATH);
    return buf;
}

// This process's environment without the test framework's variables (sharding,
// filters), with the given NAME=value entries added: a block for CreateProcessW.
inline std::wstring EnvironmentWith(const std::vector<std::wstring>& extra) {
    std::wstring env;
    if (wchar_t* block = ::GetEnvironmentStringsW()) {
        for (const wchar_t* p = block; *p; p += wcslen(p) + 1) {
            if (_wcsnicmp(p, L"GTEST_", 6) == 0) continue;
            env += p;
            env.push_back(L'\0');
        }
        ::FreeEnvironmentStringsW(block);
    }
    for (const std::wstring& e : extra) {
        env += e;
        env.push_back(L'\0');
    }
    env.push_back(L'\0');
    return env;
}

inline BOOL CALLBACK FindChildWithText(HWND hwnd, LPARAM lp) {
    auto* found = reinterpret_cast<std::pair<std::wstring, HWND>*>(lp);
    wchar_t text[256] = {};
    ::GetWindowTextW(hwnd, text, 256);
    if (found->first == text) {
        found->second = hwnd;
        return FALSE;
    }
    return TRUE;
}

inline HWND ChildWithText(HWND parent, const std::string& text) {
    std::pair<std::wstring, HWND> found{base::Wide(text), nullptr};
    ::EnumChildWindows(parent, FindChildWithText, reinterpret_cast<LPARAM>(&found));
    return found.second;
}

inline BOOL CALLBACK FindChildOfClass(HWND hwnd, LPARAM lp) {
    auto* found = reinterpret_cast<std::pair<std::wstring, HWND>*>(lp);
    wchar_t cls[64] = {};
    ::GetClassNameW(hwnd, cls, 64);
    if (_wcsicmp(found->first.c_str(), cls) == 0) {
        found->second = hwnd;
        return FALSE;
    }
    return TRUE;
}

inline HWND ChildOfClass(HWND parent, const wchar_t* cls) {
    std::pair<std::wstring, HWND> found{cls, nullptr};
    ::EnumChildWindows(parent, FindChildOfClass, reinterpret_cast<LPARAM>(&found));
    return found.second;
}

struct FoundWindow {
    DWORD pid;
    bool wantEditor;
    HWND hwnd;
};

// The start window has the button, the editor the preview's refresh button.
inline BOOL CALLBACK FindProgramWindow(HWND hwnd, LPARAM lp) {
    auto* f = reinterpret_cast<FoundWindow*>(lp);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    wchar_t cls[64] = {};
    ::GetClassNameW(hwnd, cls, 64);
    if (pid != f->pid || !::IsWindowVisible(hwnd) || std::wstring(cls) != L"ChatShotWindow") return TRUE;
    const bool isEditor = ChildWithText(hwnd, "Ë¢ÐÂÔ¤ÀÀ") != nullptr;
    if (isEditor != f->wantEditor) return TRUE;
    f->hwnd = hwnd;
    return FALSE;
}

// Each wait on the process is a guard against a program that ended early, not a measurement.
inline HWND WaitForWindow(HANDLE process, DWORD pid, bool editor) {
    FoundWindow found{pid, editor, nullptr};
    for (int i = 0; i < 300 && !found.hwnd; ++i) {
        ::EnumWindows(FindProgramWindow, reinterpret_cast<LPARAM>(&found));
        if (!found.hwnd && ::WaitForSingleObject(process, 100) == WAIT_OBJECT_0) break;
    }
    ::WaitForInputIdle(process, 20000);
    return found.hwnd;
}

// A picture of another process's window as the screen shows it, for the look script only
// (no check reads it). Wine hands a process's painting to the X server when that process
// goes idle, at most every few tens of milliseconds, so the picture is taken once two
// grabs in a row agree.
inline tk::Bytes GrabWindow(HWND hwnd) {
    RECT r{};
    ::GetWindowRect(hwnd, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    HDC screen = ::GetDC(nullptr);
    gfx::UniqueDC dc(::CreateCompatibleDC(screen));
    gfx::UniqueBitmap bitmap(::CreateCompatibleBitmap(screen, w, h));
    HGDIOBJ old = ::SelectObject(dc.get(), bitmap.get());
    ::BitBlt(dc.get(), 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    ::SelectObject(dc.get(), old);
    ::ReleaseDC(nullptr, screen);
    return tk::EncodePng(bitmap.get());
}

inline tk::Bytes CaptureWindow(HWND hwnd) {
    ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    tk::Bytes last;
    for (int i = 0; i < 50; ++i) {
        DWORD_PTR result = 0;
        ::SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result);
        ::Sleep(100);
        tk::Bytes now = GrabWindow(hwnd);
        if (now == last) break;
        last = std::move(now);
    }
    return last;
}

// Presses a button of another process's window and returns once its handler has
// run (the click is handled inside the call). False when the program did not answer.
inline bool PressAndWait(HWND button) {
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_NORMAL, 120000, &result) != 0;
}

// The program folder's executable started in a process of its own.
class ProgramRun {
public:
    // `arguments` follow the program's path on its command line; `environment`, when
    // not empty, is the whole environment block (see EnvironmentWith).
    explicit ProgramRun(const std::filesystem::path& folder, const std::wstring& arguments = L"",
                        const std::wstring& environment = L"") {
        const std::filesystem::path exe = folder / L"ChatShot.exe";
        STARTUPINFOW si{};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESTDHANDLES;  // no output into the test's own
        std::wstring cmd = L"\"" + exe.wstring() + L"\"";
        if (!arguments.empty()) cmd += L" " + arguments;
        // Started from another current directory: the program must not depend on it.
        wchar_t cwd[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, cwd);
        std::wstring env = environment;
        started_ = ::CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE,
                                    env.empty() ? 0 : CREATE_UNICODE_ENVIRONMENT, env.empty() ? nullptr : env.data(),
                                    cwd, &si, &pi_);
    }
    ~ProgramRun() {
        if (!started_) return;
        if (::WaitForSingleObject(pi_.hProcess, 0) != WAIT_OBJECT_0) ::TerminateProcess(pi_.hProcess, 1);
        ::CloseHandle(pi_.hThread);
        ::CloseHandle(pi_.hProcess);
    }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    HWND StartWindow() { return started_ ? WaitForWindow(pi_.hProcess, pi_.dwProcessId, false) : nullptr; }
    // Presses the start window's button, as the user does, and waits for the editor.
    HWND OpenEditor(HWND start) {
        const HWND button = ChildWithText(start, "Æ»¹û(iPhone6 plus)");
        if (!button) return nullptr;
        ::PostMessageW(button, BM_CLICK, 0, 0);
        return WaitForWindow(pi_.hProcess, pi_.dwProcessId, true);
    }
    // Closes the window with its close box; the program's exit code, or -1.
    int Close(HWND window) {
        ::PostMessageW(window, WM_CLOSE, 0, 0);
        if (::WaitForSingleObject(pi_.hProcess, 30000) != WAIT_OBJECT_0) return -1;
        DWORD code = 1;
        ::GetExitCodeProcess(pi_.hProcess, &code);
        return static_cast<int>(code);
    }

private:
    PROCESS_INFORMATION pi_{};
    bool started_ = false;
};

// ---------------------------------------------------------------- the program double

// The program's own start-up and windows in a copy of this test executable, with
// only the dialog service replaced: its file dialogs take the paths given in
// kSaveAnswersVariable ('|' between them) in turn, and every question it is asked
// is written, one line each, to the file named in kDoubleVariable.
inline constexpr wchar_t kDoubleVariable[] = L"CHATSHOT_PROGRAM_DOUBLE";
inline constexpr wchar_t kSaveAnswersVariable[] = L"CHATSHOT_FILE_ANSWERS";
inline constexpr wchar_t kDoubleFilter[] = L"--gtest_filter=AppProgramDouble.*";

// Lays out a program folder as the build leaves it, with this test executable as
// its program: the double. False when the built program folder is missing.
inline bool LayOutDoubleFolder(const std::filesystem::path& folder) {
    const std::filesystem::path built = testsupport::BuiltProgramDir();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::filesystem::copy(built / L"src", folder / L"src", std::filesystem::copy_options::recursive, ec);
    if (ec) return false;
    return std::filesystem::copy_file(OwnExe(), folder / L"ChatShot.exe",
                                      std::filesystem::copy_options::overwrite_existing, ec);
}

// Starts the double in its folder; its questions go to `report`.
class DoubleRun : public ProgramRun {
public:
    DoubleRun(const std::filesystem::path& folder, const std::filesystem::path& report,
              const std::vector<std::filesystem::path>& fileAnswers)
        : ProgramRun(folder, kDoubleFilter, EnvironmentWith(Variables(report, fileAnswers))) {}

private:
    static std::vector<std::wstring> Variables(const std::filesystem::path& report,
                                               const std::vector<std::filesystem::path>& answers) {
        std::wstring joined;
        for (const auto& a : answers) joined += (joined.empty() ? L"" : L"|") + a.wstring();
        return {std::wstring(kDoubleVariable) + L"=" + report.wstring(),
                std::wstring(kSaveAnswersVariable) + L"=" + joined};
    }
};

}  // namespace testprogram
