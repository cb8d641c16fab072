#include "GfxImageTestSupport.h"

#include <cstring>
#include <filesystem>

#include "support/TestSupport.h"

using namespace gfx;
using imgtest::GdiplusTest;

namespace {

// ---- GUID texts ----

TEST(GfxCodecGuid, RegistryFormRoundTrips) {
    for (std::string_view t : {kFormatPng, kFormatJpeg, kFormatBmp, kFormatGif, kFormatTiff,
                               std::string_view("{00000000-0000-0000-0000-000000000000}"),
                               std::string_view("{FFFFFFFF-ABCD-EF01-2345-6789ABCDEF01}")})
        EXPECT_EQ(GuidToText(TextToGuid(t)), t);
    const GuidBytes png = TextToGuid(kFormatPng);
    EXPECT_EQ(png[0], 0xAF);  // Data1 little-endian
    EXPECT_EQ(png[3], 0xB9);
    EXPECT_EQ(GuidToText(GuidBytes{}), "{00000000-0000-0000-0000-000000000000}");
}

class GfxCodecBadGuid : public ::testing::TestWithParam<const char*> {};

// CLSIDFromString leaves a partial GUID behind on some of these; none may leak out.
TEST_P(GfxCodecBadGuid, GivesSixteenZeroBytes) {
    EXPECT_EQ(TextToGuid(GetParam()), GuidBytes{});
}

INSTANTIATE_TEST_SUITE_P(Table, GfxCodecBadGuid,
                         ::testing::Values("", "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E",
                                           "{B96B3CAF-0728-11D3-9D7B-0000F81EF32G}",
                                           "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}x",
                                           "{B96B3CAF-0728-11D3-9D7B-0000F81EF32}", "B96B3CAF-0728-11D3-9D7B-0000F81EF32E",
                                           "{B96B3CAF+0728-11D3-9D7B-0000F81EF32E}", "Paint.Picture"));

TEST(GfxCodecGuid, LowerCaseParsesToTheSameGuid) {
    EXPECT_EQ(TextToGuid("{b96b3caf-0728-11d3-9d7b-0000f81ef32e}"), TextToGuid(kFormatPng));
}

TEST(GfxCodecText, WideToTextUsesTheProgramCodePage) {
    EXPECT_EQ(base::Narrow(static_cast<const wchar_t*>(nullptr)), "");
    EXPECT_EQ(base::Narrow(L""), "");
    // "中文" as UTF-16 becomes its GBK bytes whatever the system code page.
    EXPECT_EQ(base::Narrow(L"\x4E2D\x6587"), "\xD6\xD0\xCE\xC4");
    EXPECT_EQ(base::Narrow(L"image/png"), "image/png");
}

// ---- encoder list ----

class GfxCodecEncoders : public GdiplusTest {};

TEST_F(GfxCodecEncoders, ListHasTheStandardEncoders) {
    std::vector<ImageEncoderInfo> list(1);
    list[0].CodecName = "stale";
    const int n = ListImageEncoders(list);
    ASSERT_GE(n, 5);
    ASSERT_EQ(list.size(), static_cast<std::size_t>(n));
    bool png = false;
    for (const ImageEncoderInfo& e : list) {
        EXPECT_EQ(e.Clsid.size(), 38u);
        EXPECT_EQ(e.FormatID.size(), 38u);
        EXPECT_NE(e.CodecName, "stale");
        EXPECT_EQ(e.SigPattern.size(), static_cast<std::size_t>(e.SigCount) * e.SigSize);
        EXPECT_EQ(e.SigMask.size(), e.SigPattern.size());
        if (e.FormatID == kFormatPng) {
            png = true;
            EXPECT_EQ(e.MimeType, "image/png");
            ASSERT_GE(e.SigPattern.size(), 8u);
            EXPECT_EQ(e.SigPattern[1], 'P');
        }
    }
    EXPECT_TRUE(png);
}

TEST_F(GfxCodecEncoders, FindEncoderByExactFormatText) {
    const std::string png = FindEncoderClsidText(kFormatPng);
    const std::string bmp = FindEncoderClsidText(kFormatBmp);
    EXPECT_EQ(png.size(), 38u);
    EXPECT_EQ(bmp.size(), 38u);
    EXPECT_NE(png, bmp);
    EXPECT_EQ(FindEncoderClsidText("{b96b3caf-0728-11d3-9d7b-0000f81ef32e}"), "");
    EXPECT_EQ(FindEncoderClsidText(""), "");
}

// ---- parameter blocks ----

EncoderParameterSet QualitySet(std::uint32_t quality) {
    EncoderParameterSet set;
    set.Count = 1;
    EncoderParameterEntry e;
    e.Guid = "{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}";  // quality
    e.NumberOfValues = 1;
    e.Type = 4;  // Long
    e.Value.resize(4);
    std::memcpy(e.Value.data(), &quality, 4);
    set.Parameters.push_back(e);
    return set;
}

TEST(GfxCodecBlock, LaysOutTheEntries) {
    EncoderParameterBlock empty;
    ASSERT_TRUE(empty.Build(EncoderParameterSet{}));
    EXPECT_EQ(empty.size(), offsetof(Gdiplus::EncoderParameters, Parameter));
    EXPECT_EQ(empty.get()->Count, 0u);

    const EncoderParameterSet set = QualitySet(40);
    EncoderParameterBlock block;
    ASSERT_TRUE(block.Build(set));
    EXPECT_EQ(block.get()->Count, 1u);
    const Gdiplus::EncoderParameter& p = block.get()->Parameter[0];
    EXPECT_EQ(p.Guid, Gdiplus::EncoderQuality);
    EXPECT_EQ(p.NumberOfValues, 1u);
    EXPECT_EQ(p.Type, 4u);
    EXPECT_EQ(p.Value, set.Parameters[0].Value.data());  // points into the caller's set
}

struct BadSetCase {
    const char* name;
    std::uint32_t count;
    std::uint32_t values;
    std::uint32_t type;
    std::size_t bytes;
};

class GfxCodecBadSet : public GdiplusTest, public ::testing::WithParamInterface<BadSetCase> {};

// An inconsistent set is refused before GDI+ sees it: nothing is written.
TEST_P(GfxCodecBadSet, RefusedWithInvalidParameter) {
    const BadSetCase& c = GetParam();
    EncoderParameterSet set = QualitySet(50);
    set.Count = c.count;
    set.Parameters[0].NumberOfValues = c.values;
    set.Parameters[0].Type = c.type;
    set.Parameters[0].Value.resize(c.bytes);
    EncoderParameterBlock block;
    EXPECT_FALSE(block.Build(set));

    GfxBitmap bmp;
    ASSERT_TRUE(bmp.Create(2, 2));
    testsupport::TempDir dir;
    const auto file = dir.path() / "bad.jpg";
    EXPECT_FALSE(bmp.SaveToFile(file.string(), kFormatJpeg, &set));
    EXPECT_EQ(imgtest::GdiplusTest::LastStatus(), StatusInvalidParameter);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(bmp.SaveToBytes(kFormatJpeg, &set).empty());
    EXPECT_FALSE(bmp.SaveAdd(set));
    EXPECT_EQ(imgtest::GdiplusTest::LastStatus(), StatusInvalidParameter);
}

INSTANTIATE_TEST_SUITE_P(Table, GfxCodecBadSet,
                         ::testing::Values(BadSetCase{"CountBeyondEntries", 2, 1, 4, 4},
                                           BadSetCase{"ValueShorterThanCount", 1, 2, 4, 4},
                                           BadSetCase{"ValueShorterThanType", 1, 1, 8, 8},
                                           BadSetCase{"UnknownType", 1, 1, 9, 64}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- round trips ----

struct RoundTripCase {
    const char* name;
    std::string_view format;
    int tolerance;  // per channel; lossy formats
};

class GfxCodecRoundTrip : public GdiplusTest, public ::testing::WithParamInterface<RoundTripCase> {
protected:
    // Opaque: left half red, right half blue (BMP and JPEG keep no alpha).
    static void Paint(GfxBitmap& bmp) {
        ASSERT_TRUE(bmp.Create(32, 16));
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x) ASSERT_TRUE(bmp.SetPixel(x, y, x < 16 ? 0xFFFF0000u : 0xFF0000FFu));
    }
    static void ExpectPicture(GfxBitmap& back, std::string_view format, int tolerance) {
        EXPECT_EQ(back.GetWidth(), 32);
        EXPECT_EQ(back.GetHeight(), 16);
        EXPECT_EQ(back.GetRawFormat(), format);
        const auto closeTo = [&](ARGB got, ARGB want) {
            for (int shift = 0; shift < 32; shift += 8) {
                const int a = static_cast<int>((got >> shift) & 0xFF), b = static_cast<int>((want >> shift) & 0xFF);
                if (std::abs(a - b) > tolerance) return false;
            }
            return true;
        };
        EXPECT_PRED2(closeTo, back.GetPixel(4, 8), 0xFFFF0000u);
        EXPECT_PRED2(closeTo, back.GetPixel(27, 8), 0xFF0000FFu);
    }
};

TEST_P(GfxCodecRoundTrip, ThroughBytes) {
    const RoundTripCase& c = GetParam();
    GfxBitmap bmp;
    Paint(bmp);
    const auto bytes = bmp.SaveToBytes(c.format);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(imgtest::GdiplusTest::LastStatus(), 0);
    GfxBitmap back;
    ASSERT_TRUE(back.LoadFromBytes(bytes));
    ExpectPicture(back, c.format, c.tolerance);
}

TEST_P(GfxCodecRoundTrip, ThroughFile) {
    const RoundTripCase& c = GetParam();
    GfxBitmap bmp;
    Paint(bmp);
    testsupport::TempDir dir;
    const std::string name = (dir.path() / "picture").string();
    ASSERT_TRUE(bmp.SaveToFile(name, c.format));
    GfxBitmap back;
    ASSERT_TRUE(back.LoadFromFile(name));
    ExpectPicture(back, c.format, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Table, GfxCodecRoundTrip,
                         ::testing::Values(RoundTripCase{"Png", kFormatPng, 0}, RoundTripCase{"Bmp", kFormatBmp, 0},
                                           RoundTripCase{"Tiff", kFormatTiff, 0},
                                           RoundTripCase{"Jpeg", kFormatJpeg, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

class GfxCodecSave : public GdiplusTest {};

TEST_F(GfxCodecSave, EmptyFormatIsPng) {
    GfxBitmap bmp;
    ASSERT_TRUE(bmp.Create(1, 1));
    const auto implicit = bmp.SaveToBytes();
    EXPECT_TRUE(imgtest::StartsWith(implicit, imgtest::kPngSignature));
    EXPECT_TRUE(imgtest::EndsWithIend(implicit));
    EXPECT_EQ(bmp.SaveToBytes(kFormatPng), implicit);
}

TEST_F(GfxCodecSave, UnknownFormatFailsAndWritesNothing) {
    GfxBitmap bmp;
    ASSERT_TRUE(bmp.Create(1, 1));
    EXPECT_TRUE(bmp.SaveToBytes("{b96b3caf-0728-11d3-9d7b-0000f81ef32e}").empty());
    EXPECT_NE(LastStatus(), 0);
    testsupport::TempDir dir;
    EXPECT_FALSE(bmp.SaveToFile((dir.path() / "x.png").string(), "{b96b3caf-0728-11d3-9d7b-0000f81ef32e}"));
    EXPECT_NE(LastStatus(), 0);
}

TEST_F(GfxCodecSave, EmptyParameterSetAndQuality) {
    GfxBitmap bmp;
    ASSERT_TRUE(bmp.Create(8, 8));
    const EncoderParameterSet none;
    EXPECT_TRUE(imgtest::StartsWith(bmp.SaveToBytes(kFormatPng, &none), imgtest::kPngSignature));
    const EncoderParameterSet q = QualitySet(30);
    const auto jpeg = bmp.SaveToBytes(kFormatJpeg, &q);
    EXPECT_TRUE(imgtest::StartsWith(jpeg, {0xFF, 0xD8}));
}

TEST_F(GfxCodecSave, UnterminatedWideNameIsRefused) {
    GfxBitmap bmp;
    ASSERT_TRUE(bmp.Create(1, 1));
    testsupport::TempDir dir;
    const std::wstring name = (dir.path() / L"n.png").wstring();
    std::vector<std::uint8_t> bytes(name.size() * 2);
    std::memcpy(bytes.data(), name.data(), bytes.size());
    EXPECT_FALSE(bmp.SaveToFileW(bytes));  // no terminator
    EXPECT_EQ(LastStatus(), StatusInvalidParameter);
    bytes.push_back(0);  // odd length: half a code unit
    EXPECT_FALSE(bmp.SaveToFileW(bytes));
    EXPECT_FALSE(bmp.SaveToFileW({}));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / L"n.png"));
    GfxBitmap load;
    EXPECT_FALSE(load.LoadFromFileW({}));
    EXPECT_EQ(LastStatus(), StatusInvalidParameter);
}

// Multi-page TIFF: a save opens the file, SaveAddImage adds a page, SaveAdd closes it.
TEST_F(GfxCodecSave, MultiPageTiff) {
    GfxBitmap first, second;
    ASSERT_TRUE(first.Create(4, 4));
    ASSERT_TRUE(second.Create(6, 2));
    ASSERT_TRUE(second.SetPixel(0, 0, 0xFF00FF00u));
    const auto flag = [](std::uint32_t value) {
        EncoderParameterSet set;
        set.Count = 1;
        EncoderParameterEntry e;
        e.Guid = "{292266FC-AC40-47BF-8CFC-A85B89A655DE}";  // save flag
        e.NumberOfValues = 1;
        e.Type = 4;
        e.Value.resize(4);
        std::memcpy(e.Value.data(), &value, 4);
        set.Parameters.push_back(e);
        return set;
    };
    testsupport::TempDir dir;
    const std::string name = (dir.path() / "pages.tif").string();
    const EncoderParameterSet multi = flag(Gdiplus::EncoderValueMultiFrame);
    ASSERT_TRUE(first.SaveToFile(name, kFormatTiff, &multi));
    const EncoderParameterSet page = flag(Gdiplus::EncoderValueFrameDimensionPage);
    ASSERT_TRUE(first.SaveAddImage(second, page));
    const EncoderParameterSet flush = flag(Gdiplus::EncoderValueFlush);
    ASSERT_TRUE(first.SaveAdd(flush));

    GfxBitmap back;
    ASSERT_TRUE(back.LoadFromFile(name));
    const std::string pageDim = "{7462DC86-6180-4C7E-8E3F-EE7333A7A483}";
    std::vector<std::string> dims;
    ASSERT_TRUE(back.GetFrameDimensionsList(dims));
    ASSERT_EQ(dims.size(), 1u);
    EXPECT_EQ(dims[0], pageDim);
    EXPECT_EQ(back.GetFrameCount(pageDim), 2u);
    ASSERT_TRUE(back.SelectActiveFrame(pageDim, 1));
    EXPECT_EQ(back.GetWidth(), 6);
    EXPECT_EQ(back.GetPixel(0, 0), 0xFF00FF00u);
    EXPECT_FALSE(back.SelectActiveFrame(pageDim, 5));
}

TEST_F(GfxCodecSave, EncoderParameterList) {
    GfxBitmap bmp;
    ASSERT_TRUE(bmp.Create(2, 2));
    EncoderParameterSet set = QualitySet(1);
    // The empty format names no encoder here (no PNG default).
    EXPECT_FALSE(bmp.GetEncoderParameterList("", set));
    EXPECT_EQ(set.Count, 1u);
    EXPECT_EQ(set.Parameters.size(), 1u);
    if (testsupport::UnderWine()) {
        // Wine's list call aborts the process: the wrapper must answer for it.
        EXPECT_EQ(CallGetEncoderParameterList(bmp.Image(), &Gdiplus::EncoderQuality, 64, nullptr),
                  Gdiplus::NotImplemented);
        EXPECT_FALSE(bmp.GetEncoderParameterList(kFormatJpeg, set));
        EXPECT_EQ(LastStatus(), StatusNotImplemented);
        EXPECT_EQ(set.Count, 1u);
        GTEST_SKIP() << "Wine has no encoder parameter lists";
    }
    ASSERT_TRUE(bmp.GetEncoderParameterList(kFormatJpeg, set));
    ASSERT_EQ(set.Parameters.size(), set.Count);
    bool quality = false;
    for (const EncoderParameterEntry& e : set.Parameters) {
        EXPECT_EQ(e.Guid.size(), 38u);
        if (e.Guid == "{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}") quality = true;
        if (!e.Value.empty()) {
            EXPECT_EQ(e.Value.size(), e.NumberOfValues * EncoderValueWidth(e.Type));
        }
    }
    EXPECT_TRUE(quality);
}

}  // namespace
