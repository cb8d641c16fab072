#pragma once
// The toolkit's own plumbing, shared by its source files and by nobody else.
#include <windows.h>

#include <string>
#include <vector>

#include "ui/Controls.h"
#include "ui/Window.h"

namespace tk {

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

namespace internal {

inline constexpr wchar_t kWindowClass[] = L"ChatShotWindow";
inline constexpr wchar_t kPaneClass[] = L"ChatShotPane";

inline HINSTANCE Instance() { return ::GetModuleHandleW(nullptr); }

// Every window of the program that exists, in order of creation.
std::vector<Window*>& LiveWindows();
// True while RunMessageLoop runs: the last window to go ends it.
bool& LoopRunning();
void RegisterClasses();

LRESULT CALLBACK PaneProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK ControlSubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref);

int ModifierState();
bool IsContainer(ControlKind k);

// The text of a window or control.
std::string WindowText(HWND hwnd);
RECT ScreenRect(HWND hwnd);
int WidthOf(HWND hwnd);
int HeightOf(HWND hwnd);
RECT RectInParent(HWND hwnd);

// The window and control whose handler runs, for EventWindow / EventControl.
class EventScope {
public:
    EventScope(Window* w, Control* c);
    ~EventScope();
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;
};

}  // namespace internal
}  // namespace tk
