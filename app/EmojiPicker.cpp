// GBK source file: holds program texts.
#include "app/EmojiPicker.h"

#include "app/EditorNames.h"

namespace app {

// Placeholder until the picker lands.
tk::MenuDef EmojiMenuDef() { return tk::MenuDef{editor::kEmojiMenu, {}}; }
void OnChatTextRightButtonDown(tk::Event&) {}
void OnLeftNameRightButtonDown(tk::Event&) {}
void OnRightNameRightButtonDown(tk::Event&) {}
void OnAddEmojiMenu(tk::Event&) {}
void SetEmojiTarget(tk::Event&) {}
void ShowEmojiPicker() {}

}  // namespace app
