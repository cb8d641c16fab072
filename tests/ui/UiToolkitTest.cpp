// GBK source file: holds program texts.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gfx/GfxBitmapCanvas.h"
#include "gfx/GfxObject.h"
#include "support/FakeDialogs.h"
#include "ui/Toolkit.h"

namespace {

using tk::ControlKind;
using tk::Ctl;
using tk::EventKind;

// A window that holds one control of every kind.
tk::WindowDef SampleDef() {
    tk::WindowDef def;
    def.name = "SampleWindow";
    def.caption = "样例窗口";
    def.width = 640;
    def.height = 480;
    // Hidden at load so nothing is drawn while the window is built; the tests that look at
    // visibility or at screen pixels call SetVisible(true) themselves.
    def.visible = false;
    // Each Ctl takes kind, name, caption, left, top, width and height. The first test expects
    // Left() and Top() to return these numbers as they stand, also for controls placed In() a
    // group box, a shape box or a tab page.
    def.controls = {
        Ctl(ControlKind::Edit, "编辑框_手机时间", "15:10", 10, 10, 100, 22),
        Ctl(ControlKind::Edit, "编辑框_电量", "98", 10, 40, 80, 22).Spin(1, 100).MaxLength(3),
        Ctl(ControlKind::Button, "按钮_生成", "刷新预览", 120, 10, 90, 28),
        Ctl(ControlKind::Label, "标签_网址", "链接", 120, 44, 90, 20).Colour(RGB(0, 0, 255)).Font("宋体", 16, true, true).Hand(),
        Ctl(ControlKind::CheckBox, "选择框_IOS8_GPS", "GPS", 220, 10, 80, 20).Checked(),
        Ctl(ControlKind::CheckBox, "选择框_IOS8_闹钟", "闹钟", 220, 34, 80, 20),
        Ctl(ControlKind::RadioButton, "单选框_IOS8_背景_图片", "图片", 310, 10, 60, 20).GroupStart().Checked(),
        Ctl(ControlKind::RadioButton, "单选框_IOS8_背景_纯色", "纯色", 310, 34, 60, 20),
        Ctl(ControlKind::ComboBox, "编辑框_IOS8_运营商", "", 380, 10, 120, 22)
            .Items({"中国联通", "中国移动", "中国电信", "自己输入"}, {0, 1, 2, -1})
            .Select(1)
            .Editable(),
        Ctl(ControlKind::ComboBox, "组合框_IOS8_上网类型", "", 380, 40, 120, 22).Items({"3G", "4G", "Wifi"}).Select(0),
        Ctl(ControlKind::PictureBox, "图片框_头像_左边", "", 10, 80, 80, 80),
        Ctl(ControlKind::GroupBox, "分组框1", "●①.手机参数●", 100, 80, 200, 120),
        Ctl(ControlKind::Edit, "编辑框_左边", "张三", 10, 20, 100, 22).In("分组框1").Tag("470.25"),
        Ctl(ControlKind::ShapeBox, "外形框3", "", 310, 80, 160, 200),
        Ctl(ControlKind::PictureBox, "图片框_头", "", 0, 0, 140, 24).In("外形框3"),
        Ctl(ControlKind::ScrollBar, "纵向滚动条1", "", 140, 24, 17, 150).In("外形框3").Range(1, 100, 10, 1),
        Ctl(ControlKind::TabControl, "选择夹1", "", 10, 210, 290, 120).Items({"时间/提示框", "文字"}).Select(0),
        Ctl(ControlKind::Edit, "编辑框_时间and提示框", "", 10, 30, 200, 22).In("选择夹1", 0),
        Ctl(ControlKind::Edit, "编辑框_聊天内容", "", 10, 30, 200, 22).In("选择夹1", 1),
        Ctl(ControlKind::ListView, "超级列表框1", "", 480, 80, 150, 200).Columns({{"内容", 140}}),
        Ctl(ControlKind::Browser, "Notice", "", 10, 340, 300, 40),
        Ctl(ControlKind::Canvas, "画板1", "", 320, 300, 100, 80),
    };
    return def;
}

// Holds the window under test together with its handle, so cleanup still works after a test has
// closed or destroyed the window itself.
class UiToolkit : public ::testing::Test {
protected:
    void TearDown() override {
        // The saved handle is checked because MenuItemsAndCloseRequests closes the window with
        // WM_CLOSE and the cursor test calls Destroy, which would leave window dangling. FromHwnd
        // on a dead handle is expected to give null.
        if (window && tk::Window::FromHwnd(hwnd)) window->Destroy();
    }
    // Records the HWND at load time, so that TearDown can still test it after the window object is
    // gone.
    tk::Window* Load(const tk::WindowDef& def) {
        window = tk::Window::Load(def);
        hwnd = window ? window->Hwnd() : nullptr;
        return window;
    }
    tk::Window* window = nullptr;
    HWND hwnd = nullptr;
};

// Every defined control must exist under its name with its kind, position and size. Captions are
// compared only for the kinds whose Text() is the caption.
TEST_F(UiToolkit, WindowFromDefinitionHasItsNamedControlsWithCaptionsAndGeometry) {
    const tk::WindowDef def = SampleDef();
    ASSERT_NE(Load(def), nullptr);
    EXPECT_EQ(window->Caption(), "样例窗口");
    EXPECT_EQ(window->Width(), 640);
    EXPECT_EQ(window->Height(), 480);
    EXPECT_EQ(tk::Window::Find("SampleWindow"), window);

    for (const tk::ControlDef& cd : def.controls) {
        tk::Control* c = window->Get(cd.name);
        ASSERT_NE(c, nullptr) << cd.name;
        EXPECT_EQ(c->Kind(), cd.kind) << cd.name;
        EXPECT_EQ(c->Left(), cd.left) << cd.name;
        EXPECT_EQ(c->Top(), cd.top) << cd.name;
        if (cd.kind == ControlKind::ComboBox) continue;  // a combo box's height follows its font
        // With a spin set, the up-down arrows are the next window in z-order (GW_HWNDNEXT). The
        // edit and the arrows share the defined width: the spin edit is defined 80 wide, so an
        // edit w wide leaves 80 - w for the arrows.
        if (cd.spinMax > cd.spinMin) {
            // The arrows sit inside the given width.
            RECT spin{};
            ::GetWindowRect(::GetWindow(c->Hwnd(), GW_HWNDNEXT), &spin);
            EXPECT_EQ(c->Width() + (spin.right - spin.left), cd.width) << cd.name;
        } else {
            EXPECT_EQ(c->Width(), cd.width) << cd.name;
        }
        EXPECT_EQ(c->Height(), cd.height) << cd.name;
        // A combo box's Text() is its selected item, as the next test shows, so only these five
        // kinds are compared with the caption.
        if (cd.kind == ControlKind::Edit || cd.kind == ControlKind::Button || cd.kind == ControlKind::Label ||
            cd.kind == ControlKind::CheckBox || cd.kind == ControlKind::GroupBox) {
            EXPECT_EQ(c->Text(), cd.caption) << cd.name;
        }
    }
    // Wide controls with the GBK texts converted through code page 936.
    wchar_t buf[32] = {};
    ::GetWindowTextW(window->Get<tk::Button>("按钮_生成")->Hwnd(), buf, 32);
    EXPECT_EQ(std::wstring(buf), std::wstring(L"\x5237\x65B0\x9884\x89C8"));
    // The button's window is a Unicode window, so the wide text read above is its native form and
    // not a conversion made on reading.
    EXPECT_TRUE(::IsWindowUnicode(window->Get<tk::Button>("按钮_生成")->Hwnd()));
}

// State given in the definition must reach the controls: checks, selections, item values, the spin
// range, the length limit, the scroll range, the pages and the tag.
TEST_F(UiToolkit, ControlPropertiesFromTheDefinition) {
    ASSERT_NE(Load(SampleDef()), nullptr);
    EXPECT_TRUE(window->Get<tk::CheckBox>("选择框_IOS8_GPS")->Checked());
    EXPECT_FALSE(window->Get<tk::CheckBox>("选择框_IOS8_闹钟")->Checked());
    EXPECT_TRUE(window->Get<tk::RadioButton>("单选框_IOS8_背景_图片")->Checked());

    auto* carrier = window->Get<tk::ComboBox>("编辑框_IOS8_运营商");
    ASSERT_NE(carrier, nullptr);
    // Items got the values {0, 1, 2, -1}, so item 3 carries -1 and item 2 carries 2. Select(1)
    // makes item 1 both the selection and the text.
    ASSERT_EQ(carrier->Count(), 4);
    EXPECT_EQ(carrier->Selection(), 1);
    EXPECT_EQ(carrier->Text(), "中国移动");
    EXPECT_EQ(carrier->ItemText(3), "自己输入");
    EXPECT_EQ(carrier->ItemValue(3), -1);
    EXPECT_EQ(carrier->ItemValue(2), 2);
    carrier->SetText("自定义运营商");  // the text can be typed
    EXPECT_EQ(carrier->Text(), "自定义运营商");

    // The range and the length limit are the native controls' own, which enforce them.
    auto* spin = window->Get<tk::EditBox>("编辑框_电量");
    // UDM_GETRANGE32 writes the low and high ends through the two pointers. The values come from
    // the up-down control itself, not from the toolkit's copy.
    int lo = 0, hi = 0;
    ::SendMessageW(spin->SpinHwnd(), UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 100);
    EXPECT_EQ(spin->SpinMin(), lo);
    EXPECT_EQ(spin->SpinMax(), hi);
    // The limit of 3 comes from MaxLength(3), enough for 100, the top of the spin range.
    EXPECT_EQ(::SendMessageW(spin->Hwnd(), EM_GETLIMITTEXT, 0, 0), 3);
    EXPECT_EQ(spin->Text(), "98");

    auto* bar = window->Get<tk::ScrollBar>("纵向滚动条1");
    // Right after loading with Range(1, 100, 10, 1), the bar sits at position 1.
    EXPECT_EQ(bar->Position(), 1);
    bar->SetMaximum(280);
    bar->SetPosition(280);  // the maximum can be reached
    EXPECT_EQ(bar->Position(), 280);

    // Pages: only the selected page's controls are shown.
    window->SetVisible(true);
    auto* tab = window->Get<tk::TabControl>("选择夹1");
    auto* page0 = window->Get<tk::EditBox>("编辑框_时间and提示框");
    auto* page1 = window->Get<tk::EditBox>("编辑框_聊天内容");
    EXPECT_TRUE(::IsWindowVisible(page0->Hwnd()));
    EXPECT_FALSE(::IsWindowVisible(page1->Hwnd()));
    // Both page edits occupy the same rectangle (10, 30, 200 x 22); switching to page 1 must hide
    // page 0's edit and show page 1's.
    tab->SetPage(1);
    EXPECT_EQ(tab->Page(), 1);
    EXPECT_FALSE(::IsWindowVisible(page0->Hwnd()));
    EXPECT_TRUE(::IsWindowVisible(page1->Hwnd()));

    auto* browser = window->Get<tk::Browser>("Notice");
    // A browser's Text() gives back the navigated address unchanged, query string included.
    browser->Navigate("http://example.invalid/notice?a=1&ver=44");
    EXPECT_EQ(browser->Text(), "http://example.invalid/notice?a=1&ver=44");

    auto* left = window->Get<tk::EditBox>("编辑框_左边");
    // Move takes left, top, width and height. Here nullopt keeps left at 10, 50 and 120 replace
    // top and width, and the height that is not passed stays 22.
    left->Move(std::nullopt, 50, 120);  // omitted values keep their current ones
    EXPECT_EQ(left->Left(), 10);
    EXPECT_EQ(left->Top(), 50);
    EXPECT_EQ(left->Width(), 120);
    EXPECT_EQ(left->Height(), 22);
    EXPECT_EQ(left->Tag(), "470.25");  // from the definition
    // A control defined without Tag(...) reports an empty tag.
    EXPECT_EQ(window->Get("编辑框_手机时间")->Tag(), "");
}

// Binds handlers by control name and event kind, then sends native messages. It checks which
// handler ran, in what order, and with which key, modifiers, wheel delta or item.
TEST_F(UiToolkit, ClickAndKeyMessagesReachTheNamedHandlers) {
    tk::WindowDef def = SampleDef();
    // One entry per handler call: the handler's name, the window and control names reported by
    // EventWindow/EventControl, and the event's own fields.
    struct Seen {
        std::string handler, window, control;
        int key = 0, modifiers = 0, wheel = 0, item = 0;
    };
    std::vector<Seen> seen;
    // record(name) builds a handler that appends a Seen entry. It is always called with string
    // literals, so capturing the pointer stays valid.
    auto record = [&seen](const char* name) {
        return [&seen, name](tk::Event& e) {
            // The handler asks which window and control raised the event.
            seen.push_back({name, tk::EventWindow()->Name(), tk::EventControl() ? tk::EventControl()->Name() : "",
                            e.key, e.modifiers, e.wheel, e.item});
            // While a handler runs, the global EventWindow/EventControl must agree with the
            // event's own window and control.
            EXPECT_EQ(tk::EventWindow(), e.window);
            EXPECT_EQ(tk::EventControl(), e.control);
        };
    };
    def.bindings = {
        {"按钮_生成", EventKind::Clicked, record("OnRefresh")},
        {"编辑框_聊天内容", EventKind::KeyDown, record("OnChatKey")},
        {"编辑框_手机时间", EventKind::Changed, record("OnTimeChanged")},
        {"选择框_IOS8_GPS", EventKind::Clicked, record("OnGps")},
        {"纵向滚动条1", EventKind::PositionChanged, record("OnScrolled")},
        {"编辑框_电量", EventKind::Wheel, record("OnWheel")},
    };
    ASSERT_NE(Load(def), nullptr);
    EXPECT_TRUE(seen.empty());  // no event while the window was being built
    // Outside any handler there is no current event window.
    EXPECT_EQ(tk::EventWindow(), nullptr);

    ::SendMessageW(window->Get<tk::Button>("按钮_生成")->Hwnd(), BM_CLICK, 0, 0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].handler, "OnRefresh");
    EXPECT_EQ(seen[0].window, "SampleWindow");
    EXPECT_EQ(seen[0].control, "按钮_生成");

    HWND chat = window->Get<tk::EditBox>("编辑框_聊天内容")->Hwnd();
    // Modifiers are expected to come from the thread's key state, not from the message. So Ctrl is
    // set with SetKeyboardState before the first sent WM_KEYDOWN and cleared before the second.
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    // The high bit 0x80 marks a key as down in the state array.
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    ::SendMessageW(chat, WM_KEYDOWN, VK_RETURN, 1);
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
    ::SendMessageW(chat, WM_KEYDOWN, 'A', 1);
    // Two key-downs give two OnChatKey entries: Return with ModCtrl, then 'A' with no modifier.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].handler, "OnChatKey");
    EXPECT_EQ(seen[1].control, "编辑框_聊天内容");
    EXPECT_EQ(seen[1].key, VK_RETURN);
    EXPECT_EQ(seen[1].modifiers, tk::ModCtrl);
    EXPECT_EQ(seen[2].key, 'A');
    EXPECT_EQ(seen[2].modifiers, 0);

    window->Get<tk::EditBox>("编辑框_手机时间")->SetText("9:41");  // content changed
    ::SendMessageW(window->Get<tk::CheckBox>("选择框_IOS8_GPS")->Hwnd(), BM_CLICK, 0, 0);
    // SetText from code still raises Changed. BM_CLICK toggles the check box and raises Clicked;
    // the box was defined checked, so it ends up unchecked.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[3].handler, "OnTimeChanged");
    EXPECT_EQ(seen[4].handler, "OnGps");
    EXPECT_FALSE(window->Get<tk::CheckBox>("选择框_IOS8_GPS")->Checked());

    // The scroll bar sits in a shape box, which passes the notification on.
    HWND bar = window->Get<tk::ScrollBar>("纵向滚动条1")->Hwnd();
    ::SendMessageW(::GetParent(bar), WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(bar));
    // WM_VSCROLL is sent to the shape box, the bar's parent, with the bar as lParam. One line down
    // from position 1 arrives in the handler as item 2.
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[5].handler, "OnScrolled");
    EXPECT_EQ(seen[5].item, 2);

    ::SendMessageW(window->Get<tk::EditBox>("编辑框_电量")->Hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    // The wheel delta is the high word of wParam. -WHEEL_DELTA is one notch toward the user and
    // reaches the handler as wheel -120.
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_EQ(seen[6].handler, "OnWheel");
    EXPECT_EQ(seen[6].wheel, -WHEEL_DELTA);
}

// A window with a menu of two items around a separator, a QueryClose handler that may cancel, and
// a Created handler.
TEST_F(UiToolkit, MenuItemsAndCloseRequests) {
    tk::WindowDef def;
    def.name = "Closing";
    def.width = 200;
    def.height = 100;
    def.visible = false;
    // created counts Created events and queries counts QueryClose events; keepOpen decides whether
    // QueryClose cancels.
    int created = 0, queries = 0;
    bool keepOpen = true;
    std::vector<std::string> items;
    auto onItem = [&](tk::Event& e) { items.push_back(e.menuItem); };
    def.menus = {{"菜单", {tk::Item("第一", "第一", onItem), tk::Separator(), tk::Item("第二", "第二", onItem)}}};
    def.bindings = {{"", EventKind::QueryClose,
                     [&](tk::Event& e) {
                         ++queries;
                         // Cancels only while keepOpen is set and the close does not come from
                         // log-off or shutdown, so the session-end path is never blocked.
                         e.cancel = keepOpen && !e.sessionEnding;
                     }},
                    {"", EventKind::Created, [&](tk::Event&) { ++created; }}};
    ASSERT_NE(Load(def), nullptr);
    // Created fires exactly once, during Load.
    EXPECT_EQ(created, 1);

    // The fake answers popup menus from menuChoices in turn and records each menu's item texts.
    // The first popup picks the second item; the second popup picks nothing.
    testsupport::FakeDialogs dialogs;
    dialogs.menuChoices = {"第二", ""};
    window->PopupMenu("菜单");
    window->PopupMenu("菜单");
    // Only the chosen item's handler ran; the empty choice ran none.
    EXPECT_EQ(items, std::vector<std::string>{"第二"});
    ASSERT_EQ(dialogs.menus.size(), 2u);
    // The separator appears in the recorded menu as an empty string between the two items.
    EXPECT_EQ(dialogs.menus[0], (std::vector<std::string>{"第一", "", "第二"}));

    // Log-off and shutdown ask the same question as the close box, once.
    EXPECT_TRUE(::SendMessageW(hwnd, WM_QUERYENDSESSION, 0, 0));
    ::SendMessageW(hwnd, WM_ENDSESSION, TRUE, 0);
    // WM_QUERYENDSESSION answered TRUE because sessionEnding prevents the cancel. The
    // WM_ENDSESSION that follows does not ask again, so queries stays 1.
    EXPECT_EQ(queries, 1);

    ::SendMessageW(hwnd, WM_CLOSE, 0, 0);
    // The close box asks too; keepOpen is still true, so the close is cancelled.
    EXPECT_EQ(queries, 2);
    EXPECT_TRUE(::IsWindow(hwnd));  // the handler kept it open
    keepOpen = false;
    ::SendMessageW(hwnd, WM_CLOSE, 0, 0);
    // With keepOpen false the close goes through: the handle is dead and the name finds nothing,
    // so TearDown skips Destroy.
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(tk::Window::Find("Closing"), nullptr);
}

// A small opaque picture in PNG bytes.
tk::Bytes RedPng(int w, int h) {
    // Fills a screen-compatible bitmap with pure red through a memory DC, then encodes it; the DC,
    // the bitmap and the brush are freed by their owners on return.
    HDC screen = ::GetDC(nullptr);
    gfx::UniqueBitmap bitmap(::CreateCompatibleBitmap(screen, w, h));
    gfx::UniqueDC dc(::CreateCompatibleDC(screen));
    ::ReleaseDC(nullptr, screen);
    // The previous object is kept so the bitmap can be selected out again before encoding, since a
    // bitmap selected into a DC cannot be used elsewhere.
    HGDIOBJ old = ::SelectObject(dc.get(), bitmap.get());
    RECT r{0, 0, w, h};
    gfx::UniqueGdiObject red(::CreateSolidBrush(RGB(255, 0, 0)));
    ::FillRect(dc.get(), &r, static_cast<HBRUSH>(red.get()));
    ::SelectObject(dc.get(), old);
    return tk::EncodePng(bitmap.get());
}

// Reads one pixel by selecting the bitmap into a temporary memory DC; the bitmap must not be
// selected into another DC at the same time.
COLORREF BitmapPixel(HBITMAP bitmap, int x, int y) {
    HDC screen = ::GetDC(nullptr);
    gfx::UniqueDC dc(::CreateCompatibleDC(screen));
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(dc.get(), bitmap);
    const COLORREF c = ::GetPixel(dc.get(), x, y);
    ::SelectObject(dc.get(), old);
    return c;
}

// A picture box keeps the raw bytes it is given and, when they decode, draws them stretched to its
// own size.
TEST_F(UiToolkit, PictureBoxKeepsTheBytesAndShowsThemStretched) {
    ASSERT_NE(Load(SampleDef()), nullptr);
    auto* box = window->Get<tk::PictureBox>("图片框_头像_左边");
    const tk::Bytes png = RedPng(2, 2);
    ASSERT_GT(png.size(), 8u);
    // A PNG file starts with 0x89 followed by 'P', 'N', 'G', so byte 1 shows the encoder produced
    // a PNG.
    EXPECT_EQ(png[1], 'P');

    box->SetPicture(png);
    EXPECT_TRUE(box->HasBitmap());
    EXPECT_EQ(box->Picture(), png);
    // Painted into a DC of the box's size: the 2 x 2 picture covers all 80 x 80.
    HDC screen = ::GetDC(nullptr);
    gfx::UniqueDC dc(::CreateCompatibleDC(screen));
    gfx::UniqueBitmap target(::CreateCompatibleBitmap(screen, 80, 80));
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(dc.get(), target.get());
    // Paint draws into any DC. The 2 x 2 red picture stretched to 80 x 80 makes both 1,1 and 78,78
    // red.
    box->Paint(dc.get());
    EXPECT_EQ(::GetPixel(dc.get(), 1, 1), RGB(255, 0, 0));
    EXPECT_EQ(::GetPixel(dc.get(), 78, 78), RGB(255, 0, 0));
    ::SelectObject(dc.get(), old);

    const tk::Bytes junk = {1, 2, 3, 4};
    box->SetPicture(junk);  // not a picture: shown as nothing, the bytes are kept
    EXPECT_FALSE(box->HasBitmap());
    EXPECT_EQ(box->Picture(), junk);
    // Empty bytes clear the stored picture.
    box->SetPicture({});
    EXPECT_TRUE(box->Picture().empty());

    // PictureObject decodes the bytes into a bitmap: a 3 x 5 picture reports cx 3 and cy 5, and
    // junk bytes give an invalid object.
    tk::PictureObject picture(RedPng(3, 5));
    ASSERT_TRUE(picture.Valid());
    EXPECT_EQ(picture.Size().cx, 3);
    EXPECT_EQ(picture.Size().cy, 5);
    EXPECT_FALSE(tk::PictureObject(junk).Valid());
}

// A canvas takes a picture onto a white surface, copies rectangles within itself, outlines
// rectangles, keeps its drawing through a resize, and shows it on the screen.
TEST_F(UiToolkit, CanvasDrawsCopiesAndGivesItsContent) {
    ASSERT_NE(Load(SampleDef()), nullptr);
    auto* canvas = window->Get<tk::Canvas>("画板1");
    canvas->SetPicture(RedPng(10, 10));
    EXPECT_EQ(canvas->PixelAt(5, 5), RGB(255, 0, 0));
    // Outside the 10 x 10 picture the canvas stays white.
    EXPECT_EQ(canvas->PixelAt(50, 50), RGB(255, 255, 255));
    // Copies the red square from the origin to 40,40, so 45,45 turns red.
    canvas->CopyRect(0, 0, 10, 10, 40, 40);
    EXPECT_EQ(canvas->PixelAt(45, 45), RGB(255, 0, 0));
    // Only the border is drawn: the left edge at x 60 turns red, while 65,15 inside stays white.
    canvas->OutlineRect(60, 10, 70, 20);
    EXPECT_EQ(canvas->PixelAt(60, 15), RGB(255, 0, 0));
    EXPECT_EQ(canvas->PixelAt(65, 15), RGB(255, 255, 255));

    // After shrinking to 30 x 20, Content() yields a picture of the new size, and the drawing at
    // 5,5 is still there.
    canvas->Move(std::nullopt, std::nullopt, 30, 20);
    tk::PictureObject content(canvas->Content());
    ASSERT_TRUE(content.Valid());
    EXPECT_EQ(content.Size().cx, 30);
    EXPECT_EQ(content.Size().cy, 20);
    EXPECT_EQ(canvas->PixelAt(5, 5), RGB(255, 0, 0));  // kept through the resize

    // The snapshot is what the display shows, at the display's own resolution: the canvas's
    // red corner where the canvas is. Topmost, so no other test program's window covers it.
    window->SetVisible(true);
    ::SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::UpdateWindow(hwnd);
    // ClientToScreen turns the canvas's client origin into screen coordinates, which is where the
    // snapshot's pixels are looked up.
    POINT corner{0, 0};
    ::ClientToScreen(canvas->Hwnd(), &corner);
    HDC display = ::GetDC(nullptr);
    // HORZRES and VERTRES give the display's size in pixels, which the snapshot must match.
    const SIZE resolution{::GetDeviceCaps(display, HORZRES), ::GetDeviceCaps(display, VERTRES)};
    ::ReleaseDC(nullptr, display);
    tk::PictureObject screen(tk::ScreenSnapshot());
    ASSERT_TRUE(screen.Valid());
    EXPECT_EQ(screen.Size().cx, resolution.cx);
    EXPECT_EQ(screen.Size().cy, resolution.cy);
    // 5,5 lies on the red picture. 20,15 lies on canvas area that, after the resize, holds neither
    // the picture nor the copy nor the outline, so it is white.
    EXPECT_EQ(BitmapPixel(screen.Handle(), corner.x + 5, corner.y + 5), RGB(255, 0, 0));
    EXPECT_EQ(BitmapPixel(screen.Handle(), corner.x + 20, corner.y + 15), RGB(255, 255, 255));
}

// Left half clear, right half opaque red.
tk::Bytes HalfClearPng(int w, int h) {
    // GDI+ must be running on the render instance before GfxBitmapCanvas is used; an empty result
    // means the canvas could not be created.
    gfx::RenderInstance().EnsureGdiplus();
    gfx::GfxBitmapCanvas bmp;
    if (!bmp.Create(w, h)) return {};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bmp.SetPixel(x, y, x < w / 2 ? 0x00000000u : 0xFFFF0000u);
    return bmp.SaveToBytes();
}

// Cursors and button pictures given in the definition are built from their bytes, used by the
// controls, and freed together with the window.
TEST_F(UiToolkit, ControlCursorsAndButtonPicturesFromTheDefinition) {
    const tk::Bytes picture = HalfClearPng(32, 32);
    const tk::Bytes junk = {1, 2, 3, 4};
    ASSERT_FALSE(picture.empty());
    tk::WindowDef def;
    def.name = "CursorWindow";
    def.width = 300;
    def.height = 200;
    def.visible = false;
    def.controls = {
        Ctl(ControlKind::Canvas, "Pen", "", 0, 0, 100, 100).Cursor(picture, 9, 5),
        Ctl(ControlKind::Canvas, "Plain", "", 100, 0, 50, 50),
        Ctl(ControlKind::Label, "Junk", "junk", 100, 60, 50, 20).Cursor(junk, 1, 1),
        Ctl(ControlKind::Button, "Face", "x", 0, 120, 40, 40).Picture(picture),
        Ctl(ControlKind::Button, "Blue", "ok", 50, 120, 40, 40).Picture(picture).Back(RGB(0, 0, 255)),
        Ctl(ControlKind::Button, "Text", "text", 100, 120, 40, 40).Picture(junk),
    };
    ASSERT_NE(Load(def), nullptr);

    // The own cursor with its hot spot, shown over the control's client area.
    tk::Control* pen = window->Get("Pen");
    // The Pen canvas's cursor, built from the half-clear picture with hot spot 9,5.
    const HCURSOR cursor = pen->Cursor();
    ASSERT_NE(cursor, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(::GetIconInfo(cursor, &info));
    // GetIconInfo hands back copies of the mask and colour bitmaps that the caller must delete, so
    // UniqueBitmap takes ownership of them.
    gfx::UniqueBitmap mask(info.hbmMask), colour(info.hbmColor);
    // fIcon false means a cursor, and the hot spot is the one from the definition.
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 9u);
    EXPECT_EQ(info.yHotspot, 5u);
    BITMAP bm{};
    // A monochrome cursor has no colour bitmap, so in that case the width is read from the mask.
    ASSERT_TRUE(::GetObjectW(colour.get() ? colour.get() : mask.get(), sizeof bm, &bm));
    EXPECT_EQ(bm.bmWidth, 32);
    const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    ::SetCursor(arrow);
    // Over the client area the control sets its own cursor and returns TRUE, which ends the
    // handling of WM_SETCURSOR.
    EXPECT_TRUE(::SendMessageW(pen->Hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(pen->Hwnd()),
                               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(::GetCursor(), cursor);
    ::SetCursor(arrow);
    // No cursor of its own, or one that does not decode: the class's arrow stays.
    for (const char* name : {"Plain", "Junk"}) {
        tk::Control* c = window->Get(name);
        // Bytes that do not decode give no cursor, the same as giving none.
        EXPECT_EQ(c->Cursor(), nullptr) << name;
        ::SendMessageW(c->Hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(c->Hwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(::GetCursor(), arrow) << name;
    }

    // Pictures over the face colour (or the button's own back colour); the caption stays the text.
    struct Case {
        const char* name;
        const char* caption;
        std::optional<COLORREF> clear;  // none: a plain text button
    };
    // The colour expected under the clear half: the system button face, or the Back colour given.
    // Text got junk bytes, so it stays a text button.
    const Case cases[] = {
        {"Face", "x", ::GetSysColor(COLOR_BTNFACE)},
        {"Blue", "ok", RGB(0, 0, 255)},
        {"Text", "text", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* button = window->Get<tk::Button>(c.name);
        EXPECT_EQ(button->Text(), c.caption);
        const HBITMAP shown = reinterpret_cast<HBITMAP>(::SendMessageW(button->Hwnd(), BM_GETIMAGE, IMAGE_BITMAP, 0));
        // BS_BITMAP marks a button that shows its BM_SETIMAGE bitmap instead of text, while Text()
        // still returns the defined caption.
        const bool bitmapStyle = (::GetWindowLongW(button->Hwnd(), GWL_STYLE) & BS_BITMAP) != 0;
        if (!c.clear) {
            EXPECT_EQ(shown, nullptr);
            EXPECT_EQ(button->Image(), nullptr);
            EXPECT_FALSE(bitmapStyle);
            continue;
        }
        EXPECT_TRUE(bitmapStyle);
        // The bitmap the native button shows is the same handle the toolkit reports.
        ASSERT_EQ(shown, button->Image());
        ASSERT_TRUE(::GetObjectW(shown, sizeof bm, &bm));
        EXPECT_EQ(bm.bmWidth, 32);
        EXPECT_EQ(bm.bmHeight, 32);
        // 3,3 lies in the clear half and shows the colour underneath; 28,28 lies in the opaque red
        // half.
        EXPECT_EQ(BitmapPixel(shown, 3, 3), *c.clear);
        EXPECT_EQ(BitmapPixel(shown, 28, 28), RGB(255, 0, 0));
    }

    // The cursor and the pictures go with the window.
    const HBITMAP image = window->Get<tk::Button>("Face")->Image();
    // Destroy frees the cursor and the button bitmap, so GetIconInfo fails and GetObjectType gives
    // 0. TearDown then finds no live window and does not destroy again.
    window->Destroy();
    EXPECT_FALSE(::GetIconInfo(cursor, &info));
    EXPECT_EQ(::GetObjectType(image), 0u);
}

// A list view's rows, cell texts of any length, per-row values, the current row, and an image list
// built from pictures.
TEST_F(UiToolkit, ListViewRowsCellsAndLongTexts) {
    ASSERT_NE(Load(SampleDef()), nullptr);
    auto* list = window->Get<tk::ListView>("超级列表框1");
    // 3000 one-byte characters followed by one two-byte GBK character, so any cut at a fixed
    // buffer size would lose the tail.
    const std::string longText = std::string(3000, 'a') + "尾";
    // AppendRow returns the new row's index. Its arguments are the text, an image index (-1 for
    // none) and the row's value.
    EXPECT_EQ(list->AppendRow("第一", -1, 5), 0);
    EXPECT_EQ(list->AppendRow(longText, -1, -1), 1);
    EXPECT_EQ(list->RowCount(), 2);
    EXPECT_EQ(list->Cell(0, 0), "第一");
    EXPECT_EQ(list->Cell(1, 0), longText);  // not cut at a fixed buffer size
    EXPECT_EQ(list->ItemValue(0), 5);
    EXPECT_EQ(list->ItemValue(1), -1);
    // No row is current until SetCurrent; Clear removes every row and sets the current row back to
    // -1.
    EXPECT_EQ(list->Current(), -1);
    list->SetCurrent(1);
    EXPECT_EQ(list->Current(), 1);
    list->Clear();
    EXPECT_EQ(list->RowCount(), 0);
    EXPECT_EQ(list->Current(), -1);

    // Pictures for the rows: one cell per picture, of the list's size.
    HIMAGELIST images = tk::MakeImageList({RedPng(23, 23), RedPng(46, 10), tk::Bytes{1, 2}}, 23, 23);
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(images), 3);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(images, &cx, &cy);
    EXPECT_EQ(cx, 23);
    EXPECT_EQ(cy, 23);
    list->SetImageList(images);
    // After Clear the new row is row 0 again; its image index 1 is read back from the native list
    // with LVM_GETITEMW.
    EXPECT_EQ(list->AppendRow("", 1, 2), 0);
    LVITEMW item{};
    item.mask = LVIF_IMAGE;
    item.iItem = 0;
    ::SendMessageW(list->Hwnd(), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(item.iImage, 1);
}

// The real input box, driven by a thread timer that its own modal loop dispatches.
struct InputDrive {
    // The edit's text when the timer found the box.
    std::string seenInitial;
    // The text typed in before ok is pressed.
    std::string typed;
    // When set, the box is closed with WM_CLOSE instead of pressing ok.
    bool cancel = false;
};
// Shared with the timer callback, which has no other way to receive the test's data.
InputDrive g_drive;

// Runs on a thread timer from inside the input box's modal loop. It returns until a window named
// InputBox exists, then kills its timer so it acts only once.
void CALLBACK DriveInputBox(HWND, UINT, UINT_PTR id, DWORD) {
    tk::Window* box = tk::Window::Find("InputBox");
    if (!box) return;
    ::KillTimer(nullptr, id);
    tk::Control* text = box->Get("text");
    g_drive.seenInitial = text->Text();
    // The cancel path closes the box without pressing ok, and InputBox is then expected to give
    // nullopt.
    if (g_drive.cancel) {
        ::SendMessageW(box->Hwnd(), WM_CLOSE, 0, 0);
        return;
    }
    text->SetText(g_drive.typed);
    ::SendMessageW(box->Get("ok")->Hwnd(), BM_CLICK, 0, 0);
}

// Drives the modal InputBox from a thread timer: once typing a text and pressing ok, once closing
// the box.
TEST_F(UiToolkit, InputBoxReturnsTheEnteredTextOrNothingWhenClosed) {
    // Fills seenInitial, typed and cancel in that order.
    g_drive = {"", "新的内容", false};
    ::SetTimer(nullptr, 0, 10, DriveInputBox);
    // SetTimer with a null window and id 0 makes a thread timer whose callback runs when
    // InputBox's own message loop dispatches WM_TIMER. InputBox blocks until the box closes.
    std::optional<std::string> r = tk::Dialogs().InputBox(nullptr, "请输入：", "修改", "原来的内容");
    EXPECT_EQ(g_drive.seenInitial, "原来的内容");
    EXPECT_EQ(r, std::optional<std::string>("新的内容"));

    g_drive = {"", "", true};
    ::SetTimer(nullptr, 0, 10, DriveInputBox);
    r = tk::Dialogs().InputBox(nullptr, "请输入：", "修改", "");
    EXPECT_EQ(r, std::nullopt);
    // Once closed, the box can no longer be found by its name.
    EXPECT_EQ(tk::Window::Find("InputBox"), nullptr);
}

}  // namespace
