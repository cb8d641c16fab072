// GBK source file: holds program texts.
#include "app/StartWindow.h"

#include <utility>

#include "app/Globals.h"

namespace app {

namespace {

// Configuration value: the caption of the start window and the editor.
constexpr char kConfiguredTitle[] = "ChatShot";

std::function<void()>& EditorLoader() {
    static std::function<void()> loader;
    return loader;
}

}  // namespace

tk::WindowDef StartWindowDef() {
    using tk::ControlKind;
    tk::WindowDef def;
    def.name = kStartWindowName;
    def.width = 380;
    def.height = 264;
    def.controls = {
        tk::Ctl(ControlKind::Browser, start::kNotice, "", 0, 0, 376, 88),
        tk::Ctl(ControlKind::Button, start::kStartButton, "Æ»¹û(iPhone6 plus)", 11, 104, 352, 80).Font("ºÚÌå", 35, true),
        tk::Ctl(ControlKind::Label, start::kSupportLabel, "", 8, 208, 358, 24)
            .Colour(RGB(255, 0, 0))
            .Font("ËÎÌå", 20, true)
            .Align(1),
    };
    def.bindings = {
        {"", tk::EventKind::Created, OnStartWindowCreated},
        {start::kStartButton, tk::EventKind::Clicked, OnStartButtonClicked},
    };
    return def;
}

StartWindowControls StartWindowControls::Of(const tk::Window& w) {
    return {w.Get<tk::Browser>(start::kNotice), w.Get<tk::Button>(start::kStartButton),
            w.Get<tk::Label>(start::kSupportLabel)};
}

void OnStartWindowCreated(tk::Event& e) {
    // The channel code, the support lines and the notice page come with the
    // start window's full content.
    WindowTitle = kConfiguredTitle;
    e.window->SetCaption(WindowTitle);
    if (auto* label = StartWindowControls::Of(*e.window).SupportLabel) label->SetText(SupportLine1);
}

void SetEditorLoader(std::function<void()> loader) { EditorLoader() = std::move(loader); }

void OnStartButtonClicked(tk::Event& e) {
    if (!EditorLoader()) return;
    EditorLoader()();
    e.window->Destroy();
}

tk::Window* LoadStartWindow() { return tk::Window::Load(StartWindowDef()); }

}  // namespace app
