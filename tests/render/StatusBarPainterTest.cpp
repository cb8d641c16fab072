// The status bar on the top surface: item positions, battery cells, carrier, percentage.
#include <gtest/gtest.h>

#include <utility>

#include "RendererFixtures.h"
#include "render/RenderDrawing.h"
#include "render/TextEngine.h"

using namespace rendertest;

namespace {
int Red(ARGB c) { return (c >> 16) & 0xFF; }

Picture TopBar(Rig& rig, const render::PhoneStatus& status) {
    auto& r = *rig.renderer;
    r.SetBackground({}, 0);
    int height = 0;
    r.BuildChatPicture({}, {}, "", {}, false, height);
    return Picture(r.BuildTopBarPicture(status, "", 0));
}
}  // namespace

TEST(StatusBarPainter, ItemsOfTheExample) {
    Rig rig;
    render::PhoneStatus s;
    s.SignalBars = 5;
    s.CarrierText = render::CarrierPresetBytes(1);
    s.NetworkKind = 1;
    s.Charging = 1;
    s.BatteryPercent = 55;
    Picture pic = TopBar(rig, s);
    ASSERT_TRUE(pic.ok);
    const struct { int x, y; ARGB colour; } cases[] = {
        {20, 22, 0xFF100004}, {119, 37, 0xFF100004},    // five dots, 100 x 16
        {123, 21, 0xFF200001}, {264, 60 - 1, 0xFF200001},  // carrier picture 1
        {288, 16, 0xFF300001},                          // "4G"
        {1210, 15, 0xFF400000}, {1227, 43, 0xFF400000},  // bolt 18 x 29
        {1127, 15, 0xFF600005}, {1201, 45, 0xFF600005},  // charging cell 5
    };
    for (const auto& c : cases) EXPECT_EQ(pic.Rgb(c.x, c.y), c.colour) << c.x << "," << c.y;
}

TEST(StatusBarPainter, BatteryCellByLevel) {
    const struct { int percent, charging; ARGB colour; } cases[] = {
        {0, 0, 0xFF500000}, {9, 0, 0xFF500000}, {10, 0, 0xFF500001}, {100, 0, 0xFF50000A},
        {150, 0, 0xFF50000A}, {30, 1, 0xFF600003}};
    for (const auto& c : cases) {
        Rig rig;
        render::PhoneStatus s;
        s.BatteryPercent = c.percent;
        s.Charging = c.charging;
        Picture pic = TopBar(rig, s);
        const int cellX = c.charging ? 1127 : 1153;
        EXPECT_EQ(pic.Rgb(cellX, 15), c.colour) << c.percent;
        EXPECT_EQ(pic.Rgb(cellX + 74, 45), c.colour) << c.percent;
    }
}

TEST(StatusBarPainter, BatteryCellBytesKeepAlpha) {
    Rig rig;
    rig.cells[3].LoadFromBytes(SolidPng(75, 31, 0x80FFFFFF));
    const Bytes png = rig.renderer->StatusBar.BatteryCellPng(35, false);
    Picture cell(png);
    ASSERT_TRUE(cell.ok);
    EXPECT_EQ(cell.Width(), 75);
    EXPECT_TRUE(Near(cell.At(10, 10), 0x80FFFFFF, 1)) << std::hex << cell.At(10, 10);
    EXPECT_TRUE(rig.renderer->StatusBar.BatteryCellPng(35, false).size() > 8);
}

TEST(StatusBarPainter, PercentageOnlyForExactlyOne) {
    for (int show : {0, 1, 2}) {
        Rig rig;
        render::PhoneStatus s;
        s.BatteryPercent = 55;
        s.ShowPercent = show;
        s.Location = 1;
        Picture pic = TopBar(rig, s);
        // "55%" in Roboto at 34 pixels, adjust 0: each character's box is its advance in whole
        // pixels and GDI+'s 1/6 em on either side, "5" 19 + 11.3, "%" 25 + 11.3.
        const int textWidth = show == 1 ? 30 + 30 + 36 : 0;
        // Location arrow (25 x 26) after the battery (cursor 1145), the percentage and its gap.
        const int x = 1145 - textWidth - (show == 1 ? 8 : 0) - 25 + 13;
        EXPECT_EQ(pic.Rgb(x, 18), 0xFF400001) << show;
        EXPECT_EQ(pic.Rgb(x + 24, 43), 0xFF400001) << show;
        // The percentage is one string from 1145 - textWidth + 18: "5" starts after the padding
        // (5.7) and its left bearing (2.6), "%" ends 5.7 + 19 + 19 + 23.4 after the start.
        // Between the arrow's place beside it and the battery at 1153, nothing else is white.
        auto white = [](ARGB c) { return Red(c) > 128 && ((c >> 8) & 0xFF) > 128 && (c & 0xFF) > 128; };
        std::pair<int, int> ink{-1, -1};
        for (int col = 1054; col < 1153; ++col)
            for (int y = 0; y < 60; ++y)
                if (white(pic.Rgb(col, y))) {
                    if (ink.first < 0) ink.first = col;
                    ink.second = col;
                    break;
                }
        const int textX = 1145 - textWidth + 18;
        const std::pair<int, int> expected = show == 1 ? std::pair{textX + 9, textX + 67} : std::pair{-1, -1};
        EXPECT_EQ(ink, expected) << show;
    }
}

TEST(StatusBarPainter, TypedCarrierIsTextNeverAPicture) {
    Rig rig;
    render::PhoneStatus s;
    // Bytes that would decode as a picture are still only a name.
    const Bytes picture = SolidPng(142, 40, 0xFF123456);
    s.CarrierText = picture;
    Picture withPicture = TopBar(rig, s);
    for (int x : {130, 200, 260}) EXPECT_NE(withPicture.Rgb(x, 30), 0xFF123456) << x;

    Rig rig2;
    s.CarrierText = {'A', 'B', 'C', 'D'};
    Picture named = TopBar(rig2, s);
    EXPECT_NE(named.Rgb(123, 21), 0xFF200000);
    // The name in white from the carrier's place (after the 100-pixel signal dots).
    bool white = false;
    for (int y = 10; y < 50 && !white; ++y)
        for (int x = 123; x < 260 && !white; ++x) white = Red(named.Rgb(x, y)) > 230;
    EXPECT_TRUE(white);
}

TEST(StatusBarPainter, OutOfRangeValuesKeepTheirGap) {
    Rig rig;
    render::PhoneStatus s;
    s.SignalBars = 0;
    s.NetworkKind = 3;
    s.CarrierText = render::CarrierPresetBytes(2);
    Picture pic = TopBar(rig, s);
    EXPECT_EQ(pic.Rgb(32 - 9, 21), 0xFF200002);  // carrier follows the empty signal's 12-pixel gap
}
