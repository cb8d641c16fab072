// GBK source file: holds program texts.
// Hours of editing: refreshing the preview and saving the screenshot again and
// again must hold no more native objects and memory than after the first few.
//
// The full run, 1 000 refreshes and 100 saved screenshots, takes about half an
// hour under Wine (the renderer draws this chat in over a second there): it runs
// with CHATSHOT_SOAK set (tools/soak.sh). The test run does 30 and 10; the live
// object counts catch a leak of any size in any round, the commit charge one of
// more than about 140 KiB per refresh.
#include <gtest/gtest.h>
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/FakeDialogs.h"
#include "support/LiveObjects.h"
#include "app/ChatRecords.h"
#include "app/EditorNames.h"
#include "app/EditorWindow.h"
#include "app/Globals.h"
#include "gfx/GfxLiveObjects.h"
#include "ui/Services.h"
#include "ui/Toolkit.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FakeDialogs;
using testsupport::TempDir;

std::string Gbk(const fs::path& p) { return base::Narrow(p.wstring()); }

// A chat of every kind from both sides, with emoji codes, a picture and a background.
constexpr char kLog[] =
    "|x|0|x|0|x|你已添加了$name$，现在可以开始聊天了。\r\n"
    "|x|1|x|0|x|在吗？周末一起去爬山吧/e001\r\n"
    "|x|1|x|1|x|好呀，几点出发？/q014\r\n"
    "|x|5|x|0|x|12\r\n"
    "|x|3|x|1|x|998.01\r\n"
    "|x|4|x|0|x|998.01\r\n"
    "|x|6|x|0|x|恭喜发财，大吉大利\r\n"
    "|x|2|x|1|x|src\\FaceImg\\face (7).jpg\r\n"
    "|x|1|x|0|x|这张照片拍得真好看！我们下次再去那里玩，顺便带上相机多拍几张。\r\n";

// What the process holds: the drawing classes' native objects, the GDI and USER
// objects (0 under Wine, which does not count them) and the commit charge
// (PagefileUsage: under Wine PrivateUsage stays 0, PagefileUsage follows allocations).
struct Held {
    long live = 0;
    DWORD gdi = 0, user = 0;
    std::size_t commit = 0, privateBytes = 0;

    static Held Now() {
        Held h;
        h.live = gfx::LiveObjectsTotal();
        h.gdi = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
        h.user = ::GetGuiResources(::GetCurrentProcess(), GR_USEROBJECTS);
        PROCESS_MEMORY_COUNTERS_EX pmc{};
        pmc.cb = sizeof pmc;
        ::K32GetProcessMemoryInfo(::GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&pmc), sizeof pmc);
        h.commit = pmc.PagefileUsage;
        h.privateBytes = pmc.PrivateUsage;
        return h;
    }
};

int Rounds(int full, int quick) {
    wchar_t value[8] = {};
    return ::GetEnvironmentVariableW(L"CHATSHOT_SOAK", value, 8) > 0 ? full : quick;
}

class AppResources : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path src = testsupport::BuiltProgramDir() / "src";
        ASSERT_FALSE(src.empty());
        fs::copy(src, dir.path() / "src", fs::copy_options::recursive);
        const std::string folder = Gbk(dir.path());
        ASSERT_TRUE(base::WriteFileAtomic(folder + "\\log_.txt", std::string_view(kLog)));
        tk::SetProgramFolderForTests(folder);
        app::ChatRecords.clear();
        app::ResetLogState();
        app::CreateGlobalObjects();
        window = app::LoadEditorWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(app::ChatRecords.size(), 9u);
    }
    void TearDown() override {
        // Destroyed without the close box: nothing is saved.
        if (window && tk::Window::Find(app::editor::kWindow)) window->Destroy();
        app::SetChatContentRefresher(nullptr);
        app::DestroyGlobalObjects();
        tk::SetProgramFolderForTests({});
        app::ChatRecords.clear();
        app::ResetLogState();
    }

    // "保存" to the same file each time, as the user does.
    void Save() {
        dialogs.fileAnswers = {Gbk(dir.path() / "shot.png")};
        ::SendMessageW(window->Get(app::editor::kSaveButton)->Hwnd(), BM_CLICK, 0, 0);
    }

    void ExpectFlat(const Held& before, const testsupport::LiveObjectsSince& since, const char* what) {
        const Held after = Held::Now();
        std::printf("%s: live objects %ld -> %ld, GDI %lu -> %lu, USER %lu -> %lu, commit %zu -> %zu KiB, "
                    "private %zu -> %zu KiB\n",
                    what, before.live, after.live, before.gdi, after.gdi, before.user, after.user,
                    before.commit >> 10, after.commit >> 10, before.privateBytes >> 10, after.privateBytes >> 10);
        EXPECT_EQ(since.Changes(), "");
        // The system's own caches may hold a few more; a leak would hold one or more a round.
        EXPECT_LE(after.gdi, before.gdi + 4);
        EXPECT_LE(after.user, before.user + 4);
        // What may grow is heap left over (tens of KiB measured); one chat picture
        // (300 KiB) or canvas (9 MiB) a round would pass this at once.
        EXPECT_LT(after.commit, before.commit + (4u << 20));
        if (before.privateBytes) {
            EXPECT_LT(after.privateBytes, before.privateBytes + (4u << 20));
        }
    }

    TempDir dir;
    FakeDialogs dialogs;
    tk::Window* window = nullptr;
};

TEST_F(AppResources, PreviewRefreshesHoldNothingMore) {
    for (int i = 0; i < 5; ++i) app::RefreshPreview();
    const Held before = Held::Now();
    const testsupport::LiveObjectsSince since;
    const int rounds = Rounds(1000, 30);
    for (int i = 0; i < rounds; ++i) app::RefreshPreview();
    ExpectFlat(before, since, (std::to_string(rounds) + " refreshes").c_str());
}

TEST_F(AppResources, SavedScreenshotsHoldNothingMore) {
    for (int i = 0; i < 3; ++i) Save();
    const Held before = Held::Now();
    const testsupport::LiveObjectsSince since;
    const int rounds = Rounds(100, 10);
    for (int i = 0; i < rounds; ++i) Save();
    ExpectFlat(before, since, (std::to_string(rounds) + " saved screenshots").c_str());
    EXPECT_EQ(dialogs.messages.size(), static_cast<std::size_t>(rounds + 3));
    EXPECT_EQ(dialogs.messages.back(), "保存成功！");
}

}  // namespace
