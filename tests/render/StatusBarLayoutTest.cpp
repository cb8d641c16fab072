// Status bar layout arithmetic and value rules, without drawing.
#include <gtest/gtest.h>

#include <vector>

#include "render/StatusLayout.h"

using namespace render;

TEST(StatusBarLayout, BatteryLevelAndCell) {
    const struct { int percent, shown, cell; } cases[] = {
        {0, 1, 0}, {-7, 1, 0}, {1, 1, 0}, {9, 9, 0}, {10, 10, 1}, {19, 19, 1}, {99, 99, 9}, {100, 100, 10}, {150, 100, 10}};
    for (const auto& c : cases) {
        EXPECT_EQ(ClampBattery(c.percent), c.shown) << c.percent;
        EXPECT_EQ(BatteryCellIndex(c.percent), c.cell) << c.percent;
    }
}

TEST(StatusBarLayout, CarrierPresetOrText) {
    EXPECT_EQ(CarrierPresetIndex(CarrierPresetBytes(0)), 0);
    EXPECT_EQ(CarrierPresetIndex(std::vector<std::uint8_t>{1, 0, 0, 0}), 1);
    EXPECT_EQ(CarrierPresetIndex(CarrierPresetBytes(2)), 2);
    const std::vector<std::vector<std::uint8_t>> texts = {
        CarrierPresetBytes(3), {'A', 'B', 'C', 'D'}, {1, 0, 0}, {1, 0, 0, 0, 0}, {}, {0, 0, 0, 1}};
    for (const auto& t : texts) EXPECT_FALSE(CarrierPresetIndex(t).has_value()) << t.size();
}

TEST(StatusBarLayout, LeftItemsOfTheExample) {
    // Five signal dots (100 wide), a carrier picture (142) and "4G" (57).
    const std::vector<StatusSlot> slots = {{0, 0, 100}, {-9, -1, 142}, {2, -6, 57}};
    const auto p = PlaceLeftItems(0, 0, slots);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].PictureX, 20);
    EXPECT_EQ(p[0].PictureY, 22);
    EXPECT_EQ(p[1].PictureX, 123);
    EXPECT_EQ(p[1].PictureY, 21);
    EXPECT_EQ(p[2].PictureX, 288);
    EXPECT_EQ(p[2].PictureY, 16);
}

TEST(StatusBarLayout, LeftItemsWithTypedCarrierAndEmptyGaps) {
    // No signal picture still advances 12; a typed carrier advances by its text width.
    const std::vector<StatusSlot> slots = {{0, 0, 0}, {-9, -1, 0, true, 80}, {2, -6, 57}};
    const auto p = PlaceLeftItems(0, 0, slots);
    EXPECT_EQ(p[1].PictureX, 32 - 9);
    EXPECT_EQ(p[1].TextX, 23);
    EXPECT_EQ(p[1].TextY, 10);  // 11 + Dy
    EXPECT_EQ(p[2].PictureX, 32 + 80 + 12 + 2);
}

TEST(StatusBarLayout, RightItemsWhenCharging) {
    // Bolt 18 wide, battery cell 75, percentage text 60, location arrow 25.
    const std::vector<StatusSlot> slots = {{0, 4, 18}, {0, 4, 75}, {18, 1, 0, true, 60}, {13, 7, 25}};
    const auto p = PlaceRightItems(0, 0, 1242, slots);
    EXPECT_EQ(p[0].PictureX, 1210);
    EXPECT_EQ(p[0].PictureY, 15);
    EXPECT_EQ(p[1].PictureX, 1127);
    EXPECT_EQ(p[1].PictureY, 15);
    EXPECT_EQ(RightCursorAfter(1242, {slots[0], slots[1]}), 1119);
    EXPECT_EQ(p[2].TextX, 1119 - 60 + 18);
    EXPECT_EQ(p[2].TextY, 12);
    EXPECT_EQ(p[3].PictureX, 1119 - 60 - 8 - 25 + 13);
    EXPECT_EQ(p[3].PictureY, 18);
}

TEST(StatusBarLayout, ClockCentred) {
    EXPECT_EQ(ClockLeft(0, 1242, 100), 569);
    EXPECT_EQ(ClockLeft(0, 1242, 101), 568);  // int(568.5)
}
