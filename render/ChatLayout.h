#pragma once
// The chat picture's layout arithmetic, kept apart from the drawing so that every
// position and size can be checked without a canvas.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace render {

// Full-resolution screen of the imitated phone, in pixels: the one definition of
// these measures.
constexpr int kScreenWidth = 1242;
constexpr int kScreenHeight = 2208;
constexpr int kTopBarHeight = 192;
constexpr int kStatusBarHeight = 60;
constexpr int kBottomBarHeight = 135;
constexpr int kChatViewportHeight = kScreenHeight - kTopBarHeight - kBottomBarHeight;  // 1881
static_assert(kChatViewportHeight == 1881);

// Chat content: first record's top and the gap after every record.
constexpr int kFirstRecordTop = 24;
constexpr int kRecordGap = 63;
// GDI+ bitmaps and the preview keep row counts in 16 bits; a 32-bit process
// cannot hold much more than this many full-width rows twice over anyway.
constexpr int kMaxChatHeight = 32767;

constexpr int kVoiceRecordHeight = 123;
constexpr int kCardRecordHeight = 282;
constexpr int kCardWidth = 646;

// Picture messages are shown this wide.
constexpr int kPictureShownWidth = 272;
// The photo mask's fixed rows (79 above, 10 below the stretched band): anything
// lower would make its corners overlap, so very wide pictures are cropped instead.
constexpr int kMinPictureShownHeight = 89;
// A very tall picture is cropped to three viewports rather than dwarfing the chat.
constexpr int kMaxPictureShownHeight = 3 * kChatViewportHeight;

// Widths and spacing of the message texts.
constexpr int kTextMaxWidth = 715;
constexpr int kTextAdjust = -18;
constexpr int kNoticeMaxWidth = 1098;
constexpr int kNoticeAdjust = -11;

// Screen measures by code: 0 width, 1 height, 2 top bar, 3 chat viewport, 5 bottom bar; else -1.
int GetMetric(int code);

// Every "$name$" of the content replaced by the partner's name (exact case).
std::string ReplacePartnerName(std::string_view content, std::string_view partnerName);

// The amount as the money cards show it (GBK bytes are counted as characters).
std::string FormatAmount(std::string_view text, bool defaultFraction, bool addPlus, bool group);

// Record heights for n wrapped lines.
int TextRecordHeight(int lines);
int NoticeRecordHeight(int lines);

// The chat picture's height for the y where the records ended, within 1881 ... limit.
int ChatPictureHeight(long long endY, int limit = kMaxChatHeight);

struct IntRect {
    int X = 0, Y = 0, Width = 0, Height = 0;
    bool operator==(const IntRect&) const = default;
};
struct IntPoint {
    int X = 0, Y = 0;
    bool operator==(const IntPoint&) const = default;
};

// Avatar frame (126 x 126) and the avatar rectangle (120 x 120) beside a message at (x, y).
IntPoint AvatarFramePosition(int x, int y, bool mine);
IntRect AvatarRect(int x, int y, bool mine);

// Text message: bubble and text origin for n lines, the first of measured width
// `firstLineWidth` (ignored for two or more lines, which take the full width).
struct TextBubbleLayout {
    IntRect Bubble;
    int TextX = 0;
    int FirstLineY = 0;
    int LinePitch = 59;
    int Height = 0;
};
TextBubbleLayout LayOutTextBubble(int x, int y, bool mine, int lines, int firstLineWidth);

// Voice message of the given seconds (clamped to 2 ... 60).
struct VoiceBubbleLayout {
    int Seconds = 2;
    IntRect Bubble;
    IntPoint Label;
    std::string LabelText;  // e.g. "10''"
};
VoiceBubbleLayout LayOutVoiceBubble(int x, int y, bool mine, int seconds);

// Notice line: box centred on the first line's width w1.
struct NoticeLayout {
    IntRect Box;
    int TextX = 0;
    int FirstLineY = 0;
    int LinePitch = 48;
};
NoticeLayout LayOutNotice(int x, int y, int lines, int firstLineWidth);
// A notice line whose last two characters are the red-packet word gets that word coloured.
bool EndsWithRedPacketWord(std::string_view line);

// Money and red-packet cards: card rectangle and the content origin inside it.
struct CardLayout {
    IntRect Card;
    IntPoint Origin;
};
CardLayout LayOutCard(int x, int y, bool mine);

// Picture message: how a picture of w x h is shown (0 height when it has no size),
// and which part of it is used (the whole picture unless cropped).
struct PictureLayout {
    int ShownHeight = 0;
    int CropX = 0, CropY = 0, CropWidth = 0, CropHeight = 0;
    bool Cropped = false;
};
PictureLayout LayOutPicture(int width, int height);
int PictureLeft(int x, bool mine);

// Chat background drawn into (X, Y, Width, Height) on the chat picture; false when
// the picture has no size.
struct RealRect {
    float X = 0, Y = 0, Width = 0, Height = 0;
};
bool BackgroundRect(int width, int height, int scrollOffset, RealRect& out);
// More than 10 bytes count as a background picture; fewer mean the plain colour.
inline bool IsBackgroundPicture(std::size_t byteCount) { return byteCount > 10; }

// Title bar: label beside the back arrow, and the title's left edge for its width.
std::string BackLabel(int unread);
int CentredTextLeft(int originX, int textWidth);

// Emoji code letters removed, as the bubble and title widths are measured.
std::string WithoutEmojiLetters(std::string_view text);

}  // namespace render

namespace render {
// Where the records end: the first top, then each record's height and the gap.
long long ChatEndY(const std::vector<int>& recordHeights);
}  // namespace render
