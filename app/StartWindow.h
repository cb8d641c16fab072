#pragma once
// GBK source file: holds program texts.
// The first window: notice area, the button that opens the editor, the support line.
#include <functional>

#include "ui/Toolkit.h"

// The start window's name and its controls' names, declared once.
namespace app::start {
inline constexpr char kWindow[] = "StartWindow";
inline constexpr char kNotice[] = "Notice";
inline constexpr char kStartButton[] = "按钮1";
inline constexpr char kSupportLabel[] = "标签_客服";
}  // namespace app::start

namespace app {

inline constexpr const char* kStartWindowName = start::kWindow;

tk::WindowDef StartWindowDef();

// The start window's controls, typed.
struct StartWindowControls {
    tk::Browser* Notice = nullptr;
    tk::Button* Button1 = nullptr;
    tk::Label* SupportLabel = nullptr;
    static StartWindowControls Of(const tk::Window& w);
};

void OnStartWindowCreated(tk::Event& e);
// The caption := WindowTitle; the notice area shows the notice page, or stays
// blank when none is configured.
void ShowStartNotice(tk::Window& w);
void OnStartButtonClicked(tk::Event& e);

// Test seam: what the button calls to load the editor (an empty function
// restores LoadEditorWindow). The start window goes only when an editor came up.
void SetEditorLoader(std::function<tk::Window*()> loader);

// Loads the start window (modeless, no owner).
tk::Window* LoadStartWindow();

}  // namespace app
