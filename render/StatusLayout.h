#pragma once
// The phone status bar's values and its layout arithmetic (no drawing here).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace render {

// The status-bar values the editor passes, in their order.
struct PhoneStatus {
    std::string ClockText;
    int SignalBars = 5;                  // 1..5 filled dots; other values: no signal picture
    int NetworkKind = 1;                 // 0 "3G", 1 "4G", 2 Wi-Fi; other values: none
    std::vector<std::uint8_t> CarrierText;  // 4 bytes LE 0/1/2: a carrier picture; else a GBK name
    int BatteryPercent = 100;
    int ShowPercent = 0;                 // exactly 1 shows the percentage
    int Charging = 0;
    int Show360 = 0;
    int RotationLock = 0;
    int Location = 0;
    int Alarm = 0;
};

// The 4 bytes that select preset carrier i.
std::vector<std::uint8_t> CarrierPresetBytes(int index);

// One element of the status bar.
struct StatusItem {
    std::vector<std::uint8_t> Picture;  // encoded picture, or the carrier name's bytes
    int Dx = 0;
    int Dy = 0;
    std::string Name;  // kCarrierTextItem, kPercentItem or empty
};
inline constexpr std::string_view kCarrierTextItem = "network";
inline constexpr std::string_view kPercentItem = "power_nu";

// Battery level as drawn (1..100) and the battery cell it uses (0..10).
int ClampBattery(int percent);
int BatteryCellIndex(int percent);
// The preset carrier picture the bytes select, if they are exactly one of the three codes.
std::optional<int> CarrierPresetIndex(std::span<const std::uint8_t> carrier);

// What the layout needs to know of an item once its picture is decoded and its text measured.
struct StatusSlot {
    int Dx = 0;
    int Dy = 0;
    int PictureWidth = 0;  // 0 when there is no picture
    bool HasText = false;  // the carrier name on the left, the percentage on the right
    int TextWidth = 0;
};
struct StatusPlacement {
    float PictureX = 0;
    float PictureY = 0;
    int TextX = 0;
    int TextY = 0;
};

constexpr int kStatusLeftStart = 20;
// Left items from x 20 rightwards, each 12 pixels after the last.
std::vector<StatusPlacement> PlaceLeftItems(int ox, int oy, const std::vector<StatusSlot>& slots);
// Right items from the right edge (canvas width - 14) leftwards, 8 pixels apart.
std::vector<StatusPlacement> PlaceRightItems(int ox, int oy, int canvasWidth, const std::vector<StatusSlot>& slots);
// Where the right-side cursor stands after the items (for checks).
int RightCursorAfter(int canvasWidth, const std::vector<StatusSlot>& slots);
// The clock's top-left for its measured width.
int ClockLeft(int ox, int canvasWidth, int clockWidth);

}  // namespace render
