#pragma once
// The chat picture renderer: owns the three full-resolution surfaces and turns
// status values, a title, a background, two avatars and the record list into the
// top bar, chat content and bottom bar pictures (PNG bytes).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/GfxBitmap.h"
#include "gfx/GfxCanvas.h"
#include "render/ChatLayout.h"
#include "render/ChatRecord.h"
#include "render/IniDocument.h"
#include "render/RenderCache.h"
#include "render/RendererPictures.h"
#include "render/StatusBarPainter.h"
#include "render/StatusLayout.h"

namespace render {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// Blurs the bitmap in place by shrinking it `2 x strength` times and stretching it back.
void BlurBitmap(gfx::GfxBitmapCanvas& bitmap, int strength);

class ChatRenderer {
public:
    // Starts GDI+ for the render instance (when nobody has yet). The program
    // folder holds the emoji folders and resolves relative picture paths.
    explicit ChatRenderer(std::wstring programFolder = {});
    // Releases every surface and font, then stops the GDI+ start-up it made.
    ~ChatRenderer();
    ChatRenderer(const ChatRenderer&) = delete;
    ChatRenderer& operator=(const ChatRenderer&) = delete;

    static int GetMetric(int code) { return render::GetMetric(code); }

    void SetProgramFolder(std::wstring folder) { programFolder_ = std::move(folder); }
    const std::wstring& ProgramFolder() const { return programFolder_; }
    // The editor's private font families and battery cells (it owns them).
    void UseShared(const SharedRenderObjects& shared) {
        cache_.EndBuild();
        StatusBar.UseShared(shared);
    }
    // Replaces the embedded pictures (tests use fixtures of the same sizes).
    void UsePictures(const RendererPictures& pictures);

    // Top bar 1242 x 192 and bottom bar 1242 x 135; the painter draws on the top one.
    bool CreateSurfaces();
    void SetTextFont(std::string_view face) {
        cache_.EndBuild();
        StatusBar.SetFont(face);
    }

    // Chat background: more than 10 bytes are a picture, else the plain grey.
    void SetBackground(ByteView picture, int scrollOffset);
    void DrawChatBackground();

    // The chat content picture. The drawing pass (measureOnly false) returns the PNG
    // and sets height; the measuring pass returns the records' end y as decimal text.
    // A surface that cannot be made gives empty bytes and height 0.
    Bytes BuildChatPicture(ByteView avatarOther, ByteView avatarMine, std::string_view partnerName,
                           const ChatRecords& records, bool measureOnly, int& height);
    // The height the drawing pass will give these records, from the measuring pass
    // alone (nothing is drawn); 0 when the measuring surface cannot be made.
    int MeasureChatPictureHeight(ByteView avatarOther, ByteView avatarMine, std::string_view partnerName,
                                 const ChatRecords& records);
    Bytes BuildTopBarPicture(const PhoneStatus& status, std::string_view title, int unread);
    Bytes BuildBottomBarPicture();

    // Drawers (on ChatSurface), each returning the height it used.
    void DrawAvatar(IntPoint origin, int sender, ByteView avatar);
    int DrawTextRecord(IntPoint origin, int sender, ByteView avatar, std::string_view text);
    int DrawVoiceRecord(IntPoint origin, int sender, ByteView avatar, int seconds);
    int DrawNoticeRecord(IntPoint origin, std::string_view text);
    int DrawTransferRecord(IntPoint origin, int sender, ByteView avatar, std::string_view amount,
                           std::string_view partnerName);
    int DrawReceivedRecord(IntPoint origin, int sender, ByteView avatar, std::string_view amount);
    int DrawRedPacketRecord(IntPoint origin, int sender, ByteView avatar, std::string_view greeting);
    int DrawPictureRecord(IntPoint origin, int sender, ByteView avatar, ByteView picture);

    // Top bar pieces (on TopSurface).
    void ComposeTopBar(IntPoint origin, const PhoneStatus& status, std::string_view title, int unread);
    void DrawTitleBar(IntPoint origin, std::string_view title, int unread);
    int GetLayoutValue(std::string_view key);
    void BuildTitleBarLayout();

    gfx::GfxCanvas TopSurface;
    gfx::GfxCanvas ChatSurface;
    gfx::GfxCanvas BottomSurface;
    StatusBarPainter StatusBar;
    RenderFonts Fonts;
    IniDocument LayoutDocument;
    int HasBackgroundPicture = 0;
    COLORREF BackgroundColour = 0;
    Bytes BackgroundPicture;
    int ScrollOffset = 0;
    // The tallest chat picture made; taller conversations are cut at the bottom.
    int ChatHeightLimit = kMaxChatHeight;

private:
    // A decoded picture the user chose (avatar, picture message, background), kept
    // for the next builds while its bytes stay the same.
    struct KeptPicture {
        Bytes Key;
        int Variant = 0;  // avatar: its target size; picture message: the side
        bool Ok = false;
        int Width = 0, Height = 0;  // the picture's own size, before any reduction
        gfx::GfxBitmap Bitmap;
        PictureLayout Layout;        // picture message: how it is shown
        bool Drawable = false;       // picture message: the masked picture could be made
        unsigned LastBuild = 0;
    };
    // The background picture drawn on a fresh surface of the chat's width, from row 0.
    struct BackgroundLayer {
        int ScrollOffset = 0;
        int Width = 0;
        int Rows = 0;
        gfx::GfxCanvas Canvas;
    };

    // The measuring pass draws nothing: it only needs the heights.
    bool Measuring() const { return measuring_; }
    // Lines a text record starting its first line at firstTop can show: past the
    // tallest picture (with a wide margin) nothing of it is visible and its height
    // only has to reach there; unlimited outside a chat picture build.
    std::size_t LinesWorthLayingOut(int firstTop, int pitch) const;
    const gfx::GfxFont& TextFont(const gfx::GfxFontFamily& family, float size, int style = 0);
    void DrawEmbedded(gfx::GfxCanvas& canvas, PictureBytes bytes, float x, float y);
    void DrawGuided(gfx::GfxCanvas& canvas, PictureBytes bytes, const IntRect& rect);
    KeptPicture& KeptAvatar(ByteView avatar, int width, int height);
    KeptPicture& KeptPictureMessage(ByteView picture, bool mine);
    KeptPicture& KeptBackground();
    // The background on the chat surface just made, as DrawChatBackground paints it.
    void PaintFreshBackground();
    bool PaintBackgroundLayer(KeptPicture& background);
    void ForgetUnusedPictures();

    // One record drawn with its kind's drawer; returns its height (0 for unknown kinds).
    int DrawRecord(IntPoint origin, const ChatRecord& record, ByteView avatarOther, ByteView avatarMine,
                   std::string_view partnerName);
    int DrawCard(IntPoint origin, int sender, ByteView avatar, int kind, std::string_view text,
                 std::string_view partnerName);

    std::wstring programFolder_;
    RendererPictures pictures_;
    bool startedGdiplus_ = false;
    RenderCache cache_;
    bool measuring_ = false;
    bool buildingChat_ = false;
    unsigned build_ = 0;
    std::vector<KeptPicture> avatars_;
    std::vector<KeptPicture> pictureMessages_;
    KeptPicture background_;
    BackgroundLayer backgroundLayer_;
};

}  // namespace render
