// GBK source file: holds program texts.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "support/FakeDialogs.h"
#include "app/EditorNames.h"
#include "app/EmojiPicker.h"
#include "ui/Toolkit.h"

namespace {

using tk::ControlKind;
using tk::Ctl;
using tk::EventKind;
namespace ed = app::editor;

class AppEmojiPicker : public ::testing::Test {
protected:
    void SetUp() override {
        tk::WindowDef def;
        def.name = ed::kWindow;
        def.width = 400;
        def.height = 200;
        def.visible = false;
        def.controls = {
            Ctl(ControlKind::Edit, ed::kChatText, "", 10, 10, 200, 22),
            Ctl(ControlKind::Edit, ed::kLeftName, "", 10, 40, 200, 22),
            Ctl(ControlKind::Edit, ed::kRightName, "", 10, 70, 200, 22),
        };
        def.menus = {app::EmojiMenuDef()};
        def.bindings = {
            {ed::kChatText, EventKind::RightDown, app::OnChatTextRightButtonDown},
            {ed::kLeftName, EventKind::RightDown, app::OnLeftNameRightButtonDown},
            {ed::kRightName, EventKind::RightDown, app::OnRightNameRightButtonDown},
            {ed::kLeftName, EventKind::Changed, [this](tk::Event&) { ++leftNameChanges; }},
        };
        editor = tk::Window::Load(def);
        ASSERT_NE(editor, nullptr);
    }
    void TearDown() override {
        if (tk::Window* p = Picker()) p->Destroy();
        if (tk::Window::Find(ed::kWindow)) editor->Destroy();
    }
    static tk::Window* Picker() { return tk::Window::Find(app::kEmojiPickerWindowName); }

    // Right-clicks the box and chooses "添加表情" in the menu that pops up.
    void RightClickAndAddEmoji(const char* box) {
        dialogs.menuChoices.push_back("添加表情");
        ::SendMessageW(editor->Get<tk::EditBox>(box)->Hwnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    }
    // Makes the row current (-1: none) and double-clicks the list as the list view reports it.
    static void DoubleClick(const char* list, int row) {
        tk::Window* picker = Picker();
        ASSERT_NE(picker, nullptr);
        auto* view = picker->Get<tk::ListView>(list);
        view->SetCurrent(row);
        NMITEMACTIVATE nm{};
        nm.hdr.hwndFrom = view->Hwnd();
        nm.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(view->Hwnd()));
        nm.hdr.code = NM_DBLCLK;
        nm.iItem = row;
        ::SendMessageW(::GetParent(view->Hwnd()), WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
    }

    testsupport::FakeDialogs dialogs;
    tk::Window* editor = nullptr;
    int leftNameChanges = 0;
};

TEST_F(AppEmojiPicker, DoubleClickAppendsTheCodeToTheRightClickedBox) {
    struct Case {
        const char* box;
        const char* list;
        int row;
        const char* code;
    };
    const Case cases[] = {
        {ed::kLeftName, app::kEmojiListE, 10, "/e010"},  // the 11th picture of "emoji"
        {ed::kChatText, app::kEmojiListE, 0, "/e000"},
        {ed::kChatText, app::kEmojiListQ, 0, "/q001"},  // the first of "QQ表情"
        {ed::kRightName, app::kEmojiListQ, 9, "/q010"},
        {ed::kLeftName, app::kEmojiListQ, 103, "/q104"},  // the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto* box = editor->Get<tk::EditBox>(c.box);
        box->SetText("你好");
        ::SendMessageW(box->Hwnd(), EM_SETSEL, 0, 0);  // the caret at the start does not matter
        const int changesBefore = leftNameChanges;
        RightClickAndAddEmoji(c.box);
        ASSERT_EQ(dialogs.menus.back(), std::vector<std::string>{"添加表情"});
        ASSERT_NE(Picker(), nullptr);
        EXPECT_TRUE(Picker()->Visible());
        DoubleClick(c.list, c.row);
        EXPECT_EQ(box->Text(), std::string("你好") + c.code);
        EXPECT_FALSE(Picker()->Visible());
        // Setting the text raised the box's content-changed event (bound on the partner's name).
        if (std::string(c.box) == ed::kLeftName) {
            EXPECT_EQ(leftNameChanges, changesBefore + 1);
        }
    }
}

TEST_F(AppEmojiPicker, DoubleClickWithoutCurrentRowInsertsNothingAndHides) {
    auto* box = editor->Get<tk::EditBox>(ed::kLeftName);
    box->SetText("张三");
    const int changesBefore = leftNameChanges;
    RightClickAndAddEmoji(ed::kLeftName);
    for (const char* list : {app::kEmojiListE, app::kEmojiListQ}) {
        Picker()->SetVisible(true);
        DoubleClick(list, -1);
        EXPECT_EQ(box->Text(), "张三");
        EXPECT_FALSE(Picker()->Visible());
    }
    EXPECT_EQ(leftNameChanges, changesBefore);
}

TEST_F(AppEmojiPicker, PickerIsLoadedOnceFilledAndShownAtTheMouse) {
    dialogs.menuChoices.push_back("");  // the menu dismissed: no picker
    ::SendMessageW(editor->Get<tk::EditBox>(ed::kChatText)->Hwnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(Picker(), nullptr);

    ::SetCursorPos(200, 150);
    RightClickAndAddEmoji(ed::kChatText);
    tk::Window* picker = Picker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->Left(), tk::MousePosition().x);
    EXPECT_EQ(picker->Top(), tk::MousePosition().y);
    EXPECT_EQ(picker->Width(), 293);
    EXPECT_EQ(picker->Height(), 188);
    EXPECT_EQ(::GetWindow(picker->Hwnd(), GW_OWNER), editor->Hwnd());

    // 470 and 104 rows; row i shows picture i and carries the value i + 1.
    struct ListCase {
        const char* name;
        int rows, pictures;
    };
    for (const ListCase& l : {ListCase{app::kEmojiListE, 470, 471}, ListCase{app::kEmojiListQ, 104, 105}}) {
        auto* list = picker->Get<tk::ListView>(l.name);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->RowCount(), l.rows);
        EXPECT_EQ(list->ItemValue(0), 1);
        EXPECT_EQ(list->ItemValue(l.rows - 1), l.rows);
        LVITEMW item{};
        item.mask = LVIF_IMAGE;
        item.iItem = l.rows - 1;
        ::SendMessageW(list->Hwnd(), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(item.iImage, l.rows - 1);
        auto images = reinterpret_cast<HIMAGELIST>(::SendMessageW(list->Hwnd(), LVM_GETIMAGELIST, LVSIL_NORMAL, 0));
        EXPECT_EQ(ImageList_GetImageCount(images), l.pictures);
    }

    // "X" hides the picker; it stays loaded and comes back, the same window, at the new mouse position.
    ::SendMessageW(picker->Get<tk::Button>(app::kEmojiClose)->Hwnd(), BM_CLICK, 0, 0);
    EXPECT_FALSE(picker->Visible());
    ::SetCursorPos(320, 260);
    RightClickAndAddEmoji(ed::kRightName);
    EXPECT_EQ(Picker(), picker);
    EXPECT_TRUE(picker->Visible());
    EXPECT_EQ(picker->Left(), tk::MousePosition().x);
    EXPECT_EQ(picker->Top(), tk::MousePosition().y);

    // Resizing lays the pages out over the whole window.
    picker->Move(std::nullopt, std::nullopt, 400, 300);
    EXPECT_EQ(picker->Get<tk::TabControl>(app::kEmojiTabs)->Width(), 400);
    EXPECT_EQ(picker->Get<tk::TabControl>(app::kEmojiTabs)->Height(), 300);
    auto* list = picker->Get<tk::ListView>(app::kEmojiListQ);
    EXPECT_EQ(list->Top(), 20);
    EXPECT_EQ(list->Width(), 400);
    EXPECT_EQ(list->Height(), 280);

    // The picker goes with the editor.
    editor->Destroy();
    EXPECT_EQ(Picker(), nullptr);
}

}  // namespace
