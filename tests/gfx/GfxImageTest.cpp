#include "GfxImageTestSupport.h"

#include <psapi.h>

#include <cstring>

#include "support/LiveObjects.h"
#include "support/TestSupport.h"

using namespace gfx;
using imgtest::GdiplusTest;
using testsupport::LiveObjectsSince;

namespace {

const std::string kTimeDimension = "{6AEDBD6D-3FB5-418A-83A6-7F45229DC872}";

// A 1 x 1 animated GIF: frame 0 red for 10/100 s, frame 1 blue for 20/100 s.
const std::vector<std::uint8_t> kTwoFrameGif = {
    'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0,     // screen, 2-colour table
    0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF,                         // red, blue
    0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0,
    0x21, 0xF9, 4, 0, 10, 0, 0, 0,                              // delay 10
    0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0,       // pixel index 0
    0x21, 0xF9, 4, 0, 20, 0, 0, 0,                              // delay 20
    0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x4C, 0x01, 0,       // pixel index 1
    0x3B};

class GfxImageTest : public GdiplusTest {};

TEST_F(GfxImageTest, QueriesOfABitmap) {
    GfxBitmap bmp;
    ASSERT_TRUE(bmp.Create(100, 50));
    int unit = -1;
    const RectF bounds = bmp.GetBounds(unit);
    EXPECT_EQ(unit, Gdiplus::UnitPixel);
    EXPECT_EQ(bounds.X, 0.f);
    EXPECT_EQ(bounds.Width, 100.f);
    EXPECT_EQ(bounds.Height, 50.f);
    const SizeF size = bmp.GetDimension();
    EXPECT_EQ(size.Width, 100.f);
    EXPECT_EQ(size.Height, 50.f);
    EXPECT_EQ(bmp.GetType(), Gdiplus::ImageTypeBitmap);
    EXPECT_NE(bmp.GetFlags() & Gdiplus::ImageFlagsHasAlpha, 0u);
    EXPECT_EQ(bmp.GetRawFormat(), "{B96B3CAA-0728-11D3-9D7B-0000F81EF32E}");  // memory bitmap
    ASSERT_TRUE(bmp.SetResolution(72.f, 144.f));
    EXPECT_EQ(bmp.GetHorizontalResolution(), 72.f);
    EXPECT_EQ(bmp.GetVerticalResolution(), 144.f);
    EXPECT_EQ(LastStatus(), 0);
}

TEST_F(GfxImageTest, QueriesWithoutAnImage) {
    GfxBitmap bmp;
    int unit = -1;
    const RectF bounds = bmp.GetBounds(unit);
    EXPECT_EQ(bounds.X, 0.f);
    EXPECT_EQ(bounds.Y, 0.f);
    EXPECT_EQ(bounds.Width, 0.f);
    EXPECT_EQ(bounds.Height, 0.f);
    EXPECT_EQ(LastStatus(), StatusInvalidParameter);
    EXPECT_EQ(bmp.GetDimension().Width, 0.f);
    EXPECT_EQ(bmp.GetType(), 0);
    EXPECT_EQ(bmp.GetPixelFormat(), 0u);
    EXPECT_EQ(bmp.GetHorizontalResolution(), 0.f);
    EXPECT_EQ(bmp.GetRawFormat(), "{00000000-0000-0000-0000-000000000000}");
    EXPECT_FALSE(bmp.RotateFlip(Gdiplus::Rotate90FlipNone));
    EXPECT_FALSE(bmp.IsValid());
}

TEST_F(GfxImageTest, ThumbnailIntoItselfAndAnother) {
    GfxBitmap bmp;
    imgtest::MakeTwoTone(bmp, 80, 40);
    GfxBitmap other;
    ASSERT_TRUE(bmp.GetThumbnail(20, 10, other));
    EXPECT_EQ(other.GetWidth(), 20);
    EXPECT_EQ(other.GetHeight(), 10);
    EXPECT_EQ(bmp.GetWidth(), 80);
    ASSERT_TRUE(bmp.GetThumbnail(16, 8, bmp));
    EXPECT_EQ(bmp.GetWidth(), 16);
    EXPECT_EQ(bmp.GetHeight(), 8);
    EXPECT_EQ(bmp.GetPixel(1, 4), 0xFFFF0000u);
    EXPECT_FALSE(bmp.GetThumbnail(-1, 8, other));
    EXPECT_EQ(LastStatus(), StatusInvalidParameter);
    EXPECT_EQ(other.GetWidth(), 20);  // untouched
}

TEST_F(GfxImageTest, CloneAndFailedCloneEmptiesTarget) {
    GfxBitmap bmp;
    imgtest::MakeTwoTone(bmp, 6, 4);
    GfxBitmap copy;
    ASSERT_TRUE(bmp.Clone(copy));
    EXPECT_NE(copy.GetHandle(), bmp.GetHandle());
    ASSERT_TRUE(copy.SetPixel(0, 0, 0xFF00FF00u));
    EXPECT_EQ(bmp.GetPixel(0, 0), 0xFFFF0000u);  // an independent image
    GfxBitmap empty;
    EXPECT_FALSE(empty.Clone(copy));
    EXPECT_FALSE(copy.IsValid());
}

TEST_F(GfxImageTest, RotateFlipInPlace) {
    GfxBitmap bmp;
    imgtest::MakeTwoTone(bmp, 6, 4);
    ASSERT_TRUE(bmp.RotateFlip(Gdiplus::Rotate90FlipNone));
    EXPECT_EQ(bmp.GetWidth(), 4);
    EXPECT_EQ(bmp.GetHeight(), 6);
    EXPECT_EQ(bmp.GetPixel(0, 0), 0xFFFF0000u);  // the left half turned to the top
    EXPECT_EQ(bmp.GetPixel(0, 5), 0x800000FFu);
    ASSERT_TRUE(bmp.RotateFlip(Gdiplus::RotateNoneFlipY));
    EXPECT_EQ(bmp.GetPixel(0, 0), 0x800000FFu);
}

TEST_F(GfxImageTest, FramesAndDelaysOfAnAnimation) {
    GfxBitmap gif;
    ASSERT_TRUE(gif.LoadFromBytes(kTwoFrameGif));
    EXPECT_EQ(gif.GetRawFormat(), kFormatGif);
    std::vector<std::string> dims;
    ASSERT_TRUE(gif.GetFrameDimensionsList(dims));
    ASSERT_EQ(dims.size(), 1u);
    EXPECT_EQ(dims[0], kTimeDimension);
    EXPECT_EQ(gif.GetFrameCount(kTimeDimension), 2u);
    EXPECT_EQ(gif.GetPixel(0, 0), 0xFFFF0000u);
    ASSERT_TRUE(gif.SelectActiveFrame(kTimeDimension, 1));
    EXPECT_EQ(gif.GetPixel(0, 0), 0xFF0000FFu);

    std::vector<std::int32_t> delays;
    ASSERT_TRUE(gif.GetFrameDelays(delays));
    EXPECT_EQ(delays, (std::vector<std::int32_t>{10, 20}));

    std::vector<std::uint32_t> ids;
    const std::uint32_t n = gif.GetPropertyIdList(ids);
    EXPECT_EQ(ids.size(), n);
    EXPECT_NE(std::find(ids.begin(), ids.end(), kPropertyFrameDelay), ids.end());
    PropertyItemRecord item;
    ASSERT_TRUE(gif.GetPropertyItem(kPropertyFrameDelay, item));
    EXPECT_EQ(item.Id, kPropertyFrameDelay);
    EXPECT_EQ(item.Length, 8u);
    EXPECT_EQ(item.Type & 0xFFFF, 4u);  // Long
    EXPECT_EQ(item.Value.size(), 8u);
}

TEST_F(GfxImageTest, MissingPropertyLeavesOutArgumentsAlone) {
    GfxBitmap bmp;
    ASSERT_TRUE(bmp.LoadFromBytes(imgtest::TwoTonePng(2, 2)));
    std::vector<std::int32_t> delays = {7};
    EXPECT_FALSE(bmp.GetFrameDelays(delays));
    EXPECT_EQ(delays, (std::vector<std::int32_t>{7}));
    PropertyItemRecord item;
    item.Id = 99;
    EXPECT_FALSE(bmp.GetPropertyItem(kPropertyFrameDelay, item));
    EXPECT_EQ(item.Id, 99u);
}

TEST_F(GfxImageTest, PropertyItemLengthIsChecked) {
    GfxBitmap bmp;
    ASSERT_TRUE(bmp.Create(2, 2));
    PropertyItemRecord item;
    item.Id = 0x010E;  // image description
    item.Type = 2;     // ASCII
    item.Value = {'h', 'i', 0};
    item.Length = 4;  // one byte more than the value holds
    EXPECT_FALSE(bmp.SetPropertyItem(item));
    EXPECT_EQ(LastStatus(), StatusInvalidParameter);

    item.Length = 3;
    ASSERT_TRUE(bmp.SetPropertyItem(item));
    if (testsupport::UnderWine()) GTEST_SKIP() << "Wine's GdipSetPropertyItem stores nothing";
    PropertyItemRecord back;
    ASSERT_TRUE(bmp.GetPropertyItem(0x010E, back));
    EXPECT_EQ(back.Length, 3u);
    EXPECT_EQ(back.Value, item.Value);
    // Frame delays read whole 32-bit values only: 10 bytes give two.
    PropertyItemRecord delay;
    delay.Id = kPropertyFrameDelay;
    delay.Type = 4;
    delay.Value = {5, 0, 0, 0, 6, 0, 0, 0, 9, 9};
    delay.Length = 10;
    ASSERT_TRUE(bmp.SetPropertyItem(delay));
    std::vector<std::int32_t> delays;
    ASSERT_TRUE(bmp.GetFrameDelays(delays));
    EXPECT_EQ(delays, (std::vector<std::int32_t>{5, 6}));
    ASSERT_TRUE(bmp.RemovePropertyItem(0x010E));
    EXPECT_FALSE(bmp.GetPropertyItem(0x010E, back));
}

TEST_F(GfxImageTest, PaletteOfAnIndexedBitmap) {
    GfxBitmap bmp;
    ASSERT_TRUE(bmp.Create(4, 4, PixelFormat8bppIndexed));
    PaletteRecord palette;
    ASSERT_TRUE(bmp.GetPalette(palette));
    EXPECT_EQ(palette.Entries.size(), palette.Count);
    EXPECT_GT(palette.Count, 0u);

    PaletteRecord mine;
    mine.Count = 3;
    mine.Entries = {0xFF112233u, 0xFF445566u, 0x80778899u, 0xFFFFFFFFu};  // one spare entry
    ASSERT_TRUE(bmp.SetPalette(mine));
    PaletteRecord back;
    ASSERT_TRUE(bmp.GetPalette(back));
    ASSERT_EQ(back.Count, 3u);
    EXPECT_EQ(back.Entries, (std::vector<ARGB>{0xFF112233u, 0xFF445566u, 0x80778899u}));

    PaletteRecord tooFew;
    tooFew.Count = 5;
    tooFew.Entries = {1, 2};
    EXPECT_FALSE(bmp.SetPalette(tooFew));
    EXPECT_EQ(LastStatus(), StatusInvalidParameter);
    ASSERT_TRUE(bmp.GetPalette(back));
    EXPECT_EQ(back.Count, 3u);  // unchanged

    PaletteRecord none;
    EXPECT_FALSE(GfxBitmap().GetPalette(none));
    EXPECT_EQ(none.Count, 0u);
}

// Producing into a target that owns an image must not leak the old one:
// repeated clones and thumbnails into one object keep memory flat.
TEST_F(GfxImageTest, ProducingIntoAnOwnedTargetFreesTheOldImage) {
    // Commit charge (Wine reports PrivateUsage as 0, PagefileUsage correctly).
    const auto privateBytes = [] {
        PROCESS_MEMORY_COUNTERS pmc{};
        pmc.cb = sizeof pmc;
        ::K32GetProcessMemoryInfo(::GetCurrentProcess(), &pmc, sizeof pmc);
        return static_cast<long long>(pmc.PagefileUsage);
    };
    GfxBitmap source;
    ASSERT_TRUE(source.Create(1000, 1000));  // 4 MB of pixels
    GfxBitmap target;
    ASSERT_TRUE(source.Clone(target));
    const LiveObjectsSince live;
    const long long before = privateBytes();
    for (int i = 0; i < 25; ++i) {
        ASSERT_TRUE(source.Clone(target));
        ASSERT_TRUE(target.Clone(target));
        ASSERT_TRUE(target.GetThumbnail(1000, 1000, target));
        ASSERT_TRUE(source.CloneAreaI(Rect(0, 0, 1000, 1000), PixelFormat32bppARGB, target));
        ASSERT_TRUE(source.RotateToBitmap(0, target, std::nullopt, std::nullopt, SizeF(1000, 1000)));
    }
    const long long grown = privateBytes() - before;
    EXPECT_LT(grown, 40LL * 1024 * 1024) << "125 images of 4 MB were made; leaking them would grow by 500 MB";
    EXPECT_EQ(live.Changes(), "");
    EXPECT_EQ(target.GetWidth(), 1000);
}

// A view target does not own what it shows: producing into it leaves the owner's image alive.
TEST_F(GfxImageTest, ProducingIntoAViewKeepsTheOwnersImage) {
    GfxBitmap owner;
    imgtest::MakeTwoTone(owner, 4, 2);
    GfxBitmap view = owner.Copy();
    GfxBitmap source;
    ASSERT_TRUE(source.Create(3, 3));
    const LiveObjectsSince live;
    ASSERT_TRUE(source.Clone(view));
    EXPECT_EQ(live.Changes(), "Image +1");  // the clone; the owner's image stays
    EXPECT_FALSE(view.IsView());
    EXPECT_EQ(view.GetWidth(), 3);
    EXPECT_EQ(owner.GetPixel(0, 0), 0xFFFF0000u);
}

// A second leaf over the image level, as a bitmap canvas builds one: it sees every
// image that enters or leaves, and prepares its own state when a creator succeeds.
class RecordingImage : public GfxImage {
public:
    ~RecordingImage() override { Dispose(); }
    std::vector<std::string> events;

protected:
    void OnBitmapSet(void* h) override {
        events.push_back(h ? (h == created_ ? "set-created" : "set-other") : "set-null");
    }
    void OnBitmapCreated(Gdiplus::GpBitmap* bitmap) override {
        created_ = bitmap;
        events.push_back(GetHandle() == nullptr ? "created-before-set" : "created-late");
    }

private:
    void* created_ = nullptr;
};

TEST_F(GfxImageTest, LeafHooksSeeEveryImage) {
    RecordingImage img;
    ASSERT_TRUE(img.Create(4, 4));
    EXPECT_EQ(img.events, (std::vector<std::string>{"created-before-set", "set-created"}));
    img.events.clear();
    ASSERT_TRUE(img.Create(2, 2));  // the old bitmap leaves first
    EXPECT_EQ(img.events, (std::vector<std::string>{"set-null", "created-before-set", "set-created"}));
    img.events.clear();
    GfxBitmap source;
    ASSERT_TRUE(source.Create(3, 3));
    ASSERT_TRUE(source.Clone(img));  // a produced image is not a creation
    EXPECT_EQ(img.events, (std::vector<std::string>{"set-other"}));
    EXPECT_EQ(img.GetWidth(), 3);
    img.events.clear();
    EXPECT_FALSE(img.LoadFromBytes(std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(img.events, (std::vector<std::string>{"set-null", "set-null"}));
    img.events.clear();
    EXPECT_FALSE(img.Dispose());
    EXPECT_TRUE(img.events.empty());
}

}  // namespace
