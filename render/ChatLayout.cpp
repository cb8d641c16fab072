#include "render/ChatLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "base/Text.h"

namespace render {

int GetMetric(int code) {
    switch (code) {
    case 0: return kScreenWidth;
    case 1: return kScreenHeight;
    case 2: return kTopBarHeight;
    case 3: return kChatViewportHeight;
    case 5: return kBottomBarHeight;
    default: return -1;
    }
}

std::string ReplacePartnerName(std::string_view content, std::string_view partnerName) {
    return base::ReplaceAll(content, "$name$", partnerName);
}

std::string FormatAmount(std::string_view text, bool defaultFraction, bool addPlus, bool group) {
    // Integer part and the text between the first and a second "." (the rest is dropped).
    std::string_view integer = text;
    std::string_view fraction;
    if (std::size_t dot = text.find('.'); dot != std::string_view::npos) {
        integer = text.substr(0, dot);
        fraction = text.substr(dot + 1);
        if (std::size_t dot2 = fraction.find('.'); dot2 != std::string_view::npos) fraction = fraction.substr(0, dot2);
    }
    char sign = 0;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        sign = text[0];
        if (!integer.empty()) integer.remove_prefix(1);
    } else if (addPlus) {
        sign = '+';
    }
    std::string digits;
    std::string_view rest = integer;
    while (!rest.empty()) {
        std::size_t take = std::min<std::size_t>(3, rest.size());
        std::string piece = group && rest.size() > 3 ? "," : "";
        piece.append(rest.substr(rest.size() - take));
        digits = piece + digits;
        rest.remove_suffix(take);
    }
    std::string out;
    if (sign) out.push_back(sign);
    out += digits;
    if (defaultFraction && fraction.empty()) {
        out += ".00";
    } else {
        out.push_back('.');
        out.append(fraction);
    }
    return out;
}

int TextRecordHeight(int lines) { return 45 * lines + 14 * (lines - 1) + 77; }
int NoticeRecordHeight(int lines) { return 38 * lines + 10 * (lines - 1) + 28; }

int ChatPictureHeight(long long endY, int limit) {
    return static_cast<int>(std::clamp<long long>(endY, GetMetric(3), std::max(limit, GetMetric(3))));
}

IntPoint AvatarFramePosition(int x, int y, bool mine) {
    return mine ? IntPoint{x + kScreenWidth - 153, y - 3} : IntPoint{x + 27, y - 3};
}

IntRect AvatarRect(int x, int y, bool mine) {
    return mine ? IntRect{x + kScreenWidth - 150, y, 120, 120} : IntRect{x + 30, y, 120, 120};
}

TextBubbleLayout LayOutTextBubble(int x, int y, bool mine, int lines, int firstLineWidth) {
    TextBubbleLayout l;
    const double s = lines == 1 ? firstLineWidth : kTextMaxWidth;
    l.Height = TextRecordHeight(lines);
    const int width = static_cast<int>(s + 95);
    l.Bubble = {mine ? static_cast<int>(x + kScreenWidth - 170 - (s + 95)) : x + 167, y, width, l.Height};
    l.TextX = mine ? static_cast<int>(x + kScreenWidth - (s + 233)) : x + 215;
    l.FirstLineY = y + 38;
    return l;
}

VoiceBubbleLayout LayOutVoiceBubble(int x, int y, bool mine, int seconds) {
    VoiceBubbleLayout l;
    l.Seconds = std::clamp(seconds, 2, 60);
    const int w = static_cast<int>((5 * l.Seconds + 150) * 1.5);
    l.Bubble = {mine ? x + kScreenWidth - (w + 170) : x + 167, y, w, kVoiceRecordHeight};
    l.Label = {mine ? x + kScreenWidth - (w + 270) : x + w + 187, y + 48};
    l.LabelText = std::to_string(l.Seconds) + "''";
    return l;
}

NoticeLayout LayOutNotice(int x, int y, int lines, int firstLineWidth) {
    NoticeLayout l;
    const double half = (kScreenWidth - static_cast<double>(firstLineWidth)) / 2;
    l.Box = {static_cast<int>(x + half - 17), y, firstLineWidth + 34, NoticeRecordHeight(lines)};
    l.TextX = static_cast<int>(x + half - 8);
    l.FirstLineY = y + 12;
    return l;
}

bool EndsWithRedPacketWord(std::string_view line) {
    // "红包" in GBK
    static constexpr std::string_view kWord = "\xBA\xEC\xB0\xFC";
    return line.size() >= kWord.size() && line.substr(line.size() - kWord.size()) == kWord;
}

CardLayout LayOutCard(int x, int y, bool mine) {
    if (mine) return {{x + kScreenWidth - 830, y, kCardWidth, kCardRecordHeight}, {x + 448, y}};
    return {{x + 177, y, kCardWidth, kCardRecordHeight}, {x + 229, y}};
}

PictureLayout LayOutPicture(int width, int height) {
    PictureLayout l;
    if (width <= 0 || height <= 0) return l;
    l.CropWidth = width;
    l.CropHeight = height;
    const double shown = static_cast<double>(height) * kPictureShownWidth / width;
    l.ShownHeight = static_cast<int>(shown);
    if (l.ShownHeight < kMinPictureShownHeight) {
        // Keep the bubble whole: show the middle of the picture at the lowest height.
        l.ShownHeight = kMinPictureShownHeight;
        l.CropWidth = std::max(1, static_cast<int>(static_cast<double>(height) * kPictureShownWidth / kMinPictureShownHeight));
        l.CropX = (width - l.CropWidth) / 2;
        l.Cropped = true;
    } else if (l.ShownHeight > kMaxPictureShownHeight) {
        l.ShownHeight = kMaxPictureShownHeight;
        l.CropHeight = std::max(1, static_cast<int>(static_cast<double>(width) * kMaxPictureShownHeight / kPictureShownWidth));
        l.CropY = (height - l.CropHeight) / 2;
        l.Cropped = true;
    }
    return l;
}

int PictureLeft(int x, bool mine) { return mine ? x + kScreenWidth - 170 - kPictureShownWidth : x + 167; }

bool BackgroundRect(int width, int height, int scrollOffset, RealRect& out) {
    if (width <= 0 || height <= 0) return false;
    float r = static_cast<float>(static_cast<double>(GetMetric(1) - GetMetric(5)) / height);
    if (width * static_cast<double>(r) - GetMetric(0) < -1e-7) r = static_cast<float>(static_cast<double>(GetMetric(0)) / width);
    r = static_cast<float>(r * 1.1);
    out.Width = static_cast<float>(width * static_cast<double>(r));
    out.Height = static_cast<float>(height * static_cast<double>(r));
    out.X = static_cast<float>(-(width * static_cast<double>(r) - GetMetric(0)) / 2);
    out.Y = static_cast<float>(-(GetMetric(2) + static_cast<double>(scrollOffset)));
    return true;
}

std::string BackLabel(int unread) {
    std::string label = "Velto";
    if (unread != 0) {
        label.push_back('(');
        label.append(std::to_string(unread));
        label.push_back(')');
    }
    return label;
}

int CentredTextLeft(int originX, int textWidth) {
    return static_cast<int>(originX + (kScreenWidth - static_cast<double>(textWidth)) / 2 - 2);
}

std::string WithoutEmojiLetters(std::string_view text) {
    auto removeAll = [](std::string s, std::string_view what) {
        for (std::size_t p = s.find(what); p != std::string::npos; p = s.find(what, p)) s.erase(p, what.size());
        return s;
    };
    return removeAll(removeAll(std::string(text), "/e"), "/q");
}

}  // namespace render

namespace render {
long long ChatEndY(const std::vector<int>& recordHeights) {
    long long y = kFirstRecordTop;
    for (int h : recordHeights) y += static_cast<long long>(h) + kRecordGap;
    return y;
}
}  // namespace render
