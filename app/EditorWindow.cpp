// GBK source file: holds program texts.
#include "app/EditorWindow.h"

#include <commctrl.h>

#include <charconv>
#include <cmath>
#include <utility>

#include "app/Channel.h"
#include "app/ChatRecords.h"
#include "app/CommonDialog.h"
#include "ui/Dialogs.h"
#include "app/EditorNames.h"
#include "app/EmojiPicker.h"
#include "app/Export.h"
#include "app/FileLimits.h"
#include "app/Globals.h"
#include "app/RandomFaces.h"
#include "app/ScreenCapture.h"
#include "ui/Services.h"
#include "app/Settings.h"
#include "assets/Assets.h"
#include "render/PictureFile.h"

namespace app {

using namespace editor;

namespace {

// Labels and the client size of the window; the controls' names are in EditorNames.h.
constexpr char kTimeLabel[] = "标签_手机时间";
constexpr char kBatteryLabel[] = "标签_电量";
constexpr char kSignalLabel[] = "标签_信号个数";
constexpr char kNetworkLabel[] = "标签_上网类型";
constexpr char kFontLabel[] = "标签_字体";
constexpr char kCarrierLabel[] = "标签_运营商";
constexpr char kMessageCountLabel[] = "标签_消息数量";
constexpr char kBackgroundLabel[] = "标签_背景";
constexpr char kLeftNameLabel[] = "标签_左边";
constexpr char kRightNameLabel[] = "标签_右边";
constexpr char kVoiceUnitLabel[] = "标签_语音秒";
constexpr char kRedPacketLabel[] = "标签_红包留言";
constexpr int kClientWidth = 888;
constexpr int kClientHeight = 568;

constexpr char kAppleFonts[] = "苹果字体";
constexpr char kCustomFont[] = "自定义";
constexpr char kPictureFilter[] = "图片格式(*.gif;*.jpg;*.png;*.bmp;*.jpeg)|*.gif;*.jpg;*.png;*.bmp;*.jpeg";
constexpr char kPictureUnreadable[] = "无法读取图片文件：";
constexpr char kPictureTooLarge[] =
    "图片文件太大！会导致生成图像时缓慢。推荐将图片大小优化后再使用。\r\n"
    "可使用美图秀秀之类的软件，将图片质量调低一些。";

// Our own subclass of a few controls, beside the toolkit's (id 1).
constexpr UINT_PTR kEditorSubclass = 2;
// Posted to the font combo: puts the chosen face back once the combo has
// finished its own selection handling, which rewrites the text with the item's.
constexpr UINT kRestoreFaceMessage = WM_APP + 1;

std::function<void(std::string_view)>& StartupObserver() {
    static std::function<void(std::string_view)> observer;
    return observer;
}

void Step(std::string_view name) {
    if (StartupObserver()) StartupObserver()(name);
}

std::string& PendingFace() {
    static std::string face;
    return face;
}

double Scale() { return static_cast<double>(PreviewScale); }

int Trunc(double v) { return static_cast<int>(std::trunc(v)); }

// The bar's position as the chat is drawn and scrolled: 1 is the top, as 0.
int DrawnPosition(const tk::ScrollBar& bar) {
    const int position = bar.Position();
    return position == 1 ? 0 : position;
}

// The shortest decimal text that reads back as the value (470.25, 750).
std::string DecimalText(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::vector<std::uint8_t> TextBytes(const std::string& text) { return {text.begin(), text.end()}; }

// A refresh needs the loaded editor with all its controls.
bool Editor(tk::Window*& w, EditorControls& c) {
    w = EditorWindow();
    if (!w) return false;
    c = EditorControls::Of(*w);
    return c.Complete();
}

LRESULT CALLBACK EditorSubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
    switch (msg) {
        case WM_CHAR:
            // Enter and Ctrl+Enter add the record (key-down handler); the character
            // they make would only beep or break the line.
            if (wp == '\r' || wp == '\n') return 0;
            break;
        case WM_MOUSEWHEEL: {
            // A spin box's arrows step their buddy on the wheel too; the editor's
            // own step (which wraps) is the only one.
            tk::Window* w = EditorWindow();
            tk::Control* box = nullptr;
            if (w)
                for (const auto& control : w->Controls())
                    if (control->Hwnd() == hwnd) box = control.get();
            if (box && box->Kind() == tk::ControlKind::Edit && w->HasBinding(box, tk::EventKind::Wheel)) {
                tk::Event e;
                e.kind = tk::EventKind::Wheel;
                e.window = w;
                e.control = box;
                e.wheel = GET_WHEEL_DELTA_WPARAM(wp);
                w->Raise(e);
                return 0;
            }
            break;
        }
        case kRestoreFaceMessage: {
            tk::Window* w = EditorWindow();
            tk::ComboBox* font = w ? w->Get<tk::ComboBox>(kFont) : nullptr;
            if (font && font->Hwnd() == hwnd && !PendingFace().empty() && font->Text() != PendingFace())
                font->SetText(PendingFace());
            PendingFace().clear();
            return 0;
        }
        case WM_NCDESTROY: ::RemoveWindowSubclass(hwnd, EditorSubclassProc, kEditorSubclass); break;
        default: break;
    }
    return ::DefSubclassProc(hwnd, msg, wp, lp);
}

void Subclass(HWND hwnd) {
    if (hwnd) ::SetWindowSubclass(hwnd, EditorSubclassProc, kEditorSubclass, 0);
}

HWND ComboEdit(const tk::ComboBox& combo) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    return ::GetComboBoxInfo(combo.Hwnd(), &info) ? info.hwndItem : nullptr;
}

// Outer size for the client size, centred on the screen.
void FitWindow(tk::Window& w) {
    RECT r{0, 0, kClientWidth, kClientHeight};
    ::AdjustWindowRectEx(&r, static_cast<DWORD>(::GetWindowLongPtrW(w.Hwnd(), GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongPtrW(w.Hwnd(), GWL_EXSTYLE)));
    const int width = r.right - r.left, height = r.bottom - r.top;
    const SIZE screen = tk::ScreenSize();
    w.Move(std::max<int>(0, (screen.cx - width) / 2), std::max<int>(0, (screen.cy - height) / 2), width, height);
}

void OnRefreshClicked(tk::Event&) { RefreshPreview(); }

// Enter adds for me, Ctrl+Enter (Ctrl alone) for the other party; the key goes on.
void AddOnEnter(const tk::Event& e) {
    if (e.key != VK_RETURN) return;
    AddRecordFromEditor(e.modifiers == tk::ModCtrl ? 0 : 1);
}

std::string AskPicture(const std::string& title) {
    return CommonDialog().AskOpenFile(false, title, "", kPictureFilter, GetSpecialFolderPath(0), ".jpg", true, true,
                                      true);
}

void LoadAvatar(const char* box, const std::string& title) {
    const std::string path = AskPicture(title);
    if (path.empty()) return;
    tk::Window* w = EditorWindow();
    tk::PictureBox* avatar = w ? w->Get<tk::PictureBox>(box) : nullptr;
    if (!avatar) return;
    const tk::Bytes bytes = base::ReadFileBytes(path, kPictureFileBytes);
    // A file that shows nothing would replace the avatar, and closing would save
    // it over the avatar file: the box keeps what it shows.
    if (!tk::PictureObject(bytes).Valid()) {
        tk::Dialogs().MessageBox(w->Hwnd(), std::string(kPictureUnreadable) + path, tk::MessageButtons::Ok);
        return;
    }
    avatar->SetTag(path);
    avatar->SetPicture(bytes);
}

tk::ControlDef Label(const char* name, const char* caption, int left, int top, int width) {
    return tk::Ctl(tk::ControlKind::Label, name, caption, left, top + 4, width, 16);
}

}  // namespace

// ---------------------------------------------------------------- the window

EditorControls EditorControls::Of(const tk::Window& w) {
    EditorControls c;
    c.Notice = w.Get<tk::Browser>(kNotice);
    c.LinkLabel = w.Get<tk::Label>(kLinkLabel);
    c.RefreshButton = w.Get<tk::Button>(kRefreshButton);
    c.SaveButton = w.Get<tk::Button>(kSaveButton);
    c.CopyButton = w.Get<tk::Button>(kCopyButton);
    c.ParamTabs = w.Get<tk::TabControl>(kParamTabs);
    c.PhoneTime = w.Get<tk::EditBox>(kPhoneTime);
    c.Battery = w.Get<tk::EditBox>(kBattery);
    c.Charging = w.Get<tk::CheckBox>(kCharging);
    c.ShowPercent = w.Get<tk::CheckBox>(kShowPercent);
    c.SignalCount = w.Get<tk::EditBox>(kSignalCount);
    c.NetworkType = w.Get<tk::ComboBox>(kNetworkType);
    c.Font = w.Get<tk::ComboBox>(kFont);
    c.Show360 = w.Get<tk::CheckBox>(k360);
    c.Lock = w.Get<tk::CheckBox>(kLock);
    c.Gps = w.Get<tk::CheckBox>(kGps);
    c.Alarm = w.Get<tk::CheckBox>(kAlarm);
    c.Carrier = w.Get<tk::ComboBox>(kCarrier);
    c.MessageCount = w.Get<tk::EditBox>(kMessageCount);
    c.BackgroundPicture = w.Get<tk::RadioButton>(kBackgroundPicture);
    c.BackgroundPlain = w.Get<tk::RadioButton>(kBackgroundPlain);
    c.BackgroundPath = w.Get<tk::EditBox>(kBackgroundPath);
    c.LeftName = w.Get<tk::EditBox>(kLeftName);
    c.RightName = w.Get<tk::EditBox>(kRightName);
    c.LeftAvatar = w.Get<tk::PictureBox>(kLeftAvatar);
    c.RightAvatar = w.Get<tk::PictureBox>(kRightAvatar);
    c.RecordTabs = w.Get<tk::TabControl>(kRecordTabs);
    c.NoticeText = w.Get<tk::ComboBox>(kNoticeText);
    c.ChatText = w.Get<tk::EditBox>(kChatText);
    c.TransferAmount = w.Get<tk::EditBox>(kTransferAmount);
    c.ReceiveAmount = w.Get<tk::EditBox>(kReceiveAmount);
    c.VoiceSeconds = w.Get<tk::EditBox>(kVoiceSeconds);
    c.ChatPicturePath = w.Get<tk::EditBox>(kChatPicturePath);
    c.RedPacketText = w.Get<tk::EditBox>(kRedPacketText);
    c.RecordList = w.Get<tk::ListView>(kRecordListName);
    c.PreviewFrame = w.Get<tk::ContainerBox>(kPreviewFrame);
    c.PreviewTop = w.Get<tk::PictureBox>(kPreviewTop);
    c.PreviewContent = w.Get<tk::PictureBox>(kPreviewContent);
    c.PreviewBottom = w.Get<tk::PictureBox>(kPreviewBottom);
    c.PreviewScroll = w.Get<tk::ScrollBar>(kPreviewScroll);
    return c;
}

bool EditorControls::Complete() const {
    const void* all[] = {Notice, LinkLabel, RefreshButton, SaveButton, CopyButton, ParamTabs, PhoneTime,
                         Battery, Charging, ShowPercent, SignalCount, NetworkType, Font, Show360, Lock, Gps, Alarm,
                         Carrier, MessageCount, BackgroundPicture, BackgroundPlain, BackgroundPath, LeftName,
                         RightName, LeftAvatar, RightAvatar, RecordTabs, NoticeText, ChatText, TransferAmount,
                         ReceiveAmount, VoiceSeconds, ChatPicturePath, RedPacketText, RecordList, PreviewFrame,
                         PreviewTop, PreviewContent, PreviewBottom, PreviewScroll};
    for (const void* p : all)
        if (!p) return false;
    return true;
}

tk::WindowDef EditorWindowDef() {
    using tk::ControlKind;
    using tk::Ctl;
    using tk::EventKind;
    const auto avatar = [](assets::Bytes b) { return tk::Bytes(b.begin(), b.end()); };

    tk::WindowDef def;
    def.name = kWindow;
    // The outer size is fitted to the client size when the window is made.
    def.width = kClientWidth + 8;
    def.height = kClientHeight + 30;
    // Shown once the settings are in the controls.
    def.visible = false;
    def.controls = {
        // Top strip.
        Ctl(ControlKind::Browser, kNotice, "", 0, 0, 312, 48),
        Ctl(ControlKind::Label, kLinkLabel, "", 318, 3, 228, 18).Colour(RGB(0, 0, 255)).Font("宋体", 16, true, true).Hand(),
        Ctl(ControlKind::Button, kRefreshButton, "刷新预览", 318, 24, 74, 24),
        Ctl(ControlKind::Button, kSaveButton, "保存", 396, 24, 72, 24),
        Ctl(ControlKind::Button, kCopyButton, "复制截图", 472, 24, 74, 24),

        // Parameter pages: the phone and the messenger side by side on "ios".
        Ctl(ControlKind::TabControl, kParamTabs, "", 6, 52, 540, 234).Items({"android", "ios"}).Select(1),
        Ctl(ControlKind::GroupBox, kPhoneGroup, "●①.手机参数●", 6, 28, 262, 198).In(kParamTabs, 1),
        Ctl(ControlKind::GroupBox, kVeltoGroup, "●●②.Velto参数●●", 272, 28, 262, 198).In(kParamTabs, 1),

        Label(kTimeLabel, "时间", 8, 20, 36).In(kPhoneGroup),
        Ctl(ControlKind::Edit, kPhoneTime, "15:10", 46, 20, 70, 22).In(kPhoneGroup),
        Label(kBatteryLabel, "电量", 124, 20, 34).In(kPhoneGroup),
        Ctl(ControlKind::Edit, kBattery, "98", 160, 20, 64, 22).Spin(1, 100).MaxLength(3).In(kPhoneGroup),
        Ctl(ControlKind::CheckBox, kCharging, "充电中", 8, 49, 74, 20).Checked().In(kPhoneGroup),
        Ctl(ControlKind::CheckBox, kShowPercent, "   显示电量数", 86, 49, 120, 20).Checked().In(kPhoneGroup),
        Label(kSignalLabel, "信号", 8, 76, 36).In(kPhoneGroup),
        Ctl(ControlKind::Edit, kSignalCount, "4", 46, 76, 70, 22).Spin(1, 5).MaxLength(1).In(kPhoneGroup),
        Label(kNetworkLabel, "网络", 124, 76, 34).In(kPhoneGroup),
        Ctl(ControlKind::ComboBox, kNetworkType, "", 160, 76, 94, 22).Items({"3G", "4G", "Wifi"}).Select(0).In(kPhoneGroup),
        Label(kFontLabel, "字体", 8, 104, 36).In(kPhoneGroup),
        Ctl(ControlKind::ComboBox, kFont, "", 46, 104, 208, 22).Items({kAppleFonts, kCustomFont}).Select(0).Editable()
            .In(kPhoneGroup),
        Label(kCarrierLabel, "运营商", 8, 132, 38).In(kPhoneGroup),
        Ctl(ControlKind::ComboBox, kCarrier, "", 46, 132, 208, 22)
            .Items({"中国联通", "中国移动", "中国电信", "自己输入"}, {0, 1, 2, -1})
            .Select(0)
            .Editable()
            .In(kPhoneGroup),
        Ctl(ControlKind::CheckBox, k360, "360", 8, 166, 56, 20).Checked().In(kPhoneGroup),
        Ctl(ControlKind::CheckBox, kLock, "锁定", 68, 166, 58, 20).Checked().In(kPhoneGroup),
        Ctl(ControlKind::CheckBox, kGps, "GPS", 130, 166, 58, 20).Checked().In(kPhoneGroup),
        Ctl(ControlKind::CheckBox, kAlarm, "闹钟", 192, 166, 62, 20).Checked().In(kPhoneGroup),

        Label(kMessageCountLabel, "消息数", 8, 20, 38).In(kVeltoGroup),
        Ctl(ControlKind::Edit, kMessageCount, "4", 46, 20, 64, 22).Spin(0, 99).MaxLength(3).In(kVeltoGroup),
        Label(kBackgroundLabel, "背景", 120, 20, 30).In(kVeltoGroup),
        Ctl(ControlKind::RadioButton, kBackgroundPicture, "图片", 152, 21, 50, 20).GroupStart().Checked().In(kVeltoGroup),
        Ctl(ControlKind::RadioButton, kBackgroundPlain, "纯色", 204, 21, 50, 20).In(kVeltoGroup),
        Ctl(ControlKind::Edit, kBackgroundPath, "", 8, 48, 216, 22).In(kVeltoGroup),
        Ctl(ControlKind::Button, kPickBackground, "选", 228, 48, 26, 22).In(kVeltoGroup),
        Label(kLeftNameLabel, "对方", 8, 76, 30).In(kVeltoGroup),
        Ctl(ControlKind::Edit, kLeftName, "小美", 40, 76, 88, 22).In(kVeltoGroup),
        Label(kRightNameLabel, "自己", 134, 76, 30).In(kVeltoGroup),
        Ctl(ControlKind::Edit, kRightName, "阿杰", 166, 76, 88, 22).In(kVeltoGroup),
        Ctl(ControlKind::PictureBox, kLeftAvatar, "", 8, 106, 80, 80).Picture(avatar(assets::DefaultAvatarLeft()))
            .In(kVeltoGroup),
        Ctl(ControlKind::Button, kLoadLeftAvatar, "载入", 92, 106, 36, 24).In(kVeltoGroup),
        Ctl(ControlKind::Button, kCaptureLeftAvatar, "截图", 92, 134, 36, 24).In(kVeltoGroup),
        Ctl(ControlKind::Button, kRandomLeft, "随机", 92, 162, 36, 24).In(kVeltoGroup),
        Ctl(ControlKind::PictureBox, kRightAvatar, "", 134, 106, 80, 80).Picture(avatar(assets::DefaultAvatarRight()))
            .In(kVeltoGroup),
        Ctl(ControlKind::Button, kLoadRightAvatar, "载入", 218, 106, 36, 24).In(kVeltoGroup),
        Ctl(ControlKind::Button, kCaptureRightAvatar, "截图", 218, 134, 36, 24).In(kVeltoGroup),
        Ctl(ControlKind::Button, kRandomRight, "随机", 218, 162, 36, 24).In(kVeltoGroup),

        // Records: the input pages, the send buttons and the list.
        Ctl(ControlKind::GroupBox, kRecordsGroup, "●●●③.聊天记录●●●", 6, 290, 540, 272),
        Ctl(ControlKind::TabControl, kRecordTabs, "", 8, 18, 372, 64)
            .Items({"时间/提示框", "文字", "转账", "收账", "语音", "图片", "红包"})
            .Select(0)
            .In(kRecordsGroup),
        Ctl(ControlKind::ComboBox, kNoticeText, "", 6, 32, 358, 22)
            .Items({"你已添加了$name$，现在可以开始聊天了。", "如果陌生人主动添加你为朋友，请谨慎核实对方身份。",
                    "安全提示：如果聊天中有提及财产，请一定先核实好友身份。可先通过语音和视频对话确认。",
                    "$name$领了你的红包"})
            .Editable()
            .Hint("(例:上午10:20)")
            .In(kRecordTabs, 0),
        Ctl(ControlKind::Edit, kChatText, "", 6, 32, 358, 22).Hint("(右键插入表情)").In(kRecordTabs, 1),
        Ctl(ControlKind::Edit, kTransferAmount, "", 6, 32, 160, 22).Hint("(例:998.01)").In(kRecordTabs, 2),
        Ctl(ControlKind::Edit, kReceiveAmount, "", 6, 32, 160, 22).Hint("(例:998.01)").In(kRecordTabs, 3),
        // Three characters, so that the maximum 100 can be typed.
        Ctl(ControlKind::Edit, kVoiceSeconds, "12", 6, 32, 70, 22).Spin(1, 100).MaxLength(3).In(kRecordTabs, 4),
        Label(kVoiceUnitLabel, "秒", 80, 32, 20).In(kRecordTabs, 4),
        Ctl(ControlKind::Edit, kChatPicturePath, "", 6, 32, 326, 22).In(kRecordTabs, 5),
        Ctl(ControlKind::Button, kPickChatPicture, "选", 336, 32, 28, 22).In(kRecordTabs, 5),
        Label(kRedPacketLabel, "留言内容：", 6, 32, 64).In(kRecordTabs, 6),
        Ctl(ControlKind::Edit, kRedPacketText, "", 72, 32, 292, 22).In(kRecordTabs, 6),
        Ctl(ControlKind::Button, kSendAsMe, "我发\r\n--------\r\n\r\n(&回车)", 384, 18, 74, 64).In(kRecordsGroup),
        Ctl(ControlKind::Button, kSendAsOther, "他发\r\n--------\r\n(&Ctrl+回车)", 460, 18, 74, 64).In(kRecordsGroup),
        RecordListViewDef(8, 88, 524, 176).In(kRecordsGroup),

        // Preview: the top and bottom boxes come before the content box, so they lie over it.
        Ctl(ControlKind::ShapeBox, kPreviewFrame, "", 552, 8, 328, 552),
        Ctl(ControlKind::PictureBox, kPreviewTop, "", 0, 0, 310, 48).In(kPreviewFrame),
        Ctl(ControlKind::PictureBox, kPreviewBottom, "", 0, 518, 310, 34).In(kPreviewFrame),
        Ctl(ControlKind::ScrollBar, kPreviewScroll, "", 310, 48, 18, 470).Range(1, 100, 10, 1).In(kPreviewFrame),
        Ctl(ControlKind::PictureBox, kPreviewContent, "", 0, 48, 310, 470).In(kPreviewFrame),
    };
    def.menus = {EmojiMenuDef(), RecordMenuDef()};
    def.bindings = {
        {"", EventKind::Created, OnEditorCreated},
        {"", EventKind::QueryClose, OnEditorQueryClose},
        {kLinkLabel, EventKind::LeftDown, OpenDownloadPage},
        {kRefreshButton, EventKind::Clicked, OnRefreshClicked},
        {kSaveButton, EventKind::Clicked, OnSaveClicked},
        {kCopyButton, EventKind::Clicked, OnCopyScreenshotClicked},
        {kPhoneTime, EventKind::Changed, OnPhoneTimeChanged},
        {kBattery, EventKind::Changed, OnBatteryChanged},
        {kBattery, EventKind::Wheel, OnBatteryWheel},
        {kCharging, EventKind::Clicked, OnChargingClicked},
        {kShowPercent, EventKind::Clicked, OnShowPercentClicked},
        {kSignalCount, EventKind::Changed, OnSignalCountChanged},
        {kSignalCount, EventKind::Wheel, OnSignalCountWheel},
        {kNetworkType, EventKind::ItemSelected, OnNetworkTypeSelected},
        {kFont, EventKind::ItemSelected, OnFontSelected},
        {k360, EventKind::Clicked, On360Clicked},
        {kLock, EventKind::Clicked, OnLockClicked},
        {kGps, EventKind::Clicked, OnGpsClicked},
        {kAlarm, EventKind::Clicked, OnAlarmClicked},
        {kCarrier, EventKind::ItemSelected, OnCarrierSelected},
        {kCarrier, EventKind::ComboTextEdited, OnCarrierEdited},
        {kMessageCount, EventKind::Changed, OnMessageCountChanged},
        {kMessageCount, EventKind::Wheel, OnMessageCountWheel},
        {kBackgroundPicture, EventKind::Clicked, OnBackgroundPictureClicked},
        {kBackgroundPlain, EventKind::Clicked, OnBackgroundPlainClicked},
        {kPickBackground, EventKind::Clicked, OnPickBackgroundClicked},
        {kLeftName, EventKind::Changed, OnLeftNameChanged},
        {kLeftName, EventKind::RightDown, OnLeftNameRightButtonDown},
        {kRightName, EventKind::RightDown, OnRightNameRightButtonDown},
        {kLoadLeftAvatar, EventKind::Clicked, OnLoadLeftAvatarClicked},
        {kLoadRightAvatar, EventKind::Clicked, OnLoadRightAvatarClicked},
        {kCaptureLeftAvatar, EventKind::Clicked, OnCaptureLeftAvatarClicked},
        {kCaptureRightAvatar, EventKind::Clicked, OnCaptureRightAvatarClicked},
        {kRandomLeft, EventKind::Clicked, OnRandomLeftClicked},
        {kRandomRight, EventKind::Clicked, OnRandomRightClicked},
        {kNoticeText, EventKind::KeyDown, OnNoticeTextKeyDown},
        {kChatText, EventKind::KeyDown, OnChatTextKeyDown},
        {kChatText, EventKind::RightDown, OnChatTextRightButtonDown},
        {kTransferAmount, EventKind::KeyDown, OnTransferAmountKeyDown},
        {kReceiveAmount, EventKind::KeyDown, OnReceiveAmountKeyDown},
        {kVoiceSeconds, EventKind::KeyDown, OnVoiceDurationKeyDown},
        {kVoiceSeconds, EventKind::Wheel, OnVoiceDurationWheel},
        {kPickChatPicture, EventKind::Clicked, OnPickChatPictureClicked},
        {kSendAsMe, EventKind::Clicked, OnSendAsMeClicked},
        {kSendAsOther, EventKind::Clicked, OnSendAsOtherClicked},
        {kPreviewScroll, EventKind::PositionChanged, OnPreviewScrolled},
    };
    for (tk::Binding& b : RecordListBindings()) def.bindings.push_back(std::move(b));
    return def;
}

tk::Window* LoadEditorWindow() {
    if (tk::Window* w = EditorWindow()) {
        w->SetVisible(true);
        return w;
    }
    return tk::Window::Load(EditorWindowDef());
}

tk::Window* EditorWindow() { return tk::Window::Find(kWindow); }

// ---------------------------------------------------------------- start-up

void OnEditorCreated(tk::Event& e) {
    tk::Window& w = *e.window;
    tk::SeedRandom(tk::TickCount());
    w.SetCaption(WindowTitle);
    const EditorControls c = EditorControls::Of(w);
    if (c.Notice) c.Notice->Navigate(NoticeAddress());
    if (c.LinkLabel) c.LinkLabel->SetText(SupportLine2);

    // What the definition cannot say: the client size, the cue of the notice
    // combo, the content box under its neighbours, and our key filter.
    FitWindow(w);
    if (c.NoticeText) {
        const std::wstring cue = base::Wide(c.NoticeText->Def().hint);
        const HWND edit = ComboEdit(*c.NoticeText);
        ::SendMessageW(edit, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(cue.c_str()));
        Subclass(edit);
    }
    // The seven record pages' tabs fit beside the send buttons with less padding.
    // (the padding takes effect with the next font).
    if (c.RecordTabs) {
        const HWND tabs = c.RecordTabs->Hwnd();
        ::SendMessageW(tabs, TCM_SETPADDING, 0, MAKELPARAM(3, 3));
        ::SendMessageW(tabs, WM_SETFONT, static_cast<WPARAM>(::SendMessageW(tabs, WM_GETFONT, 0, 0)), TRUE);
    }
    if (c.PreviewContent)
        ::SetWindowPos(c.PreviewContent->Hwnd(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    for (tk::EditBox* box : {c.ChatText, c.TransferAmount, c.ReceiveAmount, c.VoiceSeconds, c.Battery, c.SignalCount,
                             c.MessageCount})
        if (box) Subclass(box->Hwnd());
    if (c.Font) Subclass(c.Font->Hwnd());
    SetChatContentRefresher(RefreshChatContent);

    InitEditor(w);
}

void InitEditor(tk::Window& w) {
    LoadBatteryStrips();
    Step("layout");
    LayoutPreview();
    Step("surfaces");
    PrepareRendererSurfaces();
    Step("random names");
    LoadRandomNames();
    Step("settings");
    LoadSettings(w);
    Step("visible");
    w.SetVisible(true);
    Step("preview");
    RefreshPreview();
}

void LoadBatteryStrips() {
    Step("battery strips");
    if (BatteryStrip) BatteryStrip->CutToBitmaps(assets::BatteryStripPlain(), 75, 31, BatteryCells);
    if (ChargingBatteryStrip)
        ChargingBatteryStrip->CutToBitmaps(assets::BatteryStripCharging(), 75, 31, ChargingBatteryCells);
    LoadPrivateFonts();
}

void LoadPrivateFonts() {
    Step("private fonts");
    if (!PrivateFonts) return;
    PrivateFonts->Create();
    for (assets::Bytes font : {assets::DigitFontRegular(), assets::DigitFontBold(), assets::DigitFontThin()})
        PrivateFonts->AddMemoryFont(font);
    // A missing file only leaves the list one family short.
    PrivateFonts->AddFontFile(tk::ProgramFolder() + "\\src\\fonts\\XiHei.ttf");
    PrivateFonts->GetFamilies(4, PrivateFontFamilies);
}

void PrepareRendererSurfaces() {
    if (Renderer) Renderer->CreateSurfaces();
}

// ---------------------------------------------------------------- the preview

void LayoutPreview() {
    tk::Window* w = nullptr;
    EditorControls c;
    if (!Editor(w, c)) return;
    c.ParamTabs->SetPage(1);
    PreviewScale = static_cast<float>(static_cast<double>(c.PreviewFrame->Height()) / render::GetMetric(1));
    const double scale = Scale();
    const int barWidth = c.PreviewScroll->Width();
    c.PreviewFrame->Move(std::nullopt, std::nullopt, Trunc(render::GetMetric(0) * scale + barWidth));
    const int topHeight = Trunc(render::GetMetric(2) * scale);
    c.PreviewTop->Move(0, 0, c.PreviewFrame->Width() - barWidth, topHeight);
    const int boxWidth = c.PreviewTop->Width();
    const std::string& tag = c.PreviewContent->Tag();
    const double contentHeight = tag.empty() ? render::GetMetric(3) * scale : base::IntValue(tag);
    c.PreviewContent->Move(0, std::nullopt, boxWidth, Trunc(contentHeight));
    c.PreviewBottom->Move(0, Trunc((render::GetMetric(2) + render::GetMetric(3)) * scale), boxWidth,
                          Trunc(render::GetMetric(5) * scale + 1));
    c.PreviewScroll->Move(boxWidth, Trunc(render::GetMetric(2) * scale), std::nullopt,
                          Trunc(render::GetMetric(3) * scale));
    const int maximum = c.PreviewContent->Height() - c.PreviewScroll->Height();
    c.PreviewScroll->SetMaximum(maximum);
    // Nothing to scroll: the bar says so instead of offering a thumb that does nothing.
    ::EnableWindow(c.PreviewScroll->Hwnd(), maximum > c.PreviewScroll->Minimum());
    // Placed once the new maximum has clamped the position: a chat shorter than where
    // it was scrolled to would hang above the frame with blank rows below it.
    c.PreviewContent->Move(std::nullopt, Trunc(c.PreviewTop->Height() - c.PreviewScroll->Position()));
}

namespace {

// Draws the chat where the bar stands; true when the chat's new length moved the bar.
bool DrawChatAtTheBar() {
    tk::Window* w = nullptr;
    EditorControls c;
    if (!Editor(w, c)) return false;
    const int before = DrawnPosition(*c.PreviewScroll);
    // Scrolled down, the chat may now end above where the bar stands: its new height
    // (a measuring pass, which draws nothing) is laid out first, so the bar moves back
    // before the one drawing, and the background and the top bar's view of the chat
    // are drawn where the bar ends up.
    if (before > 0 && Renderer) {
        const int height = Renderer->MeasureChatPictureHeight(c.LeftAvatar->Picture(), c.RightAvatar->Picture(),
                                                              c.LeftName->Text(), ChatRecords);
        if (height > 0) {
            c.PreviewContent->SetTag(DecimalText(height * Scale()));
            LayoutPreview();
        }
    }
    const int position = DrawnPosition(*c.PreviewScroll);
    // Read as the renderer reads picture files: a device, a huge file or a share
    // that does not answer is no picture.
    tk::Bytes background;
    if (c.BackgroundPicture->Checked())
        background = render::ReadPictureFile(c.BackgroundPath->Text(), base::Wide(tk::ProgramFolder()));
    RenderChatContent(true, ChatRecords, position, background);
    return position != before;
}

}  // namespace

void RefreshPreview() {
    ApplyPhoneFont();
    DrawChatAtTheBar();
    RefreshTopBar();
    RefreshBottomBar();
}

void ApplyPhoneFont() {
    tk::Window* w = nullptr;
    EditorControls c;
    if (!Editor(w, c) || !Renderer) return;
    const std::string text = c.Font->Text();
    const std::string face = text == kAppleFonts ? std::string() : text;
    PreviewRequestLog().face = face;
    Renderer->SetTextFont(face);
}

std::vector<std::uint8_t> CarrierBytes(const tk::ComboBox& carrier) {
    const std::string text = carrier.Text();
    const int selected = carrier.Selection();
    if (selected >= 0 && selected < carrier.Count() && carrier.ItemText(selected) == text) {
        const int value = carrier.ItemValue(selected);
        return value != -1 ? render::CarrierPresetBytes(value) : TextBytes(text);
    }
    // A preset's name that is not the selected item (put back from the settings
    // or typed out) still means that carrier's picture.
    for (int i = 0; i < carrier.Count(); ++i)
        if (carrier.ItemText(i) == text && carrier.ItemValue(i) != -1)
            return render::CarrierPresetBytes(carrier.ItemValue(i));
    return TextBytes(text);
}

void RefreshTopBar() {
    tk::Window* w = nullptr;
    EditorControls c;
    if (!Editor(w, c) || !w->Visible()) return;
    render::PhoneStatus s;
    s.ClockText = c.PhoneTime->Text();
    s.SignalBars = base::IntValue(c.SignalCount->Text());
    s.NetworkKind = c.NetworkType->Selection();
    s.CarrierText = CarrierBytes(*c.Carrier);
    s.BatteryPercent = base::IntValue(c.Battery->Text());
    s.ShowPercent = c.ShowPercent->Checked();
    s.Charging = c.Charging->Checked();
    s.Show360 = c.Show360->Checked();
    s.RotationLock = c.Lock->Checked();
    s.Location = c.Gps->Checked();
    s.Alarm = c.Alarm->Checked();
    RenderTopBar(true, s, c.LeftName->Text(), base::IntValue(c.MessageCount->Text()));
}

void RenderTopBar(bool show, const render::PhoneStatus& status, const std::string& title, int unread) {
    if (!Renderer) return;
    PreviewRequests& log = PreviewRequestLog();
    ++log.topBars;
    log.status = status;
    log.title = title;
    log.unread = unread;
    const tk::Bytes png = Renderer->BuildTopBarPicture(status, title, unread);
    if (!show) return;
    tk::Window* w = EditorWindow();
    if (auto* box = w ? w->Get<tk::PictureBox>(kPreviewTop) : nullptr) box->SetPicture(png);
}

void RefreshChatContent() {
    // The top bar shows the chat scrolled under it: a moved bar takes it along.
    if (DrawChatAtTheBar()) RefreshTopBar();
}

void RenderChatContent(bool show, const render::ChatRecords& records, int position, const tk::Bytes& background) {
    tk::Window* w = nullptr;
    EditorControls c;
    if (!Renderer || !Editor(w, c)) return;
    const int offset = PreviewScale > 0 ? Trunc(-position / Scale()) : 0;
    PreviewRequests& log = PreviewRequestLog();
    ++log.chatPictures;
    log.backgroundOffset = offset;
    log.backgroundBytes = background.size();
    Renderer->SetBackground(background, offset);
    int height = 0;
    const tk::Bytes png = Renderer->BuildChatPicture(c.LeftAvatar->Picture(), c.RightAvatar->Picture(),
                                                     c.LeftName->Text(), records, false, height);
    if (show) {
        ShowChatPicture(png, height);
    } else {
        LayoutPreview();
    }
}

void ShowChatPicture(const tk::Bytes& png, int height) {
    tk::Window* w = EditorWindow();
    auto* box = w ? w->Get<tk::PictureBox>(kPreviewContent) : nullptr;
    if (!box) return;
    box->SetTag(DecimalText(height * Scale()));
    box->SetPicture(png);
    LayoutPreview();
}

void RefreshBottomBar() { RenderBottomBar(true); }

void RenderBottomBar(bool show) {
    if (!Renderer) return;
    ++PreviewRequestLog().bottomBars;
    const tk::Bytes png = Renderer->BuildBottomBarPicture();
    if (!show) return;
    tk::Window* w = EditorWindow();
    if (auto* box = w ? w->Get<tk::PictureBox>(kPreviewBottom) : nullptr) box->SetPicture(png);
}

void OnPreviewScrolled(tk::Event&) {
    tk::Window* w = nullptr;
    EditorControls c;
    if (!Editor(w, c)) return;
    // Only the picture moves; the background offset follows at the next rendering.
    c.PreviewContent->Move(std::nullopt, Trunc(c.PreviewTop->Height() - DrawnPosition(*c.PreviewScroll)));
}

void ApplyFontChoice(std::string face) {
    tk::Window* w = nullptr;
    EditorControls c;
    if (!Editor(w, c)) return;
    if (face.empty()) {
        c.Font->SetSelection(0);
        return;
    }
    if (face.front() == '@') face.erase(0, 1);
    c.Font->SetText(face);
    // A selection event goes on to write the selected item's text into the
    // combo after its handler; the face goes back in once it has.
    PendingFace() = face;
    ::PostMessageW(c.Font->Hwnd(), kRestoreFaceMessage, 0, 0);
}

void OnFontSelected(tk::Event&) {
    tk::Window* w = nullptr;
    EditorControls c;
    if (!Editor(w, c)) return;
    const int selected = c.Font->Selection();
    if (c.Font->ItemText(selected) == kCustomFont) {
        // A cancel is the dialog's own answer; the face alone cannot tell it.
        const DialogFont chosen = CommonDialog().AskFont();
        ApplyFontChoice(chosen.cancelled ? std::string() : chosen.face);
    } else if (selected >= 0) {
        // During the selection event the combo's text is still the old one.
        c.Font->SetSelection(selected);
    }
    ApplyPhoneFont();
    RefreshPreview();
}

// ---------------------------------------------------------------- controls

void OnPhoneTimeChanged(tk::Event&) { RefreshTopBar(); }
void OnBatteryChanged(tk::Event&) { RefreshTopBar(); }
void OnChargingClicked(tk::Event&) { RefreshTopBar(); }
void OnShowPercentClicked(tk::Event&) { RefreshTopBar(); }
void OnSignalCountChanged(tk::Event&) { RefreshTopBar(); }
void OnNetworkTypeSelected(tk::Event&) { RefreshTopBar(); }
void On360Clicked(tk::Event&) { RefreshTopBar(); }
void OnLockClicked(tk::Event&) { RefreshTopBar(); }
void OnGpsClicked(tk::Event&) { RefreshTopBar(); }
void OnAlarmClicked(tk::Event&) { RefreshTopBar(); }
void OnCarrierEdited(tk::Event&) { RefreshTopBar(); }
void OnMessageCountChanged(tk::Event&) { RefreshTopBar(); }
void OnLeftNameChanged(tk::Event&) { RefreshTopBar(); }
void OnBackgroundPictureClicked(tk::Event&) { RefreshChatContent(); }
void OnBackgroundPlainClicked(tk::Event&) { RefreshChatContent(); }

void OnCarrierSelected(tk::Event& e) {
    // During the selection event the text is still the old one.
    if (auto* carrier = dynamic_cast<tk::ComboBox*>(e.control); carrier && carrier->Selection() >= 0)
        carrier->SetSelection(carrier->Selection());
    RefreshTopBar();
}

void StepSpinByWheel(int distance) {
    auto* box = dynamic_cast<tk::EditBox*>(tk::EventControl());
    if (!box) return;
    const long long v = static_cast<long long>(base::IntValue(box->Text())) + (distance >= 0 ? 1 : -1);
    box->SetText(std::to_string(v));
    if (v < box->SpinMin()) {
        box->SetText(std::to_string(box->SpinMax()));
    } else if (v > box->SpinMax()) {
        box->SetText(std::to_string(box->SpinMin()));
    }
}

void OnBatteryWheel(tk::Event& e) { StepSpinByWheel(e.wheel); }
void OnSignalCountWheel(tk::Event& e) { StepSpinByWheel(e.wheel); }
void OnMessageCountWheel(tk::Event& e) { StepSpinByWheel(e.wheel); }
void OnVoiceDurationWheel(tk::Event& e) { StepSpinByWheel(e.wheel); }

void OnPickBackgroundClicked(tk::Event&) {
    const std::string path = AskPicture("选择聊天框背景图");
    if (path.empty()) return;
    tk::Window* w = EditorWindow();
    if (auto* box = w ? w->Get<tk::EditBox>(kBackgroundPath) : nullptr) box->SetText(path);
}

void OnLoadLeftAvatarClicked(tk::Event&) { LoadAvatar(kLeftAvatar, "选择对方头像"); }
void OnLoadRightAvatarClicked(tk::Event&) { LoadAvatar(kRightAvatar, "选择自己头像"); }

void UseChatPicture(const std::string& path) {
    tk::Window* w = EditorWindow();
    if (!w || path.empty()) return;
    if (static_cast<double>(base::FileSize(path)) / 1048576.0 - 1 > 0.0000001)
        tk::Dialogs().MessageBox(w->Hwnd(), kPictureTooLarge, tk::MessageButtons::Ok);
    if (auto* box = w->Get<tk::EditBox>(kChatPicturePath)) box->SetText(path);
}

void OnPickChatPictureClicked(tk::Event&) { UseChatPicture(AskPicture("选择图片")); }

// ---------------------------------------------------------------- record input

void AddRecordFromEditor(int sender) {
    tk::Window* w = nullptr;
    EditorControls c;
    if (!Editor(w, c)) return;
    const auto add = [sender](int kind, const tk::Control& input) { AppendRecord("", kind, sender, input.Text(), true); };
    switch (c.RecordTabs->Page()) {
        case 0:
            add(render::KindNotice, *c.NoticeText);
            c.NoticeText->SetText("");
            break;
        case 1:
            add(render::KindText, *c.ChatText);
            c.ChatText->SetText("");
            break;
        case 2:
            add(render::KindTransfer, *c.TransferAmount);
            c.ReceiveAmount->SetText(c.TransferAmount->Text());
            c.TransferAmount->SetText("");
            break;
        case 3:
            add(render::KindMoneyReceived, *c.ReceiveAmount);
            c.ReceiveAmount->SetText("");
            break;
        case 4:
            add(render::KindVoice, *c.VoiceSeconds);
            c.VoiceSeconds->SetText(std::to_string(tk::RandomInt(1, 60)));
            break;
        case 5:
            add(render::KindPicture, *c.ChatPicturePath);
            c.ChatPicturePath->SetText("");
            break;
        case 6:
            add(render::KindRedPacket, *c.RedPacketText);
            c.RedPacketText->SetText("");
            break;
        default: break;
    }
}

void OnSendAsMeClicked(tk::Event&) { AddRecordFromEditor(1); }
void OnSendAsOtherClicked(tk::Event&) { AddRecordFromEditor(0); }
void OnNoticeTextKeyDown(tk::Event& e) { AddOnEnter(e); }
void OnChatTextKeyDown(tk::Event& e) { AddOnEnter(e); }
void OnTransferAmountKeyDown(tk::Event& e) { AddOnEnter(e); }
void OnReceiveAmountKeyDown(tk::Event& e) { AddOnEnter(e); }
void OnVoiceDurationKeyDown(tk::Event& e) { AddOnEnter(e); }

// ---------------------------------------------------------------- checks

PreviewRequests& PreviewRequestLog() {
    static PreviewRequests log;
    return log;
}

void SetEditorStartupObserver(std::function<void(std::string_view step)> observer) {
    StartupObserver() = std::move(observer);
}

}  // namespace app
