// One chat with every record kind, composed at 1242 x 2208 by the export's own
// composition (every test executable links the program's library).
// tools/render-look.sh runs this with CHATSHOT_LOOK_DIR set to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "RendererFixtures.h"
#include "app/Export.h"
#include "render/PictureFile.h"

using namespace rendertest;

namespace {

Bytes ReadProgramFile(const std::wstring& relative) {
    return render::ReadPictureFile(base::Narrow(relative), testsupport::BuiltProgramDir().wstring());
}

render::ChatRecords EveryKind(const std::string& picturePath) {
    using render::ChatRecord;
    return {
        {"", render::KindNotice, 0, "\xD7\xF2\xCC\xEC\x20\xCF\xC2\xCE\xE7\x33\x3A\x31\x32"},  // yesterday 3:12 pm
        {"", render::KindText, 0, "Hi /e001 and /q002!"},
        {"", render::KindText, 1,
         "\xBD\xF1\xCC\xEC\xCC\xEC\xC6\xF8\xB2\xBB\xB4\xED\xA3\xAC\xCE\xD2\xC3\xC7\xD2\xBB\xC6\xF0\xC8\xA5\xB9\xAB"
         "\xD4\xB0\xC9\xA2\xB2\xBD\xB0\xC9\xA3\xA1\xCB\xB3\xB1\xE3\xB4\xF8\xC9\xCF\xCF\xE0\xBB\xFA\xC5\xC4\xD2\xBB"
         "\xD0\xA9\xD5\xD5\xC6\xAC\xA3\xAC\xCD\xED\xC9\xCF\xD4\xD9\xD5\xD2\xB8\xF6\xB5\xD8\xB7\xBD\xB3\xD4\xB7\xB9"
         "\xA1\xA3 /e010"},  // a long text that wraps
        {"", render::KindVoice, 0, "10"},
        {"", render::KindVoice, 1, "45"},
        {"", render::KindPicture, 0, picturePath},
        {"", render::KindTransfer, 0, "88"},
        {"", render::KindTransfer, 1, "1234.5"},
        {"", render::KindMoneyReceived, 1, "88"},
        {"", render::KindRedPacket, 0, "\xB9\xA7\xCF\xB2\xB7\xA2\xB2\xC6\xA3\xAC\xB4\xF3\xBC\xAA\xB4\xF3\xC0\xFB"},
        {"", render::KindRedPacket, 1, "/q010 $name$"},
        {"", render::KindNotice, 0, "\xD5\xC5\xC8\xFD\xB8\xF8\xC4\xE3\xB7\xA2\xC1\xCB\xD2\xBB\xB8\xF6\xBA\xEC\xB0\xFC"},
        {"", render::KindPicture, 1, picturePath},
        {"", render::KindText, 0, "\xBA\xC3\xB5\xC4"},  // "ok"
    };
}

void Keep(const Bytes& png, const wchar_t* name) {
    wchar_t dir[MAX_PATH] = {};
    if (::GetEnvironmentVariableW(L"CHATSHOT_LOOK_DIR", dir, MAX_PATH) == 0) return;
    std::ofstream f(std::filesystem::path(dir) / name, std::ios::binary);
    f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// A place on the exported screenshot that shows only the chat's background.
struct Spot {
    int x, y;
};
constexpr Spot kBackgroundSpots[] = {{10, 300}, {1230, 300}, {10, 800}, {1230, 1300}, {10, 2060}, {1230, 2060}};

// A point of an opaque record body (chat picture coordinates), each record given by
// its first and last body rows in a column, so that a record one row off shows.
struct RecordSpot {
    const char* what;
    int x, chatY;
    ARGB colour;
};
// Records start at 24 and follow each other with a gap of 63: notice 66 high, text
// lines 122 / 240, voices 123, picture 272, cards 282; bodies start 3 rows below the top.
constexpr RecordSpot kRecordSpots[] = {
    {"text, first row", 205, 153 + 3, 0xFFFFFFFF},         {"text, last row", 205, 153 + 118, 0xFFFFFFFF},
    {"my voice, first row", 1000, 827 + 3, 0xFF90CF51},    {"my voice, last row", 1000, 827 + 119, 0xFF90CF51},
    {"transfer, first row", 205, 1348 + 3, 0xFFFA9D3B},    {"transfer, last row", 205, 1348 + 218, 0xFFFA9D3B},
    {"my transfer, first row", 600, 1693 + 3, 0xFFFA9D3B}, {"my transfer, above its text", 600, 1693 + 49, 0xFFFA9D3B},
    {"received, first row", 600, 2038 + 3, 0xFFFA9D3B},    {"received, above its text", 600, 2038 + 51, 0xFFFA9D3B},
    {"red packet, first row", 205, 2383 + 3, 0xFFFA9D3B},
};
constexpr int kChatHeight = 3722;  // the last record ends at 3537 + 122, then the gap

// The screenshot row of a chat row: the export puts the chat's top at 192 - offset
// and draws the chat one row taller, its middle row twice.
int ScreenRow(int chatRow, int offset) { return 192 - offset + chatRow + (chatRow > kChatHeight / 2 ? 1 : 0); }

}  // namespace

TEST(RendererLook, EveryRecordKindOnBothBackgrounds) {
    Rig rig(false);
    auto& r = *rig.renderer;
    rig.UseEmbeddedBatteryCells();
    const Bytes avatarOther = ReadProgramFile(L"src\\FaceImg\\face (2).jpg");
    const Bytes avatarMine = ReadProgramFile(L"src\\FaceImg\\face (3).jpg");
    const std::string picture = base::Narrow((testsupport::BuiltProgramDir() / L"src" / L"FaceImg" / L"face (7).jpg").wstring());
    const render::ChatRecords records = EveryKind(picture);

    render::PhoneStatus status;
    status.ClockText = "09:41";
    status.CarrierText = render::CarrierPresetBytes(1);
    status.BatteryPercent = 76;
    status.ShowPercent = 1;
    status.Location = 1;
    status.Alarm = 1;

    // The preview's scroll position at scale 0.25, as the editor turns it into the background's offset.
    const struct { const wchar_t* name; bool picture; int position; } looks[] = {
        {L"look-plain.png", false, 1}, {L"look-picture.png", true, 1}, {L"look-picture-scrolled.png", true, 175}};
    const Bytes backgroundFile = ReadProgramFile(L"src\\BGImg.jpg");
    Picture background(backgroundFile);
    ASSERT_TRUE(background.ok);
    ASSERT_EQ(background.Width(), 1242);  // drawn 1.1 times as large, centred, from the screen's top
    std::vector<ARGB> unscrolled;         // the picture look's background spots
    for (const auto& look : looks) {
        SCOPED_TRACE(base::Narrow(look.name));
        const int offset = look.position == 1 ? 0 : look.position * 4;
        r.SetBackground(look.picture ? backgroundFile : Bytes{}, -offset);
        int height = 0;
        const Bytes chat = r.BuildChatPicture(avatarOther, avatarMine, "\xD0\xA1\xC3\xF7", records, false, height);
        ASSERT_FALSE(chat.empty());
        ASSERT_EQ(height, kChatHeight);
        const Bytes top = r.BuildTopBarPicture(status, "\xD0\xA1\xC3\xF7 /e002", 3);
        const Bytes bottom = r.BuildBottomBarPicture();
        const Bytes screen = app::ComposeFullPicture(chat, top, bottom, look.position, 0.25f);
        Keep(chat, (std::wstring(L"chat-") + look.name).c_str());
        Keep(screen, look.name);

        Picture shot(screen);
        ASSERT_TRUE(shot.ok);
        EXPECT_EQ(shot.Width(), 1242);
        EXPECT_EQ(shot.Height(), 2208);
        // Beside the avatars only the background shows: the plain grey, or the picture fixed
        // to the screen however far the chat is scrolled.
        for (std::size_t i = 0; i < std::size(kBackgroundSpots); ++i) {
            const auto [x, y] = kBackgroundSpots[i];
            const ARGB seen = shot.Rgb(x, y);
            if (!look.picture) {
                EXPECT_EQ(seen, kPlainGrey) << x << "," << y;
            } else if (look.position == 1) {
                const ARGB file = background.Rgb(static_cast<int>((x + 62.1) / 1.1), static_cast<int>(y / 1.1));
                EXPECT_TRUE(Near(seen, file, 8)) << x << "," << y << std::hex << " " << seen << " file " << file;
                unscrolled.push_back(seen);
            } else {
                // At these rows the repeated middle row shifts the chat in both looks or in neither.
                ASSERT_EQ(unscrolled.size(), std::size(kBackgroundSpots));
                EXPECT_EQ(seen, unscrolled[i]) << x << "," << y;
            }
        }
        // The records at their layout places, moved with the chat.
        int checked = 0;
        for (const RecordSpot& spot : kRecordSpots) {
            const int y = ScreenRow(spot.chatY, offset);
            if (y < 192 || y >= 2073) continue;  // under a bar
            EXPECT_EQ(shot.Rgb(spot.x, y), spot.colour) << spot.what << " at " << y;
            ++checked;
        }
        EXPECT_GE(checked, 6);
    }
}
