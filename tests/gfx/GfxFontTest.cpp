#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "GfxFlatObjects.h"
#include "gfx/GfxFont.h"
#include "gfx/GfxFontCollection.h"
#include "assets/Assets.h"
#include "support/LiveObjects.h"
#include "support/TestSupport.h"

using namespace gfx;
using gfxtest::FlatGraphics;
using gfxtest::GdipTest;

namespace {

// The project's own fonts: the three digit fonts the program carries. The file
// cases write one of them into a folder of their own, so that no other test
// process holds the file while it is added.
std::vector<std::uint8_t> Bytes(assets::Bytes b) { return {b.begin(), b.end()}; }

std::string WriteFontFile(const testsupport::TempDir& dir, assets::Bytes font) {
    const std::filesystem::path path = dir.path() / L"font.ttf";
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(font.data()), static_cast<std::streamsize>(font.size()));
    out.close();
    return base::Narrow(path.wstring());
}

class FontTest : public GdipTest {
protected:
    // Three families in the order added: two from memory, one from a file.
    void FillThree(GfxPrivateFontCollection& fonts) {
        ASSERT_TRUE(fonts.Create());
        ASSERT_TRUE(fonts.AddMemoryFont(assets::DigitFontRegular()));
        ASSERT_TRUE(fonts.AddMemoryFont(assets::DigitFontBold()));
        ASSERT_TRUE(fonts.AddFontFile(WriteFontFile(dir_, assets::DigitFontThin())))
            << "status " << RenderInstance().GfxLastStatus;
    }
    testsupport::TempDir dir_;
};

const char* const kDigitNames[] = {"Roboto", "Roboto Medium", "Roboto W300"};

TEST_F(FontTest, PrivateFamiliesComeInTheOrderAdded) {
    const testsupport::LiveObjectsSince live;
    {
        GfxPrivateFontCollection fonts;
        FillThree(fonts);
        EXPECT_EQ(fonts.GetFamilyCount(), 3);
        std::vector<GfxFontFamily> families;
        ASSERT_EQ(fonts.GetFamilies(3, families), 3);
        ASSERT_EQ(families.size(), 3u);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(families[i].GetName(), kDigitNames[i]) << i;
        EXPECT_EQ(live.Changes(), "Collection +1");  // the families are the collection's
    }
    EXPECT_EQ(live.Changes(), "");
}

TEST_F(FontTest, OrderIsOrderAddedNotSorted) {
    GfxPrivateFontCollection fonts;
    ASSERT_TRUE(fonts.Create());
    ASSERT_TRUE(fonts.AddMemoryFont(assets::DigitFontThin()));
    ASSERT_TRUE(fonts.AddMemoryFont(assets::DigitFontRegular()));
    ASSERT_TRUE(fonts.AddMemoryFont(assets::DigitFontRegular()));  // same family: merges
    ASSERT_TRUE(fonts.AddMemoryFont(assets::DigitFontBold()));
    std::vector<GfxFontFamily> families;
    ASSERT_EQ(fonts.GetFamilies(3, families), 3);
    EXPECT_EQ(families[0].GetName(), "Roboto W300");
    EXPECT_EQ(families[1].GetName(), "Roboto");
    EXPECT_EQ(families[2].GetName(), "Roboto Medium");
    EXPECT_EQ(fonts.GetFamilyCount(), 3);
}

TEST_F(FontTest, MemoryFontMayBeFreedAfterAdding) {
    GfxPrivateFontCollection fonts;
    ASSERT_TRUE(fonts.Create());
    {
        std::vector<std::uint8_t> copy = Bytes(assets::DigitFontThin());
        ASSERT_TRUE(fonts.AddMemoryFont(copy));
        std::fill(copy.begin(), copy.end(), 0);
    }
    GfxFontFamily family;
    ASSERT_TRUE(family.CreateFromName("Roboto W300", fonts));
    GfxFont font;
    ASSERT_TRUE(font.Create(family, 30.0f));
    FlatGraphics g(4, 4);
    EXPECT_GT(font.GetHeight(g), 30.0f);
}

struct CountCase {
    int count;
    int found;
    std::size_t size;  // of the array afterwards
    int status;
};

class FamilyCountTest : public FontTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(FamilyCountTest, FillsOrRefuses) {
    GfxPrivateFontCollection fonts;
    FillThree(fonts);
    std::vector<GfxFontFamily> families(3);  // what the caller held before
    RenderInstance().GfxLastStatus = -1;
    EXPECT_EQ(fonts.GetFamilies(GetParam().count, families), GetParam().found);
    EXPECT_EQ(RenderInstance().GfxLastStatus, GetParam().status);
    ASSERT_EQ(families.size(), GetParam().size);
    for (std::size_t i = 0; i < families.size(); ++i)
        EXPECT_EQ(families[i].IsValid(), static_cast<int>(i) < GetParam().found) << i;
}

INSTANTIATE_TEST_SUITE_P(Table, FamilyCountTest,
                         ::testing::Values(CountCase{3, 3, 3, StatusOk}, CountCase{5, 3, 5, StatusOk},
                                           CountCase{2, 2, 2, StatusOk},
                                           CountCase{0, 0, 3, StatusInvalidParameter},
                                           CountCase{-1, 0, 3, StatusInvalidParameter}));

TEST_F(FontTest, MissingFileKeepsTheFontsAlreadyAdded) {
    GfxPrivateFontCollection fonts;
    ASSERT_TRUE(fonts.Create());
    ASSERT_TRUE(fonts.AddMemoryFont(assets::DigitFontRegular()));
    EXPECT_FALSE(fonts.AddFontFile(base::Narrow((dir_.path() / L"missing.ttf").wstring())));
    EXPECT_NE(RenderInstance().GfxLastStatus, StatusOk);
    std::vector<GfxFontFamily> families;
    EXPECT_EQ(fonts.GetFamilies(2, families), 1);
    EXPECT_EQ(families[0].GetName(), "Roboto");
    EXPECT_FALSE(families[1].IsValid());
}

TEST_F(FontTest, BadMemoryFontIsRefused) {
    GfxPrivateFontCollection fonts;
    ASSERT_TRUE(fonts.Create());
    EXPECT_FALSE(fonts.AddMemoryFont(std::vector<std::uint8_t>(64, 0x5A)));
    EXPECT_FALSE(fonts.AddMemoryFont({}));
    EXPECT_EQ(fonts.GetFamilyCount(), 0);
}

TEST_F(FontTest, CollectionOperationsWithoutCollection) {
    GfxPrivateFontCollection none;
    RenderInstance().GfxLastStatus = 9;
    EXPECT_FALSE(none.Delete());
    EXPECT_EQ(RenderInstance().GfxLastStatus, 9);
    EXPECT_FALSE(none.AddFontFile(WriteFontFile(dir_, assets::DigitFontThin())));
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
    std::vector<GfxFontFamily> families;
    EXPECT_EQ(none.GetFamilies(2, families), 0);
    EXPECT_EQ(families.size(), 2u);
    EXPECT_FALSE(families[0].IsValid());
}

struct LookupCase {
    const char* name;
    bool privateCollection;
    int status;
};

class FamilyLookupTest : public FontTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(FamilyLookupTest, ByName) {
    GfxPrivateFontCollection fonts;
    FillThree(fonts);
    GfxFontCollection installed;
    const GfxObject& where = GetParam().privateCollection ? static_cast<const GfxObject&>(fonts) : installed;
    GfxFontFamily family;
    EXPECT_EQ(family.CreateFromName(GetParam().name, where), GetParam().status == StatusOk);
    EXPECT_EQ(RenderInstance().GfxLastStatus, GetParam().status);
    EXPECT_EQ(family.IsValid(), GetParam().status == StatusOk);
    if (family.IsValid()) {
        EXPECT_EQ(family.GetName(), GetParam().name);
    }

    GfxFontFamily wide;
    EXPECT_EQ(wide.CreateFromNameW(AnsiToWide(GetParam().name), where), GetParam().status == StatusOk);
    EXPECT_EQ(RenderInstance().GfxLastStatus, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Table, FamilyLookupTest,
                         ::testing::Values(LookupCase{"Roboto", true, StatusOk},
                                           LookupCase{"Roboto Medium", true, StatusOk},
                                           LookupCase{"No Such Family 7x", true, StatusFontFamilyNotFound},
                                           LookupCase{"No Such Family 7x", false, StatusFontFamilyNotFound}));

TEST_F(FontTest, WideNameWithoutTerminatorIsRefused) {
    GfxPrivateFontCollection fonts;
    FillThree(fonts);
    std::vector<std::uint8_t> name = AnsiToWide("Roboto");
    name.resize(name.size() - 2);
    GfxFontFamily family;
    EXPECT_FALSE(family.CreateFromNameW(name, fonts));
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
    GfxFont font;
    EXPECT_FALSE(font.CreateFromNameW(name, 12.0f));
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
    name.push_back(0);  // an odd byte is no terminator
    EXPECT_FALSE(family.CreateFromNameW(name, fonts));
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
}

TEST_F(FontTest, FamilyMetrics) {
    GfxPrivateFontCollection fonts;
    FillThree(fonts);
    GfxFontFamily family;
    ASSERT_TRUE(family.CreateFromName("Roboto", fonts));
    EXPECT_EQ(family.GetEmHeight(0), 2048);
    const int ascent = family.GetCellAscent(0), descent = family.GetCellDescent(0);
    EXPECT_GT(ascent, 1500);
    EXPECT_GT(descent, 300);
    EXPECT_GE(family.GetLineSpacing(0), ascent + descent);
    const std::vector<std::uint8_t> wide = family.GetNameW();
    ASSERT_EQ(wide.size(), 64u);
    EXPECT_EQ(std::memcmp(wide.data(), AnsiToWide("Roboto").data(), 14), 0);
}

TEST_F(FontTest, FamiliesFromACollectionOutliveTheirObjects) {
    GfxPrivateFontCollection fonts;
    FillThree(fonts);
    GfxFontFamily kept;
    {
        std::vector<GfxFontFamily> families;
        ASSERT_EQ(fonts.GetFamilies(3, families), 3);
        kept = families[2].Copy();
        RenderInstance().GfxLastStatus = 5;
        const testsupport::LiveObjectsSince live;
        EXPECT_FALSE(families[2].Delete());  // the collection's family is never deleted through it
        EXPECT_EQ(RenderInstance().GfxLastStatus, 5);
        EXPECT_EQ(live.Changes(), "");
    }
    EXPECT_EQ(kept.GetName(), "Roboto W300");
    GfxFont font;
    EXPECT_TRUE(font.Create(kept, 20.0f));
}

TEST_F(FontTest, OwnedFamilyCloneAndRecreate) {
    GfxPrivateFontCollection fonts;
    FillThree(fonts);
    const testsupport::LiveObjectsSince live;
    GfxFontFamily family, clone;
    ASSERT_TRUE(family.CreateFromName("Roboto W300", fonts));
    ASSERT_TRUE(clone.CreateFromName("Roboto", fonts));
    ASSERT_TRUE(family.Clone(clone));  // the clone's own family goes
    ASSERT_TRUE(family.CreateFromName("Roboto Medium", fonts));  // deletes the first
    EXPECT_EQ(live.Changes(), "Family +2");
    EXPECT_EQ(family.GetName(), "Roboto Medium");
    EXPECT_EQ(clone.GetName(), "Roboto W300");
    EXPECT_TRUE(family.Delete());
    EXPECT_FALSE(family.Delete());
    EXPECT_EQ(live.Changes(), "Family +1");
}

TEST_F(FontTest, GenericFamilies) {
    GfxFontFamily family;
    const bool ok = family.CreateGenericSansSerif() && family.CreateGenericSerif() && family.CreateGenericMonospace();
    if (IsWine()) GTEST_SKIP() << "Wine has no fonts for the generic families (status 14)";
    EXPECT_TRUE(ok);
}

// Fonts made from a family of the private collection.
struct FontCase {
    const char* name;
    float size;
    int style;  // -1: left out
    int unit;   // -1: left out
    int expectedStyle;
    int expectedUnit;
};

class FontFromFamilyTest : public FontTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(FontFromFamilyTest, Properties) {
    GfxPrivateFontCollection fonts;
    FillThree(fonts);
    GfxFontFamily family;
    ASSERT_TRUE(family.CreateFromName("Roboto", fonts));
    const FontCase& c = GetParam();
    GfxFont font;
    const bool ok = c.style < 0   ? font.Create(family, c.size)
                    : c.unit < 0 ? font.Create(family, c.size, c.style)
                                 : font.Create(family, c.size, c.style, c.unit);
    ASSERT_TRUE(ok) << "status " << RenderInstance().GfxLastStatus;
    EXPECT_FLOAT_EQ(font.GetSize(), c.size);
    EXPECT_EQ(font.GetStyle(), c.expectedStyle);
    EXPECT_EQ(font.GetUnit(), c.expectedUnit);
    GfxFontFamily back;
    ASSERT_TRUE(font.GetFamily(back));
    EXPECT_EQ(back.GetName(), "Roboto");
    FlatGraphics g(4, 4);
    EXPECT_GT(font.GetHeight(g), c.size);
    EXPECT_GT(font.GetHeightGivenDpi(96.0f), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, FontFromFamilyTest,
                         ::testing::Values(FontCase{"SizeOnly", 34.0f, -1, -1, 0, 0},
                                           FontCase{"Bold", 36.0f, 1, -1, 1, 0},
                                           FontCase{"BoldItalicPixel", 12.5f, 3, 2, 3, 2},
                                           FontCase{"UnderlinePoint", 9.0f, 4, 3, 4, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FontTest, FontFromNeverCreatedFamilyFails) {
    GfxFontFamily none;
    GfxFont font;
    EXPECT_FALSE(font.Create(none, 20.0f));
    EXPECT_NE(RenderInstance().GfxLastStatus, StatusOk);
    EXPECT_FALSE(font.IsValid());
}

TEST_F(FontTest, MissingStyleIsRefused) {
    GfxPrivateFontCollection fonts;
    ASSERT_TRUE(fonts.Create());
    ASSERT_TRUE(fonts.AddMemoryFont(assets::DigitFontThin()));
    GfxFontFamily family;
    ASSERT_TRUE(family.CreateFromName("Roboto W300", fonts));
    GfxFont font;
    const bool ok = font.Create(family, 20.0f, 1);
    if (IsWine()) GTEST_SKIP() << "Wine synthesises a style the family lacks";
    EXPECT_FALSE(ok);
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusFontStyleNotFound);
}

TEST_F(FontTest, FontByMissingNameFails) {
    GfxFont font;
    EXPECT_FALSE(font.CreateFromName("No Such Family 7x", 20.0f));
    EXPECT_FALSE(font.IsValid());
    EXPECT_NE(RenderInstance().GfxLastStatus, StatusOk);
}

TEST_F(FontTest, LogFont) {
    GfxPrivateFontCollection fonts;
    FillThree(fonts);
    GfxFontFamily family;
    ASSERT_TRUE(family.CreateFromName("Roboto", fonts));
    GfxFont font;
    ASSERT_TRUE(font.Create(family, 20.0f, 1, 2));  // bold, pixels
    FlatGraphics g(4, 4);
    std::vector<std::uint8_t> bytes(sizeof(LOGFONTA), 0xEE);
    ASSERT_TRUE(font.GetLogFontA(g, bytes));
    LOGFONTA a;
    std::memcpy(&a, bytes.data(), sizeof a);
    EXPECT_EQ(a.lfHeight, -20);
    EXPECT_EQ(a.lfWeight, FW_BOLD);
    EXPECT_STREQ(a.lfFaceName, "Roboto");
    LOGFONTW w{};
    ASSERT_TRUE(font.GetLogFontW(g, &w));
    EXPECT_EQ(w.lfHeight, -20);
    EXPECT_EQ(std::wstring(w.lfFaceName), L"Roboto");
}

TEST_F(FontTest, LogFontIntoShortArrayCallsNothing) {
    GfxPrivateFontCollection fonts;
    FillThree(fonts);
    GfxFontFamily family;
    ASSERT_TRUE(family.CreateFromName("Roboto", fonts));
    GfxFont font;
    ASSERT_TRUE(font.Create(family, 20.0f));
    FlatGraphics g(4, 4);
    std::vector<std::uint8_t> bytes(sizeof(LOGFONTA) - 1, 0xEE);
    EXPECT_FALSE(font.GetLogFontA(g, bytes));
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
    EXPECT_EQ(bytes, std::vector<std::uint8_t>(sizeof(LOGFONTA) - 1, 0xEE));
    EXPECT_FALSE(font.GetLogFontW(g, nullptr));
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
}

TEST_F(FontTest, CloneCopyDelete) {
    GfxPrivateFontCollection fonts;
    FillThree(fonts);
    GfxFontFamily family;
    ASSERT_TRUE(family.CreateFromName("Roboto", fonts));
    const testsupport::LiveObjectsSince live;
    GfxFont font, clone;
    ASSERT_TRUE(font.Create(family, 20.0f));
    ASSERT_TRUE(clone.Create(family, 10.0f));
    ASSERT_TRUE(font.Clone(clone));  // the clone's own font goes
    EXPECT_EQ(live.Changes(), "Font +2");
    EXPECT_NE(clone.GetHandle(), font.GetHandle());
    {
        GfxFont view = font.Copy();
        EXPECT_TRUE(view.IsView());
        EXPECT_FLOAT_EQ(view.GetSize(), 20.0f);
    }
    EXPECT_TRUE(font.Delete());
    RenderInstance().GfxLastStatus = 3;
    EXPECT_FALSE(font.Delete());
    EXPECT_EQ(RenderInstance().GfxLastStatus, 3);
    EXPECT_FLOAT_EQ(clone.GetSize(), 20.0f);
    EXPECT_EQ(live.Changes(), "Font +1");
}

// Fonts through GDI: the regular digit font registered with GDI for this process only.
class GdiFontTest : public FontTest {
protected:
    void SetUp() override {
        FontTest::SetUp();
        const assets::Bytes font = assets::DigitFontRegular();
        DWORD count = 0;
        resource_ = ::AddFontMemResourceEx(const_cast<std::uint8_t*>(font.data()), static_cast<DWORD>(font.size()),
                                           nullptr, &count);
        ASSERT_NE(resource_, nullptr);
        LOGFONTW lf{};
        lf.lfHeight = -24;
        lf.lfWeight = FW_NORMAL;
        std::wcscpy(lf.lfFaceName, L"Roboto");
        logFont_ = lf;
        hfont_ = ::CreateFontIndirectW(&lf);
        dc_ = ::CreateCompatibleDC(nullptr);
    }
    void TearDown() override {
        if (dc_) ::DeleteDC(dc_);
        if (hfont_) ::DeleteObject(hfont_);
        if (resource_) ::RemoveFontMemResourceEx(resource_);
    }
    HANDLE resource_ = nullptr;
    LOGFONTW logFont_{};
    HFONT hfont_ = nullptr;
    HDC dc_ = nullptr;
};

TEST_F(GdiFontTest, FromLogFontHfontAndDc) {
    const testsupport::LiveObjectsSince live;
    GfxFont font;
    ASSERT_TRUE(font.CreateFromLogFontW(dc_, &logFont_)) << RenderInstance().GfxLastStatus;
    GfxFontFamily family;
    ASSERT_TRUE(font.GetFamily(family));
    EXPECT_EQ(family.GetName(), "Roboto");

    LOGFONTA a{};
    ASSERT_NE(::GetObjectA(hfont_, sizeof a, &a), 0);
    ASSERT_TRUE(font.CreateFromLogFontA(dc_, &a));
    ASSERT_TRUE(font.CreateFromHfont(dc_, hfont_));
    ASSERT_TRUE(font.GetFamily(family));
    EXPECT_EQ(family.GetName(), "Roboto");

    HGDIOBJ old = ::SelectObject(dc_, hfont_);
    EXPECT_TRUE(font.CreateFromDc(dc_));
    EXPECT_TRUE(font.CreateFromLogFontW(dc_, nullptr));  // no LOGFONT: the DC's font
    EXPECT_TRUE(font.CreateFromHfont(dc_, nullptr));
    ASSERT_TRUE(font.GetFamily(family));
    EXPECT_EQ(family.GetName(), "Roboto");
    ::SelectObject(dc_, old);
    EXPECT_EQ(live.Changes(), "Font +1 Family +1");  // each creator and GetFamily replaced what was held
}

TEST_F(GdipTest, DefaultFont) {
    GfxFont font;
    const bool ok = font.CreateDefault();
    if (!ok && IsWine()) GTEST_SKIP() << "Wine has no font for DEFAULT_GUI_FONT here";
    ASSERT_TRUE(ok);
    EXPECT_GT(font.GetSize(), 0.0f);
}

}  // namespace

namespace {

// Another reader holding the font file open must not stop the program adding it
// (test runs load the same font in many processes at once).
TEST_F(FontTest, FileAddsWhileAnotherReaderHoldsIt) {
    const std::string path = WriteFontFile(dir_, assets::DigitFontThin());
    HANDLE held = ::CreateFileW(base::Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                                nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    GfxPrivateFontCollection fonts;
    ASSERT_TRUE(fonts.Create());
    EXPECT_TRUE(fonts.AddFontFile(path)) << "status " << RenderInstance().GfxLastStatus;
    EXPECT_EQ(fonts.GetFamilyCount(), 1);
    ::CloseHandle(held);
}

}  // namespace
