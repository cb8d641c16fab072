// One chat with every record kind, composed at 1242 x 2208 as the export does.
// tools/render-look.sh runs this with CHATSHOT_LOOK_DIR set to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "RendererFixtures.h"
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

// The export's composition: chat at 192 + offset, one pixel taller; top bar at 0; bottom bar at 192 + 1881.
Bytes Compose(const Bytes& top, const Bytes& chat, int chatHeight, const Bytes& bottom, int scroll) {
    gfx::GfxCanvas screen;
    EXPECT_TRUE(screen.Create(1242, 2208));
    gfx::GfxBitmap t, c, b;
    if (c.LoadFromBytes(chat)) screen.DrawImageRect(c, 0, static_cast<float>(192 + scroll), 1242, static_cast<float>(chatHeight + 1));
    if (t.LoadFromBytes(top)) screen.DrawImageAt(t, 0, 0);
    if (b.LoadFromBytes(bottom)) screen.DrawImageAt(b, 0, 192 + 1881);
    return screen.EncodeToBytes();
}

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

    const struct { const wchar_t* name; bool picture; int scroll; } looks[] = {
        {L"look-plain.png", false, 0}, {L"look-picture.png", true, 0}, {L"look-picture-scrolled.png", true, -700}};
    for (const auto& look : looks) {
        r.SetBackground(look.picture ? ReadProgramFile(L"src\\BGImg.jpg") : Bytes{}, look.scroll);
        int height = 0;
        const Bytes chat = r.BuildChatPicture(avatarOther, avatarMine, "\xD0\xA1\xC3\xF7", records, false, height);
        ASSERT_FALSE(chat.empty());
        EXPECT_GT(height, 1881);
        const Bytes top = r.BuildTopBarPicture(status, "\xD0\xA1\xC3\xF7 /e002", 3);
        const Bytes bottom = r.BuildBottomBarPicture();
        const Bytes screen = Compose(top, chat, height, bottom, look.scroll);
        Keep(chat, (std::wstring(L"chat-") + look.name).c_str());
        Keep(screen, look.name);

        Picture shot(screen), bar(bottom), topBar(top);
        ASSERT_TRUE(shot.ok && bar.ok && topBar.ok);
        EXPECT_EQ(shot.Width(), 1242);
        EXPECT_EQ(shot.Height(), 2208);
        for (int x : {10, 300, 1230}) {
            EXPECT_EQ(shot.Rgb(x, 2073 + 60), bar.Rgb(x, 60));
            EXPECT_EQ(shot.Rgb(x, 100), topBar.Rgb(x, 100));
        }
    }
}
