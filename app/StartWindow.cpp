// GBK source file: holds program texts.
#include "app/StartWindow.h"

#include <utility>

#include "app/Channel.h"
#include "app/Configuration.h"
#include "app/EditorWindow.h"
#include "app/Globals.h"

namespace app {

namespace {

std::function<tk::Window*()>& EditorLoader() {
    static std::function<tk::Window*()> loader;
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
    LoadChannelSupportLines();
    WindowTitle = ProgramConfiguration().windowTitle;
    ShowStartNotice(*e.window);
}

void ShowStartNotice(tk::Window& w) {
    w.SetCaption(WindowTitle);
    const std::string address = NoticeAddress();
    if (auto* notice = StartWindowControls::Of(w).Notice; notice && !address.empty()) notice->Navigate(address);
}

void SetEditorLoader(std::function<tk::Window*()> loader) { EditorLoader() = std::move(loader); }

void OnStartButtonClicked(tk::Event& e) {
    tk::Window* editor = EditorLoader() ? EditorLoader()() : LoadEditorWindow();
    // Without an editor, closing the start window would end the program with
    // nothing to show for the click.
    if (!editor) return;
    e.window->Destroy();
}

tk::Window* LoadStartWindow() { return tk::Window::Load(StartWindowDef()); }

}  // namespace app
