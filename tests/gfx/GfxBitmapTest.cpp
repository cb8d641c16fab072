#include "GfxImageTestSupport.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/TestSupport.h"

using namespace gfx;
using imgtest::GdiplusTest;

namespace {

class GfxBitmapTest : public GdiplusTest {};

struct CreateCase {
    std::optional<std::uint32_t> format;
    std::uint32_t expected;
};

class GfxBitmapCreate : public GdiplusTest, public ::testing::WithParamInterface<CreateCase> {};

TEST_P(GfxBitmapCreate, SizeAndPixelFormat) {
    GfxBitmap bmp;
    const CreateCase& c = GetParam();
    ASSERT_TRUE(c.format ? bmp.Create(100, 50, *c.format) : bmp.Create(100, 50));
    EXPECT_TRUE(bmp.IsValid());
    EXPECT_EQ(bmp.GetWidth(), 100);
    EXPECT_EQ(bmp.GetHeight(), 50);
    EXPECT_EQ(bmp.GetPixelFormat(), c.expected);
    EXPECT_EQ(bmp.Bitmap(), bmp.GetHandle());
    EXPECT_EQ(bmp.Image(), bmp.GetHandle());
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
    GfxBitmap bmp;
    ASSERT_TRUE(bmp.Create(4, 4));
    EXPECT_FALSE(bmp.Create(0, 4));
    EXPECT_EQ(LastStatus(), StatusInvalidParameter);
    EXPECT_FALSE(bmp.IsValid());
    EXPECT_EQ(bmp.GetHandle(), nullptr);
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
    GfxBitmap bmp;
    ASSERT_TRUE(bmp.LoadFromBytes(imgtest::TwoTonePng(8, 6)));
    const auto second = imgtest::TwoTonePng(3, 2);
    ASSERT_TRUE(bmp.LoadFromBytes(second));
    EXPECT_EQ(bmp.GetWidth(), 3);
    EXPECT_EQ(bmp.MemberStream().GetBytes(), second);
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
    GfxBitmap bmp;
    ASSERT_TRUE(bmp.LoadFromBytes(imgtest::TwoTonePng(4, 4)));
    EXPECT_TRUE(bmp.Dispose());
    EXPECT_EQ(LastStatus(), 0);
    EXPECT_FALSE(bmp.IsValid());
    EXPECT_EQ(bmp.GetHandle(), nullptr);
    EXPECT_EQ(bmp.MemberStream().GetStream(), nullptr);
    EXPECT_FALSE(bmp.Dispose());
}

TEST_F(GfxBitmapTest, CopyIsAViewAndMoveTransfers) {
    GfxBitmap owner;
    ASSERT_TRUE(owner.LoadFromBytes(imgtest::TwoTonePng(4, 4)));
    {
        GfxBitmap view = owner.Copy();
        EXPECT_TRUE(view.IsView());
        EXPECT_EQ(view.GetHandle(), owner.GetHandle());
        EXPECT_EQ(view.GetWidth(), 4);
        EXPECT_FALSE(view.Dispose());  // a view disposes nothing
        EXPECT_FALSE(view.IsValid());
    }
    EXPECT_EQ(owner.GetPixel(0, 0), 0xFFFF0000u);
    GfxBitmap moved(std::move(owner));
    EXPECT_FALSE(owner.IsValid());
    EXPECT_EQ(moved.GetWidth(), 4);
    GfxBitmap target;
    ASSERT_TRUE(target.Create(1, 1));
    target = std::move(moved);
    EXPECT_EQ(target.GetWidth(), 4);
    EXPECT_EQ(target.GetPixel(3, 3), 0x800000FFu);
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

}  // namespace
