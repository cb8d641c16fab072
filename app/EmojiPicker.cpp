// GBK source file: holds program texts.
#include "app/EmojiPicker.h"

#include <cstdio>

#include "app/EditorNames.h"
#include "app/EditorWindow.h"
#include "app/Globals.h"
#include "assets/Assets.h"

namespace app {

namespace {

constexpr int kPickerWidth = 293;
constexpr int kPickerHeight = 188;
constexpr int kTabHeaderHeight = 20;
constexpr int kPictureSize = assets::kEmojiPickerCellSize;
constexpr int kCellSpacing = 28;

// Rows of a list: every picture of its set but the last.
int RowCount(int set) { return assets::EmojiPickerListSize(set) - 1; }

void FillEmojiList(tk::Window& picker, const char* listName, int set) {
    auto* list = picker.Get<tk::ListView>(listName);
    if (!list) return;
    const assets::Bytes strip = assets::EmojiPickerStrip(set);
    list->SetImageList(tk::MakeImageListFromStrip(tk::Bytes(strip.begin(), strip.end()), kPictureSize, kPictureSize));
    ::SendMessageW(list->Hwnd(), LVM_SETICONSPACING, 0, MAKELPARAM(kCellSpacing, kCellSpacing));
    for (int i = 1; i <= RowCount(set); ++i) list->AppendRow("", i - 1, i);
}

void FillEmojiListE(tk::Window& picker) { FillEmojiList(picker, kEmojiListE, 0); }
void FillEmojiListQ(tk::Window& picker) { FillEmojiList(picker, kEmojiListQ, 1); }

void OnEmojiWindowCreated(tk::Event& e) {
    e.window->SetVisible(false);
    FillEmojiListE(*e.window);
    FillEmojiListQ(*e.window);
    // The close button lies over the tab control's corner.
    if (tk::Control* close = e.window->Get(kEmojiClose))
        ::SetWindowPos(close->Hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void OnEmojiWindowResized(tk::Event& e) {
    tk::Window& w = *e.window;
    const int width = w.Width();
    const int height = w.Height();
    if (tk::Control* tabs = w.Get(kEmojiTabs)) tabs->Move(0, 0, width, height);
    for (const char* name : {kEmojiListE, kEmojiListQ})
        if (tk::Control* list = w.Get(name))
            list->Move(0, kTabHeaderHeight, width, height - kTabHeaderHeight);
}

void HideEmojiPicker(tk::Event& e) { e.window->SetVisible(false); }

// Appends the code of the list's current row to the target box; a double click
// that left no current row inserts nothing. The picker hides either way.
void InsertEmoji(tk::Event& e, const char* listName, char prefix, int numberOffset) {
    tk::Window& picker = *e.window;
    const auto* list = picker.Get<tk::ListView>(listName);
    const int row = list ? list->Current() : -1;
    tk::Window* target = tk::Window::Find(EmojiTargetWindow);
    tk::Control* box = target ? target->Get(EmojiTargetControl) : nullptr;
    if (row >= 0 && box) {
        char code[16];
        std::snprintf(code, sizeof code, "/%c%03d", prefix, row + numberOffset);
        box->SetText(box->Text() + code);  // raises the box's content-changed event
    }
    picker.SetVisible(false);
}

void InsertEmojiE(tk::Event& e) { InsertEmoji(e, kEmojiListE, 'e', 0); }
void InsertEmojiQ(tk::Event& e) { InsertEmoji(e, kEmojiListQ, 'q', 1); }

void OnEmojiBoxRightButtonDown(tk::Event& e) {
    SetEmojiTarget(e);
    if (e.window) e.window->PopupMenu(editor::kEmojiMenu);
}

}  // namespace

tk::WindowDef EmojiPickerWindowDef() {
    using tk::ControlKind;
    using tk::Ctl;
    using tk::EventKind;
    tk::WindowDef def;
    def.name = kEmojiPickerWindowName;
    def.width = kPickerWidth;
    def.height = kPickerHeight;
    def.border = false;
    def.visible = false;
    const int listHeight = kPickerHeight - kTabHeaderHeight;
    def.controls = {
        Ctl(ControlKind::TabControl, kEmojiTabs, "", 0, 0, kPickerWidth, kPickerHeight).Items({"emoji", "QQ表情"}).Select(0),
        Ctl(ControlKind::ListView, kEmojiListE, "", 0, kTabHeaderHeight, kPickerWidth, listHeight).In(kEmojiTabs, 0).Icons(),
        Ctl(ControlKind::ListView, kEmojiListQ, "", 0, kTabHeaderHeight, kPickerWidth, listHeight).In(kEmojiTabs, 1).Icons(),
        Ctl(ControlKind::Button, kEmojiClose, "X", kPickerWidth - 20, 0, 20, 18),
    };
    def.bindings = {
        {"", EventKind::Created, OnEmojiWindowCreated},
        {"", EventKind::Resized, OnEmojiWindowResized},
        {kEmojiListE, EventKind::DoubleClick, InsertEmojiE},
        {kEmojiListQ, EventKind::DoubleClick, InsertEmojiQ},
        {kEmojiClose, EventKind::Clicked, HideEmojiPicker},
    };
    return def;
}

tk::MenuDef EmojiMenuDef() {
    return tk::MenuDef{editor::kEmojiMenu, {tk::Item(editor::kEmojiMenuItem, "添加表情", OnAddEmojiMenu)}};
}

void OnChatTextRightButtonDown(tk::Event& e) { OnEmojiBoxRightButtonDown(e); }
void OnLeftNameRightButtonDown(tk::Event& e) { OnEmojiBoxRightButtonDown(e); }
void OnRightNameRightButtonDown(tk::Event& e) { OnEmojiBoxRightButtonDown(e); }

void OnAddEmojiMenu(tk::Event&) { ShowEmojiPicker(); }

void SetEmojiTarget(tk::Event& e) {
    EmojiTargetWindow = e.window ? e.window->Name() : std::string();
    EmojiTargetControl = e.control ? e.control->Name() : std::string();
}

void ShowEmojiPicker() {
    tk::Window* picker = tk::Window::Find(kEmojiPickerWindowName);
    if (!picker) {
        tk::Window* owner = EditorWindow();
        if (!owner) owner = tk::Window::Find(EmojiTargetWindow);
        picker = tk::Window::Load(EmojiPickerWindowDef(), owner, false);
        if (!picker) return;
    }
    const POINT mouse = tk::MousePosition();
    picker->Move(mouse.x, mouse.y);
    picker->SetVisible(true);
    // Drawn now, pictures and all, not when the loop comes round to paint it.
    ::RedrawWindow(picker->Hwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

}  // namespace app
