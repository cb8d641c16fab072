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
void OnStartButtonClicked(tk::Event& e);

// Loads the editor (modeless, no owner); until the editor is built its button
// leaves the start window open.
void SetEditorLoader(std::function<void()> loader);

// Loads the start window (modeless, no owner).
tk::Window* LoadStartWindow();

}  // namespace app
