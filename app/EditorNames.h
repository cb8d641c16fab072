#pragma once
// GBK source file: holds program texts.
// The names of MainEditorWindow's controls and menus, declared once: the window
// definition and every handler that reaches a control use these constants, so a
// misspelt name does not build.
namespace app::editor {

inline constexpr char kWindow[] = "MainEditorWindow";

// Top strip.
inline constexpr char kNotice[] = "Notice";
inline constexpr char kLinkLabel[] = "标签_网址";
inline constexpr char kRefreshButton[] = "按钮_生成";      // "刷新预览"
inline constexpr char kSaveButton[] = "按钮_生成2";        // "保存"
inline constexpr char kCopyButton[] = "按钮_生成1";        // "复制截图"

// Parameter pages and their groups.
inline constexpr char kParamTabs[] = "选择夹2";            // "android", "ios"
inline constexpr char kPhoneGroup[] = "分组框_手机参数";
inline constexpr char kVeltoGroup[] = "分组框_Velto参数";
inline constexpr char kRecordsGroup[] = "分组框_聊天记录";

// Status bar.
inline constexpr char kPhoneTime[] = "编辑框_手机时间";
inline constexpr char kBattery[] = "编辑框_电量";
inline constexpr char kCharging[] = "选择框_电量_充电中";
inline constexpr char kShowPercent[] = "选择框_电量_显示百分比";
inline constexpr char kSignalCount[] = "编辑框_信号个数";
inline constexpr char kNetworkType[] = "组合框_IOS8_上网类型";
inline constexpr char kFont[] = "组合框_IOS8_字体";
inline constexpr char k360[] = "选择框_IOS8_360";
inline constexpr char kLock[] = "选择框_IOS8_锁定";
inline constexpr char kGps[] = "选择框_IOS8_GPS";
inline constexpr char kAlarm[] = "选择框_IOS8_闹钟";
inline constexpr char kCarrier[] = "编辑框_IOS8_运营商";

// Title, background, names and avatars.
inline constexpr char kMessageCount[] = "编辑框_IOS8_消息数量";
inline constexpr char kBackgroundPicture[] = "单选框_IOS8_背景_图片";
inline constexpr char kBackgroundPlain[] = "单选框_IOS8_背景_纯色";
inline constexpr char kBackgroundPath[] = "编辑框_IOS8_背景_图片_路径";
inline constexpr char kPickBackground[] = "选择运营图片1";
inline constexpr char kLeftName[] = "编辑框_左边";
inline constexpr char kRightName[] = "编辑框_右边";
inline constexpr char kLeftAvatar[] = "图片框_头像_左边";
inline constexpr char kRightAvatar[] = "图片框_头像_右边";
inline constexpr char kLoadLeftAvatar[] = "按钮9";
inline constexpr char kLoadRightAvatar[] = "按钮3";
inline constexpr char kCaptureLeftAvatar[] = "按钮8";
inline constexpr char kCaptureRightAvatar[] = "按钮4";
inline constexpr char kRandomLeft[] = "按钮2";
inline constexpr char kRandomRight[] = "按钮1";

// Record-input pages (page index = position in this list) and the send buttons.
inline constexpr char kRecordTabs[] = "选择夹1";
inline constexpr char kNoticeText[] = "编辑框_时间and提示框";   // page 0
inline constexpr char kChatText[] = "编辑框_聊天内容";          // page 1
inline constexpr char kTransferAmount[] = "编辑框_转账金额";    // page 2
inline constexpr char kReceiveAmount[] = "编辑框_收款金额";     // page 3
inline constexpr char kVoiceSeconds[] = "语音时长";             // page 4
inline constexpr char kChatPicturePath[] = "编辑框_IOS8_聊天_图片_路径";  // page 5
inline constexpr char kPickChatPicture[] = "选择聊天图片";
inline constexpr char kRedPacketText[] = "编辑框_聊天_红包留言";  // page 6
inline constexpr char kSendAsMe[] = "按钮6";
inline constexpr char kSendAsOther[] = "按钮5";
// The record list view and its menu: kRecordListName, kRecordMenuName (ChatRecords.h).

// Preview.
inline constexpr char kPreviewFrame[] = "外形框3";
inline constexpr char kPreviewTop[] = "图片框_头";
inline constexpr char kPreviewContent[] = "图片框_内容";
inline constexpr char kPreviewBottom[] = "图片框_底部";
inline constexpr char kPreviewScroll[] = "纵向滚动条1";

// The emoji menu of the three name and text boxes.
inline constexpr char kEmojiMenu[] = "表情右键";
inline constexpr char kEmojiMenuItem[] = "添加表情";

}  // namespace app::editor
