// Top bar composition and the title bar.
#include <gtest/gtest.h>

#include <algorithm>

#include "RendererFixtures.h"

using namespace rendertest;

namespace {
int Red(ARGB c) { return (c >> 16) & 0xFF; }

render::PhoneStatus Status() {
    render::PhoneStatus s;
    s.ClockText = "9:41";
    s.CarrierText = render::CarrierPresetBytes(0);
    return s;
}
}  // namespace

TEST(TopBar, FreshRendererShowsTheGradientOverBlack) {
    Rig rig;
    auto& r = *rig.renderer;
    r.SetBackground({}, 0);
    int height = 0;
    r.BuildChatPicture({}, {}, "Ann", {}, false, height);
    Picture pic(r.BuildTopBarPicture(Status(), "Ann", 0));
    ASSERT_TRUE(pic.ok);
    EXPECT_EQ(pic.Width(), 1242);
    EXPECT_EQ(pic.Height(), 192);
    // 230/255 of the gradient over black.
    EXPECT_TRUE(Near(pic.Rgb(300, 175), 0xFF151416, 2)) << std::hex << pic.Rgb(300, 175);
    // Title bar pictures at the layout's positions (origin 0, 60).
    EXPECT_EQ(pic.Rgb(42, 81), Fixtures::kArrow);
    EXPECT_EQ(pic.Rgb(86, 170), Fixtures::kArrow);
    EXPECT_EQ(pic.Rgb(1107, 81), Fixtures::kPerson);
    EXPECT_EQ(pic.Rgb(1196, 170), Fixtures::kPerson);
}

TEST(TopBar, ChatShowsUnderTheBarOnlyWhenScrolled) {
    const struct { int scroll; bool chatVisible; } cases[] = {{0, false}, {-300, true}};
    for (const auto& c : cases) {
        Rig rig;
        auto& r = *rig.renderer;
        r.SetBackground({}, c.scroll);
        int height = 0;
        r.BuildChatPicture({}, {}, "Ann", {}, false, height);
        Picture pic(r.BuildTopBarPicture(Status(), "Ann", 0));
        ASSERT_TRUE(pic.ok);
        // Blurred plain grey (235) under the gradient gives about 25/255 x 235 more.
        const int red = Red(pic.Rgb(300, 175));
        if (c.chatVisible) {
            EXPECT_GT(red, 35) << c.scroll;
        } else {
            EXPECT_LT(red, 25) << c.scroll;
        }
    }
}

TEST(TopBar, PreviousBarShowsThroughTheNext) {
    Rig rig;
    auto& r = *rig.renderer;
    r.SetBackground({}, 0);
    int height = 0;
    r.BuildChatPicture({}, {}, "Ann", {}, false, height);
    Picture first(r.BuildTopBarPicture(Status(), "Ann", 0));
    Picture second(r.BuildTopBarPicture(Status(), "Ann", 0));
    ASSERT_TRUE(first.ok && second.ok);
    EXPECT_GT(Red(second.Rgb(300, 175)), Red(first.Rgb(300, 175)));
}

TEST(TopBar, LayoutValuesAndLabel) {
    Rig rig;
    auto& r = *rig.renderer;
    r.SetBackground({}, 0);
    int height = 0;
    r.BuildChatPicture({}, {}, "", {}, false, height);
    Picture pic(r.BuildTopBarPicture(Status(), "Tom", 5));
    ASSERT_TRUE(pic.ok);
    // Where the title bar's texts are drawn (the arrow and the person are checked above),
    // as light pixels' rows and columns. The title, bold XiHei at 53 pixels from y 60 + 37:
    // its capitals' top 49.6 - 37.8 pixels below that (the face's ascent and capital height),
    // raised by the bold this GDI+ synthesises; its baseline 49.6 below it; its columns as this
    // GDI+ draws the bold face, centred. The label "Velto(5)", XiHei at 49 pixels, at (78, 60 + 37):
    // "V" starts after GDI+'s 1/6 em padding (8.2), "l" reaches 37.2 above and the brackets
    // 7.8 below the baseline (45.9 down).
    const struct { const char* what; int x0, x1, top, bottom, left, right; } texts[] = {
        {"title", 300, 942, 107, 147, 573, 680},
        {"back label", 60, 300, 106, 150, 86, 245},
    };
    for (const auto& t : texts) {
        int top = 192, bottom = -1, left = 1242, right = -1;
        for (int y = 60; y < 192; ++y)
            for (int x = t.x0; x < t.x1; ++x) {
                const ARGB c = pic.Rgb(x, y);
                const bool light = Red(c) > 128 && ((c >> 8) & 0xFF) > 128 && (c & 0xFF) > 128;
                if (!light) continue;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
        EXPECT_EQ(top, t.top) << t.what;
        EXPECT_EQ(bottom, t.bottom) << t.what;
        EXPECT_EQ(left, t.left) << t.what;
        EXPECT_EQ(right, t.right) << t.what;
    }
}

TEST(TopBar, TitleIsCentredAndWhite) {
    Rig rig;
    auto& r = *rig.renderer;
    r.SetBackground({}, 0);
    int height = 0;
    r.BuildChatPicture({}, {}, "", {}, false, height);
    Picture pic(r.BuildTopBarPicture(Status(), "Tom", 5));
    auto whiteIn = [&](int x0, int x1, int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (Red(pic.Rgb(x, y)) > 230) return true;
        return false;
    };
    EXPECT_TRUE(whiteIn(560, 680, 97, 150));   // the title around the middle
    EXPECT_TRUE(whiteIn(78, 260, 97, 150));    // "Velto(5)"
    EXPECT_FALSE(whiteIn(300, 500, 97, 150));  // nothing between them
}
