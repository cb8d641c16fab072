#include <array>

#include "GfxFlatObjects.h"
#include "gfx/GfxImageAttributes.h"
#include "support/LiveObjects.h"

using namespace gfx;
using gfxtest::FlatGraphics;
using gfxtest::GdipTest;

namespace {

using AttributesTest = GdipTest;
constexpr ARGB kWhite = 0xFFFFFFFFu;

// Draws a 4 x 4 picture of one colour at natural size onto white through the
// attributes; returns the pixel in its middle.
ARGB DrawThrough(const GfxObject& attributes, ARGB colour) {
    FlatGraphics source(4, 4, colour);
    FlatGraphics target(4, 4, kWhite);
    const auto status = Gdiplus::DllExports::GdipDrawImageRectRectI(
        target.Graphics(), source.Bitmap(), 0, 0, 4, 4, 0, 0, 4, 4, Gdiplus::UnitPixel,
        static_cast<Gdiplus::GpImageAttributes*>(attributes.GetHandle()), nullptr, nullptr);
    EXPECT_EQ(status, Gdiplus::Ok);
    return target.Pixel(1, 1);
}

constexpr std::array<float, 25> Matrix(float rr, float rg, float rb, float gg, float bb) {
    // Row i says where input channel i goes: row 0 red, 1 green, 2 blue, 3 alpha, 4 offsets.
    return {rr, rg, rb, 0, 0, 0, gg, 0, 0, 0, 0, 0, bb, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1};
}

struct DrawCase {
    const char* name;
    bool (*setup)(GfxImageAttributes&);
    ARGB source;
    ARGB expected;
};

const DrawCase kDrawCases[] = {
    {"ColourKeyDropsExactKey", [](GfxImageAttributes& a) { return a.SetColorKey(0xFFFF00FEu, 0xFFFF00FEu); },
     0xFFFF00FEu, kWhite},
    {"ColourKeyKeepsMagenta", [](GfxImageAttributes& a) { return a.SetColorKey(0xFFFF00FEu, 0xFFFF00FEu); },
     0xFFFF00FFu, 0xFFFF00FFu},
    {"ColourKeyKeepsOthers", [](GfxImageAttributes& a) { return a.SetColorKey(0xFFFF00FEu, 0xFFFF00FEu); },
     0xFF00FF00u, 0xFF00FF00u},
    {"ColourKeyFromColorRef",
     [](GfxImageAttributes& a) {
         const ARGB key = ColorRefToArgb(RGB(255, 0, 254));
         return a.SetColorKey(key, key);
     },
     0xFFFF00FEu, kWhite},
    {"ClearedColourKeyDrawsKey",
     [](GfxImageAttributes& a) { return a.SetColorKey(0xFFFF00FEu, 0xFFFF00FEu) && a.ClearColorKey(); },
     0xFFFF00FEu, 0xFFFF00FEu},
    {"ColourMatrixRedToBlue",
     [](GfxImageAttributes& a) {
         const auto m = Matrix(0, 0, 1, 1, 0);
         return a.SetColorMatrix(m);
     },
     0xFFFF0000u, 0xFF0000FFu},
    {"ColourMatrixHalvesGreen",
     [](GfxImageAttributes& a) {
         const auto m = Matrix(1, 0, 0, 0.5f, 1);
         return a.SetColorMatrix(m);
     },
     0xFF20C040u, 0xFF206040u},
    {"ClearedColourMatrix",
     [](GfxImageAttributes& a) {
         const auto m = Matrix(0, 0, 1, 1, 0);
         return a.SetColorMatrix(m) && a.ClearColorMatrix();
     },
     0xFFFF0000u, 0xFFFF0000u},
    {"RemapTable",
     [](GfxImageAttributes& a) { return a.SetRemapTable({{0xFFFF0000u, 0xFF00FF00u}, {0xFF0000FFu, 0xFF000000u}}); },
     0xFFFF0000u, 0xFF00FF00u},
    {"RemapLeavesOthers", [](GfxImageAttributes& a) { return a.SetRemapTable({{0xFFFF0000u, 0xFF00FF00u}}); },
     0xFF123456u, 0xFF123456u},
    {"ClearedRemapTable",
     [](GfxImageAttributes& a) { return a.SetRemapTable({{0xFFFF0000u, 0xFF00FF00u}}) && a.ClearRemapTable(); },
     0xFFFF0000u, 0xFFFF0000u},
    {"NoOpSwitchesAdjustmentsOff",
     [](GfxImageAttributes& a) { return a.SetColorKey(0xFFFF00FEu, 0xFFFF00FEu) && a.SetNoOp(); }, 0xFFFF00FEu,
     0xFFFF00FEu},
    {"ClearedNoOp",
     [](GfxImageAttributes& a) {
         return a.SetColorKey(0xFFFF00FEu, 0xFFFF00FEu) && a.SetNoOp() && a.ClearNoOp();
     },
     0xFFFF00FEu, kWhite},
    {"ResetDropsTheKey",
     [](GfxImageAttributes& a) { return a.SetColorKey(0xFFFF00FEu, 0xFFFF00FEu) && a.Reset(); }, 0xFFFF00FEu,
     0xFFFF00FEu},
    {"GammaLeavesBlackAndWhite", [](GfxImageAttributes& a) { return a.SetGamma(2.2f); }, 0xFF000000u, 0xFF000000u},
};

class AttributesDrawTest : public GdipTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(AttributesDrawTest, PixelAfterDrawing) {
    GfxImageAttributes attributes;
    ASSERT_TRUE(attributes.Create());
    ASSERT_TRUE(GetParam().setup(attributes)) << "status " << RenderInstance().GfxLastStatus;
    EXPECT_EQ(DrawThrough(attributes, GetParam().source), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, AttributesDrawTest, ::testing::ValuesIn(kDrawCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AttributesTest, NeverCreatedDrawsUnchanged) {
    GfxImageAttributes none;
    EXPECT_EQ(DrawThrough(none, 0xFFFF00FEu), 0xFFFF00FEu);
}

TEST_F(AttributesTest, GammaDarkensMidGrey) {
    GfxImageAttributes attributes;
    ASSERT_TRUE(attributes.Create());
    ASSERT_TRUE(attributes.SetGamma(2.2f));
    const ARGB out = DrawThrough(attributes, 0xFF808080u);
    EXPECT_LT(out & 0xFFu, 0x60u);
    ASSERT_TRUE(attributes.ClearGamma());
    EXPECT_EQ(DrawThrough(attributes, 0xFF808080u), 0xFF808080u);
}

TEST_F(AttributesTest, DisposeOnNeverCreated) {
    GfxImageAttributes none;
    RenderInstance().GfxLastStatus = 31;
    EXPECT_FALSE(none.Dispose());
    EXPECT_EQ(RenderInstance().GfxLastStatus, 31);
    EXPECT_FALSE(none.IsValid());
}

TEST_F(AttributesTest, SettersOnNeverCreatedFail) {
    GfxImageAttributes none;
    EXPECT_FALSE(none.SetColorKey(0xFFFF00FEu, 0xFFFF00FEu));
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
    EXPECT_FALSE(none.SetGamma(1.5f));
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
}

TEST_F(AttributesTest, ShortMatricesAreRefusedWithoutCall) {
    GfxImageAttributes attributes;
    ASSERT_TRUE(attributes.Create());
    const std::vector<float> shortMatrix(24, 1.0f);
    const auto full = Matrix(1, 0, 0, 1, 1);
    RenderInstance().GfxLastStatus = 0;
    EXPECT_FALSE(attributes.SetColorMatrix(shortMatrix));
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
    EXPECT_FALSE(attributes.SetColorMatrix(full, shortMatrix, 2));
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
    EXPECT_TRUE(attributes.SetColorMatrix(full, full, 2));  // ColorMatrixFlagsAltGray
}

TEST_F(AttributesTest, CloneCopyAndRecreate) {
    const testsupport::LiveObjectsSince live;
    GfxImageAttributes attributes, clone;
    ASSERT_TRUE(attributes.Create());
    ASSERT_TRUE(attributes.SetColorKey(0xFFFF00FEu, 0xFFFF00FEu));
    ASSERT_TRUE(clone.Create());
    ASSERT_TRUE(attributes.Clone(clone));  // the clone's own attributes go
    EXPECT_EQ(live.Changes(), "Attributes +2");
    EXPECT_NE(clone.GetHandle(), attributes.GetHandle());
    {
        GfxImageAttributes view = attributes.Copy();
        EXPECT_TRUE(view.IsView());
        EXPECT_EQ(DrawThrough(view, 0xFFFF00FEu), kWhite);
    }
    ASSERT_TRUE(attributes.Create());  // fresh attributes, no key
    EXPECT_EQ(live.Changes(), "Attributes +2");
    EXPECT_EQ(DrawThrough(attributes, 0xFFFF00FEu), 0xFFFF00FEu);
    EXPECT_TRUE(attributes.Dispose());
    EXPECT_EQ(live.Changes(), "Attributes +1");
    EXPECT_EQ(DrawThrough(clone, 0xFFFF00FEu), kWhite);
}

TEST_F(AttributesTest, WrapMode) {
    GfxImageAttributes attributes;
    ASSERT_TRUE(attributes.Create());
    EXPECT_TRUE(attributes.SetWrapMode(4, 0xFF000000u));  // WrapModeClamp
}

// Adjustments that Wine answers with NotImplemented.
struct UnsupportedCase {
    const char* name;
    bool (*call)(GfxImageAttributes&);
};

const UnsupportedCase kWineGaps[] = {
    {"SetToIdentity", [](GfxImageAttributes& a) { return a.SetToIdentity(1); }},
    {"Threshold", [](GfxImageAttributes& a) { return a.SetThreshold(0.5f) && a.ClearThreshold(); }},
    {"OutputChannel", [](GfxImageAttributes& a) { return a.SetOutputChannel(0) && a.ClearOutputChannel(); }},
    {"OutputChannelColorProfile",
     [](GfxImageAttributes& a) { return a.ClearOutputChannelColorProfile(); }},
};

class AttributesWineGapTest : public GdipTest, public ::testing::WithParamInterface<UnsupportedCase> {};

TEST_P(AttributesWineGapTest, Succeeds) {
    GfxImageAttributes attributes;
    ASSERT_TRUE(attributes.Create());
    const bool ok = GetParam().call(attributes);
    if (IsWine()) {
        EXPECT_FALSE(ok);
        EXPECT_EQ(RenderInstance().GfxLastStatus, StatusNotImplemented);
        GTEST_SKIP() << "Wine's GDI+ does not implement this adjustment";
    }
    EXPECT_TRUE(ok) << "status " << RenderInstance().GfxLastStatus;
}

INSTANTIATE_TEST_SUITE_P(Table, AttributesWineGapTest, ::testing::ValuesIn(kWineGaps),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

#include "gfx/GfxImage.h"

namespace {

TEST_F(AttributesTest, AdjustedPaletteFollowsTheRemapTable) {
    GfxImageAttributes attributes;
    ASSERT_TRUE(attributes.Create());
    ASSERT_TRUE(attributes.SetRemapTable({{0xFFFF0000u, 0xFF00FF00u}}, 1));  // bitmaps
    PaletteRecord palette{0, 2, {0xFFFF0000u, 0xFF0000FFu, 0xFF123456u}};
    ASSERT_TRUE(attributes.GetAdjustedPalette(palette, 1)) << "status " << RenderInstance().GfxLastStatus;
    EXPECT_EQ(palette.Count, 2u);
    EXPECT_EQ(palette.Entries, (std::vector<ARGB>{0xFF00FF00u, 0xFF0000FFu, 0xFF123456u}));  // beyond Count untouched
}

TEST_F(AttributesTest, PaletteShorterThanItsCountCallsNothing) {
    GfxImageAttributes attributes;
    ASSERT_TRUE(attributes.Create());
    PaletteRecord palette{0, 3, {0xFFFF0000u}};
    RenderInstance().GfxLastStatus = 0;
    EXPECT_FALSE(attributes.GetAdjustedPalette(palette, 1));
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
    EXPECT_EQ(palette.Entries, std::vector<ARGB>{0xFFFF0000u});
    GfxImageAttributes none;
    PaletteRecord one{0, 1, {0xFFFF0000u}};
    EXPECT_FALSE(none.GetAdjustedPalette(one, 1));
    EXPECT_EQ(one.Entries, std::vector<ARGB>{0xFFFF0000u});
}

}  // namespace
