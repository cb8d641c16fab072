// GBK source file: holds program texts.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/FakeDialogs.h"
#include "app/EditorNames.h"
#include "gfx/Handles.h"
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

    // The pixels of a rectangle of the window as it has painted them, 0x00RRGGBB, row by row.
    // Read through the window's own DC: under Wine that holds the window's own pixels
    // whatever other windows (of other test processes too) lie over it.
    static std::vector<std::uint32_t> Shown(HWND hwnd, const RECT& r) {
        const int w = r.right - r.left, h = r.bottom - r.top;
        HDC dc = ::GetDC(hwnd);
        gfx::UniqueDC mem(::CreateCompatibleDC(dc));
        BITMAPINFO bi{};
        bi.bmiHeader = {sizeof bi.bmiHeader, w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        gfx::UniqueBitmap dib(::CreateDIBSection(mem.get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
        std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
        if (dib && bits) {
            HGDIOBJ old = ::SelectObject(mem.get(), dib.get());
            ::BitBlt(mem.get(), 0, 0, w, h, dc, r.left, r.top, SRCCOPY);
            ::GdiFlush();
            for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<const std::uint32_t*>(bits)[i] & 0xFFFFFF;
            ::SelectObject(mem.get(), old);
        }
        ::ReleaseDC(hwnd, dc);
        return px;
    }
    // Whether the list shows picture `image` of its image list, whole, somewhere inside the
    // icon area of row `row`.
    static bool ShowsPicture(const tk::ListView& list, int row, int image) {
        RECT icon{LVIR_ICON, 0, 0, 0};
        if (!::SendMessageW(list.Hwnd(), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&icon)))
            return false;
        const auto images = reinterpret_cast<HIMAGELIST>(::SendMessageW(list.Hwnd(), LVM_GETIMAGELIST, LVSIL_NORMAL, 0));
        int cx = 0, cy = 0;
        if (!ImageList_GetIconSize(images, &cx, &cy)) return false;
        // The picture as the list draws it: its cell of the image list on the list's white.
        const RECT cell{0, 0, cx, cy};
        HDC screen = ::GetDC(nullptr);
        gfx::UniqueDC mem(::CreateCompatibleDC(screen));
        gfx::UniqueBitmap bitmap(::CreateCompatibleBitmap(screen, cx, cy));
        ::ReleaseDC(nullptr, screen);
        HGDIOBJ old = ::SelectObject(mem.get(), bitmap.get());
        ::FillRect(mem.get(), &cell, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        ImageList_Draw(images, image, mem.get(), 0, 0, ILD_NORMAL);
        std::vector<std::uint32_t> want(static_cast<std::size_t>(cx) * cy);
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x) {
                const COLORREF c = ::GetPixel(mem.get(), x, y);
                want[static_cast<std::size_t>(y) * cx + x] = GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c);
            }
        ::SelectObject(mem.get(), old);
        const int w = icon.right - icon.left, h = icon.bottom - icon.top;
        const std::vector<std::uint32_t> shown = Shown(list.Hwnd(), icon);
        for (int oy = 0; oy + cy <= h; ++oy)
            for (int ox = 0; ox + cx <= w; ++ox) {
                bool same = true;
                for (int y = 0; y < cy && same; ++y)
                    for (int x = 0; x < cx && same; ++x)
                        same = shown[static_cast<std::size_t>(oy + y) * w + ox + x] ==
                               want[static_cast<std::size_t>(y) * cx + x];
                if (same) return true;
            }
        return false;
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

// The first open decodes every picture; the picker appears with them drawn, not blank
// until the loop comes round to paint it.
TEST_F(AppEmojiPicker, PicturesAreDrawnWhenThePickerAppears) {
    ::SetCursorPos(100, 100);
    RightClickAndAddEmoji(ed::kChatText);  // no message is run after the menu's choice
    tk::Window* picker = Picker();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->Visible());
    const auto* list = picker->Get<tk::ListView>(app::kEmojiListE);
    for (const int row : {0, 1, 12, 30}) EXPECT_TRUE(ShowsPicture(*list, row, row)) << "row " << row;
    // The check itself: a row shows its own picture, not its neighbour's.
    EXPECT_FALSE(ShowsPicture(*list, 1, 0));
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
