#pragma once
// The first window: notice area, the button that opens the editor, the support line.
#include <functional>

#include "app/Toolkit.h"

namespace app {

extern const char* const kStartWindowName;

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
