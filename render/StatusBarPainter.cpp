#include "render/StatusBarPainter.h"

#include "render/RenderCache.h"
#include "render/RenderDrawing.h"
#include "render/RichText.h"
#include "render/TextEngine.h"

namespace render {

namespace {
constexpr gfx::ARGB kWhite = 0xFFFFFFFF;

gfx::GfxFontFamily ViewOf(const std::vector<gfx::GfxFontFamily>* families, std::size_t index) {
    if (!families || index >= families->size()) return gfx::GfxFontFamily();
    return (*families)[index].Copy();
}
}  // namespace

void RenderFonts::Release() {
    MainFontFamily = gfx::GfxFontFamily();
    AmountFontFamily = gfx::GfxFontFamily();
    PercentFontFamily = gfx::GfxFontFamily();
    ClockFontFamily = gfx::GfxFontFamily();
    ChosenFontFamily = gfx::GfxFontFamily();
}

void StatusBarPainter::AttachCanvas(const gfx::GfxCanvas& canvas) { canvas_ = canvas.Copy(); }

void StatusBarPainter::DetachCanvas() { canvas_ = gfx::GfxCanvas(); }

void StatusBarPainter::SetFont(std::string_view face) {
    if (!fonts_) return;
    if (face.empty()) {
        fonts_->PercentFontFamily = ViewOf(shared_.PrivateFontFamilies, 0);
        fonts_->ClockFontFamily = ViewOf(shared_.PrivateFontFamilies, 1);
        fonts_->AmountFontFamily = ViewOf(shared_.PrivateFontFamilies, 2);
        fonts_->MainFontFamily = ViewOf(shared_.PrivateFontFamilies, 3);
        return;
    }
    fonts_->ChosenFontFamily = gfx::GfxFontFamily();
    const gfx::GfxFontCollection installed;  // never created: the installed fonts
    fonts_->ChosenFontFamily.CreateFromName(face, installed);
    fonts_->PercentFontFamily = fonts_->ChosenFontFamily.Copy();
    fonts_->ClockFontFamily = fonts_->ChosenFontFamily.Copy();
    fonts_->MainFontFamily = fonts_->ChosenFontFamily.Copy();
    fonts_->AmountFontFamily = ViewOf(shared_.PrivateFontFamilies, 0);
}

std::vector<std::uint8_t> StatusBarPainter::BatteryCellPng(int percent, bool charging) const {
    std::vector<gfx::GfxBitmapCanvas>* cells = charging ? shared_.ChargingBatteryCells : shared_.BatteryCells;
    const auto index = static_cast<std::size_t>(BatteryCellIndex(percent));
    if (!cells || index >= cells->size()) return {};
    // Straight to PNG: an icon round trip would darken the cell's soft edges.
    return (*cells)[index].SaveToBytes();
}

std::vector<StatusItem> StatusBarPainter::LeftItems(const PhoneStatus& status) const {
    std::vector<StatusItem> items;
    auto bytes = [](PictureBytes b) { return std::vector<std::uint8_t>(b.begin(), b.end()); };
    StatusItem signal;
    if (pictures_ && status.SignalBars >= 1 && status.SignalBars <= 5) signal.Picture = bytes(pictures_->SignalDots[status.SignalBars - 1]);
    items.push_back(std::move(signal));

    StatusItem carrier;
    carrier.Dx = -9;
    carrier.Dy = -1;
    if (const auto preset = CarrierPresetIndex(status.CarrierText)) {
        if (pictures_) carrier.Picture = bytes(pictures_->CarrierPictures[*preset]);
    } else {
        carrier.Picture = status.CarrierText;
        carrier.Name = std::string(kCarrierTextItem);
    }
    items.push_back(std::move(carrier));

    StatusItem network;
    network.Dx = 2;
    network.Dy = -6;
    if (pictures_ && status.NetworkKind >= 0 && status.NetworkKind <= 2) network.Picture = bytes(pictures_->NetworkIcons[status.NetworkKind]);
    items.push_back(std::move(network));
    return items;
}

std::vector<StatusItem> StatusBarPainter::RightItems(const PhoneStatus& status) const {
    std::vector<StatusItem> items;
    auto icon = [&](int i, int dx, int dy) {
        StatusItem item;
        if (pictures_) item.Picture.assign(pictures_->StatusIcons[i].begin(), pictures_->StatusIcons[i].end());
        item.Dx = dx;
        item.Dy = dy;
        items.push_back(std::move(item));
    };
    if (status.Charging != 0) icon(0, 0, 4);
    StatusItem battery;
    battery.Picture = BatteryCellPng(status.BatteryPercent, status.Charging != 0);
    battery.Dy = 4;
    items.push_back(std::move(battery));
    if (status.ShowPercent == 1) {
        StatusItem percent;
        percent.Dx = 18;
        percent.Dy = 1;
        percent.Name = std::string(kPercentItem);
        items.push_back(std::move(percent));
    }
    if (status.Location != 0) icon(1, 13, 7);
    if (status.Alarm != 0) icon(2, 13, 7);
    if (status.RotationLock != 0) icon(3, 13, 7);
    if (status.Show360 != 0) icon(4, 0, 0);
    return items;
}

void StatusBarPainter::DrawStatusBar(IntPoint origin, const PhoneStatus& status) {
    std::string clock = status.ClockText;
    CharacterList ignored;
    ToHalfWidthCharacters(clock, ignored);
    Layout(origin, LeftItems(status), RightItems(status), clock, std::to_string(ClampBattery(status.BatteryPercent)));
}

void StatusBarPainter::Layout(IntPoint origin, const std::vector<StatusItem>& left,
                              const std::vector<StatusItem>& right, std::string_view clock,
                              std::string_view batteryText) {
    if (!fonts_ || canvas_.GetHBitmap() == nullptr) return;
    // The renderer's cache while it builds the top bar; a cache of its own otherwise.
    RenderCache own;
    const RenderCacheScope scope(own);
    RenderCache& cache = scope.Cache();
    const std::wstring folder = programFolder_ ? *programFolder_ : std::wstring();
    const int width = canvas_.GetWidth();
    canvas_.SetTextRenderingHint(kTextHintAntiAlias);
    gfx::GfxSolidBrush white = MakeBrush(kWhite);

    const gfx::GfxFont& clockFont = cache.Font(fonts_->ClockFontFamily, 34);
    if (!clock.empty()) {
        const int w = MeasureTextWidth(clock, clockFont, -11);
        DrawRichText(canvas_, clockFont, white, ClockLeft(origin.X, width, w), origin.Y + 12, -11, clock, folder);
    }

    // Left side. A typed carrier name is text only: it never reaches a picture decoder.
    const gfx::GfxFont& carrierFont = cache.Font(fonts_->MainFontFamily, 36);
    std::vector<gfx::GfxBitmap> leftPictures(left.size());
    std::vector<StatusSlot> leftSlots;
    for (std::size_t i = 0; i < left.size(); ++i) {
        StatusSlot slot{left[i].Dx, left[i].Dy};
        if (left[i].Name == kCarrierTextItem) {
            slot.HasText = true;
            slot.TextWidth = MeasureTextWidth(
                std::string_view(reinterpret_cast<const char*>(left[i].Picture.data()), left[i].Picture.size()),
                carrierFont, -13);
        } else if (DecodePicture(left[i].Picture, leftPictures[i])) {
            slot.PictureWidth = leftPictures[i].GetWidth();
        }
        leftSlots.push_back(slot);
    }
    const auto leftPlaces = PlaceLeftItems(origin.X, origin.Y, leftSlots);
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (leftSlots[i].HasText) {
            const std::string text(left[i].Picture.begin(), left[i].Picture.end());
            DrawRichText(canvas_, carrierFont, white, leftPlaces[i].TextX, leftPlaces[i].TextY, -13, text, folder);
        } else if (leftSlots[i].PictureWidth > 0) {
            canvas_.DrawImageAt(leftPictures[i], leftPlaces[i].PictureX, leftPlaces[i].PictureY);
        }
    }

    // Right side, from the edge leftwards.
    const gfx::GfxFont& percentFont = cache.Font(fonts_->PercentFontFamily, 34);
    const std::string percentText = std::string(batteryText) + "%";
    std::vector<gfx::GfxBitmap> rightPictures(right.size());
    std::vector<StatusSlot> rightSlots;
    for (std::size_t i = 0; i < right.size(); ++i) {
        StatusSlot slot{right[i].Dx, right[i].Dy};
        if (DecodePicture(right[i].Picture, rightPictures[i])) slot.PictureWidth = rightPictures[i].GetWidth();
        if (right[i].Name == kPercentItem) {
            slot.HasText = true;
            slot.TextWidth = MeasureTextWidth(percentText, percentFont, 0);
        }
        rightSlots.push_back(slot);
    }
    const auto rightPlaces = PlaceRightItems(origin.X, origin.Y, width, rightSlots);
    for (std::size_t i = 0; i < right.size(); ++i) {
        if (rightSlots[i].PictureWidth > 0) {
            canvas_.DrawImageAt(rightPictures[i], rightPlaces[i].PictureX, rightPlaces[i].PictureY);
        }
        if (rightSlots[i].HasText) {
            canvas_.DrawString(percentText, percentFont, white,
                               gfx::RectF(static_cast<float>(rightPlaces[i].TextX),
                                          static_cast<float>(rightPlaces[i].TextY), 0, 0));
        }
    }
}

}  // namespace render
