#include "GfxFlatObjects.h"
#include "gfx/GfxStringFormat.h"
#include "support/LiveObjects.h"

using namespace gfx;
using gfxtest::GdipTest;

namespace {

using StringFormatTest = GdipTest;

struct FormatProperty {
    const char* name;
    bool (*set)(GfxStringFormat&);
    int (*get)(const GfxStringFormat&);
    int expected;
};

const FormatProperty kFormatProperties[] = {
    {"Flags", [](GfxStringFormat& f) { return f.SetFlags(0x1000 | 0x4); },
     [](const GfxStringFormat& f) { return f.GetFlags(); }, 0x1004},
    {"Align", [](GfxStringFormat& f) { return f.SetAlign(1); }, [](const GfxStringFormat& f) { return f.GetAlign(); },
     1},
    {"LineAlign", [](GfxStringFormat& f) { return f.SetLineAlign(2); },
     [](const GfxStringFormat& f) { return f.GetLineAlign(); }, 2},
    {"Trimming", [](GfxStringFormat& f) { return f.SetTrimming(3); },
     [](const GfxStringFormat& f) { return f.GetTrimming(); }, 3},
    {"HotkeyPrefix", [](GfxStringFormat& f) { return f.SetHotkeyPrefix(1); },
     [](const GfxStringFormat& f) { return f.GetHotkeyPrefix(); }, 1},
    {"CharacterRanges",
     [](GfxStringFormat& f) { return f.SetMeasurableCharacterRanges({{0, 1}, {1, 2}, {3, 1}}); },
     [](const GfxStringFormat& f) { return f.GetMeasurableCharacterRangeCount(); }, 3},
};

class StringFormatPropertyTest : public GdipTest, public ::testing::WithParamInterface<FormatProperty> {};

TEST_P(StringFormatPropertyTest, RoundTrips) {
    GfxStringFormat format;
    ASSERT_TRUE(format.Create(0));
    ASSERT_TRUE(GetParam().set(format)) << "status " << RenderInstance().GfxLastStatus;
    EXPECT_EQ(GetParam().get(format), GetParam().expected);
}

TEST_P(StringFormatPropertyTest, NeverCreatedFails) {
    GfxStringFormat none;
    EXPECT_FALSE(GetParam().set(none));
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
    EXPECT_EQ(GetParam().get(none), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, StringFormatPropertyTest, ::testing::ValuesIn(kFormatProperties),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StringFormatTest, CreateWithFlagsAndLanguage) {
    GfxStringFormat format;
    ASSERT_TRUE(format.Create(0x4000, 0x0804));  // NoClip, zh-CN
    EXPECT_TRUE(format.IsValid());
    EXPECT_EQ(format.GetFlags(), 0x4000);
    EXPECT_EQ(format.GetAlign(), 0);
}

TEST_F(StringFormatTest, GenericFormats) {
    const testsupport::LiveObjectsSince live;
    GfxStringFormat format;
    ASSERT_TRUE(format.CreateGenericTypographic());
    // FitBlackBox | LineLimit | NoClip
    EXPECT_EQ(format.GetFlags(), 0x6004);
    EXPECT_EQ(format.GetTrimming(), 0);
    ASSERT_TRUE(format.CreateGenericDefault());  // replaces the first
    EXPECT_EQ(format.GetFlags(), 0);
    EXPECT_EQ(format.GetTrimming(), 1);  // StringTrimmingCharacter
    EXPECT_EQ(live.Changes(), "StringFormat +1");
}

TEST_F(StringFormatTest, TabStops) {
    GfxStringFormat format;
    ASSERT_TRUE(format.Create(0));
    float first = -1.0f;
    std::vector<float> stops{7.0f};
    EXPECT_EQ(format.GetTabStops(first, stops), 0);
    EXPECT_TRUE(stops.empty());
    ASSERT_TRUE(format.SetTabStops(4.0f, {10.0f, 20.0f, 30.0f}));
    ASSERT_EQ(format.GetTabStops(first, stops), 3);
    EXPECT_FLOAT_EQ(first, 4.0f);
    EXPECT_EQ(stops, (std::vector<float>{10.0f, 20.0f, 30.0f}));
}

TEST_F(StringFormatTest, TabStopsOfNeverCreatedLeaveTheArray) {
    GfxStringFormat none;
    float first = 5.0f;
    std::vector<float> stops{1.0f, 2.0f};
    EXPECT_EQ(none.GetTabStops(first, stops), 0);
    EXPECT_EQ(stops.size(), 2u);
    EXPECT_FLOAT_EQ(first, 5.0f);
}

TEST_F(StringFormatTest, DigitSubstitution) {
    GfxStringFormat format;
    ASSERT_TRUE(format.Create(0));
    ASSERT_TRUE(format.SetDigitSubstitution(3, 0x0401));  // traditional, ar-SA
    int substitute = -1, language = -1;
    ASSERT_TRUE(format.GetDigitSubstitution(substitute, language));
    EXPECT_EQ(substitute, 3);
    EXPECT_EQ(language, 0x0401);
}

TEST_F(StringFormatTest, CloneCopyDelete) {
    const testsupport::LiveObjectsSince live;
    GfxStringFormat format, clone;
    ASSERT_TRUE(format.Create(0));
    ASSERT_TRUE(format.SetAlign(2));
    ASSERT_TRUE(clone.Create(0));
    ASSERT_TRUE(format.Clone(clone));  // the clone's own format goes
    EXPECT_EQ(live.Changes(), "StringFormat +2");
    EXPECT_NE(clone.GetHandle(), format.GetHandle());
    {
        GfxStringFormat view = format.Copy();
        EXPECT_TRUE(view.IsView());
        EXPECT_EQ(view.GetAlign(), 2);
    }
    EXPECT_TRUE(format.Delete());
    RenderInstance().GfxLastStatus = 8;
    EXPECT_FALSE(format.Delete());
    EXPECT_EQ(RenderInstance().GfxLastStatus, 8);
    EXPECT_EQ(clone.GetAlign(), 2);
    EXPECT_EQ(live.Changes(), "StringFormat +1");
}

}  // namespace
