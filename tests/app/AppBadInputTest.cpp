// GBK source file: holds program texts.
// The bad-input corpus (tests/corpus/, with a few large cases made here) through
// the editor. Each case is one run of the program in a folder of its own: the
// user's files laid there, the editor started on them, the preview drawn, the
// screenshot saved and the editor closed as the user does. Then the picture and
// the controls are checked, and every file the user made must still be there as
// it was (or, where closing rewrote it, kept beside it).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/FakeDialogs.h"
#include "support/MemoryPeak.h"
#include "ProgramDriver.h"
#include "app/ChatRecords.h"
#include "app/EditorNames.h"
#include "app/EditorWindow.h"
#include "app/FileLimits.h"
#include "app/Globals.h"
#include "gfx/GfxBitmapCanvas.h"
#include "render/ChatLayout.h"
#include "ui/Services.h"
#include "ui/Toolkit.h"
#include "support/TestSupport.h"

namespace {

using testsupport::FakeDialogs;
using testsupport::TempDir;
namespace ed = app::editor;
namespace fs = std::filesystem;

std::string Gbk(const fs::path& p) { return base::Narrow(p.wstring()); }
tk::Bytes Bytes(std::string_view text) { return tk::Bytes(text.begin(), text.end()); }
std::string Text(const tk::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
std::string ReadText(const std::string& path) { return Text(base::ReadFileBytes(path)); }

// A corpus file, "$dir$" replaced by the program folder.
std::string Corpus(const char* name, const std::string& folder) {
    const std::string text = ReadText(Gbk(testsupport::SourceDir() / "tests" / "corpus" / name));
    EXPECT_FALSE(text.empty()) << "corpus file missing: " << name;
    return base::ReplaceAll(text, "$dir$", folder);
}

std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

std::string BigEndian(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

std::string PngChunk(const std::string& kind, const std::string& body) {
    return BigEndian(static_cast<std::uint32_t>(body.size())) + kind + body + BigEndian(Crc32(kind + body));
}

// A PNG whose header claims 20 000 x 20 000 RGBA pixels; its data is one byte.
std::string HugeHeaderPng() {
    const std::string ihdr = BigEndian(20000) + BigEndian(20000) + std::string("\x08\x06\x00\x00\x00", 5);
    const std::string idat("\x78\x9c\x63\x00\x00\x00\x01\x00\x01", 9);
    return "\x89PNG\r\n\x1a\n" + PngChunk("IHDR", ihdr) + PngChunk("IDAT", idat) + PngChunk("IEND", "");
}

// A file of `size` bytes that takes little room: `head`, then its length set with
// nothing written (zero bytes).
void LaySizedFile(const std::string& path, std::string_view head, std::uint64_t size) {
    HANDLE h = ::CreateFileW(base::Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD wrote = 0;
    EXPECT_TRUE(::WriteFile(h, head.data(), static_cast<DWORD>(head.size()), &wrote, nullptr));
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(size);
    EXPECT_TRUE(::SetFilePointerEx(h, end, nullptr, FILE_BEGIN));
    EXPECT_TRUE(::SetEndOfFile(h));
    ::CloseHandle(h);
}

// A decoded PNG, read pixel by pixel as 0xAARRGGBB.
class Png {
public:
    explicit Png(const tk::Bytes& bytes) { loaded_ = !bytes.empty() && bitmap_.LoadFromBytes(bytes); }
    bool Loaded() const { return loaded_; }
    int Width() { return loaded_ ? bitmap_.GetWidth() : 0; }
    int Height() { return loaded_ ? bitmap_.GetHeight() : 0; }
    std::uint32_t At(int x, int y) {
        if (!loaded_ || x < 0 || y < 0 || x >= Width() || y >= Height()) {
            ADD_FAILURE() << "pixel (" << x << ", " << y << ") off the picture";
            return 0;
        }
        return bitmap_.GetPixel(x, y);
    }

private:
    gfx::GfxBitmapCanvas bitmap_;
    bool loaded_ = false;
};

// Every channel within a small difference (JPEG, scaling, blending).
::testing::AssertionResult Near(std::uint32_t actual, std::uint32_t expected, int tolerance = 12) {
    for (int shift : {0, 8, 16, 24}) {
        const int a = static_cast<int>((actual >> shift) & 0xFF), e = static_cast<int>((expected >> shift) & 0xFF);
        if (a - e > tolerance || e - a > tolerance)
            return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not near 0x" << expected;
    }
    return ::testing::AssertionSuccess();
}

constexpr std::uint32_t kPlainGrey = 0xFFEBEBEB;  // RGB(235, 235, 235)
constexpr std::uint32_t kRed = 0xFFC81E1E;        // the corpus's tall picture
constexpr std::uint32_t kBlue = 0xFF1E1EC8;       // the corpus's wide picture
constexpr std::uint32_t kBlack = 0xFF000000;

// What the close may do to a file the user laid.
enum class After {
    Same,       // byte-identical, nothing kept beside it
    KeptAside,  // rewritten, the original kept beside it as NAME.bak
    Rewritten,  // rewritten with nothing of it lost (the case checks how)
};

// A Config.ini as the program writes it, with that background picture path.
std::string WrittenConfig(const std::string& background) {
    return "[IOS8]\r\nPhone_Time=15:10\r\nPhone_Power=98\r\nPhone_Power_Charging=1\r\nPhone_Power_ShowNum=1\r\n"
           "Phone_Signal=4\r\nPhone_Network=0\r\nPhone_Font=苹果字体\r\nPhone_Lock=1\r\nPhone_360=1\r\n"
           "Phone_GPS=1\r\nPhone_Alarm=1\r\nPhone_Operator=中国联通\r\nVelto_MsgNum=4\r\nVelto_BGMode=0\r\n"
           "Velto_BGIMG=" + background + "\r\nVelto_Name1=小美\r\nVelto_Name2=阿杰\r\n";
}

class AppBadInput : public ::testing::Test {
protected:
    void TearDown() override {
        // Also an editor a failed start left behind.
        if (tk::Window* editor = tk::Window::Find(ed::kWindow)) editor->Destroy();
        app::SetChatContentRefresher(nullptr);
        app::DestroyGlobalObjects();
        tk::SetProgramFolderForTests({});
        app::ChatRecords.clear();
        app::ResetLogState();
    }

    struct Case {
        const char* name;
        std::function<void()> lay;            // writes the user's files into `folder`
        std::function<void()> check;          // the editor once started
        std::map<std::string, After> after = {};  // the files closing may change; the others stay as laid
        std::function<void()> closed = [] {}; // the folder after the close
        std::function<void()> starting = [] {};  // just before the start, the files laid and read
    };

    void Lay(const std::string& name, std::string_view bytes) {
        ASSERT_TRUE(base::WriteFileAtomic(File(name), Bytes(bytes)));
    }
    std::string File(const std::string& name) const { return folder + "\\" + name; }

    // Each case: a program folder of its own with the program's font, the user's
    // files, one run of the editor in it, its export and its close.
    void Run(const std::vector<Case>& cases) {
        for (const Case& t : cases) {
            SCOPED_TRACE(t.name);
            TempDir dir;
            folder = Gbk(dir.path());
            LayProgramFiles(dir.path());
            t.lay();
            std::map<std::string, tk::Bytes> laid;
            for (const auto& entry : fs::directory_iterator(dir.path()))
                if (entry.is_regular_file() && entry.file_size() < (1u << 26))
                    laid[Gbk(entry.path().filename())] = base::ReadFileBytes(Gbk(entry.path()));

            t.starting();
            Start();
            if (!window) return;
            t.check();
            SaveScreenshot();
            Close();

            for (const auto& [name, bytes] : laid) {
                const auto it = t.after.find(name);
                const After after = it == t.after.end() ? After::Same : it->second;
                if (after == After::Same) {
                    EXPECT_TRUE(base::ReadFileBytes(File(name)) == bytes) << name << " changed";
                }
                if (after == After::KeptAside) {
                    EXPECT_TRUE(base::ReadFileBytes(File(name + ".bak")) == bytes) << name << ".bak";
                } else {
                    EXPECT_FALSE(base::FileExists(File(name + ".bak"))) << name;
                }
            }
            t.closed();
        }
    }

    static void LayProgramFiles(const fs::path& dir) {
        const fs::path font = testsupport::BuiltProgramDir() / "src" / "fonts" / "XiHei.ttf";
        fs::create_directories(dir / "src" / "fonts");
        std::error_code ec;
        fs::create_hard_link(font, dir / "src" / "fonts" / "XiHei.ttf", ec);
        if (ec) fs::copy_file(font, dir / "src" / "fonts" / "XiHei.ttf");
    }

    // The start-up of the program with `folder` as its folder, up to the editor.
    void Start() {
        tk::SetProgramFolderForTests(folder);
        app::ChatRecords.clear();
        app::ResetLogState();
        app::CreateGlobalObjects();
        app::PreviewRequestLog() = {};
        window = app::LoadEditorWindow();
        ASSERT_NE(window, nullptr);
        hwnd = window->Hwnd();
        c = app::EditorControls::Of(*window);
        ASSERT_TRUE(c.Complete());
    }

    // "保存" to a file in the folder: the screenshot shows the preview's chat rows.
    void SaveScreenshot() {
        dialogs.messages.clear();
        const std::string path = File("screenshot.png");
        dialogs.fileAnswers = {path};
        ::SendMessageW(window->Get(ed::kSaveButton)->Hwnd(), BM_CLICK, 0, 0);
        EXPECT_EQ(dialogs.messages, std::vector<std::string>{"保存成功！"});
        Png shot(base::ReadFileBytes(path));
        ASSERT_TRUE(shot.Loaded());
        EXPECT_EQ(shot.Width(), 1242);
        EXPECT_EQ(shot.Height(), 2208);
        Png chat(Content());
        ASSERT_TRUE(chat.Loaded());
        for (int y : {5, 700, 1400, 1875})
            for (int x : {5, 621, 1236}) EXPECT_TRUE(Near(shot.At(x, 192 + y), chat.At(x, y), 2)) << x << ", " << y;
        ::DeleteFileW(base::Wide(path).c_str());
    }

    // The close box, then the end routine.
    void Close() {
        ::SendMessageW(hwnd, WM_CLOSE, 0, 0);
        EXPECT_EQ(tk::Window::FromHwnd(hwnd), nullptr);
        window = nullptr;
        app::SetChatContentRefresher(nullptr);
        app::DestroyGlobalObjects();
        tk::SetProgramFolderForTests({});
    }

    const tk::Bytes& Content() const { return c.PreviewContent->Picture(); }
    // The preview's chat picture at full resolution.
    std::uint32_t ChatPixel(int x, int y) { return Png(Content()).At(x, y); }
    int ChatHeight() { return Png(Content()).Height(); }
    std::vector<std::string> Contents() const {
        std::vector<std::string> out;
        for (const app::ChatRecord& r : app::ChatRecords) out.push_back(r.Content);
        return out;
    }
    std::string State(const tk::Control* control) const {
        if (auto* box = dynamic_cast<const tk::CheckBox*>(control)) return box->Checked() ? "checked" : "unchecked";
        if (auto* combo = dynamic_cast<const tk::ComboBox*>(control)) {
            std::string state = "#";
            state += std::to_string(combo->Selection());
            state += ' ';
            state += combo->Text();
            return state;
        }
        return control->Text();
    }

    FakeDialogs dialogs;
    tk::Window* window = nullptr;
    HWND hwnd = nullptr;
    app::EditorControls c;
    std::string folder;
    HANDLE lock = INVALID_HANDLE_VALUE;
};

std::function<void()> ExpectRecords(std::vector<app::ChatRecord> expected) {
    return [expected] {
        ASSERT_EQ(app::ChatRecords.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(app::ChatRecords[i].Time, expected[i].Time) << i;
            EXPECT_EQ(app::ChatRecords[i].Kind, expected[i].Kind) << i;
            EXPECT_EQ(app::ChatRecords[i].Sender, expected[i].Sender) << i;
            EXPECT_EQ(app::ChatRecords[i].Content, expected[i].Content) << i;
        }
    };
}

// ---------------------------------------------------------------- log_.txt

TEST_F(AppBadInput, DamagedLogFiles) {
    const auto lay = [this](const char* corpus) { return [this, corpus] { Lay("log_.txt", Corpus(corpus, folder)); }; };
    const std::map<std::string, After> keptAside = {{"log_.txt", After::KeptAside}};
    std::string manySeparators;
    for (int i = 0; i < 100000; ++i) manySeparators += "|x|";
    Run({
        {"NulBytes", lay("log/nul-bytes.txt"), ExpectRecords({{"12:00", 1, 0, "零之前"}, {"", 1, 1, "中间"}}), keptAside},
        {"LoneLeadBytes", lay("log/lone-lead-bytes.txt"),
         ExpectRecords({{"", 1, 0, "结尾\x81"}, {"", 1, 0, "\x81\x81\x81"}, {"", 1, 1, "末尾无换行\xfe"}}), keptAside},
        {"ManySeparators", [&] { Lay("log_.txt", Corpus("log/many-separators.txt", folder) + manySeparators + "\r\n"); },
         [this] { EXPECT_EQ(Contents(), (std::vector<std::string>{"", "甲", "", "x", "正常", ""})); }, keptAside},
        {"LfOnlyLines", lay("log/lf-only.txt"), ExpectRecords({{"", 1, 0, "一"}, {"", 1, 1, "二"}, {"", 0, 0, "三"}}),
         {{"log_.txt", After::Rewritten}},
         [this] { EXPECT_EQ(ReadText(File("log_.txt")), "|x|1|x|0|x|一\r\n|x|1|x|1|x|二\r\n|x|0|x|0|x|三\r\n"); }},
        {"Utf8ByteOrderMark", lay("log/utf8-bom.txt"), ExpectRecords({{"", 1, 0, "你好"}, {"", 1, 1, "在吗"}}), keptAside},
        {"AbsurdKindsSendersAndAmounts", lay("log/absurd-values.txt"),
         [this] {
             ASSERT_EQ(app::ChatRecords.size(), 19u);
             EXPECT_EQ(app::ChatRecords[2].Kind, 2147483647);
             EXPECT_EQ(app::ChatRecords[6].Sender, 2147483647);
             EXPECT_GT(ChatHeight(), 1881);
         },
         keptAside},
        // Not read at all: the close keeps the file aside instead of writing the empty list over it.
        {"OneByteOverTheLimit", [this] { LaySizedFile(File("log_.txt"), "|x|1|x|0|x|左\r\n", app::kLogFileBytes + 1); },
         [] { EXPECT_TRUE(app::ChatRecords.empty()); }, keptAside,
         [this] { EXPECT_EQ(base::FileSize(File("log_.txt")), 0); }},
        // Read: its record is shown, and the zero bytes after it make it kept aside.
        {"AtTheLimit", [this] { LaySizedFile(File("log_.txt"), "|x|1|x|0|x|左\r\n", app::kLogFileBytes); },
         ExpectRecords({{"", 1, 0, "左"}}), keptAside,
         [this] { EXPECT_EQ(ReadText(File("log_.txt")), "|x|1|x|0|x|左\r\n"); }},
        // Another program holds it without sharing while the editor starts, and lets go before the close.
        {"LockedWhileStarting", [this] { Lay("log_.txt", "|x|1|x|0|x|锁住\r\n"); },
         [this] {
             EXPECT_TRUE(app::ChatRecords.empty());
             ::CloseHandle(lock);
         },
         keptAside, [this] { EXPECT_EQ(base::FileSize(File("log_.txt")), 0); },
         [this] {
             lock = ::CreateFileW(base::Wide(File("log_.txt")).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
             ASSERT_NE(lock, INVALID_HANDLE_VALUE);
         }},
    });
}

TEST_F(AppBadInput, LargeLogFiles) {
    std::string longText;  // 400 000 characters, two in three of them Chinese
    for (int i = 0; i < 400000; ++i) longText += i % 3 ? "字" : "a";
    std::string manyRecords;
    for (int i = 0; i < 10000; ++i) manyRecords += "|x|1|x|" + std::to_string(i % 2) + "|x|消息" + std::to_string(i) + "\r\n";
    Run({
        {"RecordOf400000Characters", [&] { Lay("log_.txt", "|x|1|x|1|x|" + longText + "\r\n"); },
         [&] {
             ASSERT_EQ(app::ChatRecords.size(), 1u);
             EXPECT_EQ(app::ChatRecords[0].Content, longText);
             EXPECT_EQ(ChatHeight(), render::kMaxChatHeight);
         }},
        {"TenThousandRecords", [&] { Lay("log_.txt", manyRecords); },
         [this] {
             EXPECT_EQ(app::ChatRecords.size(), 10000u);
             EXPECT_EQ(c.RecordList->RowCount(), 10000);
             EXPECT_EQ(c.RecordList->Cell(9999, 3), "消息9999");
             EXPECT_EQ(ChatHeight(), render::kMaxChatHeight);
             // One more, typed and sent with Enter: the whole list is shown again.
             c.RecordTabs->SetPage(1);
             c.ChatText->SetText("新的一条");
             ::SendMessageW(c.ChatText->Hwnd(), WM_KEYDOWN, VK_RETURN, 1);
             EXPECT_EQ(c.RecordList->RowCount(), 10001);
             EXPECT_EQ(c.RecordList->Cell(10000, 3), "新的一条");
         },
         {{"log_.txt", After::Rewritten}},
         [&] { EXPECT_EQ(ReadText(File("log_.txt")), manyRecords + "|x|1|x|1|x|新的一条\r\n"); }},
    });
}

// ---------------------------------------------------------------- Config.ini

TEST_F(AppBadInput, DamagedConfigFiles) {
    Run({
        {"GarbageValues", [this] { Lay("Config.ini", Corpus("config/garbage-values.ini", folder)); },
         [this] {
             const std::string time = "25:99 不是时间" + [] { std::string s; for (int i = 0; i < 100; ++i) s += "很长"; return s; }();
             EXPECT_EQ(c.PhoneTime->Text(), time);
             EXPECT_EQ(c.Battery->Text(), "99999999999");
             EXPECT_EQ(c.SignalCount->Text(), "-3");
             EXPECT_EQ(c.MessageCount->Text(), "-99999999999");
             EXPECT_EQ(State(c.NetworkType), "#0 3G");
             EXPECT_EQ(State(c.Font), "#0 苹果字体");
             for (const tk::CheckBox* box : {c.Charging, c.ShowPercent, c.Lock, c.Show360, c.Gps, c.Alarm})
                 EXPECT_FALSE(box->Checked()) << box->Name();
             EXPECT_FALSE(c.BackgroundPicture->Checked());
             EXPECT_FALSE(c.BackgroundPlain->Checked());
             EXPECT_EQ(c.LeftName->Text().size(), 2000u);
             EXPECT_EQ(c.RightName->Text(), "%s%n%x$name$");
             EXPECT_TRUE(c.PreviewTop->HasBitmap());
             EXPECT_TRUE(Near(ChatPixel(621, 1000), kPlainGrey));
         },
         {{"Config.ini", After::KeptAside}},
         [this] {
             const std::string saved = ReadText(File("Config.ini"));
             EXPECT_NE(saved.find("Phone_Power=99999999999\r\n"), std::string::npos);
             EXPECT_NE(saved.find("\r\n=====\r\n[\r\n[IOS8\r\n;Phone_Time=comment\r\n"), std::string::npos);
         }},
        {"MissingSection", [this] { Lay("Config.ini", Corpus("config/missing-section.ini", folder)); },
         [this] {
             EXPECT_EQ(c.PhoneTime->Text(), "15:10");
             EXPECT_TRUE(c.Gps->Checked());
             EXPECT_TRUE(c.Alarm->Checked());
         },
         {{"Config.ini", After::Rewritten}},
         [this] {
             const std::string saved = ReadText(File("Config.ini"));
             const std::string laid = Corpus("config/missing-section.ini", folder);
             EXPECT_EQ(saved.substr(0, laid.size()), laid);
             EXPECT_EQ(saved.substr(laid.size(), 26), "[IOS8]\r\nPhone_Time=15:10\r\n");
         }},
        {"BinaryBytes", [this] { Lay("Config.ini", Corpus("config/binary.ini", folder)); },
         [this] {
             EXPECT_EQ(c.Battery->Text(), "5");
             EXPECT_FALSE(c.PhoneTime->Text().empty());
             EXPECT_TRUE(c.Gps->Checked());
         },
         {{"Config.ini", After::KeptAside}}},
        {"APicture", [this] { Lay("Config.ini", Corpus("pictures/truncated.jpg", folder)); },
         [this] { EXPECT_EQ(c.PhoneTime->Text(), "15:10"); },
         {{"Config.ini", After::KeptAside}}},
        // Not read at all: kept aside, the defaults saved.
        {"OneByteOverTheLimit",
         [this] { LaySizedFile(File("Config.ini"), "[IOS8]\r\nPhone_Time=09:41\r\n", app::kConfigFileBytes + 1); },
         [this] { EXPECT_EQ(c.PhoneTime->Text(), "15:10"); }, {{"Config.ini", After::KeptAside}},
         [this] { EXPECT_NE(ReadText(File("Config.ini")).find("Phone_Time=15:10\r\n"), std::string::npos); }},
        // Read: its item is shown; the zero bytes after it make it kept aside.
        {"AtTheLimit",
         [this] { LaySizedFile(File("Config.ini"), "[IOS8]\r\nPhone_Time=09:41\r\n", app::kConfigFileBytes); },
         [this] { EXPECT_EQ(c.PhoneTime->Text(), "09:41"); }, {{"Config.ini", After::KeptAside}},
         [this] { EXPECT_NE(ReadText(File("Config.ini")).find("Phone_Time=09:41\r\n"), std::string::npos); }},
    });
}

// ---------------------------------------------------------------- avatars

TEST_F(AppBadInput, AvatarsThatAreNoUsualPictures) {
    // A message from each side: the other party's avatar at (30, 24), mine at (1092, 209), 120 x 120.
    const std::string log = "|x|1|x|0|x|左\r\n|x|1|x|1|x|右\r\n";
    const auto lay = [&](std::string bytes) {
        return [this, bytes, log] {
            Lay("HeadImg1.img", bytes);
            Lay("HeadImg2.img", bytes);
            Lay("log_.txt", log);
        };
    };
    const auto layCorpus = [&](const char* name) { return lay(Corpus(name, {})); };
    const auto avatars = [this](std::uint32_t left, std::uint32_t right) {
        return [this, left, right] {
            for (int x : {60, 120}) EXPECT_TRUE(Near(ChatPixel(x, 84), left)) << x;
            for (int x : {1122, 1182}) EXPECT_TRUE(Near(ChatPixel(x, 269), right)) << x;
        };
    };
    // A decode at the header's size writes 1.6 GB of pixels, which the peak working set keeps.
    std::optional<testsupport::WorkingSetPeak> memory;
    Run({
        {"NotAPicture", layCorpus("pictures/not-a-picture.png"),
         [&] {
             EXPECT_FALSE(c.LeftAvatar->HasBitmap());
             EXPECT_FALSE(c.RightAvatar->HasBitmap());
             avatars(kPlainGrey, kPlainGrey)();
         }},
        {"TruncatedJpeg", layCorpus("pictures/truncated.jpg"), [] {}},
        {"Tall10x4000", layCorpus("pictures/tall-10x4000.png"),
         [&] {
             EXPECT_TRUE(c.LeftAvatar->HasBitmap());
             avatars(kRed, kRed)();
         }},
        {"Wide4000x10", layCorpus("pictures/wide-4000x10.png"), avatars(kBlue, kBlue)},
        {"Transparent", layCorpus("pictures/transparent.png"),
         [&] {
             EXPECT_TRUE(Near(ChatPixel(60, 84), kPlainGrey));
             EXPECT_TRUE(Near(ChatPixel(120, 84), 0xFF76C676));
         }},
        {"HeaderOf20000x20000",
         [&] {
             lay(HugeHeaderPng())();
             memory.emplace();
         },
         [&] {
             EXPECT_FALSE(c.LeftAvatar->HasBitmap());
             avatars(kPlainGrey, kPlainGrey)();
             EXPECT_LT(memory->Rise(), std::size_t{256} << 20);
         }},
        {"EmptyFiles", lay(""),
         [&] {
             EXPECT_FALSE(c.LeftAvatar->HasBitmap());
             avatars(kPlainGrey, kPlainGrey)();
         }},
        // A red picture with zero bytes after it. Over the limit it is not read at all: the
        // box keeps its picture and the close leaves the file alone. At the limit it is shown.
        {"OneByteOverTheLimit",
         [&] {
             LaySizedFile(File("HeadImg1.img"), Corpus("pictures/tall-10x4000.png", {}), app::kAvatarFileBytes + 1);
             Lay("log_.txt", log);
         },
         [&] {
             EXPECT_TRUE(c.LeftAvatar->HasBitmap());
             for (int x : {60, 120}) EXPECT_FALSE(Near(ChatPixel(x, 84), kRed)) << x;
         }},
        {"AtTheLimit",
         [&] {
             LaySizedFile(File("HeadImg1.img"), Corpus("pictures/tall-10x4000.png", {}), app::kAvatarFileBytes);
             Lay("log_.txt", log);
         },
         [&] {
             EXPECT_EQ(c.LeftAvatar->Picture().size(), app::kAvatarFileBytes);
             for (int x : {60, 120}) EXPECT_TRUE(Near(ChatPixel(x, 84), kRed)) << x;
         }},
        // "载入" with a file that is no picture: said, and the avatar the box had stays.
        {"ChosenFilesThatAreNoPictures",
         [this] {
             Lay("HeadImg1.img", Corpus("pictures/tall-10x4000.png", {}));
             Lay("not-a-picture.jpg", Corpus("pictures/not-a-picture.png", {}));
             Lay("huge-header.png", HugeHeaderPng());
             LaySizedFile(File("big.png"), Corpus("pictures/tall-10x4000.png", {}), app::kPictureFileBytes + 1);
             LaySizedFile(File("at-limit.png"), Corpus("pictures/wide-4000x10.png", {}), app::kPictureFileBytes);
         },
         [this] {
             const tk::Bytes before = c.LeftAvatar->Picture();
             for (const char* name : {"not-a-picture.jpg", "huge-header.png", "big.png"}) {
                 dialogs.messages.clear();
                 dialogs.fileAnswers = {File(name)};
                 ::SendMessageW(window->Get(ed::kLoadLeftAvatar)->Hwnd(), BM_CLICK, 0, 0);
                 EXPECT_EQ(dialogs.messages, std::vector<std::string>{"无法读取图片文件：" + File(name)}) << name;
                 EXPECT_TRUE(c.LeftAvatar->Picture() == before) << name;
                 EXPECT_TRUE(c.LeftAvatar->HasBitmap()) << name;
             }
             // A picture at the limit is taken.
             dialogs.messages.clear();
             dialogs.fileAnswers = {File("at-limit.png")};
             ::SendMessageW(window->Get(ed::kLoadLeftAvatar)->Hwnd(), BM_CLICK, 0, 0);
             EXPECT_TRUE(dialogs.messages.empty());
             EXPECT_EQ(c.LeftAvatar->Picture().size(), app::kPictureFileBytes);
         },
         {{"HeadImg1.img", After::Rewritten}},
         [this] { EXPECT_EQ(base::FileSize(File("HeadImg1.img")), static_cast<std::int64_t>(app::kPictureFileBytes)); }},
    });
}

// ---------------------------------------------------------------- backgrounds

TEST_F(AppBadInput, BackgroundsThatAreNoUsualPictures) {
    const auto lay = [this](std::string name, std::string bytes) {
        return [this, name, bytes] {
            Lay(name, bytes);
            Lay("Config.ini", WrittenConfig(File(name)));
        };
    };
    const auto layCorpus = [&](const char* file, const char* name) { return lay(name, Corpus(file, {})); };
    const auto layPath = [this](std::string path) { return [this, path] { Lay("Config.ini", WrittenConfig(path)); }; };
    // An empty chat shows only the background.
    const auto shows = [this](std::uint32_t left, std::uint32_t right) {
        return [this, left, right] {
            EXPECT_TRUE(Near(ChatPixel(300, 1000), left));
            EXPECT_TRUE(Near(ChatPixel(900, 1000), right));
        };
    };
    const auto plain = shows(kPlainGrey, kPlainGrey);
    // More than 10 bytes that do not decode: nothing is drawn under the records (black).
    const auto undecoded = shows(kBlack, kBlack);
    Run({
        {"NotAPicture", layCorpus("pictures/not-a-picture.png", "bg.png"), undecoded},
        {"TruncatedJpeg", layCorpus("pictures/truncated.jpg", "bg.jpg"), [] {}},
        {"Tall10x4000", layCorpus("pictures/tall-10x4000.png", "bg.png"), shows(kRed, kRed)},
        {"Wide4000x10", layCorpus("pictures/wide-4000x10.png", "bg.png"), shows(kBlue, kBlue)},
        // The left half is clear, the right half half-transparent green, over nothing (black).
        {"Transparent", layCorpus("pictures/transparent.png", "bg.png"), shows(kBlack, 0xFF005000)},
        {"HeaderOf20000x20000", lay("bg.png", HugeHeaderPng()), undecoded},
        // A red picture with zero bytes after it: over the limit no picture, at the limit drawn.
        {"OneByteOverTheLimit",
         [this] {
             LaySizedFile(File("bg.png"), Corpus("pictures/tall-10x4000.png", {}), render::kMaxPictureFileBytes + 1);
             Lay("Config.ini", WrittenConfig(File("bg.png")));
         },
         plain},
        {"AtTheLimit",
         [this] {
             LaySizedFile(File("bg.png"), Corpus("pictures/tall-10x4000.png", {}), render::kMaxPictureFileBytes);
             Lay("Config.ini", WrittenConfig(File("bg.png")));
         },
         shows(kRed, kRed)},
        {"AFolder", layPath("$dir$"), plain},
        {"ConsoleDevice", layPath("CON"), plain},
        {"PipeDevice", layPath("\\\\.\\pipe\\chatshot-none"), plain},
        {"Missing", layPath("C:\\no\\such\\folder\\bg.jpg"), plain},
    });
}

// ---------------------------------------------------------------- picture records

TEST_F(AppBadInput, PictureRecordsThatAreNoUsualPictures) {
    Run({
        {"EveryKind",
         [this] {
             Lay("log_.txt", Corpus("log/picture-records.txt", folder));
             Lay("not-a-picture.png", Corpus("pictures/not-a-picture.png", {}));
             Lay("truncated.jpg", Corpus("pictures/truncated.jpg", {}));
             Lay("tall-10x4000.png", Corpus("pictures/tall-10x4000.png", {}));
             Lay("wide-4000x10.png", Corpus("pictures/wide-4000x10.png", {}));
             Lay("transparent.png", Corpus("pictures/transparent.png", {}));
             Lay("huge-header.png", HugeHeaderPng());
         },
         // A picture that cannot be shown leaves its avatar and no height; the others
         // are 272 wide, cropped to between 89 and three viewports (5 643) high.
         // Records at y 24, 87 (tall), 5 793 (wide), 5 945 (transparent), 6 280, ...
         [this] {
             EXPECT_EQ(app::ChatRecords.size(), 11u);
             EXPECT_GE(ChatHeight(), 6721);
             EXPECT_TRUE(Near(ChatPixel(303, 87 + 2000), kRed));
             EXPECT_TRUE(Near(ChatPixel(303, 87 + 5600), kRed));
             EXPECT_TRUE(Near(ChatPixel(936, 5793 + 44), kBlue));
             // Transparent areas are laid on white: the clear half white, the green half lighter.
             EXPECT_TRUE(Near(ChatPixel(235, 5945 + 136), 0xFFFFFFFF));
             EXPECT_TRUE(Near(ChatPixel(371, 5945 + 136), 0xFF7FCF7F, 16));
         }},
    });
}

// ---------------------------------------------------------------- the program itself

// The built program, started and closed as the user does, on the worst of the
// corpus together: it runs, and closing keeps every file the user made.
TEST(AppBadInputProgram, StartsOnDamagedFilesAndKeepsThem) {
    TempDir dir;
    fs::copy(testsupport::BuiltProgramDir(), dir.path(), fs::copy_options::recursive);
    const std::string folder = Gbk(dir.path());
    const std::map<std::string, std::string> laid = {
        {"log_.txt", Corpus("log/nul-bytes.txt", folder)},
        {"Config.ini", Corpus("config/garbage-values.ini", folder)},
        {"HeadImg1.img", Corpus("pictures/not-a-picture.png", folder)},
        {"HeadImg2.img", HugeHeaderPng()},
    };
    for (const auto& [name, bytes] : laid) ASSERT_TRUE(base::WriteFileAtomic(folder + "\\" + name, Bytes(bytes)));

    testprogram::ProgramRun run(dir.path());
    const HWND start = run.StartWindow();
    ASSERT_NE(start, nullptr);
    const HWND editor = run.OpenEditor(start);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(run.Close(editor), 0);

    EXPECT_EQ(ReadText(folder + "\\HeadImg1.img"), laid.at("HeadImg1.img"));
    EXPECT_EQ(ReadText(folder + "\\HeadImg2.img"), laid.at("HeadImg2.img"));
    EXPECT_EQ(ReadText(folder + "\\log_.txt.bak"), laid.at("log_.txt"));
    EXPECT_EQ(ReadText(folder + "\\Config.ini.bak"), laid.at("Config.ini"));
    EXPECT_EQ(ReadText(folder + "\\log_.txt"), "12:00|x|1|x|0|x|零之前\r\n|x|1|x|1|x|中间\r\n");
}

}  // namespace
