#pragma once
// GBK source file: holds program texts.
// The built program started in a folder of its own, driven by messages as a user
// drives it: the start window, its button, the editor, the close box.
#include <windows.h>

#include <filesystem>
#include <string>
#include <utility>

#include "base/Gbk936.h"

namespace testsupport {

namespace programrun {

struct FoundWindow {
    DWORD pid;
    bool wantEditor;
    HWND hwnd;
};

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

}  // namespace programrun

// The child window of `parent` that shows exactly this text.
inline HWND ChildWithText(HWND parent, const std::string& text) {
    std::pair<std::wstring, HWND> found{base::Wide(text), nullptr};
    ::EnumChildWindows(parent, programrun::FindChildWithText, reinterpret_cast<LPARAM>(&found));
    return found.second;
}

namespace programrun {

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

inline HWND WaitForWindow(HANDLE process, DWORD pid, bool editor) {
    FoundWindow found{pid, editor, nullptr};
    for (int i = 0; i < 300 && !found.hwnd; ++i) {
        ::EnumWindows(FindProgramWindow, reinterpret_cast<LPARAM>(&found));
        if (!found.hwnd && ::WaitForSingleObject(process, 100) == WAIT_OBJECT_0) break;
    }
    ::WaitForInputIdle(process, 20000);
    return found.hwnd;
}

}  // namespace programrun

class ProgramRun {
public:
    explicit ProgramRun(const std::filesystem::path& folder) {
        const std::filesystem::path exe = folder / L"ChatShot.exe";
        STARTUPINFOW si{};
        si.cb = sizeof si;
        std::wstring cmd = L"\"" + exe.wstring() + L"\"";
        // Started from another current directory: the program must not depend on it.
        wchar_t cwd[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, cwd);
        started_ = ::CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, cwd, &si, &pi_);
    }
    ~ProgramRun() {
        if (!started_) return;
        if (::WaitForSingleObject(pi_.hProcess, 0) != WAIT_OBJECT_0) ::TerminateProcess(pi_.hProcess, 1);
        ::CloseHandle(pi_.hThread);
        ::CloseHandle(pi_.hProcess);
    }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    HWND StartWindow() { return started_ ? programrun::WaitForWindow(pi_.hProcess, pi_.dwProcessId, false) : nullptr; }
    // Presses the start window's button, as the user does, and waits for the editor.
    HWND OpenEditor(HWND start) {
        const HWND button = ChildWithText(start, "Æ»¹û(iPhone6 plus)");
        if (!button) return nullptr;
        ::PostMessageW(button, BM_CLICK, 0, 0);
        return programrun::WaitForWindow(pi_.hProcess, pi_.dwProcessId, true);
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

}  // namespace testsupport
