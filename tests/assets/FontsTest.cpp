// The private font collection the editor fills: three embedded digit fonts, then XiHei.ttf.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Picture.h"
#include "support/TestSupport.h"
#include "assets/Assets.h"

namespace {

namespace flat = Gdiplus::DllExports;

class PrivateCollection {
public:
    PrivateCollection() {
        assettest::EnsureGdiplus();
        flat::GdipNewPrivateFontCollection(&coll_);
    }
    ~PrivateCollection() {
        if (coll_) flat::GdipDeletePrivateFontCollection(&coll_);
    }
    PrivateCollection(const PrivateCollection&) = delete;
    PrivateCollection& operator=(const PrivateCollection&) = delete;

    Gdiplus::GpStatus AddMemory(assets::Bytes font) {
        return flat::GdipPrivateAddMemoryFont(coll_, font.data(), static_cast<INT>(font.size()));
    }
    Gdiplus::GpStatus AddFile(const std::wstring& path) {
        return flat::GdipPrivateAddFontFile(coll_, path.c_str());
    }
    std::vector<std::wstring> FamilyNames() {
        INT count = 0;
        flat::GdipGetFontCollectionFamilyCount(coll_, &count);
        std::vector<Gdiplus::GpFontFamily*> families(count);
        INT found = 0;
        if (count) flat::GdipGetFontCollectionFamilyList(coll_, count, families.data(), &found);
        std::vector<std::wstring> names;
        for (INT i = 0; i < found; ++i) {
            WCHAR name[LF_FACESIZE] = {};
            flat::GdipGetFamilyName(families[i], name, LANG_NEUTRAL);
            names.emplace_back(name);
        }
        return names;
    }

private:
    Gdiplus::GpFontCollection* coll_ = nullptr;
};

TEST(DigitFonts, FourFamiliesInTheOrderAdded) {
    PrivateCollection coll;
    ASSERT_EQ(coll.AddMemory(assets::DigitFontRegular()), Gdiplus::Ok);
    ASSERT_EQ(coll.AddMemory(assets::DigitFontBold()), Gdiplus::Ok);
    ASSERT_EQ(coll.AddMemory(assets::DigitFontThin()), Gdiplus::Ok);
    auto xihei = testsupport::BuiltProgramDir() / L"src" / L"fonts" / L"XiHei.ttf";
    ASSERT_EQ(coll.AddFile(xihei.wstring()), Gdiplus::Ok) << xihei.string();

    auto names = coll.FamilyNames();
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[0], L"Roboto");
    EXPECT_EQ(names[1], L"Roboto Medium");
    EXPECT_EQ(names[2], L"Roboto Thin");
    // Under a Chinese locale GDI+ gives the CJK family its Simplified Chinese name.
    EXPECT_TRUE(names[3] == L"WenQuanYi Micro Hei" || names[3] == L"\u6587\u6CC9\u9A7F\u5FAE\u7C73\u9ED1")
        << std::string(names[3].begin(), names[3].end());
}

TEST(DigitFonts, EachFontIsItsOwnFamily) {
    // Faces sharing a family name would merge and shift every later index.
    for (auto font : {assets::DigitFontRegular(), assets::DigitFontBold(), assets::DigitFontThin()}) {
        PrivateCollection coll;
        ASSERT_FALSE(font.empty());
        ASSERT_EQ(coll.AddMemory(font), Gdiplus::Ok);
        EXPECT_EQ(coll.FamilyNames().size(), 1u);
    }
}

}  // namespace
