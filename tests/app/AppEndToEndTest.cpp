// GBK source file: holds program texts.
// The program as the user meets it: a copy in a folder of its own, with saved
// settings, avatars and a chat of every record kind; its start window, the editor
// its button opens, and the screenshot that the editor's "保存" writes.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramDriver.h"
#include "app/Program.h"
#include "assets/Assets.h"
#include "render/ChatLayout.h"
#include "ui/Dialogs.h"
#include "ui/Toolkit.h"
#include "support/TestPictures.h"
#include "support/TestSupport.h"

namespace {

using testsupport::Gbk;

namespace fs = std::filesystem;
using testsupport::TempDir;

bool WriteText(const fs::path& p, std::string_view text) { return base::WriteFileAtomic(Gbk(p), text); }

constexpr std::uint32_t Rgb(int r, int g, int b) {
    return static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b);
}

// A decoded picture's pixels as 0x00RRGGBB, rows top down, laid over the background
// colour; empty when it does not decode.
struct Pixels {
    explicit Pixels(const tk::Bytes& bytes, COLORREF background = RGB(255, 255, 255)) {
        SIZE size{};
        gfx::UniqueBitmap bitmap = tk::DecodePicture(bytes, &size, background);
        if (!bitmap) return;
        BITMAPINFO bi{};
        bi.bmiHeader = {sizeof bi.bmiHeader, size.cx, -size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        std::vector<std::uint32_t> read(static_cast<std::size_t>(size.cx) * size.cy);
        HDC screen = ::GetDC(nullptr);
        const int rows = ::GetDIBits(screen, bitmap.get(), 0, static_cast<UINT>(size.cy), read.data(), &bi,
                                     DIB_RGB_COLORS);
        ::ReleaseDC(nullptr, screen);
        if (rows != size.cy) return;
        for (std::uint32_t& p : read) p &= 0xFFFFFF;
        width = size.cx;
        height = size.cy;
        pixels = std::move(read);
    }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const std::uint32_t* Row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width; }
    // Row y equals row otherY of the other picture of the same width, pixel for pixel.
    bool SameRow(int y, const Pixels& other, int otherY) const {
        return width == other.width && std::memcmp(Row(y), other.Row(otherY), sizeof(std::uint32_t) * width) == 0;
    }

    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
};

std::string Hex(std::uint32_t c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(c));
    return buf;
}

tk::Bytes SolidPng(int width, int height, std::uint32_t rgb) {
    return testsupport::OpaquePng(width, height, [rgb](int, int) { return rgb; });
}

tk::Bytes Copy(assets::Bytes b) { return tk::Bytes(b.begin(), b.end()); }

// A chat of every record kind, from both sides, with emoji codes and the partner's name.
constexpr char kEveryKindLog[] =
    "|x|0|x|0|x|你已添加了$name$，现在可以开始聊天了。\r\n"
    "|x|1|x|0|x|在吗？周末一起去爬山吧/e001\r\n"
    "|x|1|x|1|x|好呀，几点出发？/q014\r\n"
    "|x|0|x|0|x|上午10:20\r\n"
    "|x|5|x|0|x|12\r\n"
    "|x|5|x|1|x|3\r\n"
    "|x|3|x|1|x|998.01\r\n"
    "|x|4|x|0|x|998.01\r\n"
    "|x|6|x|0|x|恭喜发财，大吉大利\r\n"
    "|x|0|x|0|x|$name$领了你的红包\r\n"
    "|x|2|x|1|x|src\\FaceImg\\face (7).jpg\r\n"
    "|x|1|x|0|x|这张照片拍得真好看！我们下次再去那里玩，顺便带上相机多拍几张。\r\n";

// ---------------------------------------------------------------- the program double

// The double's dialogs: file dialogs answered from the list, every question written
// down at once (the driving test reads them while the program runs on).
class ScriptedDialogs final : public tk::DialogService {
public:
    ScriptedDialogs(std::wstring report, std::deque<std::string> answers)
        : report_(std::move(report)), answers_(std::move(answers)) {}

    tk::MessageResult MessageBox(HWND, const std::string& text, tk::MessageButtons) override {
        Note("message " + text);
        return tk::MessageResult::Ok;
    }
    std::optional<std::string> InputBox(HWND, const std::string& prompt, const std::string&,
                                        const std::string&) override {
        Note("input " + prompt);
        return std::nullopt;
    }
    std::string AskFile(HWND, const tk::FileDialogRequest& request) override {
        Note("file " + request.title + "\t" + request.initialName);
        if (answers_.empty()) return {};
        std::string answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    tk::DialogFont AskFont(HWND, const tk::DialogFont& initial) override {
        Note("font");
        tk::DialogFont f = initial;
        f.size = 0;
        f.cancelled = true;
        return f;
    }
    UINT TrackPopup(HWND, HMENU, POINT) override {
        Note("menu");
        return 0;
    }

private:
    void Note(const std::string& line) {
        if (FILE* f = _wfopen(report_.c_str(), L"ab")) {
            std::fwrite(line.data(), 1, line.size(), f);
            std::fputc('\n', f);
            std::fclose(f);
        }
    }
    std::wstring report_;
    std::deque<std::string> answers_;
};

std::wstring Variable(const wchar_t* name) {
    const DWORD n = ::GetEnvironmentVariableW(name, nullptr, 0);
    if (n == 0) return {};
    std::wstring value(n, L'\0');
    value.resize(::GetEnvironmentVariableW(name, value.data(), n));
    return value;
}

// Helper mode: what the program's entry does, with the dialogs above.
TEST(AppProgramDouble, RunsTheProgramWithItsDialogsAnswered) {
    const std::wstring report = Variable(testprogram::kDoubleVariable);
    if (report.empty()) GTEST_SKIP() << "runs only as the program double of an end-to-end case";
    std::deque<std::string> answers;
    std::wstringstream list(Variable(testprogram::kSaveAnswersVariable));
    for (std::wstring answer; std::getline(list, answer, L'|');) answers.push_back(base::Narrow(answer));
    static ScriptedDialogs dialogs(report, std::move(answers));
    tk::SetDialogs(&dialogs);
    tk::Startup();
    app::ProgramEntry();  // ends the process when the program's last window has gone
}

std::vector<std::string> ReadLines(const fs::path& p) {
    const tk::Bytes b = base::ReadFileBytes(Gbk(p));
    std::vector<std::string> lines;
    std::istringstream in(std::string(b.begin(), b.end()));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// ---------------------------------------------------------------- the screenshot

constexpr std::uint32_t kPartnerAvatar = Rgb(210, 40, 150);
constexpr std::uint32_t kOwnAvatar = Rgb(40, 150, 210);
constexpr std::uint32_t kPlainBackground = Rgb(235, 235, 235);

constexpr char kSettings[] =
    "[IOS8]\r\n"
    "Phone_Time=9:41\r\n"
    "Phone_Power=76\r\n"
    "Phone_Power_Charging=0\r\n"
    "Phone_Network=1\r\n"
    "Phone_Operator=中国移动\r\n"
    "Velto_MsgNum=3\r\n"
    "Velto_BGMode=1\r\n"
    "Velto_Name1=小明\r\n"
    "Velto_Name2=阿杰\r\n";

// The top bar's rows: the gradient layer (alpha 230) over the blurred chat, which
// can add at most 25 / 255 of its own colour; away from the bar's texts and icons.
// `layer` is the gradient laid over black: the layer's own share of each pixel.
void ExpectDarkLayer(const Pixels& shot, const Pixels& layerOverBlack, int x, int y) {
    const std::uint32_t g = layerOverBlack.At(x, y), s = shot.At(x, y);
    for (int shift : {16, 8, 0}) {
        const int layer = static_cast<int>((g >> shift) & 0xFF);
        const int seen = static_cast<int>((s >> shift) & 0xFF);
        EXPECT_GE(seen, layer - 1) << "(" << x << ", " << y << ") " << Hex(s);
        EXPECT_LE(seen, layer + 26) << "(" << x << ", " << y << ") " << Hex(s);
    }
}

TEST(AppEndToEnd, SavedScreenshotHasItsBarsAndChatAtTheirRowsAndFollowsTheScrollBar) {
    TempDir dir;
    const fs::path folder = dir.path() / L"program";
    ASSERT_TRUE(testprogram::LayOutDoubleFolder(folder));
    ASSERT_TRUE(WriteText(folder / L"log_.txt", kEveryKindLog));
    ASSERT_TRUE(WriteText(folder / L"Config.ini", kSettings));
    ASSERT_TRUE(base::WriteFileAtomic(Gbk(folder / L"HeadImg1.img"), SolidPng(80, 80, kPartnerAvatar)));
    ASSERT_TRUE(base::WriteFileAtomic(Gbk(folder / L"HeadImg2.img"), SolidPng(80, 80, kOwnAvatar)));
    const fs::path questions = dir.path() / L"questions.txt";
    const fs::path topFile = dir.path() / base::Wide("截图.png"), scrolledFile = dir.path() / L"scrolled.png";

    int position = 0;
    {
        testprogram::DoubleRun run(folder, questions, {topFile, scrolledFile});
        const HWND start = run.StartWindow();
        ASSERT_NE(start, nullptr) << "no start window";
        const HWND editor = run.OpenEditor(start);
        ASSERT_NE(editor, nullptr) << "no editor";
        const HWND save = testprogram::ChildWithText(editor, "保存");
        ASSERT_NE(save, nullptr);
        ASSERT_TRUE(testprogram::PressAndWait(save));

        // Scrolled to the end of the chat, as the user drags the preview's bar down.
        const HWND bar = testprogram::ChildOfClass(editor, L"ScrollBar");
        ASSERT_NE(bar, nullptr);
        ::SendMessageW(::GetParent(bar), WM_VSCROLL, SB_BOTTOM, reinterpret_cast<LPARAM>(bar));
        position = ::GetScrollPos(bar, SB_CTL);
        ASSERT_TRUE(testprogram::PressAndWait(save));
        EXPECT_EQ(run.Close(editor), 0);
    }

    // Asked twice with the partner's name, told twice.
    const std::vector<std::string> asked = ReadLines(questions);
    ASSERT_EQ(asked.size(), 4u);
    for (int i : {0, 2}) EXPECT_EQ(asked[i].rfind("file 保存超高清截图\t小明_", 0), 0u) << asked[i];
    for (int i : {1, 3}) EXPECT_EQ(asked[i], "message 保存成功！");

    const Pixels shot(base::ReadFileBytes(Gbk(topFile)));
    const Pixels scrolled(base::ReadFileBytes(Gbk(scrolledFile)));
    for (const Pixels* p : {&shot, &scrolled}) {
        ASSERT_EQ(p->width, 1242);
        ASSERT_EQ(p->height, 2208);
    }

    // Rows 0-191: status bar and title bar on their dark layer.
    const Pixels gradient(Copy(assets::TopBarGradient()), RGB(0, 0, 0));
    ASSERT_EQ(gradient.height, 192);
    for (const POINT pt : {POINT{0, 0}, POINT{340, 4}, POINT{900, 50}, POINT{300, 70}, POINT{1000, 120},
                           POINT{620, 186}, POINT{1241, 191}})
        ExpectDarkLayer(shot, gradient, pt.x, pt.y);

    // Rows 2073-2207: the input bar exactly, in both.
    const Pixels inputBar(Copy(assets::InputBarPicture()));
    ASSERT_EQ(inputBar.height, 135);
    for (int y = 0; y < 135; ++y) {
        EXPECT_TRUE(shot.SameRow(2073 + y, inputBar, y)) << "input bar row " << y;
        EXPECT_TRUE(scrolled.SameRow(2073 + y, inputBar, y)) << "scrolled, input bar row " << y;
    }

    // Rows 192-2072: the plain background beside the messages, no gap, in both.
    for (int y = 192; y < 2073; ++y) {
        for (int x : {5, 1237}) {
            ASSERT_EQ(Hex(shot.At(x, y)), Hex(kPlainBackground)) << "(" << x << ", " << y << ")";
            ASSERT_EQ(Hex(scrolled.At(x, y)), Hex(kPlainBackground)) << "scrolled (" << x << ", " << y << ")";
        }
    }

    // The first messages at their rows: the one-line notice, then the partner's text
    // with the partner's avatar and white bubble, then mine with my avatar and green bubble.
    const int partnerTop = 192 + render::kFirstRecordTop + render::NoticeRecordHeight(1) + render::kRecordGap;
    const int ownTop = partnerTop + render::TextRecordHeight(1) + render::kRecordGap;
    const render::IntRect partnerAvatar = render::AvatarRect(0, partnerTop, false);
    const render::IntRect ownAvatar = render::AvatarRect(0, ownTop, true);
    for (const auto& [r, colour] : {std::pair{partnerAvatar, kPartnerAvatar}, std::pair{ownAvatar, kOwnAvatar}}) {
        for (const POINT pt : {POINT{r.X + 4, r.Y + 4}, POINT{r.X + 60, r.Y + 60}, POINT{r.X + 115, r.Y + 115}})
            EXPECT_EQ(Hex(shot.At(pt.x, pt.y)), Hex(colour)) << "(" << pt.x << ", " << pt.y << ")";
        EXPECT_EQ(Hex(shot.At(r.X + 60, r.Y - 8)), Hex(kPlainBackground)) << "above the avatar at " << r.Y;
    }
    const Pixels leftBubble(Copy(assets::TextBubbleLeft()));
    const Pixels rightBubble(Copy(assets::TextBubbleRight()));
    const std::uint32_t white = leftBubble.At(leftBubble.width / 2, leftBubble.height / 2);
    const std::uint32_t green = rightBubble.At(rightBubble.width / 2, rightBubble.height / 2);
    EXPECT_EQ(Hex(white), "FFFFFF");
    EXPECT_EQ(Hex(shot.At(render::LayOutTextBubble(0, partnerTop, false, 1, 100).TextX - 15, partnerTop + 61)),
              Hex(white));
    EXPECT_EQ(Hex(shot.At(1242 - 170 - 25, ownTop + 61)), Hex(green));

    // Scrolled by 4 screenshot rows per preview row: the same chat, moved up, to its end.
    ASSERT_GT(position, 1);
    const int shift = 4 * position;
    ASSERT_LT(shift, 1881);
    int moved = 0;
    for (int y = 192; y + shift < 2073; ++y) {
        ASSERT_TRUE(scrolled.SameRow(y, shot, y + shift)) << "scrolled row " << y;
        ++moved;
    }
    EXPECT_EQ(moved, 1881 - shift);
    int changed = 0;
    for (int y = 192; y < 2073; ++y)
        if (!scrolled.SameRow(y, shot, y)) ++changed;
    EXPECT_GT(changed, 1000);
    // The chat's last message (the partner's) ends above the input bar: its avatar is
    // among the last rows.
    bool lastAvatar = false;
    for (int y = 2072 - 400; y < 2073; ++y) lastAvatar = lastAvatar || scrolled.At(90, y) == kPartnerAvatar;
    EXPECT_TRUE(lastAvatar);
}

// ---------------------------------------------------------------- the look

// Run with CHATSHOT_LOOK_DIR set (tools/editor-look.sh): a copy of the program with
// a chat of every kind, its start window and, after its button is pressed, the
// editor; then the same chat saved through the editor's "保存" by the program
// double (whose only difference is the save dialog answered with OUT\export.png).
TEST(AppEditorLook, StartWindowEditorAndTheExportedScreenshot) {
    wchar_t out[MAX_PATH] = {};
    if (!::GetEnvironmentVariableW(L"CHATSHOT_LOOK_DIR", out, MAX_PATH)) GTEST_SKIP() << "CHATSHOT_LOOK_DIR not set";
    const fs::path outDir(out);
    std::error_code ec;
    fs::create_directories(outDir);
    {
        const fs::path folder = outDir / L"editor-program";
        fs::remove_all(folder, ec);
        fs::copy(testsupport::BuiltProgramDir(), folder, fs::copy_options::recursive);
        ASSERT_TRUE(WriteText(folder / L"log_.txt", kEveryKindLog));
        testprogram::ProgramRun run(folder);
        const HWND start = run.StartWindow();
        ASSERT_NE(start, nullptr) << "no start window";
        ASSERT_TRUE(base::WriteFileAtomic(Gbk(outDir / L"start.png"), testprogram::CaptureWindow(start)));
        const HWND editor = run.OpenEditor(start);
        ASSERT_NE(editor, nullptr) << "no editor";
        ASSERT_TRUE(base::WriteFileAtomic(Gbk(outDir / L"editor.png"), testprogram::CaptureWindow(editor)));
        EXPECT_EQ(run.Close(editor), 0);
    }
    const fs::path folder = outDir / L"export-program";
    fs::remove_all(folder, ec);
    ASSERT_TRUE(testprogram::LayOutDoubleFolder(folder));
    ASSERT_TRUE(WriteText(folder / L"log_.txt", kEveryKindLog));
    const fs::path exported = outDir / L"export.png";
    fs::remove(exported, ec);
    testprogram::DoubleRun run(folder, folder / L"questions.txt", {exported});
    const HWND start = run.StartWindow();
    ASSERT_NE(start, nullptr) << "no start window";
    const HWND editor = run.OpenEditor(start);
    ASSERT_NE(editor, nullptr) << "no editor";
    const HWND save = testprogram::ChildWithText(editor, "保存");
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(testprogram::PressAndWait(save));
    EXPECT_EQ(Pixels(base::ReadFileBytes(Gbk(exported))).width, 1242);
    EXPECT_EQ(run.Close(editor), 0);
}

}  // namespace
