#pragma once
// GBK source file: holds program texts.
// MainEditorWindow: the status-bar, title, background, avatar and record controls,
// and the live preview of the three pictures.
#include "ui/Toolkit.h"

namespace app {

tk::WindowDef EditorWindowDef();
// Loads the editor (modeless, no owner).
tk::Window* LoadEditorWindow();
// The loaded editor, nullptr when none.
tk::Window* EditorWindow();

void OnEditorCreated(tk::Event& e);
void InitEditor(tk::Window& w);
void LayoutPreview();
// Chat content, top bar, bottom bar, in this order.
void RefreshPreview();
void RefreshTopBar();
void RefreshChatContent();
void RefreshBottomBar();

}  // namespace app
