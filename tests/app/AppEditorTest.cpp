// GBK source file: holds program texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/FakeDialogs.h"
#include "support/ImportRedirect.h"
#include "ProgramDriver.h"
#include "app/ChatRecords.h"
#include "app/EditorNames.h"
#include "app/EditorWindow.h"
#include "app/EmojiPicker.h"
#include "app/Globals.h"
#include "app/ScreenCapture.h"
#include "ui/Services.h"
#include "ui/Toolkit.h"
#include "gfx/Handles.h"
#include "render/ChatLayout.h"
#include "render/StatusLayout.h"
#include "support/LiveObjects.h"
#include "support/TestSupport.h"
#include "support/TestPictures.h"

namespace {

using testsupport::FakeDialogs;
using testsupport::TempDir;
namespace names = app::editor;

// ---------------------------------------------------------------- the editor in this process

std::vector<std::uint8_t> Gbk(const std::string& text) { return {text.begin(), text.end()}; }

// Sends a key-down with exactly these modifier keys held.
void SendKey(HWND hwnd, WPARAM key, bool ctrl, bool shift) {
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = ctrl ? 0x80 : 0;
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    ::SetKeyboardState(keys);
    ::SendMessageW(hwnd, WM_KEYDOWN, key, 1);
    keys[VK_CONTROL] = keys[VK_SHIFT] = 0;
    ::SetKeyboardState(keys);
}

void PumpMessages() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

HWND ComboEdit(const tk::ComboBox& combo) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ::GetComboBoxInfo(combo.Hwnd(), &info);
    return info.hwndItem;
}

// The user picks item `index` from the drop-down list, as the combo box reports it.
void PickItem(const tk::ComboBox& combo, int index) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(::GetComboBoxInfo(combo.Hwnd(), &info));
    ::SendMessageW(info.hwndList, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageW(combo.Hwnd(), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(info.hwndList), LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(info.hwndList));
}

// The user types the text over the combo's text.
void TypeInto(HWND edit, const std::string& text) {
    ::SendMessageW(edit, EM_SETSEL, 0, -1);
    for (wchar_t ch : base::Wide(text)) ::SendMessageW(edit, WM_CHAR, ch, 1);
}

void Click(const tk::Control* c) { ::SendMessageW(c->Hwnd(), BM_CLICK, 0, 0); }

// A 1242 x height picture of one-pixel black and white columns.
tk::Bytes StripedPicture(int height) {
    return testsupport::OpaquePng(1242, height, [](int x, int) { return x % 2 ? 0xFFFFFFu : 0u; });
}

// The pixel (x, y) of a bitmap as 0x00RRGGBB.
std::uint32_t PixelOf(HBITMAP bitmap, int x, int y) {
    BITMAP bm{};
    ::GetObjectW(bitmap, sizeof bm, &bm);
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof bi.bmiHeader, bm.bmWidth, -bm.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(bm.bmWidth) * bm.bmHeight);
    HDC screen = ::GetDC(nullptr);
    ::GetDIBits(screen, bitmap, 0, static_cast<UINT>(bm.bmHeight), pixels.data(), &bi, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    return pixels[static_cast<std::size_t>(y) * bm.bmWidth + x] & 0xFFFFFF;
}

class AppEditor : public ::testing::Test {
protected:
    void SetUp() override {
        app::ChatRecords.clear();
        app::CreateGlobalObjects();
        app::PreviewRequestLog() = {};
    }
    void TearDown() override {
        app::SetEditorStartupObserver(nullptr);
        // Destroyed without the close box: nothing is saved into the shared folder.
        if (window && tk::Window::FromHwnd(hwnd)) window->Destroy();
        app::SetChatContentRefresher(nullptr);
        app::DestroyGlobalObjects();
    }
    void Open() {
        window = app::LoadEditorWindow();
        ASSERT_NE(window, nullptr);
        hwnd = window->Hwnd();
        c = app::EditorControls::Of(*window);
        ASSERT_TRUE(c.Complete());
    }
    app::PreviewRequests& log() { return app::PreviewRequestLog(); }

    FakeDialogs dialogs;
    tk::Window* window = nullptr;
    HWND hwnd = nullptr;
    app::EditorControls c;
};

TEST_F(AppEditor, StartsUpInOrderAndShowsThePreviewOnceVisible) {
    std::vector<std::string> steps;
    bool visibleWhileLoading = true;
    app::SetEditorStartupObserver([&](std::string_view step) {
        steps.emplace_back(step);
        if (step == "settings") visibleWhileLoading = app::EditorWindow()->Visible();
    });
    app::WindowTitle = "标题";
    Open();
    EXPECT_EQ(steps, (std::vector<std::string>{"battery strips", "private fonts", "layout", "surfaces", "random names",
                                               "settings", "visible", "preview"}));
    EXPECT_FALSE(visibleWhileLoading);
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(window->Caption(), "标题");
    RECT client{};
    ::GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 888);
    EXPECT_EQ(client.bottom, 568);

    // The start-up filled the globals the renderer reads.
    EXPECT_EQ(app::BatteryCells.size(), 12u);
    EXPECT_EQ(app::ChargingBatteryCells.size(), 12u);
    EXPECT_EQ(app::BatteryCells[11].GetWidth(), 75);
    EXPECT_EQ(app::BatteryCells[11].GetHeight(), 31);
    ASSERT_EQ(app::PrivateFontFamilies.size(), 4u);
    EXPECT_TRUE(app::PrivateFontFamilies[0].IsValid());
    EXPECT_EQ(app::Renderer->TopSurface.GetWidth(), 1242);
    EXPECT_EQ(app::Renderer->TopSurface.GetHeight(), 192);
    EXPECT_EQ(app::Renderer->BottomSurface.GetHeight(), 135);
    EXPECT_FLOAT_EQ(app::PreviewScale, 0.25f);

    // One picture of each, all after the window became visible.
    EXPECT_EQ(log().topBars, 1);
    EXPECT_EQ(log().chatPictures, 1);
    EXPECT_EQ(log().bottomBars, 1);
    EXPECT_TRUE(c.PreviewTop->HasBitmap());
    EXPECT_TRUE(c.PreviewContent->HasBitmap());
    EXPECT_TRUE(c.PreviewBottom->HasBitmap());
    EXPECT_EQ(c.ParamTabs->Page(), 1);
    EXPECT_TRUE(window->HasBinding(nullptr, tk::EventKind::QueryClose));
}

TEST_F(AppEditor, FirstRunShowsTheDefinitionsValues) {
    Open();
    const struct {
        const tk::Control* control;
        const char* text;
    } texts[] = {
        {c.PhoneTime, "15:10"}, {c.Battery, "98"},       {c.SignalCount, "4"},   {c.NetworkType, "3G"},
        {c.Font, "苹果字体"},   {c.Carrier, "中国联通"}, {c.MessageCount, "4"},  {c.VoiceSeconds, "12"},
        {c.Charging, "充电中"}, {c.ShowPercent, "   显示电量数"}, {c.Show360, "360"}, {c.Lock, "锁定"},
        {c.Gps, "GPS"},         {c.Alarm, "闹钟"},       {c.BackgroundPicture, "图片"}, {c.BackgroundPlain, "纯色"},
        {c.RefreshButton, "刷新预览"}, {c.SaveButton, "保存"}, {c.CopyButton, "复制截图"},
        {window->Get(names::kPhoneGroup), "●①.手机参数●"}, {window->Get(names::kVeltoGroup), "●●②.Velto参数●●"},
        {window->Get(names::kRecordsGroup), "●●●③.聊天记录●●●"},
        {window->Get(names::kSendAsMe), "我发\r\n--------\r\n\r\n(&回车)"},
        {window->Get(names::kSendAsOther), "他发\r\n--------\r\n(&Ctrl+回车)"},
        {window->Get(names::kPickBackground), "选"}, {window->Get(names::kPickChatPicture), "选"},
        {window->Get(names::kLoadLeftAvatar), "载入"}, {window->Get(names::kLoadRightAvatar), "载入"},
        {window->Get(names::kCaptureLeftAvatar), "截图"}, {window->Get(names::kCaptureRightAvatar), "截图"},
        {window->Get(names::kRandomLeft), "随机"}, {window->Get(names::kRandomRight), "随机"},
    };
    for (const auto& t : texts) {
        ASSERT_NE(t.control, nullptr) << t.text;
        EXPECT_EQ(t.control->Text(), t.text);
    }
    for (const tk::CheckBox* box : {c.Charging, c.ShowPercent, c.Show360, c.Lock, c.Gps, c.Alarm, 
                                    static_cast<tk::CheckBox*>(c.BackgroundPicture)})
        EXPECT_TRUE(box->Checked()) << box->Name();
    EXPECT_FALSE(c.BackgroundPlain->Checked());
    EXPECT_FALSE(c.LeftName->Text().empty());
    EXPECT_FALSE(c.RightName->Text().empty());
    EXPECT_TRUE(c.LeftAvatar->HasBitmap());
    EXPECT_TRUE(c.RightAvatar->HasBitmap());
    EXPECT_EQ(c.LeftAvatar->Width(), 80);
    EXPECT_EQ(c.LeftAvatar->Height(), 80);

    // Spin ranges and lengths: 语音时长 takes three characters so that 100 can be typed.
    const struct {
        const tk::EditBox* box;
        int lo, hi, length;
    } spins[] = {{c.Battery, 1, 100, 3}, {c.SignalCount, 1, 5, 1}, {c.MessageCount, 0, 99, 3}, {c.VoiceSeconds, 1, 100, 3}};
    for (const auto& s : spins) {
        EXPECT_EQ(s.box->SpinMin(), s.lo) << s.box->Name();
        EXPECT_EQ(s.box->SpinMax(), s.hi) << s.box->Name();
        EXPECT_EQ(::SendMessageW(s.box->Hwnd(), EM_GETLIMITTEXT, 0, 0), s.length) << s.box->Name();
    }

    // Items and item values.
    const std::vector<std::string> carriers = {"中国联通", "中国移动", "中国电信", "自己输入"};
    const int values[] = {0, 1, 2, -1};
    ASSERT_EQ(c.Carrier->Count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c.Carrier->ItemText(i), carriers[static_cast<std::size_t>(i)]);
        EXPECT_EQ(c.Carrier->ItemValue(i), values[i]);
    }
    ASSERT_EQ(c.NetworkType->Count(), 3);
    EXPECT_EQ(c.NetworkType->ItemText(2), "Wifi");
    ASSERT_EQ(c.Font->Count(), 2);
    EXPECT_EQ(c.Font->ItemText(1), "自定义");
    ASSERT_EQ(c.NoticeText->Count(), 4);
    EXPECT_EQ(c.NoticeText->ItemText(0), "你已添加了$name$，现在可以开始聊天了。");
    EXPECT_EQ(c.NoticeText->ItemText(3), "$name$领了你的红包");

    // The record pages and the list's columns.
    const std::vector<std::string> pages = {"时间/提示框", "文字", "转账", "收账", "语音", "图片", "红包"};
    ASSERT_EQ(::SendMessageW(c.RecordTabs->Hwnd(), TCM_GETITEMCOUNT, 0, 0), 7);
    for (int i = 0; i < 7; ++i) {
        wchar_t buf[64] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = buf;
        item.cchTextMax = 64;
        ::SendMessageW(c.RecordTabs->Hwnd(), TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(base::Narrow(buf), pages[static_cast<std::size_t>(i)]);
    }
    HWND header = reinterpret_cast<HWND>(::SendMessageW(c.RecordList->Hwnd(), LVM_GETHEADER, 0, 0));
    EXPECT_EQ(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 4);
    EXPECT_EQ(::SendMessageW(c.RecordList->Hwnd(), LVM_GETCOLUMNWIDTH, 0, 0), 0);

    // The preview's frame.
    EXPECT_EQ(c.PreviewFrame->Left(), 552);
    EXPECT_EQ(c.PreviewFrame->Top(), 8);
    EXPECT_EQ(c.PreviewFrame->Width(), 328);
    EXPECT_EQ(c.PreviewFrame->Height(), 552);
}

TEST_F(AppEditor, EveryStatusControlRefreshesTheTopBarWithWhatItShows) {
    Open();
    const auto setText = [](tk::Control* box, const char* text) { return [box, text] { box->SetText(text); }; };
    const auto select = [this](tk::ComboBox* box, int index) {
        return [this, box, index] {
            box->SetSelection(index);
            ::SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box->Hwnd()));
        };
    };
    const auto click = [](tk::Control* box) { return [box] { Click(box); }; };
    using Check = std::function<void(const app::PreviewRequests&)>;
    const struct {
        const char* name;
        std::function<void()> change;
        Check check;
    } cases[] = {
        {"time", setText(c.PhoneTime, "9:41"), [](auto& l) { EXPECT_EQ(l.status.ClockText, "9:41"); }},
        {"battery", setText(c.Battery, "57"), [](auto& l) { EXPECT_EQ(l.status.BatteryPercent, 57); }},
        {"charging", click(c.Charging), [](auto& l) { EXPECT_EQ(l.status.Charging, 0); }},
        {"percent", click(c.ShowPercent), [](auto& l) { EXPECT_EQ(l.status.ShowPercent, 0); }},
        {"signal", setText(c.SignalCount, "2"), [](auto& l) { EXPECT_EQ(l.status.SignalBars, 2); }},
        {"network", select(c.NetworkType, 2), [](auto& l) { EXPECT_EQ(l.status.NetworkKind, 2); }},
        {"360", click(c.Show360), [](auto& l) { EXPECT_EQ(l.status.Show360, 0); }},
        {"lock", click(c.Lock), [](auto& l) { EXPECT_EQ(l.status.RotationLock, 0); }},
        {"gps", click(c.Gps), [](auto& l) { EXPECT_EQ(l.status.Location, 0); }},
        {"alarm", click(c.Alarm), [](auto& l) { EXPECT_EQ(l.status.Alarm, 0); }},
        {"preset carrier", [this] { PickItem(*c.Carrier, 1); },
         [](auto& l) { EXPECT_EQ(l.status.CarrierText, (std::vector<std::uint8_t>{1, 0, 0, 0})); }},
        {"own carrier item", [this] { PickItem(*c.Carrier, 3); },
         [](auto& l) { EXPECT_EQ(l.status.CarrierText, Gbk("自己输入")); }},
        {"typed carrier", [this] { TypeInto(ComboEdit(*c.Carrier), "Velto移动"); },
         [](auto& l) { EXPECT_EQ(l.status.CarrierText, Gbk("Velto移动")); }},
        {"unread", setText(c.MessageCount, "7"), [](auto& l) { EXPECT_EQ(l.unread, 7); }},
        {"title", setText(c.LeftName, "新名字"), [](auto& l) { EXPECT_EQ(l.title, "新名字"); }},
    };
    for (const auto& t : cases) {
        const int before = log().topBars;
        t.change();
        EXPECT_GE(log().topBars, before + 1) << t.name;
        t.check(log());
    }
    // Everything else as the controls show it now.
    const render::PhoneStatus& s = log().status;
    EXPECT_EQ(s.ClockText, "9:41");
    EXPECT_EQ(s.SignalBars, 2);
    EXPECT_EQ(s.BatteryPercent, 57);
    EXPECT_EQ(log().unread, 7);
    EXPECT_EQ(c.Carrier->Selection(), -1);
    EXPECT_EQ(c.Carrier->Text(), "Velto移动");

    // The preset's name put into the box by the program (as the settings do) is still the preset.
    c.Carrier->SetText("中国电信");
    EXPECT_EQ(app::CarrierBytes(*c.Carrier), (std::vector<std::uint8_t>{2, 0, 0, 0}));

    // While the window is hidden nothing is rendered.
    window->SetVisible(false);
    const int before = log().topBars;
    c.PhoneTime->SetText("10:00");
    app::RefreshTopBar();
    EXPECT_EQ(log().topBars, before);
}

TEST_F(AppEditor, EnterAndCtrlEnterAddTheirPagesKindAndRunTheAfterStep) {
    Open();
    const auto input = [this](int page) -> HWND {
        switch (page) {
            case 0: return ComboEdit(*c.NoticeText);
            case 1: return c.ChatText->Hwnd();
            case 2: return c.TransferAmount->Hwnd();
            case 3: return c.ReceiveAmount->Hwnd();
            default: return c.VoiceSeconds->Hwnd();
        }
    };
    const struct {
        int page;
        const char* text;
        bool ctrl, shift;
        int kind, sender;
    } cases[] = {
        {0, "上午10:20", false, false, 0, 1}, {1, "你好/e001", true, false, 1, 0},
        {1, "Shift", false, true, 1, 1},      {1, "Ctrl+Shift", true, true, 1, 1},
        {2, "998.01", false, false, 3, 1},    {3, "12.5", true, false, 4, 0},
        {4, "45", false, false, 5, 1},
    };
    for (const auto& t : cases) {
        c.RecordTabs->SetPage(t.page);
        const HWND box = input(t.page);
        ::SetWindowTextW(box, base::Wide(t.text).c_str());
        const std::size_t count = app::ChatRecords.size();
        const int pictures = log().chatPictures;
        SendKey(box, VK_RETURN, t.ctrl, t.shift);
        ASSERT_EQ(app::ChatRecords.size(), count + 1) << t.text;
        const app::ChatRecord& r = app::ChatRecords.back();
        EXPECT_EQ(r.Kind, t.kind) << t.text;
        EXPECT_EQ(r.Sender, t.sender) << t.text;
        EXPECT_EQ(r.Content, t.text);
        EXPECT_EQ(r.Time, "");
        EXPECT_EQ(log().chatPictures, pictures + 1) << t.text;
        EXPECT_EQ(c.RecordList->RowCount(), static_cast<int>(count + 1));
        // The Enter character that follows neither beeps nor breaks the line.
        EXPECT_EQ(::SendMessageW(box, WM_CHAR, t.ctrl ? '\n' : '\r', 1), 0);
        if (t.page == 4) {
            const int seconds = base::IntValue(c.VoiceSeconds->Text());
            EXPECT_GE(seconds, 1);
            EXPECT_LE(seconds, 60);
        } else {
            EXPECT_EQ(::GetWindowTextLengthW(box), 0) << t.text;
        }
        if (t.page == 2) {
            EXPECT_EQ(c.ReceiveAmount->Text(), "998.01");  // ready for the matching 收钱 record
        }
    }

    // Other keys add nothing; an empty input adds nothing, the after-step still runs.
    c.RecordTabs->SetPage(1);
    c.ChatText->SetText("abc");
    SendKey(c.ChatText->Hwnd(), 'A', false, false);
    EXPECT_EQ(c.ChatText->Text(), "abc");
    c.RecordTabs->SetPage(2);
    const std::size_t count = app::ChatRecords.size();
    c.ReceiveAmount->SetText("5");
    SendKey(c.TransferAmount->Hwnd(), VK_RETURN, false, false);
    EXPECT_EQ(app::ChatRecords.size(), count);
    EXPECT_EQ(c.ReceiveAmount->Text(), "");

    // The picture and red-packet pages have no key handler; the send buttons add there.
    c.RecordTabs->SetPage(6);
    c.RedPacketText->SetText("恭喜发财");
    SendKey(c.RedPacketText->Hwnd(), VK_RETURN, false, false);
    EXPECT_EQ(app::ChatRecords.size(), count);
    Click(window->Get(names::kSendAsOther));
    ASSERT_EQ(app::ChatRecords.size(), count + 1);
    EXPECT_EQ(app::ChatRecords.back().Kind, 6);
    EXPECT_EQ(app::ChatRecords.back().Sender, 0);
    EXPECT_EQ(c.RedPacketText->Text(), "");
    c.RecordTabs->SetPage(5);
    c.ChatPicturePath->SetText("src\\FaceImg\\face (7).jpg");
    SendKey(c.ChatPicturePath->Hwnd(), VK_RETURN, false, false);
    EXPECT_EQ(app::ChatRecords.size(), count + 1);
    Click(window->Get(names::kSendAsMe));
    ASSERT_EQ(app::ChatRecords.size(), count + 2);
    EXPECT_EQ(app::ChatRecords.back().Kind, 2);
    EXPECT_EQ(app::ChatRecords.back().Sender, 1);
    EXPECT_EQ(app::ChatRecords.back().Content, "src\\FaceImg\\face (7).jpg");
    EXPECT_EQ(c.ChatPicturePath->Text(), "");
}

TEST_F(AppEditor, WheelStepsTheSpinBoxesAndWrapsAtTheirEnds) {
    Open();
    const struct {
        tk::EditBox* box;
        const char* start;
        int wheel;
        const char* after;
    } cases[] = {
        {c.Battery, "1", -WHEEL_DELTA, "100"}, {c.Battery, "100", WHEEL_DELTA, "1"}, {c.Battery, "50", 0, "51"},
        {c.SignalCount, "5", WHEEL_DELTA, "1"}, {c.SignalCount, "1", -WHEEL_DELTA, "5"},
        {c.MessageCount, "99", WHEEL_DELTA, "0"}, {c.MessageCount, "0", -WHEEL_DELTA, "99"},
        {c.VoiceSeconds, "100", WHEEL_DELTA, "1"}, {c.VoiceSeconds, "12", -WHEEL_DELTA, "11"},
    };
    for (const auto& t : cases) {
        t.box->SetText(t.start);
        ::SendMessageW(t.box->Hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, t.wheel), 0);
        EXPECT_EQ(t.box->Text(), t.after) << t.box->Name() << " from " << t.start;
    }
    // The top bar follows the wrapped value.
    c.Battery->SetText("1");
    ::SendMessageW(c.Battery->Hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    EXPECT_EQ(log().status.BatteryPercent, 100);
}

TEST_F(AppEditor, PreviewLayoutFollowsTheChatHeightAndScrollingOnlyMovesThePicture) {
    Open();
    // An empty chat: 1881 pixels.
    EXPECT_EQ(c.PreviewContent->Tag(), "470.25");
    EXPECT_EQ(c.PreviewContent->Height(), 470);
    EXPECT_EQ(c.PreviewContent->Width(), 310);
    EXPECT_EQ(c.PreviewContent->Top(), 48);
    EXPECT_EQ(c.PreviewTop->Width(), 310);
    EXPECT_EQ(c.PreviewTop->Height(), 48);
    EXPECT_EQ(c.PreviewBottom->Top(), 518);
    EXPECT_EQ(c.PreviewBottom->Height(), 34);
    EXPECT_EQ(c.PreviewScroll->Left(), 310);
    EXPECT_EQ(c.PreviewScroll->Top(), 48);
    EXPECT_EQ(c.PreviewScroll->Height(), 470);
    EXPECT_EQ(c.PreviewScroll->Maximum(), 0);
    EXPECT_FALSE(::IsWindowEnabled(c.PreviewScroll->Hwnd()));

    // A chat picture 3000 pixels high.
    const tk::Bytes tall = StripedPicture(3000);
    app::ShowChatPicture(tall, 3000);
    EXPECT_EQ(c.PreviewContent->Tag(), "750");
    EXPECT_EQ(c.PreviewContent->Height(), 750);
    EXPECT_EQ(c.PreviewScroll->Maximum(), 280);
    EXPECT_TRUE(::IsWindowEnabled(c.PreviewScroll->Hwnd()));
    EXPECT_EQ(c.PreviewContent->Picture(), tall);  // the bytes exactly as given

    // Shown smooth: one-pixel stripes reduced to a quarter average to grey.
    HBITMAP shown = c.PreviewContent->DisplayBitmap();
    ASSERT_NE(shown, nullptr);
    for (int x : {0, 1, 155, 308}) {
        const std::uint32_t p = PixelOf(shown, x, 100);
        EXPECT_NEAR(static_cast<int>(p & 0xFF), 128, 2) << x;
        EXPECT_EQ(p & 0xFF, (p >> 16) & 0xFF) << x;
    }

    // Scrolling moves the box and renders nothing.
    const int pictures = log().chatPictures;
    const HWND bar = c.PreviewScroll->Hwnd();
    ::SendMessageW(::GetParent(bar), WM_VSCROLL, SB_BOTTOM, reinterpret_cast<LPARAM>(bar));
    EXPECT_EQ(c.PreviewScroll->Position(), 280);
    EXPECT_EQ(c.PreviewContent->Top(), 48 - 280);
    c.PreviewScroll->SetPosition(2);
    ::SendMessageW(::GetParent(bar), WM_VSCROLL, SB_LINEUP, reinterpret_cast<LPARAM>(bar));
    EXPECT_EQ(c.PreviewScroll->Position(), 1);
    EXPECT_EQ(c.PreviewContent->Top(), 48);  // position 1 is the top
    EXPECT_EQ(log().chatPictures, pictures);
    app::LayoutPreview();
    EXPECT_EQ(c.PreviewContent->Top(), 47);  // the layout takes the position as it stands

    // The next rendering draws the background at the scroll offset in picture pixels,
    // of a chat that reaches that far: 24 + 16 x 186 = 3000 pixels, like the picture above.
    for (int i = 0; i < 16; ++i) app::AppendRecord("", render::KindVoice, 1, "5", false);
    c.PreviewScroll->SetPosition(280);
    Click(c.RefreshButton);
    EXPECT_EQ(log().chatPictures, pictures + 1);
    EXPECT_EQ(log().backgroundOffset, -1120);
}

TEST_F(AppEditor, BackgroundComesFromThePathOnlyWithThePictureButton) {
    Open();
    TempDir dir;
    const std::string path = base::Narrow((dir.path() / L"bg.png").wstring());
    const tk::Bytes picture = StripedPicture(20);
    ASSERT_TRUE(base::WriteFileAtomic(path, picture));
    c.BackgroundPath->SetText(path);
    EXPECT_EQ(log().chatPictures, 1);  // the path alone refreshes nothing
    Click(c.BackgroundPlain);
    EXPECT_EQ(log().chatPictures, 2);
    EXPECT_EQ(log().backgroundBytes, 0u);
    Click(c.BackgroundPicture);
    EXPECT_EQ(log().chatPictures, 3);
    EXPECT_EQ(log().backgroundBytes, picture.size());
}

TEST_F(AppEditor, CustomFontCancelledGoesBackToTheBuiltInFonts) {
    Open();
    const int pictures = log().chatPictures;
    PickItem(*c.Font, 1);  // "自定义"; the dialog is cancelled
    PumpMessages();
    EXPECT_EQ(c.Font->Selection(), 0);
    EXPECT_EQ(c.Font->Text(), "苹果字体");
    EXPECT_EQ(log().face, "");
    EXPECT_EQ(log().chatPictures, pictures + 1);

    // A chosen face loses its "@" and stays in the box after the combo's own update.
    app::ApplyFontChoice("@DejaVu Sans");
    app::ApplyPhoneFont();
    EXPECT_EQ(log().face, "DejaVu Sans");
    c.Font->SetSelection(1);  // what the combo does with its text after a selection
    PumpMessages();
    EXPECT_EQ(c.Font->Text(), "DejaVu Sans");

    // Picking the built-in fonts takes effect at once, not with the old text.
    PickItem(*c.Font, 0);
    EXPECT_EQ(log().face, "");
    EXPECT_EQ(c.Font->Text(), "苹果字体");
}

TEST_F(AppEditor, ChatPictureOverOneMebibyteIsWarnedAboutAndStillTaken) {
    Open();
    TempDir dir;
    for (const auto& [size, warned] : {std::pair{1048576, false}, std::pair{1048577, true}}) {
        const std::string path = base::Narrow((dir.path() / (L"p" + std::to_wstring(size) + L".jpg")).wstring());
        ASSERT_TRUE(base::WriteFileAtomic(path, tk::Bytes(static_cast<std::size_t>(size), 0x55)));
        dialogs.messages.clear();
        app::UseChatPicture(path);
        EXPECT_EQ(c.ChatPicturePath->Text(), path);
        ASSERT_EQ(dialogs.messages.size(), warned ? 1u : 0u) << size;
        if (warned) {
            EXPECT_EQ(dialogs.messages[0],
                      "图片文件太大！会导致生成图像时缓慢。推荐将图片大小优化后再使用。\r\n"
                      "可使用美图秀秀之类的软件，将图片质量调低一些。");
        }
    }
    // Cancelled file dialogs change nothing.
    const tk::Bytes avatar = c.LeftAvatar->Picture();
    const std::string background = c.BackgroundPath->Text();
    for (const char* button : {names::kLoadLeftAvatar, names::kPickBackground}) Click(window->Get(button));
    EXPECT_EQ(c.LeftAvatar->Picture(), avatar);
    EXPECT_EQ(c.BackgroundPath->Text(), background);
}

// A menu loop entered by a control of this thread, ended at once.
bool g_menuShown = false;
LRESULT CALLBACK MenuWatch(int code, WPARAM wp, LPARAM lp) {
    const auto* m = reinterpret_cast<const CWPSTRUCT*>(lp);
    if (code == HC_ACTION && (m->message == WM_ENTERMENULOOP || m->message == WM_INITMENUPOPUP)) {
        g_menuShown = true;
        ::EndMenu();
    }
    return ::CallNextHookEx(nullptr, code, wp, lp);
}

TEST_F(AppEditor, RightClickOnTheTextBoxesShowsNoMenuOfTheEditBox) {
    Open();
    HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, MenuWatch, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    for (const tk::EditBox* box : {c.ChatText, c.LeftName, c.RightName}) {
        g_menuShown = false;
        ::SendMessageW(box->Hwnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
        ::SendMessageW(box->Hwnd(), WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
        ::SendMessageW(box->Hwnd(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(box->Hwnd()), MAKELPARAM(-1, -1));
        EXPECT_FALSE(g_menuShown) << box->Name();
    }
    ::UnhookWindowsHookEx(hook);
}

// For its lifetime, this program's import of GdiplusShutdown goes through `before`
// first: the moment a GDI+ start-up ends, which nothing else shows (under Wine GDI+
// calls still succeed after it).
class GdiplusShutdownWatch {
public:
    explicit GdiplusShutdownWatch(std::function<void()> before)
        : redirect_("gdiplus.dll", "GdiplusShutdown", reinterpret_cast<void*>(&Watched)) {
        if (!redirect_.Installed()) return;
        Before() = std::move(before);
        Original() = reinterpret_cast<Shutdown>(redirect_.Original());
    }
    ~GdiplusShutdownWatch() { Before() = nullptr; }
    GdiplusShutdownWatch(const GdiplusShutdownWatch&) = delete;
    GdiplusShutdownWatch& operator=(const GdiplusShutdownWatch&) = delete;
    bool Installed() const { return redirect_.Installed(); }

private:
    using Shutdown = void(WINAPI*)(ULONG_PTR);
    static std::function<void()>& Before() {
        static std::function<void()> before;
        return before;
    }
    static Shutdown& Original() {
        static Shutdown original = nullptr;
        return original;
    }
    static void WINAPI Watched(ULONG_PTR token) {
        if (Before()) Before()();
        Original()(token);
    }

    testsupport::ImportRedirect redirect_;
};

TEST_F(AppEditor, EndRoutineReleasesWhatTheEditorFilled) {
    // As at program start, where the renderer's create step starts the render instance.
    app::DestroyGlobalObjects();
    const bool renderGdiplusBefore = gfx::RenderInstance().GdiplusToken != 0;
    gfx::RenderInstance().StopGdiplus();
    const testsupport::LiveObjectsSince since;
    app::CreateGlobalObjects();
    Open();
    app::AppendRecord("", 1, 1, "hi/e001", false);
    app::AppendRecord("", 1, 0, "/q001", false);
    // An installed face, as the font dialog leaves it: a family of the renderer's own.
    app::ApplyFontChoice("WenQuanYi Micro Hei");
    app::RefreshPreview();
    window->Destroy();
    window = nullptr;
    ASSERT_NE(since.Changes(), "");  // what the editor filled is counted

    std::vector<std::string> atStop;  // what lived on at each GDI+ stop
    {
        GdiplusShutdownWatch watch([&] { atStop.push_back(since.Changes()); });
        ASSERT_TRUE(watch.Installed());
        app::DestroyGlobalObjects();  // the program's end routine
    }
    // The render instance's start-up goes last of all its native objects, and goes.
    EXPECT_EQ(atStop, std::vector<std::string>{"Startup +1"});
    EXPECT_EQ(since.Changes(), "");
    EXPECT_EQ(gfx::RenderInstance().GdiplusToken, 0u);
    EXPECT_TRUE(app::ChatRecords.empty());
    app::DestroyGlobalObjects();  // twice: nothing is released again
    EXPECT_EQ(since.Changes(), "");

    if (renderGdiplusBefore) gfx::RenderInstance().EnsureGdiplus();
    app::CreateGlobalObjects();  // for TearDown
}

// ---------------------------------------------------------------- emoji and captured avatars

// A row of a picker list double-clicked, as the list view reports it.
void DoubleClickRow(tk::ListView& list, int row) {
    list.SetCurrent(row);
    NMITEMACTIVATE nm{};
    nm.hdr.hwndFrom = list.Hwnd();
    nm.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(list.Hwnd()));
    nm.hdr.code = NM_DBLCLK;
    nm.iItem = row;
    ::SendMessageW(::GetParent(list.Hwnd()), WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

TEST_F(AppEditor, EmojiChosenFromTheRightClickMenuEndsThePartnersNameAndTheTitle) {
    Open();
    c.LeftName->SetText("小明");
    const tk::Bytes titleBefore = c.PreviewTop->Picture();
    struct Pick {
        const char* list;
        int page, row;
        const char* code;
    };
    std::string name = "小明";
    // The 11th picture of "emoji", then the last of "QQ表情".
    for (const Pick& pick : {Pick{app::kEmojiListE, 0, 10, "/e010"}, Pick{app::kEmojiListQ, 1, 103, "/q104"}}) {
        SCOPED_TRACE(pick.code);
        const int topBars = log().topBars;
        ::SendMessageW(c.LeftName->Hwnd(), EM_SETSEL, 0, 0);  // the caret does not matter
        dialogs.menuChoices.push_back("添加表情");
        ::SendMessageW(c.LeftName->Hwnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
        ::SendMessageW(c.LeftName->Hwnd(), WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
        ASSERT_FALSE(dialogs.menus.empty());
        EXPECT_EQ(dialogs.menus.back(), std::vector<std::string>{"添加表情"});
        tk::Window* picker = tk::Window::Find(app::kEmojiPickerWindowName);
        ASSERT_NE(picker, nullptr);
        EXPECT_TRUE(picker->Visible());
        EXPECT_EQ(::GetWindow(picker->Hwnd(), GW_OWNER), hwnd);
        picker->Get<tk::TabControl>(app::kEmojiTabs)->SetPage(pick.page);
        DoubleClickRow(*picker->Get<tk::ListView>(pick.list), pick.row);
        name += pick.code;
        EXPECT_EQ(c.LeftName->Text(), name);
        EXPECT_FALSE(picker->Visible());
        // The title is the partner's name: the top bar was made again with it.
        EXPECT_EQ(log().topBars, topBars + 1);
        EXPECT_EQ(log().title, name);
    }
    EXPECT_NE(c.PreviewTop->Picture(), titleBefore);
}

// The capture window runs its own modal loop: a thread timer dispatched inside it
// plays the script against the window, once.
std::function<void(tk::Window&)> g_captureScript;
bool g_captureScriptRan = false;

void CALLBACK PlayCaptureScript(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    tk::Window* w = tk::Window::Find(app::kScreenCaptureWindowName);
    if (!w) return;
    g_captureScriptRan = true;
    g_captureScript(*w);
}

// Every pixel of the fixture screen tells where it lies.
COLORREF ScreenPatternAt(int x, int y) { return RGB(x & 0xFF, y & 0xFF, 0x80); }

tk::Bytes ScreenPattern(int width, int height) {
    return testsupport::OpaquePngOfColours(width, height, ScreenPatternAt);
}

TEST_F(AppEditor, SquareCapturedFromTheScreenBecomesThePartnersAvatar) {
    Open();
    const RECT screen = app::VirtualScreenRect();
    const tk::Bytes snapshot = ScreenPattern(screen.right - screen.left, screen.bottom - screen.top);
    ASSERT_FALSE(snapshot.empty());
    app::SetScreenSnapshotSource([&snapshot] { return snapshot; });
    app::ChatRecords.clear();
    app::AppendRecord("", 1, 0, "hi", false);  // a message of the partner's, beside the avatar
    const tk::Bytes own = c.RightAvatar->Picture();
    const int pictures = log().chatPictures;

    g_captureScript = [](tk::Window& w) {
        const HWND canvas = w.Get<tk::Canvas>(app::kCaptureCanvas)->Hwnd();
        ::SendMessageW(canvas, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
        ::SendMessageW(canvas, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(300, 150));
        ::SendMessageW(canvas, WM_LBUTTONUP, 0, MAKELPARAM(300, 150));
        ::SendMessageW(w.Get<tk::Button>(app::kCaptureConfirm)->Hwnd(), BM_CLICK, 0, 0);
    };
    g_captureScriptRan = false;
    ::SetTimer(nullptr, 0, 1, PlayCaptureScript);
    Click(window->Get(names::kCaptureLeftAvatar));
    app::SetScreenSnapshotSource(nullptr);
    EXPECT_TRUE(g_captureScriptRan);
    EXPECT_EQ(tk::Window::Find(app::kScreenCaptureWindowName), nullptr);
    EXPECT_TRUE(::IsWindowEnabled(hwnd));  // the modal capture gave the editor back

    // 198 x 198, cut from inside the outline: from (101, 101).
    SIZE size{};
    gfx::UniqueBitmap avatar = tk::DecodePicture(c.LeftAvatar->Picture(), &size);
    ASSERT_TRUE(avatar);
    EXPECT_EQ(size.cx, 198);
    EXPECT_EQ(size.cy, 198);
    for (const POINT p : {POINT{0, 0}, POINT{197, 0}, POINT{0, 197}, POINT{197, 197}, POINT{99, 40}}) {
        const COLORREF want = ScreenPatternAt(101 + p.x, 101 + p.y);
        EXPECT_EQ(PixelOf(avatar.get(), p.x, p.y), static_cast<std::uint32_t>(RGB(GetBValue(want), GetGValue(want),
                                                                                  GetRValue(want))))
            << p.x << "," << p.y;
    }
    EXPECT_TRUE(c.LeftAvatar->HasBitmap());
    EXPECT_EQ(c.RightAvatar->Picture(), own);
    EXPECT_EQ(log().chatPictures, pictures);  // the capture itself renders nothing

    // The next refresh draws it beside the partner's message: its middle there is the
    // middle of the square, (200, 200) on the screen.
    Click(c.RefreshButton);
    EXPECT_EQ(log().chatPictures, pictures + 1);
    gfx::UniqueBitmap chat = tk::DecodePicture(c.PreviewContent->Picture(), &size);
    ASSERT_TRUE(chat);
    const render::IntRect r = render::AvatarRect(0, render::kFirstRecordTop, false);
    const std::uint32_t middle = PixelOf(chat.get(), r.X + r.Width / 2, r.Y + r.Height / 2);
    EXPECT_NEAR(static_cast<int>(middle >> 16), 200, 3);
    EXPECT_NEAR(static_cast<int>((middle >> 8) & 0xFF), 200, 3);
    EXPECT_NEAR(static_cast<int>(middle & 0xFF), 0x80, 3);
}

// ---------------------------------------------------------------- the program in a process of its own

std::string ReadText(const std::filesystem::path& p) {
    const tk::Bytes b = base::ReadFileBytes(base::Narrow(p.wstring()));
    return std::string(b.begin(), b.end());
}

TEST(AppEditorProgram, ClosingTheEditorSavesWhatTheNextRunShows) {
    TempDir dir;
    std::filesystem::copy_file(testsupport::BuiltProgramDir() / L"ChatShot.exe", dir.path() / L"ChatShot.exe");
    const std::string log = "|x|1|x|0|x|你好\r\n|x|3|x|1|x|998.01\r\n";
    ASSERT_TRUE(base::WriteFileAtomic(base::Narrow((dir.path() / L"log_.txt").wstring()), std::string_view(log)));
    {
        testprogram::ProgramRun run(dir.path());
        const HWND start = run.StartWindow();
        ASSERT_NE(start, nullptr);
        const HWND editor = run.OpenEditor(start);
        ASSERT_NE(editor, nullptr);
        const HWND gps = testprogram::ChildWithText(editor, "GPS");
        ASSERT_NE(gps, nullptr);
        ::SendMessageW(gps, BM_CLICK, 0, 0);
        EXPECT_EQ(run.Close(editor), 0);
    }
    EXPECT_NE(ReadText(dir.path() / L"Config.ini").find("Phone_GPS=0"), std::string::npos);
    EXPECT_GT(std::filesystem::file_size(dir.path() / L"HeadImg1.img"), 0u);
    EXPECT_GT(std::filesystem::file_size(dir.path() / L"HeadImg2.img"), 0u);
    EXPECT_EQ(ReadText(dir.path() / L"log_.txt"), log);

    testprogram::ProgramRun again(dir.path());
    const HWND start = again.StartWindow();
    ASSERT_NE(start, nullptr);
    const HWND editor = again.OpenEditor(start);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(::SendMessageW(testprogram::ChildWithText(editor, "GPS"), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(::SendMessageW(testprogram::ChildWithText(editor, "闹钟"), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(again.Close(editor), 0);
}

// ---------------------------------------------------------------- the preview after the chat changes length

// The decoded pixels of a picture, row by row, as 0x00RRGGBB; empty when it does not decode.
std::vector<std::uint32_t> PicturePixels(const tk::Bytes& png, SIZE& size) {
    const gfx::UniqueBitmap bitmap = tk::DecodePicture(png, &size);
    if (!bitmap) return {};
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof bi.bmiHeader, size.cx, -size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.cx) * size.cy);
    HDC screen = ::GetDC(nullptr);
    ::GetDIBits(screen, bitmap.get(), 0, static_cast<UINT>(size.cy), pixels.data(), &bi, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    for (std::uint32_t& p : pixels) p &= 0xFFFFFF;
    return pixels;
}

// The top bar picture at a grid of points over its whole area.
std::vector<std::uint32_t> TopBarSamples(const tk::PictureBox& top) {
    SIZE size{};
    const std::vector<std::uint32_t> pixels = PicturePixels(top.Picture(), size);
    std::vector<std::uint32_t> samples;
    if (size.cx != 1242 || size.cy != 192) return samples;
    for (int y = 2; y < 192; y += 10)
        for (int x = 5; x < 1242; x += 41) samples.push_back(pixels[static_cast<std::size_t>(y) * 1242 + x]);
    return samples;
}

// Whichever way the records change the chat's length, after the refresh the bar's
// position is in its range and the chat was drawn there (background offset, the chat
// under the top bar) and its box placed there, filling the frame.
TEST_F(AppEditor, ChatChangingLengthIsDrawnAndPlacedWhereTheBarStands) {
    enum Change { kDeleteTheOthers, kDeleteAll, kSendThree };
    constexpr int kEnd = -1;
    const struct {
        const char* name;
        int mine, others;  // the chat: my records, then the other party's
        int scrollTo;      // kEnd, or lines down from the top
        Change change;     // made through the record menu or the send button
        bool scrollsAfter;
    } cases[] = {
        // Scrolled to the end of a chat of 2 733 pixels (preview position 213): each
        // deletion shortens the chat and moves its end up, down to position 73.
        {"shorter, still scrolling", 9, 3, kEnd, kDeleteTheOthers, true},
        // From position 120 through 73 and 27 to a chat of 1 803 pixels: nothing to scroll.
        {"down to a short chat", 7, 3, kEnd, kDeleteTheOthers, false},
        {"all deleted at position 1", 7, 3, 1, kDeleteAll, false},
        {"longer", 9, 3, kEnd, kSendThree, true},
        {"short before and after", 1, 1, kEnd, kSendThree, false},
    };
    Open();
    tk::ScrollBar& bar = *c.PreviewScroll;
    const auto scroll = [&](int code) {
        ::SendMessageW(::GetParent(bar.Hwnd()), WM_VSCROLL, static_cast<WPARAM>(code), reinterpret_cast<LPARAM>(bar.Hwnd()));
    };
    // A right click on a row, as the list view reports it, then the menu item.
    const auto chooseFromRecordMenu = [&](int row, const char* item) {
        c.RecordList->SetCurrent(row);
        dialogs.menuChoices.push_back(item);
        NMITEMACTIVATE nm{};
        nm.hdr.hwndFrom = c.RecordList->Hwnd();
        nm.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(nm.hdr.hwndFrom));
        nm.hdr.code = NM_RCLICK;
        nm.iItem = row;
        ::SendMessageW(::GetParent(nm.hdr.hwndFrom), WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
    };
    const auto drawnAt = [](int position) { return position == 1 ? 0 : position; };

    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        app::ClearRecords(false);
        // Cards and voice bubbles of many lengths: no two stretches of the chat look alike.
        for (int i = 0; i < t.mine; ++i) {
            if (i % 3 == 0) {
                app::AppendRecord("", render::KindTransfer, 1, "12.5", false);
            } else {
                app::AppendRecord("", render::KindVoice, 1, std::to_string(1 + i * 7 % 59), false);
            }
        }
        for (int i = 0; i < t.others; ++i) app::AppendRecord("", render::KindVoice, 0, std::to_string(60 - i), false);
        Click(c.RefreshButton);
        if (t.scrollTo == kEnd) {
            scroll(SB_BOTTOM);
        } else {
            scroll(SB_TOP);
            for (int i = 0; i < t.scrollTo; ++i) scroll(SB_LINEDOWN);
        }
        Click(c.RefreshButton);
        const int before = bar.Position();
        ASSERT_EQ(before, t.scrollTo == kEnd ? std::max(bar.Minimum(), bar.Maximum()) : t.scrollTo);

        switch (t.change) {
            case kDeleteTheOthers:
                for (int i = 0; i < t.others; ++i)
                    chooseFromRecordMenu(static_cast<int>(app::ChatRecords.size()) - 1, app::records::kDeleteItem);
                ASSERT_EQ(app::ChatRecords.size(), static_cast<std::size_t>(t.mine));
                break;
            case kDeleteAll:
                chooseFromRecordMenu(0, app::records::kDeleteAllItem);
                ASSERT_TRUE(app::ChatRecords.empty());
                break;
            case kSendThree:
                c.RecordTabs->SetPage(1);
                for (int i = 0; i < 3; ++i) {
                    c.ChatText->SetText("more");
                    Click(window->Get(names::kSendAsOther));
                }
                ASSERT_EQ(app::ChatRecords.size(), static_cast<std::size_t>(t.mine + t.others + 3));
                break;
        }

        const int maximum = bar.Maximum();
        ASSERT_EQ(maximum > bar.Minimum(), t.scrollsAfter) << maximum;
        // The bar stands in its range: where it stood, or at the end of a shorter chat.
        const int position = bar.Position();
        EXPECT_GE(position, bar.Minimum());
        EXPECT_LE(position, std::max(bar.Minimum(), maximum));
        const int drawn = drawnAt(position);
        EXPECT_EQ(drawn, std::min(drawnAt(before), std::max(maximum, 0))) << before;
        EXPECT_EQ(::IsWindowEnabled(bar.Hwnd()) != FALSE, t.scrollsAfter);
        // The box hangs from the top bar's bottom edge by the position and covers the
        // frame down to the bottom bar: no blank preview rows.
        EXPECT_EQ(c.PreviewContent->Top(), c.PreviewTop->Top() + c.PreviewTop->Height() - position);
        EXPECT_LE(c.PreviewContent->Top(), c.PreviewTop->Top() + c.PreviewTop->Height());
        EXPECT_GE(c.PreviewContent->Top() + c.PreviewContent->Height(), c.PreviewBottom->Top());
        // Drawn where the bar stands: the background and the chat under the top bar
        // take the renderer's offset in picture pixels (scale 0.25).
        EXPECT_EQ(log().backgroundOffset, -4 * drawn);
        EXPECT_EQ(app::Renderer->ScrollOffset, -4 * drawn);
        // Scrolled a whole bar's height or more, the top bar shows only the chat under
        // it, so a fresh refresh at that position gives the same picture.
        if (4 * drawn >= 192) {
            const std::vector<std::uint32_t> shown = TopBarSamples(*c.PreviewTop);
            ASSERT_FALSE(shown.empty());
            Click(c.RefreshButton);
            EXPECT_EQ(bar.Position(), position);
            EXPECT_TRUE(TopBarSamples(*c.PreviewTop) == shown) << "the top bar is not the one for this position";
        }
    }
}

}  // namespace
