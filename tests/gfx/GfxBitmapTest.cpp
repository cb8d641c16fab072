#include "GfxImageTestSupport.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "gfx/GfxEffect.h"
#include "support/LiveObjects.h"
#include "support/TestSupport.h"

using namespace gfx;
using imgtest::GdiplusTest;
using testsupport::LiveObjectsSince;

namespace {

class GfxBitmapTest : public GdiplusTest {};

struct CreateCase {
    std::optional<std::uint32_t> format;
    std::uint32_t expected;
};

class GfxBitmapCreate : public GdiplusTest, public ::testing::WithParamInterface<CreateCase> {};

TEST_P(GfxBitmapCreate, SizeAndPixelFormat) {
    const LiveObjectsSince live;
    GfxBitmap bmp;
    const CreateCase& c = GetParam();
    ASSERT_TRUE(c.format ? bmp.Create(100, 50, *c.format) : bmp.Create(100, 50));
    EXPECT_TRUE(bmp.IsValid());
    EXPECT_EQ(bmp.GetWidth(), 100);
    EXPECT_EQ(bmp.GetHeight(), 50);
    EXPECT_EQ(bmp.GetPixelFormat(), c.expected);
    EXPECT_EQ(live.Changes(), "Image +1");
    EXPECT_TRUE(bmp.Dispose());
    EXPECT_EQ(live.Changes(), "");
}

INSTANTIATE_TEST_SUITE_P(Table, GfxBitmapCreate,
                         ::testing::Values(CreateCase{std::nullopt, 0x26200Au}, CreateCase{0xE200Bu, 0xE200Bu},
                                           CreateCase{0x22009u, 0x22009u}),
                         [](const auto& info) { return "Format" + std::to_string(info.param.expected); });

TEST_F(GfxBitmapTest, NeverCreatedIsEmptyAndSafe) {
    GfxBitmap bmp;
    EXPECT_FALSE(bmp.IsValid());
    EXPECT_FALSE(bmp.Dispose());
    EXPECT_EQ(bmp.GetWidth(), 0);
    EXPECT_EQ(bmp.GetHeight(), 0);
    EXPECT_TRUE(bmp.SaveToBytes().empty());
    EXPECT_NE(LastStatus(), 0);
    EXPECT_FALSE(bmp.GetHBitmap());
    EXPECT_EQ(LastStatus(), StatusInvalidParameter);
}

TEST_F(GfxBitmapTest, CreateFailureLeavesObjectEmpty) {
    const LiveObjectsSince live;
    GfxBitmap bmp;
    ASSERT_TRUE(bmp.Create(4, 4));
    EXPECT_FALSE(bmp.Create(0, 4));
    EXPECT_EQ(LastStatus(), StatusInvalidParameter);
    EXPECT_FALSE(bmp.IsValid());
    EXPECT_EQ(bmp.GetHandle(), nullptr);
    EXPECT_EQ(live.Changes(), "");
}

// A failed load leaves the object empty, whatever made it fail.
TEST_F(GfxBitmapTest, FailedLoadsLeaveTheObjectEmpty) {
    testsupport::TempDir dir;
    const std::wstring missing = (dir.path() / L"missing.png").wstring();
    std::vector<std::uint8_t> missingW((missing.size() + 1) * 2, 0);
    std::memcpy(missingW.data(), missing.c_str(), missing.size() * 2);
    const struct {
        const char* name;
        std::vector<std::uint8_t> wide;
        int status;  // 0: any failure
    } cases[] = {
        {"empty name", {}, StatusInvalidParameter},
        {"odd byte", {'a'}, StatusInvalidParameter},
        {"no terminator", {'a', 0, 'b', 0}, StatusInvalidParameter},
        {"missing file", missingW, 0},
    };
    for (const auto& c : cases) {
        const LiveObjectsSince live;
        GfxBitmap bmp;
        ASSERT_TRUE(bmp.LoadFromBytes(imgtest::TwoTonePng(4, 4)));
        EXPECT_FALSE(bmp.LoadFromFileW(c.wide)) << c.name;
        if (c.status) {
            EXPECT_EQ(LastStatus(), c.status) << c.name;
        } else {
            EXPECT_NE(LastStatus(), StatusOk) << c.name;
        }
        EXPECT_FALSE(bmp.IsValid()) << c.name;
        EXPECT_EQ(bmp.MemberStream().GetStream(), nullptr) << c.name;
        EXPECT_EQ(live.Changes(), "") << c.name;  // the picture and its bytes went
    }
    GfxBitmap bmp;
    ASSERT_TRUE(bmp.Create(2, 2));
    EXPECT_FALSE(bmp.LoadFromFile(base::Narrow(missing)));
    EXPECT_FALSE(bmp.IsValid());
}

TEST_F(GfxBitmapTest, LoadFromPngBytes) {
    const auto png = imgtest::TwoTonePng(8, 6);
    ASSERT_TRUE(imgtest::StartsWith(png, imgtest::kPngSignature));
    GfxBitmap bmp;
    ASSERT_TRUE(bmp.LoadFromBytes(png));
    EXPECT_EQ(bmp.GetWidth(), 8);
    EXPECT_EQ(bmp.GetHeight(), 6);
    EXPECT_EQ(bmp.GetPixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(bmp.GetPixel(7, 5), 0x800000FFu);  // alpha survives PNG
    EXPECT_EQ(bmp.MemberStream().GetBytes(), png);
    EXPECT_EQ(bmp.GetRawFormat(), kFormatPng);
}

TEST_F(GfxBitmapTest, SecondLoadReplacesBitmapAndBytes) {
    const auto first = imgtest::TwoTonePng(8, 6);
    const auto second = imgtest::TwoTonePng(3, 2);
    const LiveObjectsSince live;
    GfxBitmap bmp;
    ASSERT_TRUE(bmp.LoadFromBytes(first));
    ASSERT_TRUE(bmp.LoadFromBytes(second));
    EXPECT_EQ(bmp.GetWidth(), 3);
    EXPECT_EQ(bmp.MemberStream().GetBytes(), second);
    EXPECT_EQ(live.Changes(), "Image +1 Stream +1");  // the first picture and its bytes went
}

TEST_F(GfxBitmapTest, UndecodableBytesFail) {
    GfxBitmap bmp;
    ASSERT_TRUE(bmp.Create(2, 2));
    const std::vector<std::uint8_t> junk = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_FALSE(bmp.LoadFromBytes(junk));
    EXPECT_NE(LastStatus(), 0);
    EXPECT_FALSE(bmp.IsValid());
    EXPECT_EQ(bmp.GetWidth(), 0);
    EXPECT_FALSE(bmp.Dispose());
    EXPECT_FALSE(bmp.LoadFromBytes({}));
}

TEST_F(GfxBitmapTest, DisposeReleasesBitmapAndBytes) {
    const auto png = imgtest::TwoTonePng(4, 4);
    const LiveObjectsSince live;
    GfxBitmap bmp;
    ASSERT_TRUE(bmp.LoadFromBytes(png));
    EXPECT_EQ(live.Changes(), "Image +1 Stream +1");
    EXPECT_TRUE(bmp.Dispose());
    EXPECT_EQ(live.Changes(), "");
    EXPECT_EQ(LastStatus(), 0);
    EXPECT_FALSE(bmp.IsValid());
    EXPECT_EQ(bmp.GetHandle(), nullptr);
    EXPECT_EQ(bmp.MemberStream().GetStream(), nullptr);
    EXPECT_FALSE(bmp.Dispose());
}

TEST_F(GfxBitmapTest, CopyIsAViewAndMoveTransfers) {
    GfxBitmap owner;
    ASSERT_TRUE(owner.LoadFromBytes(imgtest::TwoTonePng(4, 4)));
    const LiveObjectsSince live;
    {
        GfxBitmap view = owner.Copy();
        EXPECT_TRUE(view.IsView());
        EXPECT_EQ(view.GetHandle(), owner.GetHandle());
        EXPECT_EQ(view.GetWidth(), 4);
        EXPECT_FALSE(view.Dispose());  // a view disposes nothing
        EXPECT_FALSE(view.IsValid());
    }
    EXPECT_EQ(live.Changes(), "");
    EXPECT_EQ(owner.GetPixel(0, 0), 0xFFFF0000u);
    GfxBitmap moved(std::move(owner));
    EXPECT_FALSE(owner.IsValid());
    EXPECT_EQ(moved.GetWidth(), 4);
    GfxBitmap target;
    ASSERT_TRUE(target.Create(1, 1));
    target = std::move(moved);
    EXPECT_EQ(target.GetWidth(), 4);
    EXPECT_EQ(target.GetPixel(3, 3), 0x800000FFu);
    EXPECT_EQ(live.Changes(), "");  // the target's own 1 x 1 went
}

TEST_F(GfxBitmapTest, SaveToFileAndLoadBack) {
    testsupport::TempDir dir;
    GfxBitmap bmp;
    imgtest::MakeTwoTone(bmp, 10, 4);
    const std::string name = (dir.path() / "out.png").string();
    ASSERT_TRUE(bmp.SaveToFile(name));
    GfxBitmap back;
    ASSERT_TRUE(back.LoadFromFile(name));
    EXPECT_EQ(back.GetWidth(), 10);
    EXPECT_EQ(back.GetPixel(9, 3), 0x800000FFu);
    ASSERT_TRUE(back.Dispose());  // frees the file

    // The UTF-16 forms take the name with its terminator.
    const std::wstring wname = (dir.path() / L"w.bmp").wstring();
    std::vector<std::uint8_t> wbytes((wname.size() + 1) * 2, 0);
    std::memcpy(wbytes.data(), wname.c_str(), wname.size() * 2);
    ASSERT_TRUE(bmp.SaveToFileW(wbytes, kFormatBmp));
    ASSERT_TRUE(back.LoadFromFileW(wbytes));
    EXPECT_EQ(back.GetRawFormat(), kFormatBmp);
    EXPECT_EQ(back.GetPixel(0, 0), 0xFFFF0000u);
}

TEST_F(GfxBitmapTest, LoadMissingFileFails) {
    GfxBitmap bmp;
    EXPECT_FALSE(bmp.LoadFromFile("Z:\\no\\such\\file.png"));
    EXPECT_NE(LastStatus(), 0);
    EXPECT_FALSE(bmp.IsValid());
}

// ---- pixels, lock bits, cut-outs ----

TEST_F(GfxBitmapTest, PixelsOutsideTheBitmap) {
    GfxBitmap bmp;
    imgtest::MakeTwoTone(bmp, 4, 2);
    EXPECT_EQ(bmp.GetPixel(4, 0), 0u);
    EXPECT_EQ(LastStatus(), StatusInvalidParameter);
    EXPECT_FALSE(bmp.SetPixel(0, 2, 0xFFFFFFFFu));
    EXPECT_EQ(GfxBitmap().GetPixel(0, 0), 0u);
}

struct VisibleCase {
    int x, y;
    bool visible;
};

class GfxBitmapVisible : public GdiplusTest, public ::testing::WithParamInterface<VisibleCase> {};

TEST_P(GfxBitmapVisible, AlphaDecides) {
    GfxBitmap bmp;
    ASSERT_TRUE(bmp.Create(3, 2));
    ASSERT_TRUE(bmp.SetPixel(0, 0, 0x00FFFFFFu));  // transparent white
    ASSERT_TRUE(bmp.SetPixel(1, 0, 0xFF000000u));  // opaque black
    ASSERT_TRUE(bmp.SetPixel(2, 0, 0x01000000u));  // alpha 1
    EXPECT_EQ(bmp.IsPixelVisible(GetParam().x, GetParam().y), GetParam().visible);
}

INSTANTIATE_TEST_SUITE_P(Table, GfxBitmapVisible,
                         ::testing::Values(VisibleCase{0, 0, false}, VisibleCase{1, 0, true}, VisibleCase{2, 0, true},
                                           VisibleCase{-1, 0, false}, VisibleCase{3, 0, false},
                                           VisibleCase{0, 2, false}, VisibleCase{0, -1, false}),
                         [](const auto& info) {
                             return "At" + std::to_string(info.param.x + 1) + "_" + std::to_string(info.param.y + 1);
                         });

TEST_F(GfxBitmapTest, IsPixelVisibleStopsBeforeReadingOutside) {
    GfxBitmap bmp;
    ASSERT_TRUE(bmp.Create(3, 2));
    RenderInstance().GfxLastStatus = 77;
    EXPECT_FALSE(bmp.IsPixelVisible(-1, 0));
    EXPECT_EQ(LastStatus(), 77);  // no GDI+ call at all
    EXPECT_FALSE(bmp.IsPixelVisible(3, 0));
    EXPECT_EQ(LastStatus(), 0);  // width read, no pixel
    EXPECT_FALSE(GfxBitmap().IsPixelVisible(0, 0));
}

TEST_F(GfxBitmapTest, LockBitsReadAndWrite) {
    GfxBitmap bmp;
    imgtest::MakeTwoTone(bmp, 4, 3);
    Gdiplus::BitmapData data{};
    ASSERT_TRUE(bmp.LockBits(Rect(1, 1, 3, 2), Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeWrite,
                             PixelFormat32bppARGB, data));
    EXPECT_EQ(data.Width, 3u);
    EXPECT_EQ(data.Height, 2u);
    auto* row0 = static_cast<std::uint32_t*>(data.Scan0);
    EXPECT_EQ(row0[0], 0xFFFF0000u);  // (1,1)
    EXPECT_EQ(row0[2], 0x800000FFu);  // (3,1)
    auto* row1 = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(data.Scan0) + data.Stride);
    row1[1] = 0xFF00FF00u;  // (2,2)
    ASSERT_TRUE(bmp.UnlockBits(data));
    EXPECT_EQ(bmp.GetPixel(2, 2), 0xFF00FF00u);
    EXPECT_EQ(bmp.GetPixel(2, 1), 0x800000FFu);
    Gdiplus::BitmapData none{};
    EXPECT_FALSE(GfxBitmap().LockBits(Rect(0, 0, 1, 1), Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, none));
}

TEST_F(GfxBitmapTest, CloneAreaCutsExactly) {
    GfxBitmap bmp;
    imgtest::MakeTwoTone(bmp, 10, 4);
    ASSERT_TRUE(bmp.SetPixel(4, 1, 0xFF00FF00u));
    GfxBitmap cut;
    ASSERT_TRUE(bmp.CloneAreaI(Rect(3, 1, 4, 2), PixelFormat32bppARGB, cut));
    EXPECT_EQ(cut.GetWidth(), 4);
    EXPECT_EQ(cut.GetHeight(), 2);
    EXPECT_EQ(cut.GetPixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(cut.GetPixel(1, 0), 0xFF00FF00u);
    EXPECT_EQ(cut.GetPixel(2, 1), 0x800000FFu);
    GfxBitmap cutF;
    ASSERT_TRUE(bmp.CloneArea(RectF(5, 0, 5, 4), PixelFormat32bppARGB, cutF));
    EXPECT_EQ(cutF.GetWidth(), 5);
    EXPECT_EQ(cutF.GetPixel(0, 0), 0x800000FFu);
    // Outside the bitmap: failure, and the target ends empty.
    EXPECT_FALSE(bmp.CloneAreaI(Rect(8, 0, 5, 4), PixelFormat32bppARGB, cut));
    EXPECT_NE(LastStatus(), 0);
    EXPECT_FALSE(cut.IsValid());
    EXPECT_FALSE(GfxBitmap().CloneArea(RectF(0, 0, 1, 1), PixelFormat32bppARGB, cutF));
    EXPECT_FALSE(cutF.IsValid());
}

// ---- rotation ----

struct RotatedSizeCase {
    float width, height;
    int angle;
    float outWidth, outHeight;
};

class GfxBitmapRotatedSize : public GdiplusTest, public ::testing::WithParamInterface<RotatedSizeCase> {};

TEST_P(GfxBitmapRotatedSize, SpansTheCornerPixelCentres) {
    const RotatedSizeCase& c = GetParam();
    GfxBitmap bmp;
    float w = -1, h = -1;
    bmp.GetRotatedSize(c.width, c.height, c.angle, w, h);
    EXPECT_NEAR(w, c.outWidth, 0.01);
    EXPECT_NEAR(h, c.outHeight, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Table, GfxBitmapRotatedSize,
                         ::testing::Values(RotatedSizeCase{100, 50, 0, 99, 49}, RotatedSizeCase{100, 50, 90, 49, 99},
                                           RotatedSizeCase{100, 50, 45, 104.652f, 104.652f},
                                           RotatedSizeCase{100, 50, 180, 99, 49},
                                           RotatedSizeCase{0, 0, 30, 1.366f, 1.366f}));

TEST_F(GfxBitmapTest, RotateToBitmapSizesAndTurns) {
    GfxBitmap bmp;
    imgtest::MakeTwoTone(bmp, 100, 50);
    GfxBitmap target;
    ASSERT_TRUE(bmp.RotateToBitmap(0, target));
    EXPECT_EQ(target.GetWidth(), 99);
    EXPECT_EQ(target.GetHeight(), 49);
    ASSERT_TRUE(bmp.RotateToBitmap(45.9f, target));
    EXPECT_EQ(target.GetWidth(), 104);  // sized for 45 degrees
    EXPECT_EQ(target.GetHeight(), 104);

    // A quarter turn clockwise into an exact box: the left (red) half goes to the top.
    ASSERT_TRUE(bmp.RotateToBitmap(90, target, std::nullopt, Gdiplus::InterpolationModeNearestNeighbor,
                                   SizeF(50, 100)));
    EXPECT_EQ(target.GetPixelFormat(), kPixelFormat32bppArgb);
    EXPECT_EQ(target.GetPixel(25, 10), 0xFFFF0000u);
    EXPECT_EQ(target.GetPixel(25, 90) >> 24, 0x80u);

    // A larger box: the picture centred, the rest filled with the background.
    ASSERT_TRUE(bmp.RotateToBitmap(0, target, 0xFF00FF00u, Gdiplus::InterpolationModeNearestNeighbor,
                                   SizeF(200, 200)));
    EXPECT_EQ(target.GetWidth(), 200);
    EXPECT_EQ(target.GetPixel(2, 2), 0xFF00FF00u);
    EXPECT_EQ(target.GetPixel(60, 100), 0xFFFF0000u);
    ASSERT_TRUE(bmp.RotateToBitmap(0, target, std::nullopt, std::nullopt, SizeF(200, 200)));
    EXPECT_EQ(target.GetPixel(2, 2), 0u);  // no background: transparent
}

TEST_F(GfxBitmapTest, RotateWithoutSourceGivesOnePixel) {
    GfxBitmap empty;
    GfxBitmap target;
    EXPECT_FALSE(empty.RotateToBitmap(30, target, 0xFF112233u));
    EXPECT_NE(LastStatus(), 0);
    ASSERT_TRUE(target.IsValid());
    EXPECT_EQ(target.GetWidth(), 1);
    EXPECT_EQ(target.GetHeight(), 1);
    EXPECT_EQ(target.GetPixel(0, 0), 0xFF112233u);
    // A box GDI+ cannot make leaves the target as it was.
    EXPECT_FALSE(empty.RotateToBitmap(0, target, std::nullopt, std::nullopt, SizeF(0, 5)));
    EXPECT_EQ(target.GetWidth(), 1);
}

// ---- GDI handles ----

TEST_F(GfxBitmapTest, HBitmapRoundTripComposesOverBackground) {
    GfxBitmap bmp;
    imgtest::MakeTwoTone(bmp, 4, 2);
    UniqueBitmap hbm = bmp.GetHBitmap(0xFFFFFFFFu);
    ASSERT_TRUE(hbm);
    BITMAP info{};
    ASSERT_EQ(::GetObjectW(hbm.get(), sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 4);
    EXPECT_EQ(info.bmHeight, 2);
    GfxBitmap back;
    ASSERT_TRUE(back.CreateFromHBitmap(hbm.get()));
    EXPECT_EQ(back.GetPixel(0, 0), 0xFFFF0000u);
    const ARGB blended = back.GetPixel(3, 1);  // half blue over white
    EXPECT_EQ(blended & 0xFF, 0xFFu);
    EXPECT_NEAR(static_cast<int>((blended >> 16) & 0xFF), 127, 2);
    EXPECT_FALSE(GfxBitmap().GetHBitmap());
    EXPECT_FALSE(back.CreateFromHBitmap(nullptr));
    EXPECT_FALSE(back.IsValid());
}

TEST_F(GfxBitmapTest, HIconRoundTrip) {
    GfxBitmap bmp;
    ASSERT_TRUE(bmp.Create(16, 16));
    ASSERT_TRUE(bmp.SetPixel(3, 4, 0xFF0000FFu));
    UniqueIcon icon = bmp.GetHIcon();
    ASSERT_TRUE(icon);
    GfxBitmap back;
    ASSERT_TRUE(back.CreateFromHIcon(icon.get()));
    EXPECT_EQ(back.GetWidth(), 16);
    EXPECT_EQ(back.GetPixel(3, 4), 0xFF0000FFu);
    EXPECT_EQ(back.GetPixel(0, 0) >> 24, 0u);
    EXPECT_FALSE(GfxBitmap().GetHIcon());
}

TEST_F(GfxBitmapTest, CreateFromGdiDibScan0AndGraphics) {
    // 2 x 2, 32 bpp, top-down: BGRA bytes.
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = 2;
    bi.bmiHeader.biHeight = -2;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    std::uint32_t pixels[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0x00FFFFFFu};
    GfxBitmap bmp;
    ASSERT_TRUE(bmp.CreateFromGdiDib(&bi, pixels));
    EXPECT_EQ(bmp.GetWidth(), 2);
    EXPECT_EQ(bmp.GetPixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(bmp.GetPixel(0, 1) & 0xFFFFFF, 0x0000FFu);

    // Pixels the caller keeps: GDI+ reads them in place.
    std::uint32_t scan[6] = {0xFF010203u, 0, 0, 0, 0, 0xFF040506u};
    ASSERT_TRUE(bmp.CreateFromScan0(3, 2, 12, PixelFormat32bppARGB, reinterpret_cast<std::uint8_t*>(scan)));
    EXPECT_EQ(bmp.GetPixel(0, 0), 0xFF010203u);
    EXPECT_EQ(bmp.GetPixel(2, 1), 0xFF040506u);

    UniqueDC dc(::CreateCompatibleDC(nullptr));
    Gdiplus::GpGraphics* g = nullptr;
    ASSERT_EQ(flat::GdipCreateFromHDC(dc.get(), &g), Gdiplus::Ok);
    GfxObject graphics;
    graphics.SetHandle(g);
    ASSERT_TRUE(bmp.CreateFromGraphics(7, 5, graphics));
    EXPECT_EQ(bmp.GetWidth(), 7);
    flat::GdipDeleteGraphics(g);
    EXPECT_FALSE(bmp.CreateFromGraphics(7, 5, GfxObject()));
    EXPECT_FALSE(bmp.IsValid());
}

TEST_F(GfxBitmapTest, MissingResourceFails) {
    GfxBitmap bmp;
    EXPECT_FALSE(bmp.CreateFromResource(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(4321)));
    EXPECT_NE(LastStatus(), 0);
    EXPECT_FALSE(bmp.IsValid());
}

// ---- effects ----

TEST_F(GfxBitmapTest, ApplyEffectTradesAuxiliaryData) {
    GfxBitmap bmp;
    ASSERT_TRUE(bmp.Create(8, 8));
    GfxEffect effect;
    const bool made = effect.Create("{633C80A4-1843-482B-9EF2-BE2834C5FDD4}");  // blur
    effect.UseAuxData = true;
    effect.AuxData = GfxObject::Alloc(16);  // stale data from an earlier run: freed first
    effect.AuxDataSize = 16;
    const bool applied = bmp.ApplyEffect(effect);
    if (testsupport::UnderWine()) {
        EXPECT_FALSE(made);
        EXPECT_FALSE(applied);
        EXPECT_EQ(LastStatus(), StatusNotImplemented);
        EXPECT_EQ(effect.AuxData, nullptr);
        EXPECT_EQ(effect.AuxDataSize, 0);
        GTEST_SKIP() << "Wine has no GDI+ effects";
    }
    ASSERT_TRUE(made);
    EXPECT_TRUE(applied);
}

}  // namespace
