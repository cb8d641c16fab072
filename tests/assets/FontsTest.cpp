// The private font collection the editor fills: three embedded digit fonts, then XiHei.ttf.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Picture.h"
#include "support/TestSupport.h"
#include "assets/Assets.h"
#include "gfx/GfxFontCollection.h"

namespace {

// Family names in the collection's order, as UTF-16.
std::vector<std::wstring> FamilyNames(const gfx::GfxFontCollection& coll) {
    std::vector<gfx::GfxFontFamily> families;
    const int found = coll.GetFamilies(coll.GetFamilyCount(), families);
    std::vector<std::wstring> names;
    for (int i = 0; i < found; ++i) names.push_back(base::Wide(families[i].GetName()));
    return names;
}

TEST(DigitFonts, FourFamiliesInTheOrderAdded) {
    assettest::EnsureGdiplus();
    gfx::GfxPrivateFontCollection coll;
    ASSERT_TRUE(coll.Create());
    ASSERT_TRUE(coll.AddMemoryFont(assets::DigitFontRegular()));
    ASSERT_TRUE(coll.AddMemoryFont(assets::DigitFontBold()));
    ASSERT_TRUE(coll.AddMemoryFont(assets::DigitFontThin()));
    // Through the class: Wine opens a font file unshared, which the class works around.
    auto xihei = testsupport::BuiltProgramDir() / L"src" / L"fonts" / L"XiHei.ttf";
    ASSERT_TRUE(coll.AddFontFile(base::Narrow(xihei.wstring()))) << xihei.string();

    // One family per font: faces sharing a family name would merge and shift every later index.
    auto names = FamilyNames(coll);
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[0], L"Roboto");
    EXPECT_EQ(names[1], L"Roboto Medium");
    EXPECT_EQ(names[2], L"Roboto W300");
    // Under a Chinese locale GDI+ gives the CJK family its Simplified Chinese name.
    EXPECT_TRUE(names[3] == L"WenQuanYi Micro Hei" || names[3] == L"\u6587\u6CC9\u9A7F\u5FAE\u7C73\u9ED1")
        << std::string(names[3].begin(), names[3].end());
}

}  // namespace
