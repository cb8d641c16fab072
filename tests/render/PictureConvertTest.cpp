// Picture sizes, format conversion, small JPEG copies and GDI bitmaps to bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PictureFixtures.h"
#include "gfx/GfxCanvas.h"
#include "gfx/GfxCodecs.h"
#include "gfx/GfxSolidBrush.h"
#include "base/Files.h"
#include "render/PictureConvert.h"
#include "support/CanvasPixels.h"
#include "support/TestSupport.h"

namespace {

using fixtures::Channel;
using fixtures::GdiplusTest;
using fixtures::StartsWith;

class PictureSizeTest : public GdiplusTest {};

TEST_F(PictureSizeTest, FromPngAndBmpBytes) {
    struct Case {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
        int Width, Height;
    };
    const Case cases[] = {
        {"Png48", fixtures::MakePng(48, 48, [](int, int) { return 0xFF00FF00u; }), 48, 48},
        {"PngWide", fixtures::MakePng(30, 7, [](int, int) { return 0x80123456u; }), 30, 7},
        {"BmpReadDirectly", fixtures::MakeBmp(5, 3, 0xFF0000FF), 5, 3},
        {"TopDownBmp", fixtures::MakeBmp(5, -3, 0xFF0000FF), 5, 3},
        {"Empty", {}, 0, 0},
        {"Garbage", {1, 2, 3, 4, 5, 6, 7, 8}, 0, 0},
        {"ShortBmpHeader", {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 0}, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(render::GetPictureWidth(c.Bytes), c.Width) << c.Name;
        EXPECT_EQ(render::GetPictureHeight(c.Bytes), c.Height) << c.Name;
    }
}

struct FormatCase {
    int Format;
    std::vector<std::uint8_t> Signature;
    bool DecodesUnderWine;  // Wine's GIF encoder writes an undecodable file from a 32-bpp source
};

class ConvertPictureFormatTest : public GdiplusTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(ConvertPictureFormatTest, WritesTheFormat) {
    const auto png = fixtures::MakePng(20, 10, [](int x, int) { return x < 10 ? 0xFFFF0000u : 0xFF0000FFu; });
    std::vector<std::uint8_t> out;
    ASSERT_TRUE(render::ConvertPictureFormat(png, GetParam().Format, {}, &out));
    const auto& sig = GetParam().Signature;
    ASSERT_GE(out.size(), sig.size());
    EXPECT_TRUE(std::equal(sig.begin(), sig.end(), out.begin()));
    if (testsupport::UnderWine() && !GetParam().DecodesUnderWine) return;
    gfx::GfxBitmap back;
    ASSERT_TRUE(back.LoadFromBytes(out));
    EXPECT_EQ(back.GetWidth(), 20);
    EXPECT_EQ(back.GetHeight(), 10);
}

INSTANTIATE_TEST_SUITE_P(Table, ConvertPictureFormatTest,
                         ::testing::Values(FormatCase{1, {'B', 'M'}, true}, FormatCase{2, {0xFF, 0xD8}, true},
                                           FormatCase{3, {'G', 'I', 'F', '8'}, false},
                                           FormatCase{4, {'I', 'I', 0x2A, 0}, true},
                                           FormatCase{5, {0x89, 'P', 'N', 'G'}, true}),
                         [](const auto& info) { return "Format" + std::to_string(info.param.Format); });

TEST_F(GdiplusTest, ConvertPictureFormatFailuresLeaveOutUnchanged) {
    const auto png = fixtures::MakePng(4, 4, [](int, int) { return 0xFFFFFFFFu; });
    const std::vector<std::uint8_t> before{7, 7, 7};
    std::vector<std::uint8_t> out = before;
    EXPECT_FALSE(render::ConvertPictureFormat(png, 6, {}, &out));
    EXPECT_FALSE(render::ConvertPictureFormat(png, 0, {}, &out));
    EXPECT_FALSE(render::ConvertPictureFormat({}, 1, {}, &out));
    EXPECT_FALSE(render::ConvertPictureFormat(std::vector<std::uint8_t>{'B', 'M'}, 1, {}, &out));
    EXPECT_FALSE(render::ConvertPictureFormat(std::vector<std::uint8_t>(100, 0x42), 1, {}, &out));
    EXPECT_EQ(out, before);
}

// Its own GDI+ start-up: nothing else needs to be running, and the file is written.
TEST(ConvertPictureFormatAlone, WorksWithoutADrawingInstanceAndWritesTheFile) {
    // Cases share one process: make the precondition explicit.
    gfx::RenderInstance().StopGdiplus();
    testsupport::TempDir dir;
    const std::string name = "  " + base::Narrow((dir.path() / L"out.png").wstring()) + " ";
    std::vector<std::uint8_t> out;
    ASSERT_TRUE(render::ConvertPictureFormat(fixtures::MakeBmp(6, 4, 0xFF00FF00), 5, name, &out));
    EXPECT_TRUE(StartsWith(out, {0x89, 'P', 'N', 'G'}));
    EXPECT_EQ(base::ReadPathBytes(dir.path() / L"out.png", base::kDefaultMaxFileBytes), out);
    EXPECT_EQ(render::GetPictureWidth(out), 6);
    EXPECT_EQ(render::GetPictureHeight(out), 4);
    EXPECT_EQ(gfx::RenderInstance().GdiplusToken, 0u);
}

std::uint32_t PixelOf(const std::vector<std::uint8_t>& encoded, int x, int y) {
    gfx::GfxBitmap bmp;
    if (!bmp.LoadFromBytes(encoded)) return 0;
    return bmp.GetPixel(x, y);
}

class ScalePictureToJpegTest : public GdiplusTest {};

TEST_F(ScalePictureToJpegTest, StripesAreAveragedNotAliased) {
    // One-pixel checks: point sampling would give black or white, a box filter grey.
    const auto png = fixtures::MakePng(1000, 500, [](int x, int y) { return (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u; });
    const auto jpeg = render::ScalePictureToJpeg(png, 272, 136);
    ASSERT_TRUE(StartsWith(jpeg, {0xFF, 0xD8}));
    gfx::GfxBitmap out;
    ASSERT_TRUE(out.LoadFromBytes(jpeg));
    ASSERT_EQ(out.GetWidth(), 272);
    ASSERT_EQ(out.GetHeight(), 136);
    for (int y = 3; y < 136; y += 11)
        for (int x = 2; x < 272; x += 13) {
            const std::uint32_t c = out.GetPixel(x, y);
            EXPECT_EQ(c >> 24, 0xFFu);
            for (int shift : {0, 8, 16}) {
                EXPECT_GT(Channel(c, shift), 50) << x << "," << y;
                EXPECT_LT(Channel(c, shift), 205) << x << "," << y;
            }
        }
}

TEST_F(ScalePictureToJpegTest, TransparentAreasAreLaidOnWhite) {
    // Left half transparent, right half opaque red; once with and once without pre-reduction.
    const auto png = fixtures::MakePng(200, 100, [](int x, int) { return x < 100 ? 0x00000000u : 0xFFFF0000u; });
    for (int width : {40, 160}) {
        const int height = width / 2;
        const auto jpeg = render::ScalePictureToJpeg(png, width, height);
        const std::uint32_t left = PixelOf(jpeg, width / 4, height / 2);
        const std::uint32_t right = PixelOf(jpeg, 3 * width / 4, height / 2);
        for (int shift : {0, 8, 16}) EXPECT_GT(Channel(left, shift), 235) << "width " << width;
        EXPECT_GT(Channel(right, 16), 220) << "width " << width;
        EXPECT_LT(Channel(right, 8), 35) << "width " << width;
        EXPECT_LT(Channel(right, 0), 35) << "width " << width;
    }
}

TEST_F(ScalePictureToJpegTest, NoPictureOrNoSizeGivesNoBytes) {
    const auto png = fixtures::MakePng(10, 10, [](int, int) { return 0xFF00FF00u; });
    EXPECT_TRUE(render::ScalePictureToJpeg({}, 10, 10).empty());
    EXPECT_TRUE(render::ScalePictureToJpeg(std::vector<std::uint8_t>(64, 1), 10, 10).empty());
    EXPECT_TRUE(render::ScalePictureToJpeg(png, 0, 10).empty());
    EXPECT_TRUE(render::ScalePictureToJpeg(png, 10, -1).empty());
    // Enlarging works too.
    const auto jpeg = render::ScalePictureToJpeg(png, 30, 20);
    EXPECT_EQ(render::GetPictureWidth(jpeg), 30);
    EXPECT_EQ(render::GetPictureHeight(jpeg), 20);
}

TEST_F(GdiplusTest, HBitmapToBytesEncodesAndLeavesTheBitmap) {
    gfx::GfxBitmap source;
    ASSERT_TRUE(fixtures::MakeBitmap(source, 9, 5, [](int, int) { return 0xFF3366CCu; }));
    gfx::UniqueBitmap gdi = source.GetHBitmap();
    ASSERT_TRUE(gdi);
    const auto png = render::HBitmapToBytes(gdi.get(), gfx::kFormatPng);
    ASSERT_TRUE(StartsWith(png, {0x89, 'P', 'N', 'G'}));
    EXPECT_EQ(PixelOf(png, 4, 2) & 0xFFFFFF, 0x3366CCu);
    BITMAP info{};
    EXPECT_EQ(::GetObjectW(gdi.get(), sizeof info, &info), static_cast<int>(sizeof info));  // still the caller's
    EXPECT_TRUE(render::HBitmapToBytes(nullptr, gfx::kFormatPng).empty());
}

TEST(PictureHelpers, ClsidAndWideTextAndRect) {
    const GUID png = render::ClsidFromText("{557CF406-1A04-11D3-9A73-0000F81EF32E}");
    EXPECT_EQ(png.Data1, 0x557CF406u);
    EXPECT_EQ(png.Data4[7], 0x2E);
    const GUID bad = render::ClsidFromText("{557CF406-1A04-11D3-9A73-0000F81EF3");
    EXPECT_EQ(bad, GUID{});
    EXPECT_EQ(render::ClsidFromText(""), GUID{});

    EXPECT_TRUE(render::AnsiToWideText("", false).empty());
    EXPECT_EQ(render::AnsiToWideText("a", false), (std::vector<std::uint8_t>{'a', 0, 0, 0}));
    EXPECT_EQ(render::AnsiToWideText("a", true), (std::vector<std::uint8_t>{'a', 0}));
    EXPECT_EQ(render::AnsiToWideText("\xB8\xDF", true), (std::vector<std::uint8_t>{0xD8, 0x9A}));  // U+9AD8

    // Filled, a rectangle covers the pixels it names: from (2, 3), 4 wide and 5 high; one
    // given only its corner covers none.
    ASSERT_TRUE(gfx::RenderInstance().StartGdiplus());
    gfx::GfxCanvas canvas;
    gfx::GfxSolidBrush brush;
    ASSERT_TRUE(canvas.Create(10, 10));
    ASSERT_TRUE(brush.Create(0xFFFFFFFF));
    const gfx::RectF rects[] = {render::MakeRectF(2, 3, 4, 5), render::MakeRectF(7.0f, 1.0f)};
    ASSERT_TRUE(canvas.FillRectangles(brush, rects));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 3 && y < 8;
            EXPECT_EQ(testsupport::CanvasPixel(canvas, x, y), inside ? 0xFFFFFFFFu : 0u) << x << "," << y;
        }
}

}  // namespace
