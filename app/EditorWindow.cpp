// GBK source file: holds program texts.
#include "app/EditorWindow.h"

#include "app/EditorNames.h"

namespace app {

// Placeholder until the editor lands.
tk::WindowDef EditorWindowDef() {
    tk::WindowDef def;
    def.name = editor::kWindow;
    return def;
}
tk::Window* LoadEditorWindow() { return nullptr; }
tk::Window* EditorWindow() { return tk::Window::Find(editor::kWindow); }
void OnEditorCreated(tk::Event&) {}
void InitEditor(tk::Window&) {}
void LayoutPreview() {}
void RefreshPreview() {}
void RefreshTopBar() {}
void RefreshChatContent() {}
void RefreshBottomBar() {}

}  // namespace app
