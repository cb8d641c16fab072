// What the renderer keeps between and within builds never shows through: changed
// inputs show in the next picture, repeated builds equal a fresh renderer's, and a
// text too long for the tallest picture still fills it.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "support/CanvasPixels.h"
#include "RendererFixtures.h"
#include "render/RenderDrawing.h"
#include "render/TextEngine.h"

using namespace rendertest;

namespace {

void WriteAll(const std::filesystem::path& p, const Bytes& b) {
    std::ofstream f(p, std::ios::binary);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

Bytes Chat(render::ChatRenderer& r, const Bytes& avatar, const render::ChatRecords& records, int* height = nullptr) {
    int h = 0;
    Bytes png = r.BuildChatPicture(avatar, avatar, "Ann", records, false, h);
    if (height) *height = h;
    return png;
}

}  // namespace

TEST(RendererReuse, ChangedInputsShowInTheNextPicture) {
    Rig rig;
    auto& r = *rig.renderer;
    testsupport::TempDir dir;
    const auto photo = dir.path() / L"photo.png";
    const render::ChatRecords records = {
        {"", render::KindPicture, 0, base::Narrow(photo.wstring())},  // shown 272 x 136 at (167, 24)
        {"", render::KindTransfer, 0, "5"},                                // icon at (229, 223 + 46)
    };
    const Bytes otherIcon = SolidPng(102, 102, 0xFF00FF00);
    render::RendererPictures changed = rig.fixtures.pictures;
    changed.TransferIcon = otherIcon;

    struct Step {
        const char* Name;
        ARGB Background, Avatar, Photo;
        bool OtherIcon;
    } steps[] = {
        {"First", 0xFFFF0000, 0xFF102030, 0xFF3366CC, false},
        {"SameAgain", 0xFFFF0000, 0xFF102030, 0xFF3366CC, false},
        {"NewBackground", 0xFF00FF00, 0xFF102030, 0xFF3366CC, false},
        {"NewAvatar", 0xFF00FF00, 0xFFA0B0C0, 0xFF3366CC, false},
        {"PhotoFileRewritten", 0xFF00FF00, 0xFFA0B0C0, 0xFFCC6633, false},
        {"OtherPictures", 0xFF00FF00, 0xFFA0B0C0, 0xFFCC6633, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.Name);
        WriteAll(photo, SolidPng(1000, 500, s.Photo));
        if (s.OtherIcon) r.UsePictures(changed);
        r.SetBackground(SolidPng(1242, 2208, s.Background), 0);
        Picture pic(Chat(r, SolidPng(120, 120, s.Avatar), records));
        ASSERT_TRUE(pic.ok);
        EXPECT_EQ(pic.Rgb(600, 1500), s.Background);
        EXPECT_EQ(pic.Rgb(90, 84), s.Avatar);
        EXPECT_TRUE(Near(pic.Rgb(167 + 136, 24 + 68), s.Photo, 8)) << std::hex << pic.Rgb(303, 92);
        EXPECT_EQ(pic.Rgb(280, 223 + 97), s.OtherIcon ? 0xFF00FF00 : Fixtures::kTransfer);
    }
}

TEST(RendererReuse, RepeatedBuildsEqualAFreshRenderersBuild) {
    const render::ChatRecords a = {
        {"", render::KindNotice, 0, "12:30"},
        {"", render::KindText, 0, "Hello /e001 and a line long enough to wrap onto a second one /q002"},
        {"", render::KindVoice, 1, "9"},
        {"", render::KindRedPacket, 1, "Best wishes"},
    };
    render::ChatRecords b = a;
    b[1].Content = "Something else entirely";
    const Bytes background = MakePng(124, 220, [](int x, int y) { return 0xFF000000u | (x * 2) << 16 | y; });
    Rig used(false), fresh(false);
    used.renderer->SetBackground(background, -40);
    Chat(*used.renderer, SolidPng(120, 120, 0xFF4080C0), a);
    used.renderer->SetBackground({}, 0);
    Chat(*used.renderer, SolidPng(120, 120, 0xFF4080C0), b);
    used.renderer->SetBackground(background, -40);
    Picture again(Chat(*used.renderer, SolidPng(120, 120, 0xFF4080C0), a));
    fresh.renderer->SetBackground(background, -40);
    Picture first(Chat(*fresh.renderer, SolidPng(120, 120, 0xFF4080C0), a));
    ASSERT_TRUE(again.ok && first.ok);
    ASSERT_EQ(again.Width(), first.Width());
    ASSERT_EQ(again.Height(), first.Height());
    int differing = 0;
    for (int y = 0; y < first.Height(); y += 3)
        for (int x = 0; x < first.Width(); x += 3) differing += again.At(x, y) != first.At(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

TEST(RendererReuse, TextLongerThanTheTallestPictureStillFillsIt) {
    Rig rig;
    auto& r = *rig.renderer;
    r.SetBackground({}, 0);
    r.ChatHeightLimit = 3000;
    const std::string text(3000, 'm');
    const render::ChatRecords records = {{"", render::KindText, 1, text}, {"", render::KindTransfer, 1, "1"}};
    int unused = 0;
    const Bytes measured = r.BuildChatPicture({}, {}, "", records, true, unused);
    EXPECT_EQ(std::string(measured.begin(), measured.end()), "3001");
    int height = 0;
    Picture pic(Chat(r, {}, records, &height));
    ASSERT_TRUE(pic.ok);
    EXPECT_EQ(height, 3000);
    // My bubble's stretched middle reaches the picture's last row.
    EXPECT_EQ(pic.Rgb(1020, 2999), kPieces[4]);

    // Drawn on its own, the record is as tall as all its lines.
    gfx::GfxFont font;
    ASSERT_TRUE(font.Create(rig.fonts->families[3], 48, 0, 0));
    render::LineList lines;
    render::WrapText(font, text, render::kTextMaxWidth, render::kTextAdjust, lines);
    ASSERT_GT(lines.size(), 100u);
    ASSERT_TRUE(r.ChatSurface.Create(1242, 200));
    EXPECT_EQ(r.DrawTextRecord({0, 24}, 1, {}, text), render::TextRecordHeight(static_cast<int>(lines.size())));
}

TEST(CanvasPixels, RowsAndFillEqualWhatGdiplusGives) {
    GdiplusUp up;
    gfx::GfxCanvas canvas;
    ASSERT_TRUE(canvas.Create(40, 30));
    gfx::GfxSolidBrush half = render::MakeBrush(0x80FF8040), solid = render::MakeBrush(0xFF204060);
    canvas.FillRectangle(half, 3, 4, 20, 15);
    canvas.FillRectangle(solid, 25, 10, 10, 10);
    // The rows as the canvas's PNG decodes: undrawn pixels black, colours without alpha.
    gfx::GfxBitmap decoded, rows;
    ASSERT_TRUE(decoded.LoadFromBytes(canvas.EncodeToBytes()));
    ASSERT_TRUE(render::CopyCanvasRows(canvas, 5, 12, rows));
    ASSERT_EQ(rows.GetWidth(), 40);
    ASSERT_EQ(rows.GetHeight(), 12);
    EXPECT_EQ(rows.GetPixelFormat(), decoded.GetPixelFormat());
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(rows.GetPixel(x, y), decoded.GetPixel(x, y + 5)) << x << "," << y;
    gfx::GfxBitmap none;
    EXPECT_FALSE(render::CopyCanvasRows(canvas, 25, 6, none));

    // A filled fresh canvas holds what a solid brush over all of it leaves.
    gfx::GfxCanvas filled, brushed;
    ASSERT_TRUE(filled.Create(7, 5));
    ASSERT_TRUE(brushed.Create(7, 5));
    ASSERT_TRUE(render::FillCanvas(filled, 0xFFEBEBEB));
    gfx::GfxSolidBrush grey = render::MakeBrush(0xFFEBEBEB);
    brushed.FillRectangle(grey, 0, 0, 7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) EXPECT_EQ(testsupport::CanvasPixel(filled, x, y), testsupport::CanvasPixel(brushed, x, y));
    EXPECT_FALSE(render::FillCanvas(filled, 0x80EBEBEB));  // only opaque colours
}
