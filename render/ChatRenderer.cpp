#include "render/ChatRenderer.h"

#include <algorithm>
#include <string>

#include "base/Text.h"
#include "gfx/GfxBitmapCanvas.h"
#include "gfx/GfxImageAttributes.h"
#include "gfx/GfxSolidBrush.h"
#include "render/NinePatch.h"
#include "render/PictureConvert.h"
#include "render/PictureFile.h"
#include "render/RenderDrawing.h"
#include "render/RichText.h"
#include "render/TextEngine.h"

namespace render {

namespace {

constexpr gfx::ARGB kWhite = 0xFFFFFFFF;
constexpr gfx::ARGB kBlack = 0xFF000000;
constexpr gfx::ARGB kVoiceGrey = 0xFF969696;      // RGB(150, 150, 150)
constexpr gfx::ARGB kRedPacketBlue = 0xFF526A90;  // RGB(82, 106, 144)
constexpr gfx::ARGB kFooterGrey = 0xFF999999;     // RGB(153, 153, 153)
constexpr gfx::ARGB kPhotoKey = 0xFFFF00FE;       // the masks' outside colour
constexpr COLORREF kPlainBackground = RGB(235, 235, 235);

// GBK texts of the cards.
constexpr std::string_view kTransferTo = "\xD7\xAA\xD5\xCB\xB8\xF8";   // "转账给"
constexpr std::string_view kYou = "\xC4\xE3";                          // "你"
constexpr std::string_view kReceived = "\xD2\xD1\xCA\xD5\xC7\xAE";     // "已收钱"
constexpr std::string_view kOpenRedPacket = "\xB2\xE9\xBF\xB4\xBA\xEC\xB0\xFC";  // "查看红包"
constexpr std::string_view kTransferFooter = "Velto\xD7\xAA\xD5\xCB";  // "Velto转账"
constexpr std::string_view kRedPacketFooter = "Velto\xBA\xEC\xB0\xFC";  // "Velto红包"

bool IsMine(int sender) { return sender != 0; }

}  // namespace

ChatRenderer::ChatRenderer(std::wstring programFolder)
    : programFolder_(std::move(programFolder)), pictures_(RendererPictures::Embedded()) {
    gfx::GfxInstance& instance = gfx::RenderInstance();
    if (instance.GdiplusToken == 0) startedGdiplus_ = instance.StartGdiplus();
    StatusBar.UseFonts(&Fonts);
    StatusBar.UsePictures(&pictures_);
    StatusBar.UseProgramFolder(&programFolder_);
}

ChatRenderer::~ChatRenderer() {
    // Every native object of the render instance goes before its GDI+ start-up.
    StatusBar.DetachCanvas();
    TopSurface.Release();
    ChatSurface.Release();
    BottomSurface.Release();
    Fonts.Release();
    BackgroundPicture.clear();
    if (startedGdiplus_) gfx::RenderInstance().StopGdiplus();
}

bool ChatRenderer::CreateSurfaces() {
    const bool top = TopSurface.Create(kScreenWidth, kTopBarHeight);
    const bool bottom = BottomSurface.Create(kScreenWidth, kBottomBarHeight);
    StatusBar.AttachCanvas(TopSurface);
    return top && bottom;
}

// ---- background ----

void ChatRenderer::SetBackground(ByteView picture, int scrollOffset) {
    // A file too large to be a sensible picture counts as none, like a missing one.
    if (!IsBackgroundPicture(picture.size()) || picture.size() > kMaxPictureFileBytes) {
        HasBackgroundPicture = 0;
        BackgroundColour = kPlainBackground;
    } else {
        HasBackgroundPicture = 1;
        BackgroundPicture.assign(picture.begin(), picture.end());
    }
    ScrollOffset = scrollOffset;
}

void ChatRenderer::DrawChatBackground() {
    if (HasBackgroundPicture == 1) {
        gfx::GfxBitmap picture;
        if (!DecodePicture(BackgroundPicture, picture)) return;
        RealRect r;
        if (!BackgroundRect(picture.GetWidth(), picture.GetHeight(), ScrollOffset, r)) return;
        ReduceForDrawing(BackgroundPicture, picture, static_cast<int>(r.Width), static_cast<int>(r.Height));
        ChatSurface.DrawImageRect(picture, r.X, r.Y, r.Width, r.Height);
        return;
    }
    gfx::GfxSolidBrush brush;
    brush.Create(gfx::ColorRefToArgb(BackgroundColour));
    ChatSurface.FillRectangle(brush, 0, 0, static_cast<float>(ChatSurface.GetWidth()),
                              static_cast<float>(ChatSurface.GetHeight()));
}

// ---- chat content ----

Bytes ChatRenderer::BuildChatPicture(ByteView avatarOther, ByteView avatarMine, std::string_view partnerName,
                                     const ChatRecords& records, bool measureOnly, int& height) {
    // The caller's records are never changed: names are replaced in a copy.
    ChatRecords copy = records;
    ChatSurface.Release();
    int pictureHeight = 0;
    if (measureOnly) {
        if (!ChatSurface.Create(1, 1)) return {};
    } else {
        int ignored = 0;
        const Bytes measured = BuildChatPicture(avatarOther, avatarMine, partnerName, copy, true, ignored);
        if (measured.empty()) {
            height = 0;
            return {};
        }
        pictureHeight = ChatPictureHeight(base::IntValue(std::string(measured.begin(), measured.end())), ChatHeightLimit);
        // A surface that cannot be made is a failure, not an empty picture of some height.
        if (!ChatSurface.Create(kScreenWidth, pictureHeight) || ChatSurface.GetHBitmap() == nullptr) {
            ChatSurface.Release();
            height = 0;
            return {};
        }
    }
    DrawChatBackground();
    long long y = kFirstRecordTop;
    for (ChatRecord& record : copy) {
        record.Content = ReplacePartnerName(record.Content, partnerName);
        // Past the tallest picture nothing more is visible; the end y only needs to pass it.
        if (y <= ChatHeightLimit) {
            y += DrawRecord({0, static_cast<int>(y)}, record, avatarOther, avatarMine, partnerName);
        }
        y += kRecordGap;
    }
    if (measureOnly) {
        const std::string text = std::to_string(std::min<long long>(y, ChatHeightLimit + 1LL));
        return Bytes(text.begin(), text.end());
    }
    height = pictureHeight;
    Bytes png = ChatSurface.EncodeToBytes();
    if (png.empty()) height = 0;
    return png;
}

int ChatRenderer::DrawRecord(IntPoint origin, const ChatRecord& record, ByteView avatarOther, ByteView avatarMine,
                             std::string_view partnerName) {
    const ByteView avatar = IsMine(record.Sender) ? avatarMine : avatarOther;
    switch (record.Kind) {
    case KindNotice: return DrawNoticeRecord(origin, record.Content);
    case KindText: return DrawTextRecord(origin, record.Sender, avatar, record.Content);
    case KindPicture: {
        const Bytes picture = ReadPictureFile(record.Content, programFolder_);
        return DrawPictureRecord(origin, record.Sender, avatar, picture);
    }
    case KindTransfer: return DrawTransferRecord(origin, record.Sender, avatar, record.Content, partnerName);
    case KindMoneyReceived: return DrawReceivedRecord(origin, record.Sender, avatar, record.Content);
    case KindVoice: return DrawVoiceRecord(origin, record.Sender, avatar, base::IntValue(record.Content));
    case KindRedPacket: return DrawRedPacketRecord(origin, record.Sender, avatar, record.Content);
    default: return 0;
    }
}

// ---- message drawers ----

void ChatRenderer::DrawAvatar(IntPoint origin, int sender, ByteView avatar) {
    const bool mine = IsMine(sender);
    const IntPoint frame = AvatarFramePosition(origin.X, origin.Y, mine);
    DrawPictureAt(ChatSurface, pictures_.AvatarFrame, static_cast<float>(frame.X), static_cast<float>(frame.Y));
    gfx::GfxBitmap picture;
    if (avatar.empty() || !DecodePicture(avatar, picture)) return;
    const IntRect r = AvatarRect(origin.X, origin.Y, mine);
    ReduceForDrawing(avatar, picture, r.Width, r.Height);
    ChatSurface.DrawImageRectI(picture, r.X, r.Y, r.Width, r.Height);
}

int ChatRenderer::DrawTextRecord(IntPoint origin, int sender, ByteView avatar, std::string_view text) {
    const bool mine = IsMine(sender);
    DrawAvatar(origin, sender, avatar);
    gfx::GfxFont font = MakeFont(Fonts.MainFontFamily, 48);
    LineList lines;
    WrapText(font, text, kTextMaxWidth, kTextAdjust, lines);
    const int n = static_cast<int>(lines.size());
    const int firstWidth = n == 1 ? MeasureTextWidth(WithoutEmojiLetters(lines[0]), font, kTextAdjust) : kTextMaxWidth;
    const TextBubbleLayout l = LayOutTextBubble(origin.X, origin.Y, mine, n, firstWidth);
    DrawNinePatchPicture(ChatSurface, mine ? pictures_.TextBubbleRight : pictures_.TextBubbleLeft, l.Bubble);
    ChatSurface.SetTextRenderingHint(kTextHintAntiAlias);
    gfx::GfxSolidBrush brush = MakeBrush(kBlack);
    for (int i = 0; i < n; ++i) {
        DrawRichText(ChatSurface, font, brush, l.TextX, l.FirstLineY + l.LinePitch * i, kTextAdjust, lines[i],
                     programFolder_);
    }
    return l.Height;
}

int ChatRenderer::DrawVoiceRecord(IntPoint origin, int sender, ByteView avatar, int seconds) {
    const bool mine = IsMine(sender);
    const VoiceBubbleLayout l = LayOutVoiceBubble(origin.X, origin.Y, mine, seconds);
    DrawAvatar(origin, sender, avatar);
    DrawNinePatchPicture(ChatSurface, mine ? pictures_.VoiceBubbleRight : pictures_.VoiceBubbleLeft, l.Bubble);
    gfx::GfxFont font = MakeFont(Fonts.MainFontFamily, 40);
    gfx::GfxSolidBrush brush = MakeBrush(HasBackgroundPicture == 1 ? kWhite : kVoiceGrey);
    ChatSurface.SetTextRenderingHint(kTextHintAntiAlias);
    DrawRichText(ChatSurface, font, brush, l.Label.X, l.Label.Y, -13, l.LabelText, programFolder_);
    return kVoiceRecordHeight;
}

int ChatRenderer::DrawNoticeRecord(IntPoint origin, std::string_view text) {
    gfx::GfxFont font = MakeFont(Fonts.MainFontFamily, 36);
    LineList lines;
    WrapText(font, text, kNoticeMaxWidth, kNoticeAdjust, lines);
    const int n = static_cast<int>(lines.size());
    const int w1 = MeasureTextWidth(WithoutEmojiLetters(lines[0]), font, kNoticeAdjust);
    const NoticeLayout l = LayOutNotice(origin.X, origin.Y, n, w1);
    DrawNinePatchPicture(ChatSurface, pictures_.NoticeBox, l.Box);
    ChatSurface.SetTextRenderingHint(kTextHintAntiAlias);
    gfx::GfxSolidBrush white = MakeBrush(kWhite);
    gfx::GfxSolidBrush blue = MakeBrush(kRedPacketBlue);
    for (int i = 0; i < n; ++i) {
        const int ty = l.FirstLineY + l.LinePitch * i;
        const std::string& line = lines[i];
        if (EndsWithRedPacketWord(line)) {
            // The whole line in blue, then all but the word in white over it.
            DrawRichText(ChatSurface, font, blue, l.TextX, ty, kNoticeAdjust, line, programFolder_);
            DrawRichText(ChatSurface, font, white, l.TextX, ty, kNoticeAdjust,
                         std::string_view(line).substr(0, line.size() - 4), programFolder_);
        } else {
            DrawRichText(ChatSurface, font, white, l.TextX, ty, kNoticeAdjust, line, programFolder_);
        }
    }
    return l.Box.Height;
}

// ---- cards and pictures ----

int ChatRenderer::DrawCard(IntPoint origin, int sender, ByteView avatar, int kind, std::string_view text,
                           std::string_view partnerName) {
    const bool mine = IsMine(sender);
    DrawAvatar(origin, sender, avatar);
    ChatSurface.SetTextRenderingHint(kTextHintAntiAlias);
    const CardLayout l = LayOutCard(origin.X, origin.Y, mine);
    PictureBytes card = mine ? pictures_.CardRight : pictures_.CardLeft;
    if (mine && kind == KindRedPacket) card = pictures_.RedPacketCardRight;
    DrawNinePatchPicture(ChatSurface, card, l.Card);
    const IntPoint o = l.Origin;
    const PictureBytes icon = kind == KindTransfer   ? pictures_.TransferIcon
                              : kind == KindRedPacket ? pictures_.RedPacketIcon
                                                      : pictures_.ReceivedIcon;
    DrawPictureAt(ChatSurface, icon, static_cast<float>(o.X), static_cast<float>(o.Y + 46));

    gfx::GfxSolidBrush white = MakeBrush(kWhite);
    if (kind == KindRedPacket) {
        gfx::GfxFont font = MakeFont(Fonts.MainFontFamily, 42);
        DrawRichText(ChatSurface, font, white, o.X + 120, o.Y + 45, -15, text, programFolder_);
        DrawRichText(ChatSurface, font, white, o.X + 120, o.Y + 112, -15, kOpenRedPacket, programFolder_);
    } else {
        std::string line1 = kind == KindTransfer ? std::string(kTransferTo) + std::string(mine ? partnerName : kYou)
                                                 : std::string(kReceived);
        gfx::GfxFont font = MakeFont(Fonts.MainFontFamily, 41);
        DrawRichText(ChatSurface, font, white, o.X + 135, o.Y + 45, -12, line1, programFolder_);
        gfx::GfxFont amountFont = MakeFont(Fonts.AmountFontFamily, 41);
        std::string amount = "$";
        amount.append(FormatAmount(text, true, false, false));
        DrawRichText(ChatSurface, amountFont, white, o.X + 134, o.Y + 112, -15, amount, programFolder_);
    }
    DrawPictureAt(ChatSurface, pictures_.CardFooterLogo, static_cast<float>(o.X + 527), static_cast<float>(o.Y + 223));
    gfx::GfxFont footerFont = MakeFont(Fonts.MainFontFamily, 39);
    gfx::GfxSolidBrush grey = MakeBrush(kFooterGrey);
    DrawRichText(ChatSurface, footerFont, grey, o.X - 6, o.Y + 232, -14,
                 kind == KindRedPacket ? kRedPacketFooter : kTransferFooter, programFolder_);
    return kCardRecordHeight;
}

int ChatRenderer::DrawTransferRecord(IntPoint origin, int sender, ByteView avatar, std::string_view amount,
                                     std::string_view partnerName) {
    return DrawCard(origin, sender, avatar, KindTransfer, amount, partnerName);
}

int ChatRenderer::DrawReceivedRecord(IntPoint origin, int sender, ByteView avatar, std::string_view amount) {
    return DrawCard(origin, sender, avatar, KindMoneyReceived, amount, {});
}

int ChatRenderer::DrawRedPacketRecord(IntPoint origin, int sender, ByteView avatar, std::string_view greeting) {
    return DrawCard(origin, sender, avatar, KindRedPacket, greeting, {});
}

int ChatRenderer::DrawPictureRecord(IntPoint origin, int sender, ByteView avatar, ByteView picture) {
    const bool mine = IsMine(sender);
    PictureLayout l;
    gfx::GfxBitmap source;
    if (!picture.empty() && DecodePicture(picture, source)) l = LayOutPicture(source.GetWidth(), source.GetHeight());
    DrawAvatar(origin, sender, avatar);
    const int s = l.ShownHeight;
    if (s <= 0) return 0;

    // The picture reduced to its shown size, cropped first when it is far wider or taller.
    Bytes scaled;
    if (l.Cropped) {
        gfx::GfxBitmap part;
        if (!source.CloneAreaI(gfx::Rect(l.CropX, l.CropY, l.CropWidth, l.CropHeight), gfx::kPixelFormat32bppArgb, part)) {
            return s;
        }
        scaled = ScalePictureToJpeg(part.SaveToBytes(), kPictureShownWidth, s);
    } else {
        scaled = ScalePictureToJpeg(picture, kPictureShownWidth, s);
    }
    source.Dispose();

    gfx::GfxCanvas masked;
    if (!masked.Create(kPictureShownWidth, s)) return s;
    DrawPictureAt(masked, scaled, 0, 0);
    DrawNinePatchPicture(masked, mine ? pictures_.PhotoMaskRight : pictures_.PhotoMaskLeft,
                         {0, 0, kPictureShownWidth, s});
    const Bytes maskedPng = masked.EncodeToBytes();
    masked.Release();

    const int left = PictureLeft(origin.X, mine);
    gfx::GfxBitmap shown;
    if (DecodePicture(maskedPng, shown)) {
        gfx::GfxImageAttributes key;
        key.Create();
        key.SetColorKey(kPhotoKey, kPhotoKey);
        ChatSurface.DrawImageAt(shown, static_cast<float>(left), static_cast<float>(origin.Y), kUnitPixel, &key);
    }
    DrawNinePatchPicture(ChatSurface, mine ? pictures_.PhotoFrameRight : pictures_.PhotoFrameLeft,
                         {left, origin.Y, kPictureShownWidth, s});
    return s;
}

// ---- top and bottom bar ----

void BlurBitmap(gfx::GfxBitmapCanvas& bitmap, int strength) {
    const int f = 2 * strength;
    const int w = bitmap.GetWidth();
    const int h = bitmap.GetHeight();
    if (f <= 0 || w / f <= 0 || h / f <= 0) return;
    bitmap.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    bitmap.SetCompositingQuality(Gdiplus::CompositingQualityGammaCorrected);
    bitmap.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBilinear);
    bitmap.SetPixelOffsetMode(Gdiplus::PixelOffsetModeNone);
    gfx::GfxBitmapCanvas small;
    if (!small.Create(w / f, h / f, bitmap.GetPixelFormat())) return;
    small.DrawImageRect(bitmap, 0, 0, static_cast<float>(w) / f, static_cast<float>(h) / f);
    bitmap.DrawImageRect(small, 0, 0, static_cast<float>(w), static_cast<float>(h));
}

Bytes ChatRenderer::BuildTopBarPicture(const PhoneStatus& status, std::string_view title, int unread) {
    ComposeTopBar({0, 0}, status, title, unread);
    return TopSurface.EncodeToBytes();
}

void ChatRenderer::ComposeTopBar(IntPoint origin, const PhoneStatus& status, std::string_view title, int unread) {
    if (TopSurface.GetHBitmap() == nullptr) return;
    // The chat reaches under the bar only when it is scrolled up.
    const int chatTop = ScrollOffset + kTopBarHeight;
    if (chatTop < TopSurface.GetHeight() && ChatSurface.GetHBitmap() != nullptr) {
        gfx::GfxBitmap chat;
        if (DecodePicture(ChatSurface.EncodeToBytes(), chat)) TopSurface.DrawImageAt(chat, 0, static_cast<float>(chatTop));
    }
    gfx::GfxBitmapCanvas blurred;
    if (blurred.LoadFromBytes(TopSurface.EncodeToBytes())) {
        BlurBitmap(blurred, 12);
        TopSurface.DrawImageRect(blurred, 0, 0, static_cast<float>(TopSurface.GetWidth()),
                                 static_cast<float>(TopSurface.GetHeight() * 1.5));
    }
    DrawPictureAt(TopSurface, pictures_.TopBarGradient, 0, 0);
    StatusBar.DrawStatusBar(origin, status);
    DrawTitleBar({origin.X, origin.Y + 60}, title, unread);
}

void ChatRenderer::BuildTitleBarLayout() {
    static constexpr const char* kValues[] = {"53", "37", "-18", "42", "21", "49", "78", "37"};
    IniDocument local;
    for (int i = 0; i < 8; ++i) local.SetValue("config", std::to_string(i), kValues[i]);
    const Bytes text = local.ToBytes();
    LayoutDocument.LoadText(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
}

int ChatRenderer::GetLayoutValue(std::string_view key) {
    BuildTitleBarLayout();
    return base::IntValue(LayoutDocument.GetValue("config", key));
}

void ChatRenderer::DrawTitleBar(IntPoint origin, std::string_view title, int unread) {
    TopSurface.SetTextRenderingHint(kTextHintAntiAlias);
    gfx::GfxSolidBrush white = MakeBrush(kWhite);
    gfx::GfxFont titleFont = MakeFont(Fonts.MainFontFamily, static_cast<float>(GetLayoutValue("0")), 1);
    const int w = MeasureTextWidth(WithoutEmojiLetters(title), titleFont, -18);
    DrawRichText(TopSurface, titleFont, white, CentredTextLeft(origin.X, w), origin.Y + GetLayoutValue("1"),
                 GetLayoutValue("2"), title, programFolder_);
    DrawPictureAt(TopSurface, pictures_.BackArrowIcon, static_cast<float>(origin.X + GetLayoutValue("3")),
                  static_cast<float>(origin.Y + GetLayoutValue("4")));
    gfx::GfxFont labelFont = MakeFont(Fonts.MainFontFamily, static_cast<float>(GetLayoutValue("5")));
    DrawRichText(TopSurface, labelFont, white, origin.X + GetLayoutValue("6"), origin.Y + GetLayoutValue("7"), -17,
                 BackLabel(unread), programFolder_);
    DrawPictureAt(TopSurface, pictures_.PersonIcon, static_cast<float>(origin.X + 1107),
                  static_cast<float>(origin.Y + 21));
}

Bytes ChatRenderer::BuildBottomBarPicture() {
    DrawPictureAt(BottomSurface, pictures_.InputBarPicture, 0, 0);
    return BottomSurface.EncodeToBytes();
}

}  // namespace render
