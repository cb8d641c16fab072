#include "GfxImageTestSupport.h"

#include "gfx/GfxMemoryStream.h"
#include "support/LiveObjects.h"

using namespace gfx;
using imgtest::GdiplusTest;

namespace {

struct StreamCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::optional<std::size_t> size;
    bool madeStream;
    std::vector<std::uint8_t> expected;
};

class GfxStreamCreate : public ::testing::TestWithParam<StreamCase> {};

TEST_P(GfxStreamCreate, HoldsTheRequestedBytes) {
    const StreamCase& c = GetParam();
    GfxMemoryStream s;
    IStream* stream = s.CreateFromBytes(c.bytes, c.size);
    EXPECT_EQ(stream != nullptr, c.madeStream);
    EXPECT_EQ(s.GetStream(), stream);
    EXPECT_EQ(s.GetSize(), c.expected.size());
    EXPECT_EQ(s.GetBytes(), c.expected);
    if (stream) {
        // The stream starts at position 0 and reads back the bytes.
        std::vector<std::uint8_t> read(c.expected.size() + 4, 0xCC);
        ULONG got = 0;
        ASSERT_TRUE(SUCCEEDED(stream->Read(read.data(), static_cast<ULONG>(read.size()), &got)));
        read.resize(got);
        EXPECT_EQ(read, c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, GfxStreamCreate,
    ::testing::Values(StreamCase{"FiveBytes", {1, 2, 3, 4, 5}, std::nullopt, true, {1, 2, 3, 4, 5}},
                      StreamCase{"SizeFour", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 4, true, {1, 2, 3, 4}},
                      StreamCase{"Empty", {}, std::nullopt, true, {}},
                      StreamCase{"SizeZero", {7, 8}, 0, true, {}},
                      // A size beyond the bytes would read past the caller's array.
                      StreamCase{"SizeBeyondBytes", {1, 2, 3}, 4, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GfxStreamTest, EmptyObjectAnswersNothing) {
    GfxMemoryStream s;
    EXPECT_EQ(s.GetStream(), nullptr);
    EXPECT_EQ(s.GetHGlobal(), nullptr);
    EXPECT_EQ(s.GetSize(), 0u);
    EXPECT_TRUE(s.GetBytes().empty());
    s.Release();  // harmless
    EXPECT_FALSE(s.AttachStream(nullptr));
}

TEST(GfxStreamTest, SecondCreateReplacesTheFirst) {
    const testsupport::LiveObjectsSince live;
    GfxMemoryStream s;
    ASSERT_NE(s.CreateFromBytes(std::vector<std::uint8_t>{1, 2, 3}), nullptr);
    ASSERT_NE(s.CreateFromBytes(std::vector<std::uint8_t>{9}), nullptr);
    EXPECT_EQ(s.GetBytes(), (std::vector<std::uint8_t>{9}));
    EXPECT_EQ(live.Changes(), "Stream +1");
    EXPECT_EQ(s.CreateFromBytes(std::vector<std::uint8_t>{1}, 2), nullptr);  // refused: the object ends empty
    EXPECT_EQ(live.Changes(), "");
    ASSERT_NE(s.CreateFromBytes(std::vector<std::uint8_t>{9}), nullptr);
    s.Release();
    EXPECT_EQ(live.Changes(), "");
    EXPECT_EQ(s.GetStream(), nullptr);
    EXPECT_EQ(s.GetHGlobal(), nullptr);
}

TEST(GfxStreamTest, SizeComesFromTheWrittenStreamNotTheBlock) {
    GfxMemoryStream s;
    IStream* stream = s.CreateFromBytes({});
    ASSERT_NE(stream, nullptr);
    // Grow the block well beyond what is finally written, then shrink the stream.
    std::vector<std::uint8_t> data(5000, 0x5A);
    ULONG written = 0;
    ASSERT_EQ(stream->Write(data.data(), static_cast<ULONG>(data.size()), &written), S_OK);
    ULARGE_INTEGER small;
    small.QuadPart = 3;
    ASSERT_EQ(stream->SetSize(small), S_OK);
    EXPECT_EQ(s.GetSize(), 3u);
    EXPECT_EQ(s.GetBytes(), (std::vector<std::uint8_t>{0x5A, 0x5A, 0x5A}));
}

TEST(GfxStreamTest, AttachTakesStreamAndBlock) {
    IStream* raw = nullptr;
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, 0);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(::CreateStreamOnHGlobal(block, FALSE, &raw), S_OK);
    const std::uint8_t data[] = {4, 5, 6};
    ASSERT_EQ(raw->Write(data, 3, nullptr), S_OK);
    const testsupport::LiveObjectsSince live;
    {
        GfxMemoryStream s;
        ASSERT_TRUE(s.AttachStream(raw));
        EXPECT_EQ(s.GetStream(), raw);
        EXPECT_EQ(s.GetHGlobal(), block);
        EXPECT_EQ(s.GetBytes(), (std::vector<std::uint8_t>{4, 5, 6}));
        EXPECT_EQ(live.Changes(), "Stream +1");  // taken over
    }
    EXPECT_EQ(live.Changes(), "");
}

TEST(GfxStreamTest, CopyIsAViewThatFreesNothing) {
    GfxMemoryStream owner;
    ASSERT_NE(owner.CreateFromBytes(std::vector<std::uint8_t>{1, 2}), nullptr);
    const testsupport::LiveObjectsSince live;
    {
        GfxMemoryStream view = owner.Copy();
        EXPECT_TRUE(view.IsView());
        EXPECT_EQ(view.GetStream(), owner.GetStream());
        EXPECT_EQ(view.GetBytes(), (std::vector<std::uint8_t>{1, 2}));
    }
    EXPECT_EQ(live.Changes(), "");
    EXPECT_EQ(owner.GetBytes(), (std::vector<std::uint8_t>{1, 2}));
    ULARGE_INTEGER pos{};
    LARGE_INTEGER zero{};
    EXPECT_EQ(owner.GetStream()->Seek(zero, STREAM_SEEK_END, &pos), S_OK);  // still alive
    EXPECT_EQ(pos.QuadPart, 2u);
}

class GfxStreamEncode : public GdiplusTest {};

TEST_F(GfxStreamEncode, EncoderOutputIsExactlyTheFile) {
    GfxBitmap bmp;
    ASSERT_TRUE(bmp.Create(3, 2));
    GfxMemoryStream s;
    IStream* stream = s.CreateFromBytes({});
    const GUID png = TextToGuidValue(FindEncoderClsidText(kFormatPng));
    ASSERT_EQ(flat::GdipSaveImageToStream(bmp.Image(), stream, &png, nullptr), Gdiplus::Ok);
    const auto bytes = s.GetBytes();
    EXPECT_TRUE(imgtest::StartsWith(bytes, imgtest::kPngSignature));
    EXPECT_TRUE(imgtest::EndsWithIend(bytes));
}

// A stream over no global block: it still belongs to the object and is released.
class CountingStream : public IStream {
public:
    LONG refs = 1;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--refs); }
    HRESULT STDMETHODCALLTYPE Read(void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Revert() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Clone(IStream**) override { return E_NOTIMPL; }
};

TEST(GfxStreamTest, StreamWithoutBlockIsStillReleased) {
    CountingStream fake;
    {
        GfxMemoryStream s;
        EXPECT_FALSE(s.AttachStream(&fake));  // no global block behind it
        EXPECT_EQ(s.GetStream(), &fake);
        EXPECT_EQ(s.GetHGlobal(), nullptr);
        EXPECT_EQ(s.GetSize(), 0u);
        EXPECT_TRUE(s.GetBytes().empty());
        EXPECT_EQ(fake.refs, 1);
    }
    EXPECT_EQ(fake.refs, 0);
}

}  // namespace
