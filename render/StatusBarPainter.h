#pragma once
// Draws the phone status bar (the top 60 pixels of the top bar) and chooses the
// renderer's text fonts.
#include <string>
#include <string_view>
#include <vector>

#include "gfx/GfxBitmapCanvas.h"
#include "gfx/GfxCanvas.h"
#include "gfx/GfxFont.h"
#include "gfx/GfxFontCollection.h"
#include "gfx/GfxFontFamily.h"
#include "render/ChatLayout.h"
#include "render/RendererPictures.h"
#include "render/StatusLayout.h"

namespace render {

// The five text font families every drawer reads.
struct RenderFonts {
    gfx::GfxFontFamily MainFontFamily;     // chat texts, title, carrier name
    gfx::GfxFontFamily AmountFontFamily;   // amounts of the money cards
    gfx::GfxFontFamily PercentFontFamily;  // battery percentage
    gfx::GfxFontFamily ClockFontFamily;    // clock
    gfx::GfxFontFamily ChosenFontFamily;   // the installed family the user chose (owned)
    void Release();
};

// Objects the editor fills at start-up and the painter only reads.
struct SharedRenderObjects {
    std::vector<gfx::GfxFontFamily>* PrivateFontFamilies = nullptr;  // regular, bold, thin digits, main text
    std::vector<gfx::GfxBitmapCanvas>* BatteryCells = nullptr;
    std::vector<gfx::GfxBitmapCanvas>* ChargingBatteryCells = nullptr;
};

class StatusBarPainter {
public:
    StatusBarPainter() = default;
    StatusBarPainter(const StatusBarPainter&) = delete;
    StatusBarPainter& operator=(const StatusBarPainter&) = delete;

    // Keeps a view of the canvas (never releases it); the previous view is dropped.
    void AttachCanvas(const gfx::GfxCanvas& canvas);
    void DetachCanvas();
    void UseFonts(RenderFonts* fonts) { fonts_ = fonts; }
    void UseShared(const SharedRenderObjects& shared) { shared_ = shared; }
    void UsePictures(const RendererPictures* pictures) { pictures_ = pictures; }
    void UseProgramFolder(const std::wstring* folder) { programFolder_ = folder; }

    // Empty face: the built-in phone fonts; otherwise the installed family of that name.
    void SetFont(std::string_view face);
    void DrawStatusBar(IntPoint origin, const PhoneStatus& status);
    void Layout(IntPoint origin, const std::vector<StatusItem>& left, const std::vector<StatusItem>& right,
                std::string_view clock, std::string_view batteryText);

    // The item lists DrawStatusBar lays out.
    std::vector<StatusItem> LeftItems(const PhoneStatus& status) const;
    std::vector<StatusItem> RightItems(const PhoneStatus& status) const;
    // The battery cell as PNG bytes, alpha kept; empty when there is no such cell.
    std::vector<std::uint8_t> BatteryCellPng(int percent, bool charging) const;

    const gfx::GfxCanvas& Canvas() const { return canvas_; }

private:
    gfx::GfxCanvas canvas_;
    RenderFonts* fonts_ = nullptr;
    SharedRenderObjects shared_;
    const RendererPictures* pictures_ = nullptr;
    const std::wstring* programFolder_ = nullptr;
};

}  // namespace render
