#include "render/ChatRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// A picture reaches at most this far below the tallest chat picture and still shows:
// emoji pictures are raised by a fifth of their file's height above their line.
constexpr int kInvisibleMargin = kScreenHeight;
// The background drawn once and copied onto each new chat surface while it reaches
// no lower than this; lower reaching ones (far scrolled) are drawn each time.
constexpr int kMaxBackgroundLayerRows = 4 * kScreenHeight;

// A flag of the renderer set for the length of a scope, restored however it ends.
class FlagScope {
public:
    FlagScope(bool& flag, bool value) : flag_(flag), old_(flag) { flag = value; }
    ~FlagScope() { flag_ = old_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool old_;
};

bool SameBytes(const Bytes& kept, ByteView bytes) { return std::ranges::equal(kept, bytes); }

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
    cache_.Clear();
    avatars_.clear();
    pictureMessages_.clear();
    background_ = KeptPicture();
    backgroundLayer_ = BackgroundLayer();
    StatusBar.DetachCanvas();
    TopSurface.Release();
    ChatSurface.Release();
    BottomSurface.Release();
    Fonts.Release();
    BackgroundPicture.clear();
    if (startedGdiplus_) gfx::RenderInstance().StopGdiplus();
}

void ChatRenderer::UsePictures(const RendererPictures& pictures) {
    pictures_ = pictures;
    cache_.ForgetPictures();
    pictureMessages_.clear();  // they carry the masks
}

// ---- the work kept between and within builds ----

std::size_t ChatRenderer::LinesWorthLayingOut(int firstTop, int pitch) const {
    if (!buildingChat_ || pitch <= 0) return SIZE_MAX;
    const long long bottom = std::max({static_cast<long long>(ChatHeightLimit), static_cast<long long>(GetMetric(3)),
                                       static_cast<long long>(ChatSurface.GetHeight())}) + kInvisibleMargin;
    if (firstTop > bottom) return 2;
    return static_cast<std::size_t>((bottom - firstTop) / pitch) + 2;
}

const gfx::GfxFont& ChatRenderer::TextFont(const gfx::GfxFontFamily& family, float size, int style) {
    RenderCache* active = ActiveRenderCache();
    return (active ? *active : cache_).Font(family, size, style);
}

void ChatRenderer::DrawEmbedded(gfx::GfxCanvas& canvas, PictureBytes bytes, float x, float y) {
    if (const gfx::GfxBitmap* picture = cache_.Picture(bytes)) canvas.DrawImageAt(*picture, x, y);
}

void ChatRenderer::DrawGuided(gfx::GfxCanvas& canvas, PictureBytes bytes, const IntRect& rect) {
    cache_.GuidedPicture(bytes).Draw(canvas, gfx::Point(rect.X, rect.Y), rect.Width, rect.Height);
}

ChatRenderer::KeptPicture& ChatRenderer::KeptAvatar(ByteView avatar, int width, int height) {
    for (KeptPicture& k : avatars_) {
        if (k.Variant == width * 65536 + height && SameBytes(k.Key, avatar)) {
            k.LastBuild = build_;
            return k;
        }
    }
    KeptPicture k;
    k.Key.assign(avatar.begin(), avatar.end());
    k.Variant = width * 65536 + height;
    k.LastBuild = build_;
    k.Ok = DecodePicture(avatar, k.Bitmap);
    if (k.Ok) ReduceForDrawing(avatar, k.Bitmap, width, height);
    avatars_.push_back(std::move(k));
    return avatars_.back();
}

ChatRenderer::KeptPicture& ChatRenderer::KeptPictureMessage(ByteView picture, bool mine) {
    for (KeptPicture& k : pictureMessages_) {
        if (k.Variant == static_cast<int>(mine) && SameBytes(k.Key, picture)) {
            k.LastBuild = build_;
            return k;
        }
    }
    KeptPicture k;
    k.Key.assign(picture.begin(), picture.end());
    k.Variant = static_cast<int>(mine);
    k.LastBuild = build_;
    gfx::GfxBitmap source;
    if (!picture.empty() && DecodePicture(picture, source)) k.Layout = LayOutPicture(source.GetWidth(), source.GetHeight());
    const PictureLayout& l = k.Layout;
    const int s = l.ShownHeight;
    // The picture reduced to its shown size, cropped first when it is far wider or
    // taller, in the bubble shape: everything outside it in the key colour.
    if (s > 0) {
        Bytes scaled;
        bool cut = true;
        if (l.Cropped) {
            gfx::GfxBitmap part;
            cut = source.CloneAreaI(gfx::Rect(l.CropX, l.CropY, l.CropWidth, l.CropHeight), gfx::kPixelFormat32bppArgb, part);
            if (cut) scaled = ScalePictureToJpeg(part.SaveToBytes(), kPictureShownWidth, s);
        } else {
            scaled = ScalePictureToJpeg(picture, kPictureShownWidth, s);
        }
        source.Dispose();
        gfx::GfxCanvas masked;
        if (cut && masked.Create(kPictureShownWidth, s)) {
            k.Drawable = true;
            DrawPictureAt(masked, scaled, 0, 0);
            DrawGuided(masked, mine ? pictures_.PhotoMaskRight : pictures_.PhotoMaskLeft, {0, 0, kPictureShownWidth, s});
            const Bytes maskedPng = masked.EncodeToBytes();
            masked.Release();
            k.Ok = DecodePicture(maskedPng, k.Bitmap);
        }
    }
    pictureMessages_.push_back(std::move(k));
    return pictureMessages_.back();
}

ChatRenderer::KeptPicture& ChatRenderer::KeptBackground() {
    if (!SameBytes(background_.Key, BackgroundPicture) || background_.Key.empty()) {
        background_ = KeptPicture();
        backgroundLayer_ = BackgroundLayer();
        background_.Key = BackgroundPicture;
        if (DecodePicture(BackgroundPicture, background_.Bitmap)) {
            background_.Width = background_.Bitmap.GetWidth();
            background_.Height = background_.Bitmap.GetHeight();
            RealRect r;
            background_.Ok = BackgroundRect(background_.Width, background_.Height, 0, r);
            if (background_.Ok) {
                ReduceForDrawing(BackgroundPicture, background_.Bitmap, static_cast<int>(r.Width),
                                 static_cast<int>(r.Height));
            }
        }
    }
    return background_;
}

void ChatRenderer::ForgetUnusedPictures() {
    std::erase_if(avatars_, [this](const KeptPicture& k) { return k.LastBuild != build_; });
    std::erase_if(pictureMessages_, [this](const KeptPicture& k) { return k.LastBuild != build_; });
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
        KeptPicture& picture = KeptBackground();
        RealRect r;
        if (!picture.Ok || !BackgroundRect(picture.Width, picture.Height, ScrollOffset, r)) return;
        ChatSurface.DrawImageRect(picture.Bitmap, r.X, r.Y, r.Width, r.Height);
        return;
    }
    gfx::GfxSolidBrush brush;
    brush.Create(gfx::ColorRefToArgb(BackgroundColour));
    ChatSurface.FillRectangle(brush, 0, 0, static_cast<float>(ChatSurface.GetWidth()),
                              static_cast<float>(ChatSurface.GetHeight()));
}

void ChatRenderer::PaintFreshBackground() {
    if (HasBackgroundPicture == 1) {
        KeptPicture& picture = KeptBackground();
        if (!picture.Ok || PaintBackgroundLayer(picture)) return;
    } else if (FillCanvas(ChatSurface, gfx::ColorRefToArgb(BackgroundColour))) {
        return;
    }
    DrawChatBackground();
}

bool ChatRenderer::PaintBackgroundLayer(KeptPicture& picture) {
    RealRect r;
    if (!BackgroundRect(picture.Width, picture.Height, ScrollOffset, r)) return false;
    // Rows the picture can touch, from the top: drawn on a fresh canvas of the same
    // width they come out as on the fresh chat surface, pixel for pixel.
    const double reach = std::ceil(static_cast<double>(r.Y) + static_cast<double>(r.Height)) + 2;
    const int rows = static_cast<int>(std::clamp(reach, 0.0, static_cast<double>(ChatSurface.GetHeight())));
    if (rows > kMaxBackgroundLayerRows) return false;
    BackgroundLayer& layer = backgroundLayer_;
    const int width = ChatSurface.GetWidth();
    if (layer.Canvas.GetHBitmap() == nullptr || layer.ScrollOffset != ScrollOffset || layer.Width != width ||
        layer.Rows < rows) {
        layer = BackgroundLayer();
        if (rows <= 0) return true;
        if (!layer.Canvas.Create(width, rows)) return false;
        layer.Canvas.DrawImageRect(picture.Bitmap, r.X, r.Y, r.Width, r.Height);
        layer.ScrollOffset = ScrollOffset;
        layer.Width = width;
        layer.Rows = rows;
    }
    return rows <= 0 || CopyCanvasTop(layer.Canvas, ChatSurface, rows);
}

// ---- chat content ----

Bytes ChatRenderer::BuildChatPicture(ByteView avatarOther, ByteView avatarMine, std::string_view partnerName,
                                     const ChatRecords& records, bool measureOnly, int& height) {
    RenderCacheScope scope(cache_);
    const FlagScope building(buildingChat_, true);
    if (!measureOnly) ++build_;
    // The caller's records are never changed: names are replaced in a copy.
    ChatRecords copy = records;
    ChatSurface.Release();
    int pictureHeight = 0;
    if (measureOnly) {
        if (!ChatSurface.Create(1, 1)) return {};
    } else {
        pictureHeight = MeasureChatPictureHeight(avatarOther, avatarMine, partnerName, copy);
        if (pictureHeight <= 0) {
            height = 0;
            return {};
        }
        // A surface that cannot be made is a failure, not an empty picture of some height.
        if (!ChatSurface.Create(kScreenWidth, pictureHeight) || ChatSurface.GetHBitmap() == nullptr) {
            ChatSurface.Release();
            height = 0;
            return {};
        }
    }
    const FlagScope measuring(measuring_, measureOnly);
    // The measuring surface shows nothing, so nothing is drawn on it.
    if (!measureOnly) PaintFreshBackground();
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
    ForgetUnusedPictures();
    height = pictureHeight;
    Bytes png = ChatSurface.EncodeToBytes();
    if (png.empty()) height = 0;
    return png;
}

int ChatRenderer::MeasureChatPictureHeight(ByteView avatarOther, ByteView avatarMine, std::string_view partnerName,
                                           const ChatRecords& records) {
    int ignored = 0;
    const Bytes measured = BuildChatPicture(avatarOther, avatarMine, partnerName, records, true, ignored);
    if (measured.empty()) return 0;
    return ChatPictureHeight(base::IntValue(std::string(measured.begin(), measured.end())), ChatHeightLimit);
}

int ChatRenderer::DrawRecord(IntPoint origin, const ChatRecord& record, ByteView avatarOther, ByteView avatarMine,
                             std::string_view partnerName) {
    const ByteView avatar = IsMine(record.Sender) ? avatarMine : avatarOther;
    switch (record.Kind) {
    case KindNotice: return DrawNoticeRecord(origin, record.Content);
    case KindText: return DrawTextRecord(origin, record.Sender, avatar, record.Content);
    case KindPicture: {
        RenderCache* active = ActiveRenderCache();
        if (!active) return DrawPictureRecord(origin, record.Sender, avatar, ReadPictureFile(record.Content, programFolder_));
        return DrawPictureRecord(origin, record.Sender, avatar, active->PictureFile(record.Content, programFolder_));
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
    if (Measuring()) return;
    RenderCacheScope scope(cache_);
    const bool mine = IsMine(sender);
    const IntPoint frame = AvatarFramePosition(origin.X, origin.Y, mine);
    DrawEmbedded(ChatSurface, pictures_.AvatarFrame, static_cast<float>(frame.X), static_cast<float>(frame.Y));
    if (avatar.empty()) return;
    const IntRect r = AvatarRect(origin.X, origin.Y, mine);
    KeptPicture& picture = KeptAvatar(avatar, r.Width, r.Height);
    if (picture.Ok) ChatSurface.DrawImageRectI(picture.Bitmap, r.X, r.Y, r.Width, r.Height);
}

int ChatRenderer::DrawTextRecord(IntPoint origin, int sender, ByteView avatar, std::string_view text) {
    RenderCacheScope scope(cache_);
    const bool mine = IsMine(sender);
    DrawAvatar(origin, sender, avatar);
    const gfx::GfxFont& font = TextFont(Fonts.MainFontFamily, 48);
    LineList lines;
    WrapText(font, text, kTextMaxWidth, kTextAdjust, lines, LinesWorthLayingOut(origin.Y + 38, 59));
    const int n = static_cast<int>(lines.size());
    if (Measuring()) return TextRecordHeight(n);
    const int firstWidth = n == 1 ? MeasureTextWidth(WithoutEmojiLetters(lines[0]), font, kTextAdjust) : kTextMaxWidth;
    const TextBubbleLayout l = LayOutTextBubble(origin.X, origin.Y, mine, n, firstWidth);
    DrawGuided(ChatSurface, mine ? pictures_.TextBubbleRight : pictures_.TextBubbleLeft, l.Bubble);
    ChatSurface.SetTextRenderingHint(kTextHintAntiAlias);
    gfx::GfxSolidBrush brush = MakeBrush(kBlack);
    for (int i = 0; i < n; ++i) {
        DrawRichText(ChatSurface, font, brush, l.TextX, l.FirstLineY + l.LinePitch * i, kTextAdjust, lines[i],
                     programFolder_);
    }
    return l.Height;
}

int ChatRenderer::DrawVoiceRecord(IntPoint origin, int sender, ByteView avatar, int seconds) {
    if (Measuring()) return kVoiceRecordHeight;
    RenderCacheScope scope(cache_);
    const bool mine = IsMine(sender);
    const VoiceBubbleLayout l = LayOutVoiceBubble(origin.X, origin.Y, mine, seconds);
    DrawAvatar(origin, sender, avatar);
    DrawGuided(ChatSurface, mine ? pictures_.VoiceBubbleRight : pictures_.VoiceBubbleLeft, l.Bubble);
    const gfx::GfxFont& font = TextFont(Fonts.MainFontFamily, 40);
    gfx::GfxSolidBrush brush = MakeBrush(HasBackgroundPicture == 1 ? kWhite : kVoiceGrey);
    ChatSurface.SetTextRenderingHint(kTextHintAntiAlias);
    DrawRichText(ChatSurface, font, brush, l.Label.X, l.Label.Y, -13, l.LabelText, programFolder_);
    return kVoiceRecordHeight;
}

int ChatRenderer::DrawNoticeRecord(IntPoint origin, std::string_view text) {
    RenderCacheScope scope(cache_);
    const gfx::GfxFont& font = TextFont(Fonts.MainFontFamily, 36);
    LineList lines;
    WrapText(font, text, kNoticeMaxWidth, kNoticeAdjust, lines, LinesWorthLayingOut(origin.Y + 12, 48));
    const int n = static_cast<int>(lines.size());
    if (Measuring()) return NoticeRecordHeight(n);
    const int w1 = MeasureTextWidth(WithoutEmojiLetters(lines[0]), font, kNoticeAdjust);
    const NoticeLayout l = LayOutNotice(origin.X, origin.Y, n, w1);
    DrawGuided(ChatSurface, pictures_.NoticeBox, l.Box);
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
    if (Measuring()) return kCardRecordHeight;
    RenderCacheScope scope(cache_);
    const bool mine = IsMine(sender);
    DrawAvatar(origin, sender, avatar);
    ChatSurface.SetTextRenderingHint(kTextHintAntiAlias);
    const CardLayout l = LayOutCard(origin.X, origin.Y, mine);
    PictureBytes card = mine ? pictures_.CardRight : pictures_.CardLeft;
    if (mine && kind == KindRedPacket) card = pictures_.RedPacketCardRight;
    DrawGuided(ChatSurface, card, l.Card);
    const IntPoint o = l.Origin;
    const PictureBytes icon = kind == KindTransfer   ? pictures_.TransferIcon
                              : kind == KindRedPacket ? pictures_.RedPacketIcon
                                                      : pictures_.ReceivedIcon;
    DrawEmbedded(ChatSurface, icon, static_cast<float>(o.X), static_cast<float>(o.Y + 46));

    gfx::GfxSolidBrush white = MakeBrush(kWhite);
    if (kind == KindRedPacket) {
        const gfx::GfxFont& font = TextFont(Fonts.MainFontFamily, 42);
        DrawRichText(ChatSurface, font, white, o.X + 120, o.Y + 45, -15, text, programFolder_);
        DrawRichText(ChatSurface, font, white, o.X + 120, o.Y + 112, -15, kOpenRedPacket, programFolder_);
    } else {
        std::string line1 = kind == KindTransfer ? std::string(kTransferTo) + std::string(mine ? partnerName : kYou)
                                                 : std::string(kReceived);
        const gfx::GfxFont& font = TextFont(Fonts.MainFontFamily, 41);
        DrawRichText(ChatSurface, font, white, o.X + 135, o.Y + 45, -12, line1, programFolder_);
        const gfx::GfxFont& amountFont = TextFont(Fonts.AmountFontFamily, 41);
        std::string amount = "$";
        amount.append(FormatAmount(text, true, false, false));
        DrawRichText(ChatSurface, amountFont, white, o.X + 134, o.Y + 112, -15, amount, programFolder_);
    }
    DrawEmbedded(ChatSurface, pictures_.CardFooterLogo, static_cast<float>(o.X + 527), static_cast<float>(o.Y + 223));
    const gfx::GfxFont& footerFont = TextFont(Fonts.MainFontFamily, 39);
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
    RenderCacheScope scope(cache_);
    const bool mine = IsMine(sender);
    KeptPicture& shown = KeptPictureMessage(picture, mine);
    DrawAvatar(origin, sender, avatar);
    const int s = shown.Layout.ShownHeight;
    if (s <= 0) return 0;
    if (Measuring() || !shown.Drawable) return s;
    const int left = PictureLeft(origin.X, mine);
    if (shown.Ok) {
        gfx::GfxImageAttributes key;
        key.Create();
        key.SetColorKey(kPhotoKey, kPhotoKey);
        ChatSurface.DrawImageAt(shown.Bitmap, static_cast<float>(left), static_cast<float>(origin.Y), kUnitPixel, &key);
    }
    DrawGuided(ChatSurface, mine ? pictures_.PhotoFrameRight : pictures_.PhotoFrameLeft,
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
    RenderCacheScope scope(cache_);
    ComposeTopBar({0, 0}, status, title, unread);
    return TopSurface.EncodeToBytes();
}

void ChatRenderer::ComposeTopBar(IntPoint origin, const PhoneStatus& status, std::string_view title, int unread) {
    RenderCacheScope scope(cache_);
    if (TopSurface.GetHBitmap() == nullptr) return;
    // The chat reaches under the bar only when it is scrolled up. Its picture as its
    // PNG decodes, drawn at its own size; only the rows that land on the bar (and one
    // more on either side) are taken.
    const int chatTop = ScrollOffset + kTopBarHeight;
    if (chatTop < TopSurface.GetHeight() && ChatSurface.GetHBitmap() != nullptr) {
        const int chatRows = ChatSurface.GetHeight();
        const int first = std::clamp(-chatTop - 1, 0, chatRows - 1);
        const int end = std::clamp(TopSurface.GetHeight() - chatTop + 1, first + 1, chatRows);
        gfx::GfxBitmap chat;
        if (CopyCanvasRows(ChatSurface, first, end - first, chat))
            TopSurface.DrawImageAt(chat, 0, static_cast<float>(chatTop + first));
    }
    // The bar as its PNG decodes, blurred.
    gfx::GfxBitmapCanvas blurred;
    if (CopyCanvasRows(TopSurface, 0, TopSurface.GetHeight(), blurred)) {
        BlurBitmap(blurred, 12);
        TopSurface.DrawImageRect(blurred, 0, 0, static_cast<float>(TopSurface.GetWidth()),
                                 static_cast<float>(TopSurface.GetHeight() * 1.5));
    }
    DrawEmbedded(TopSurface, pictures_.TopBarGradient, 0, 0);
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
    RenderCacheScope scope(cache_);
    TopSurface.SetTextRenderingHint(kTextHintAntiAlias);
    gfx::GfxSolidBrush white = MakeBrush(kWhite);
    const gfx::GfxFont& titleFont = TextFont(Fonts.MainFontFamily, static_cast<float>(GetLayoutValue("0")), 1);
    const int w = MeasureTextWidth(WithoutEmojiLetters(title), titleFont, -18);
    DrawRichText(TopSurface, titleFont, white, CentredTextLeft(origin.X, w), origin.Y + GetLayoutValue("1"),
                 GetLayoutValue("2"), title, programFolder_);
    DrawEmbedded(TopSurface, pictures_.BackArrowIcon, static_cast<float>(origin.X + GetLayoutValue("3")),
                 static_cast<float>(origin.Y + GetLayoutValue("4")));
    const gfx::GfxFont& labelFont = TextFont(Fonts.MainFontFamily, static_cast<float>(GetLayoutValue("5")));
    DrawRichText(TopSurface, labelFont, white, origin.X + GetLayoutValue("6"), origin.Y + GetLayoutValue("7"), -17,
                 BackLabel(unread), programFolder_);
    DrawEmbedded(TopSurface, pictures_.PersonIcon, static_cast<float>(origin.X + 1107),
                 static_cast<float>(origin.Y + 21));
}

Bytes ChatRenderer::BuildBottomBarPicture() {
    DrawEmbedded(BottomSurface, pictures_.InputBarPicture, 0, 0);
    return BottomSurface.EncodeToBytes();
}

}  // namespace render
