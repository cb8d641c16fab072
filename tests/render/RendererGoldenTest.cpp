// A few whole pictures from a fresh renderer with the project's own pictures and
// fonts, compared pixel by pixel with goldens kept beside the tests (a small
// tolerance per channel). On a mismatch a diff picture is written to the temp
// folder. tools/regenerate-render-goldens.sh rewrites the goldens on purpose.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "RendererFixtures.h"

using namespace rendertest;

namespace {

std::filesystem::path GoldenDir() { return testsupport::SourceDir() / L"tests" / L"render" / L"goldens"; }

bool Regenerating() {
    wchar_t buf[8] = {};
    return ::GetEnvironmentVariableW(L"CHATSHOT_REGENERATE_GOLDENS", buf, 8) > 0 && buf[0] == L'1';
}

Bytes ReadAll(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void WriteAll(const std::filesystem::path& p, const Bytes& b) {
    std::ofstream f(p, std::ios::binary);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Compares with the golden; pixels differing by more than `tolerance` in a channel
// are counted and painted red in the diff picture.
void ExpectMatchesGolden(const Bytes& png, const wchar_t* name, int tolerance = 6) {
    const auto golden = GoldenDir() / name;
    if (Regenerating()) {
        WriteAll(golden, png);
        GTEST_SKIP() << "golden rewritten";
    }
    Picture actual(png), expected(ReadAll(golden));
    ASSERT_TRUE(actual.ok);
    ASSERT_TRUE(expected.ok) << "no golden picture " << golden.string();
    ASSERT_EQ(actual.Width(), expected.Width());
    ASSERT_EQ(actual.Height(), expected.Height());
    const int w = actual.Width(), h = actual.Height();
    std::vector<ARGB> a(static_cast<std::size_t>(w) * h), e(a.size());
    for (auto [pic, out] : {std::pair{&actual, &a}, {&expected, &e}}) {
        Gdiplus::BitmapData data{};
        ASSERT_TRUE(pic->bitmap.LockBits(gfx::Rect(0, 0, w, h), Gdiplus::ImageLockModeRead, gfx::kPixelFormat32bppArgb, data));
        for (int y = 0; y < h; ++y)
            std::memcpy(out->data() + static_cast<std::size_t>(y) * w,
                        static_cast<const std::uint8_t*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride,
                        static_cast<std::size_t>(w) * 4);
        pic->bitmap.UnlockBits(data);
    }
    std::size_t bad = 0;
    for (std::size_t i = 0; i < a.size(); ++i) bad += Near(a[i], e[i], tolerance) ? 0 : 1;
    if (bad > 0) {
        const auto diff = std::filesystem::temp_directory_path() / (std::wstring(L"diff-") + name);
        WriteAll(diff, MakePng(w, h, [&](int x, int y) {
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            return Near(a[i], e[i], tolerance) ? (e[i] & 0x00FFFFFF) | 0x40000000 : 0xFFFF0000;
        }));
        ADD_FAILURE() << bad << " pixels differ from " << golden.string() << "; diff: " << diff.string();
    }
}

render::ChatRecords GoldenRecords() {
    return {
        {"", render::KindNotice, 0, "12:30"},
        {"", render::KindText, 0, "Hello /e001"},
        {"", render::KindText, 1, "A message long enough to wrap onto a second line of the bubble, with /q002 inside"},
        {"", render::KindVoice, 0, "7"},
        {"", render::KindTransfer, 1, "1234.5"},
        {"", render::KindMoneyReceived, 0, "88"},
        {"", render::KindRedPacket, 1, "Best wishes"},
        {"", render::KindNotice, 0, "You received a \xBA\xEC\xB0\xFC"},
    };
}

}  // namespace

TEST(RendererGolden, ChatContent) {
    Rig rig(false);
    rig.UseEmbeddedBatteryCells();
    auto& r = *rig.renderer;
    r.SetBackground({}, 0);
    int height = 0;
    const Bytes chat = r.BuildChatPicture(SolidPng(120, 120, 0xFF4080C0), SolidPng(120, 120, 0xFFC08040), "Ann",
                                          GoldenRecords(), false, height);
    ExpectMatchesGolden(chat, L"chat.png");
}

TEST(RendererGolden, TopAndBottomBar) {
    Rig rig(false);
    rig.UseEmbeddedBatteryCells();
    auto& r = *rig.renderer;
    r.SetBackground({}, 0);
    int height = 0;
    r.BuildChatPicture({}, {}, "Ann", GoldenRecords(), false, height);
    render::PhoneStatus s;
    s.ClockText = "9:41";
    s.CarrierText = render::CarrierPresetBytes(0);
    s.BatteryPercent = 64;
    s.ShowPercent = 1;
    s.Charging = 1;
    s.Alarm = 1;
    ExpectMatchesGolden(r.BuildTopBarPicture(s, "Ann", 2), L"top-bar.png");
    ExpectMatchesGolden(r.BuildBottomBarPicture(), L"bottom-bar.png");
}
