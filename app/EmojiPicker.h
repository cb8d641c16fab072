#pragma once
// GBK source file: holds program texts.
// The emoji picker: a borderless window whose double-clicked emoji code is
// appended to the edit box that was right-clicked last.
#include "ui/Toolkit.h"

namespace app {

inline constexpr char kEmojiPickerWindowName[] = "EmojiPickerWindow";

// The editor's menu "表情右键" with its item "添加表情".
tk::MenuDef EmojiMenuDef();

void OnChatTextRightButtonDown(tk::Event& e);
void OnLeftNameRightButtonDown(tk::Event& e);
void OnRightNameRightButtonDown(tk::Event& e);
void OnAddEmojiMenu(tk::Event& e);
void SetEmojiTarget(tk::Event& e);
void ShowEmojiPicker();

}  // namespace app
