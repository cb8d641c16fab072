#pragma once
// GBK source file: holds program texts.
// MainEditorWindow: the status-bar, title, background, avatar and record controls,
// and the live preview of the three pictures.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Toolkit.h"
#include "render/ChatRecord.h"
#include "render/StatusLayout.h"

namespace app {

tk::WindowDef EditorWindowDef();
// Loads the editor (modeless, no owner); the loaded one when it exists.
tk::Window* LoadEditorWindow();
// The loaded editor, nullptr when none.
tk::Window* EditorWindow();

// The editor's controls, typed (names in app/EditorNames.h).
struct EditorControls {
    tk::Browser* Notice = nullptr;
    tk::Label* LinkLabel = nullptr;
    tk::Button* RefreshButton = nullptr;
    tk::Button* SaveButton = nullptr;
    tk::Button* CopyButton = nullptr;
    tk::TabControl* ParamTabs = nullptr;
    tk::EditBox* PhoneTime = nullptr;
    tk::EditBox* Battery = nullptr;
    tk::CheckBox* Charging = nullptr;
    tk::CheckBox* ShowPercent = nullptr;
    tk::EditBox* SignalCount = nullptr;
    tk::ComboBox* NetworkType = nullptr;
    tk::ComboBox* Font = nullptr;
    tk::CheckBox* Show360 = nullptr;
    tk::CheckBox* Lock = nullptr;
    tk::CheckBox* Gps = nullptr;
    tk::CheckBox* Alarm = nullptr;
    tk::ComboBox* Carrier = nullptr;
    tk::EditBox* MessageCount = nullptr;
    tk::RadioButton* BackgroundPicture = nullptr;
    tk::RadioButton* BackgroundPlain = nullptr;
    tk::EditBox* BackgroundPath = nullptr;
    tk::EditBox* LeftName = nullptr;
    tk::EditBox* RightName = nullptr;
    tk::PictureBox* LeftAvatar = nullptr;
    tk::PictureBox* RightAvatar = nullptr;
    tk::TabControl* RecordTabs = nullptr;
    tk::ComboBox* NoticeText = nullptr;
    tk::EditBox* ChatText = nullptr;
    tk::EditBox* TransferAmount = nullptr;
    tk::EditBox* ReceiveAmount = nullptr;
    tk::EditBox* VoiceSeconds = nullptr;
    tk::EditBox* ChatPicturePath = nullptr;
    tk::EditBox* RedPacketText = nullptr;
    tk::ListView* RecordList = nullptr;
    tk::ContainerBox* PreviewFrame = nullptr;
    tk::PictureBox* PreviewTop = nullptr;
    tk::PictureBox* PreviewContent = nullptr;
    tk::PictureBox* PreviewBottom = nullptr;
    tk::ScrollBar* PreviewScroll = nullptr;

    static EditorControls Of(const tk::Window& w);
    // Every member found.
    bool Complete() const;
};

// Start-up.
void OnEditorCreated(tk::Event& e);
void InitEditor(tk::Window& w);
void LoadBatteryStrips();
void LoadPrivateFonts();
void PrepareRendererSurfaces();

// The preview.
void LayoutPreview();
// Font, chat content, top bar, bottom bar, in this order.
void RefreshPreview();
void ApplyPhoneFont();
void RefreshTopBar();
void RenderTopBar(bool show, const render::PhoneStatus& status, const std::string& title, int unread);
void RefreshChatContent();
void RenderChatContent(bool show, const render::ChatRecords& records, int position, const tk::Bytes& background);
// Shows a chat picture H pixels high: the content box's tag and picture, then the layout.
void ShowChatPicture(const tk::Bytes& png, int height);
void RefreshBottomBar();
void RenderBottomBar(bool show);
// The status-bar carrier value of the carrier box: a preset's 4 bytes or the text's GBK bytes.
std::vector<std::uint8_t> CarrierBytes(const tk::ComboBox& carrier);

// The font dialog's answer: an empty face (cancelled) selects "Æ»¹û×ÖÌå" again;
// otherwise the face, without a leading "@", becomes the combo's text.
void ApplyFontChoice(std::string face);
// The chosen chat picture: a file over 1 MiB is warned about, and its path is taken.
void UseChatPicture(const std::string& path);

// Record input.
void AddRecordFromEditor(int sender);
// Steps the spin edit box that raised the event by one, wrapping at its range.
void StepSpinByWheel(int distance);

// Handlers.
void OnPhoneTimeChanged(tk::Event& e);
void OnBatteryChanged(tk::Event& e);
void OnBatteryWheel(tk::Event& e);
void OnChargingClicked(tk::Event& e);
void OnShowPercentClicked(tk::Event& e);
void OnSignalCountChanged(tk::Event& e);
void OnSignalCountWheel(tk::Event& e);
void OnNetworkTypeSelected(tk::Event& e);
void OnFontSelected(tk::Event& e);
void On360Clicked(tk::Event& e);
void OnLockClicked(tk::Event& e);
void OnGpsClicked(tk::Event& e);
void OnAlarmClicked(tk::Event& e);
void OnCarrierSelected(tk::Event& e);
void OnCarrierEdited(tk::Event& e);
void OnMessageCountChanged(tk::Event& e);
void OnMessageCountWheel(tk::Event& e);
void OnBackgroundPictureClicked(tk::Event& e);
void OnBackgroundPlainClicked(tk::Event& e);
void OnPickBackgroundClicked(tk::Event& e);
void OnLeftNameChanged(tk::Event& e);
void OnLoadLeftAvatarClicked(tk::Event& e);
void OnLoadRightAvatarClicked(tk::Event& e);
void OnPickChatPictureClicked(tk::Event& e);
void OnSendAsMeClicked(tk::Event& e);
void OnSendAsOtherClicked(tk::Event& e);
void OnNoticeTextKeyDown(tk::Event& e);
void OnChatTextKeyDown(tk::Event& e);
void OnTransferAmountKeyDown(tk::Event& e);
void OnReceiveAmountKeyDown(tk::Event& e);
void OnVoiceDurationKeyDown(tk::Event& e);
void OnVoiceDurationWheel(tk::Event& e);
void OnPreviewScrolled(tk::Event& e);

// For checks: what the preview asked of the renderer.
struct PreviewRequests {
    int topBars = 0, chatPictures = 0, bottomBars = 0;
    // The last top bar's arguments.
    render::PhoneStatus status;
    std::string title;
    int unread = 0;
    // The last chat picture's background offset and background size in bytes.
    int backgroundOffset = 0;
    std::size_t backgroundBytes = 0;
    // The last face handed to the renderer (empty: the built-in phone fonts).
    std::string face;
};
PreviewRequests& PreviewRequestLog();
// Called with the name of each start-up step as it begins (for checks).
void SetEditorStartupObserver(std::function<void(std::string_view step)> observer);

}  // namespace app
