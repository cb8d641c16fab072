#include "render/StatusLayout.h"

#include <algorithm>

namespace render {

std::vector<std::uint8_t> CarrierPresetBytes(int index) {
    const auto v = static_cast<std::uint32_t>(index);
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}

int ClampBattery(int percent) { return std::clamp(percent, 1, 100); }
int BatteryCellIndex(int percent) { return ClampBattery(percent) / 10; }

std::optional<int> CarrierPresetIndex(std::span<const std::uint8_t> carrier) {
    if (carrier.size() != 4) return std::nullopt;
    const std::uint32_t v = carrier[0] | (carrier[1] << 8) | (carrier[2] << 16) | (static_cast<std::uint32_t>(carrier[3]) << 24);
    if (v > 2) return std::nullopt;
    return static_cast<int>(v);
}

std::vector<StatusPlacement> PlaceLeftItems(int ox, int oy, const std::vector<StatusSlot>& slots) {
    std::vector<StatusPlacement> out;
    int cursor = kStatusLeftStart;
    for (const StatusSlot& s : slots) {
        StatusPlacement p;
        p.PictureX = static_cast<float>(ox + cursor + s.Dx);
        p.PictureY = static_cast<float>(oy + s.Dy + 22);
        if (s.HasText) {
            p.TextX = ox + cursor + s.Dx;
            p.TextY = oy + s.Dy + 11;
            cursor += s.TextWidth;
        }
        cursor += s.PictureWidth + 12;
        out.push_back(p);
    }
    return out;
}

std::vector<StatusPlacement> PlaceRightItems(int ox, int oy, int canvasWidth, const std::vector<StatusSlot>& slots) {
    std::vector<StatusPlacement> out;
    int cursor = canvasWidth - 14;
    for (const StatusSlot& s : slots) {
        StatusPlacement p;
        p.PictureX = static_cast<float>(ox + cursor - s.PictureWidth + s.Dx);
        p.PictureY = static_cast<float>(oy + s.Dy + 11);
        if (s.HasText) {
            cursor -= s.TextWidth;
            p.TextX = ox + cursor + s.Dx;
            p.TextY = oy + s.Dy + 11;
        }
        cursor -= s.PictureWidth + 8;
        out.push_back(p);
    }
    return out;
}

int RightCursorAfter(int canvasWidth, const std::vector<StatusSlot>& slots) {
    int cursor = canvasWidth - 14;
    for (const StatusSlot& s : slots) cursor -= (s.HasText ? s.TextWidth : 0) + s.PictureWidth + 8;
    return cursor;
}

int ClockLeft(int ox, int canvasWidth, int clockWidth) {
    return static_cast<int>(ox + (canvasWidth - static_cast<double>(clockWidth)) / 2 - 2);
}

}  // namespace render
