#pragma once
// The pictures and fonts the program carries. Each function returns the encoded
// bytes (PNG, 32-bit RGBA; or TrueType) of one embedded file; an index out of range
// gives an empty span. The bytes live for the whole run.
#include <cstdint>
#include <span>

namespace assets {

using Bytes = std::span<const std::uint8_t>;

// Chat bubbles and boxes; the nine-patch ones carry magenta guide lines.
Bytes AvatarFrame();
Bytes TextBubbleLeft();
Bytes TextBubbleRight();
Bytes VoiceBubbleLeft();
Bytes VoiceBubbleRight();
Bytes NoticeBox();

// Money cards, their icons and the picture-message masks and frames.
Bytes CardLeft();
Bytes CardRight();
Bytes RedPacketCardRight();
Bytes TransferIcon();
Bytes ReceivedIcon();
Bytes RedPacketIcon();
Bytes CardFooterLogo();
Bytes PhotoMaskLeft();
Bytes PhotoMaskRight();
Bytes PhotoFrameLeft();
Bytes PhotoFrameRight();

// Top and bottom bar.
Bytes TopBarGradient();
Bytes BackArrowIcon();
Bytes PersonIcon();
Bytes InputBarPicture();

// Status bar.
Bytes SignalDots(int n);       // n = 1..5 dots filled
Bytes CarrierPictures(int i);  // 0 中国联通, 1 中国移动, 2 中国电信
Bytes NetworkIcons(int i);     // 0 "3G", 1 "4G", 2 Wi-Fi
Bytes StatusIcons(int i);      // 0 charging bolt, 1 location, 2 alarm, 3 rotation lock, 4 round plus
Bytes BatteryStripPlain();     // 900 x 31: twelve 75 x 31 cells
Bytes BatteryStripCharging();

// The three digit fonts, in the order the private collection takes them; each has
// a family name of its own: "Roboto", "Roboto Medium", "Roboto W300". The thin one,
// for the amounts, is Roboto Light under a family name that sorts after the others.
Bytes DigitFontRegular();
Bytes DigitFontBold();
Bytes DigitFontThin();

// The editor's avatar boxes before the user picks one: Left is the other party
// (图片框_头像_左边), Right is me (图片框_头像_右边). 120 x 120.
Bytes DefaultAvatarLeft();
Bytes DefaultAvatarRight();

// The screen capture window: its canvas's 32 x 32 cursor (hot spot at 9, 5), and the
// red cross (12 x 12) and tick (16 x 12) of its cancel and confirm buttons.
Bytes CaptureCursor();
Bytes CaptureCancelPicture();
Bytes CaptureConfirmPicture();

// The emoji picker's image lists, each one PNG of 23 x 23 cells side by side (picture i
// at x = 23 i): set 0 the "emoji" page (471 pictures, picture i shows the file
// emoji_i.png), set 1 the "QQ表情" page (105 pictures, picture i shows
// Expression_(i+1)@2x.png). The last picture of each list is never shown and is fully
// transparent. One decode per list: one per picture took about a second under Wine.
inline constexpr int kEmojiPickerCellSize = 23;
int EmojiPickerListSize(int set);
Bytes EmojiPickerStrip(int set);

}  // namespace assets
