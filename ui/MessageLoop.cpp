#include "ui/MessageLoop.h"

#include <ole2.h>

#include <utility>

#include "ui/Internal.h"

namespace tk {

namespace {
std::function<void()> g_endRoutine;
bool g_endRan = false;
}  // namespace

namespace internal {

std::vector<Window*>& LiveWindows() {
    static std::vector<Window*> windows;
    return windows;
}

bool& LoopRunning() {
    static bool running = false;
    return running;
}

void RegisterClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = Instance();
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kWindowClass;
    ::RegisterClassExW(&wc);
    WNDCLASSEXW pc = wc;
    pc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    pc.lpfnWndProc = PaneProc;
    pc.hIcon = nullptr;
    pc.lpszClassName = kPaneClass;
    ::RegisterClassExW(&pc);
}


}  // namespace internal

using internal::LiveWindows;

void Startup() {
    static bool started = false;
    if (started) return;
    started = true;
    // The shell dialogs need a single-threaded apartment; a later request for the
    // multithreaded one then fails harmlessly.
    (void)::OleInitialize(nullptr);
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_TAB_CLASSES |
                                             ICC_LISTVIEW_CLASSES | ICC_UPDOWN_CLASS | ICC_LINK_CLASS};
    ::InitCommonControlsEx(&icc);
    internal::RegisterClasses();
}

void RunMessageLoop() {
    if (LiveWindows().empty()) return;
    internal::LoopRunning() = true;
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    internal::LoopRunning() = false;
}

void SetEndRoutine(std::function<void()> routine) { g_endRoutine = std::move(routine); }

void RunEndRoutine() {
    if (g_endRan) return;
    g_endRan = true;
    if (g_endRoutine) g_endRoutine();
}

void EndProgram(int exitCode) {
    RunEndRoutine();
    ::ExitProcess(static_cast<UINT>(exitCode));
}

int LiveWindowCount() { return static_cast<int>(LiveWindows().size()); }

}  // namespace tk
