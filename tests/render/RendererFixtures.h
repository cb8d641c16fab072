#pragma once
// Fixture pictures and fonts for the renderer's tests: solid colours, one colour
// per nine-patch piece, made in the test with the drawing classes.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/Assets.h"
#include "gfx/GfxBitmap.h"
#include "gfx/GfxBitmapCanvas.h"
#include "gfx/GfxFont.h"
#include "gfx/GfxFontCollection.h"
#include "gfx/GfxSolidBrush.h"
#include "render/ChatRenderer.h"
#include "support/TestSupport.h"

namespace rendertest {

using Bytes = std::vector<std::uint8_t>;
using gfx::ARGB;

constexpr ARGB kMagenta = 0xFFFF00FF;
constexpr ARGB kKey = 0xFFFF00FE;
constexpr ARGB kClear = 0x00000000;
// Piece colours of the nine-patch fixtures, row by row.
constexpr std::array<ARGB, 9> kPieces = {0xFFC00000, 0xFF00C000, 0xFF0000C0, 0xFFC0C000, 0xFFC000C0,
                                        0xFF00C0C0, 0xFF804000, 0xFF408000, 0xFF004080};
constexpr ARGB kPlainGrey = 0xFFEBEBEB;  // RGB(235, 235, 235)

// Picture w x h whose pixels come from fn; PNG bytes.
inline Bytes MakePng(int w, int h, const std::function<ARGB(int, int)>& fn) {
    gfx::GfxBitmap b;
    EXPECT_TRUE(b.Create(w, h, gfx::kPixelFormat32bppArgb));
    Gdiplus::BitmapData data{};
    EXPECT_TRUE(b.LockBits(gfx::Rect(0, 0, w, h), Gdiplus::ImageLockModeWrite, gfx::kPixelFormat32bppArgb, data));
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<ARGB*>(static_cast<std::uint8_t*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride);
        for (int x = 0; x < w; ++x) row[x] = fn(x, y);
    }
    b.UnlockBits(data);
    return b.SaveToBytes();
}

inline Bytes SolidPng(int w, int h, ARGB colour) {
    return MakePng(w, h, [colour](int, int) { return colour; });
}

// Guide lines (1-based columns x1, x2 and rows y1, y2) in magenta; every piece
// pixel from pieceFn(pieceIndex, x, y), pieceIndex = row * 3 + column.
inline Bytes GuidedPng(int w, int h, int x1, int x2, int y1, int y2,
                       const std::function<ARGB(int, int, int)>& pieceFn) {
    return MakePng(w, h, [&](int x, int y) -> ARGB {
        if (x == x1 - 1 || x == x2 - 1 || y == y1 - 1 || y == y2 - 1) return kMagenta;
        const int c = x < x1 - 1 ? 0 : x < x2 - 1 ? 1 : 2;
        const int r = y < y1 - 1 ? 0 : y < y2 - 1 ? 1 : 2;
        return pieceFn(r * 3 + c, x, y);
    });
}

inline Bytes PiecesPng(int w, int h, int x1, int x2, int y1, int y2) {
    return GuidedPng(w, h, x1, x2, y1, y2, [](int piece, int, int) { return kPieces[piece]; });
}

// A decoded picture for pixel checks.
struct Picture {
    gfx::GfxBitmap bitmap;
    explicit Picture(const Bytes& png) { ok = !png.empty() && bitmap.LoadFromBytes(png); }
    bool ok = false;
    int Width() { return bitmap.GetWidth(); }
    int Height() { return bitmap.GetHeight(); }
    ARGB At(int x, int y) { return bitmap.GetPixel(x, y); }
    // The colour of the pixel without alpha, as an opaque ARGB.
    ARGB Rgb(int x, int y) { return At(x, y) | 0xFF000000; }
};

inline bool Near(ARGB a, ARGB b, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d > tolerance || d < -tolerance) return false;
    }
    return true;
}

// Fixtures are made before any renderer exists, so GDI+ is started for them.
struct GdiplusUp {
    GdiplusUp() { gfx::RenderInstance().StartGdiplus(); }
};

// Fixture pictures of the embedded pictures' sizes and guides.
struct Fixtures {
    GdiplusUp up;
    static constexpr ARGB kFrame = 0xFF202020, kTransfer = 0xFF112233, kReceived = 0xFF223311,
                          kRedIcon = 0xFF331122, kLogo = 0xFF445566, kGradient = 0xE6181719,
                          kArrow = 0xFF0A0B0C, kPerson = 0xFF0C0B0A, kInput = 0xFFD0D0D0,
                          kFrameLine = 0xFF0000FF;
    std::vector<Bytes> store;
    render::RendererPictures pictures;

    render::PictureBytes Keep(Bytes b) {
        store.push_back(std::move(b));
        return store.back();
    }
    Fixtures() {
        store.reserve(64);
        auto& p = pictures;
        p.AvatarFrame = Keep(SolidPng(126, 126, kFrame));
        p.TextBubbleLeft = Keep(PiecesPng(177, 123, 37, 164, 79, 109));
        p.TextBubbleRight = Keep(PiecesPng(177, 123, 14, 141, 79, 109));
        p.VoiceBubbleLeft = Keep(PiecesPng(177, 123, 118, 157, 97, 105));
        p.VoiceBubbleRight = Keep(PiecesPng(177, 123, 21, 60, 97, 105));
        p.NoticeBox = Keep(PiecesPng(83, 60, 12, 71, 13, 48));
        p.CardLeft = Keep(PiecesPng(166, 162, 38, 151, 78, 97));
        p.CardRight = Keep(PiecesPng(166, 162, 16, 129, 78, 97));
        p.RedPacketCardRight = Keep(PiecesPng(166, 162, 16, 129, 78, 97));
        p.TransferIcon = Keep(SolidPng(102, 102, kTransfer));
        p.ReceivedIcon = Keep(SolidPng(102, 102, kReceived));
        p.RedPacketIcon = Keep(SolidPng(106, 118, kRedIcon));
        p.CardFooterLogo = Keep(SolidPng(42, 45, kLogo));
        // Masks: the 10 x 10 outer corner of the top-left piece is key colour, the rest clear.
        auto mask = [](int piece, int x, int y) { return piece == 0 && x < 10 && y < 10 ? kKey : kClear; };
        p.PhotoMaskLeft = Keep(GuidedPng(167, 150, 29, 157, 80, 140, mask));
        p.PhotoMaskRight = Keep(GuidedPng(167, 150, 11, 139, 80, 140, mask));
        // Frames: the top row of the top edge is a line, the rest clear.
        auto frame = [](int piece, int, int y) { return piece == 1 && y == 0 ? kFrameLine : kClear; };
        p.PhotoFrameLeft = Keep(GuidedPng(167, 150, 29, 157, 80, 140, frame));
        p.PhotoFrameRight = Keep(GuidedPng(167, 150, 11, 139, 80, 140, frame));
        p.TopBarGradient = Keep(SolidPng(1275, 192, kGradient));
        p.BackArrowIcon = Keep(SolidPng(45, 90, kArrow));
        p.PersonIcon = Keep(SolidPng(90, 90, kPerson));
        p.InputBarPicture = Keep(SolidPng(1242, 135, kInput));
        for (int i = 0; i < 5; ++i) p.SignalDots[i] = Keep(SolidPng(100, 16, 0xFF100000 + i));
        for (int i = 0; i < 3; ++i) p.CarrierPictures[i] = Keep(SolidPng(142, 40, 0xFF200000 + i));
        p.NetworkIcons[0] = Keep(SolidPng(57, 27, 0xFF300000));
        p.NetworkIcons[1] = Keep(SolidPng(57, 27, 0xFF300001));
        p.NetworkIcons[2] = Keep(SolidPng(37, 27, 0xFF300002));
        const int iconW[] = {18, 25, 28, 34, 39}, iconH[] = {29, 26, 27, 30, 38};
        for (int i = 0; i < 5; ++i) p.StatusIcons[i] = Keep(SolidPng(iconW[i], iconH[i], 0xFF400000 + i));
    }
};

// The project's fonts in a private collection, in the editor's order.
struct TestFonts {
    gfx::GfxPrivateFontCollection collection;
    std::vector<gfx::GfxFontFamily> families;
    TestFonts() {
        collection.Create();
        collection.AddMemoryFont(assets::DigitFontRegular());
        collection.AddMemoryFont(assets::DigitFontBold());
        collection.AddMemoryFont(assets::DigitFontThin());
        collection.AddFontFile(base::Narrow((testsupport::BuiltProgramDir() / L"src" / L"fonts" / L"XiHei.ttf").wstring()));
        collection.GetFamilies(collection.GetFamilyCount(), families);
    }
};

// A renderer with fixture pictures, the project's fonts and surfaces made.
struct Rig {
    Fixtures fixtures;
    std::unique_ptr<render::ChatRenderer> renderer;
    std::unique_ptr<TestFonts> fonts;
    std::vector<gfx::GfxBitmapCanvas> cells, chargingCells;

    explicit Rig(bool useFixtures = true) {
        renderer = std::make_unique<render::ChatRenderer>(testsupport::BuiltProgramDir().wstring());
        fonts = std::make_unique<TestFonts>();
        for (int i = 0; i < 12; ++i) {
            cells.emplace_back();
            cells.back().LoadFromBytes(SolidPng(75, 31, 0xFF500000 + i));
            chargingCells.emplace_back();
            chargingCells.back().LoadFromBytes(SolidPng(75, 31, 0xFF600000 + i));
        }
        if (useFixtures) renderer->UsePictures(fixtures.pictures);
        renderer->UseShared({&fonts->families, &cells, &chargingCells});
        renderer->CreateSurfaces();
        renderer->SetTextFont("");
    }
    // The real battery cells, cut from the embedded strips as the editor does at start-up.
    void UseEmbeddedBatteryCells() {
        for (auto [strip, target] : {std::pair{assets::BatteryStripPlain(), &cells}, {assets::BatteryStripCharging(), &chargingCells}}) {
            gfx::GfxBitmap whole;
            ASSERT_TRUE(whole.LoadFromBytes(strip));
            for (int i = 0; i < 12; ++i) whole.CloneAreaI(gfx::Rect(i * 75, 0, 75, 31), 0xE200B, (*target)[i]);
        }
    }
    ~Rig() {
        // Everything of the render instance before the renderer stops GDI+.
        cells.clear();
        chargingCells.clear();
        renderer->Fonts.Release();
        fonts.reset();
        renderer.reset();
    }
};

}  // namespace rendertest
