// GBK source file: holds program texts.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/FakeDialogs.h"
#include "SettingsTestWindow.h"
#include "app/ChatRecords.h"
#include "app/EditorNames.h"
#include "app/FileLimits.h"
#include "app/Globals.h"
#include "ui/Services.h"
#include "app/Settings.h"
#include "assets/Assets.h"
#include "support/TestSupport.h"

namespace {

using testsupport::Gbk;
using testsupport::ReadText;

namespace ed = app::editor;
using testsupport::FakeDialogs;
using testsupport::TempDir;

void WriteBytes(const std::string& path, const tk::Bytes& bytes) { ASSERT_TRUE(base::WriteFileAtomic(path, bytes)); }
void WriteText(const std::string& path, const std::string& text) { WriteBytes(path, tk::Bytes(text.begin(), text.end())); }

tk::Bytes Copy(assets::Bytes b) { return tk::Bytes(b.begin(), b.end()); }

// The built program folder's src (only read here).
std::filesystem::path ProgramSrc() {
    const std::filesystem::path built = testsupport::BuiltProgramDir();
    return built.empty() ? testsupport::SourceDir() / "dist" / "src" : built / "src";
}

// The controls the 17 settings fill, the plain-colour radio button with its partner.
const char* const kSettingControls[] = {
    ed::kPhoneTime,    ed::kBattery,           ed::kCharging,         ed::kShowPercent,    ed::kSignalCount,
    ed::kNetworkType,  ed::kFont,              ed::kLock,             ed::k360,            ed::kGps,
    ed::kAlarm,        ed::kCarrier,           ed::kMessageCount,     ed::kBackgroundPicture, ed::kBackgroundPlain,
    ed::kBackgroundPath, ed::kLeftName,        ed::kRightName,
};

int CALLBACK CollectFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM faces) {
    if (type & TRUETYPE_FONTTYPE) reinterpret_cast<std::vector<std::wstring>*>(faces)->push_back(font->lfFaceName);
    return 1;
}

// An installed outline font of this system other than the program's own.
std::string SomeInstalledFace() {
    static const std::string face = [] {
        std::vector<std::wstring> faces;
        LOGFONTW lf{};
        lf.lfCharSet = DEFAULT_CHARSET;
        HDC dc = ::GetDC(nullptr);
        ::EnumFontFamiliesExW(dc, &lf, CollectFace, reinterpret_cast<LPARAM>(&faces), 0);
        ::ReleaseDC(nullptr, dc);
        for (const std::wstring& f : faces) {
            const std::string name = base::Narrow(f);
            if (!f.empty() && f[0] != L'@' && app::IsFontInstalled(name)) return name;
        }
        return std::string();
    }();
    return face;
}

class AppSettings : public ::testing::Test {
protected:
    void SetUp() override {
        app::ChatRecords.clear();
        app::ResetLogState();
        Open();
        for (const char* name : kSettingControls) ASSERT_NE(window->Get(name), nullptr) << name;
    }
    void TearDown() override {
        Close();
        base::SetBeforeReplaceHook(nullptr);
        app::ChatRecords.clear();
        app::ResetLogState();
    }
    void Open() {
        window = tk::Window::Load(def);
        ASSERT_NE(window, nullptr);
    }
    void Close() {
        if (window) window->Destroy();
        window = nullptr;
    }
    // A new run: the editor as its definition makes it, then the files read into it.
    void Start() {
        Close();
        app::ChatRecords.clear();
        app::ResetLogState();
        Open();
        app::LoadSettingsFrom(*window, folder);
    }
    void Restart() {
        ASSERT_TRUE(app::SaveSettingsTo(*window, folder));
        Start();
    }
    std::string File(const char* name) const { return folder + "\\" + name; }

    template <typename T>
    T& Get(const char* name) {
        return *window->Get<T>(name);
    }
    std::string Caption(const char* name) const { return testsupport::ControlDefOf(def, name)->caption; }
    tk::Bytes DefinedPicture(const char* name) const { return testsupport::ControlDefOf(def, name)->picture; }

    // A check box's state, a combo box's selection and text, or the text.
    std::string State(const char* name) const {
        tk::Control* c = window->Get(name);
        if (auto* box = dynamic_cast<tk::CheckBox*>(c)) return box->Checked() ? "checked" : "unchecked";
        if (auto* combo = dynamic_cast<tk::ComboBox*>(c))
            return "#" + std::to_string(combo->Selection()) + " " + combo->Text();
        return c->Text();
    }
    // Control by control, so that a failure names the control.
    void ExpectStates(const std::map<std::string, std::string>& expected) const {
        for (const char* name : kSettingControls) {
            const auto it = expected.find(name);
            ASSERT_NE(it, expected.end()) << name;
            EXPECT_EQ(State(name), it->second) << name;
        }
    }
    std::map<std::string, std::string> DefaultStates() const {
        return {{ed::kPhoneTime, "15:10"},
                {ed::kBattery, "98"},
                {ed::kCharging, "checked"},
                {ed::kShowPercent, "checked"},
                {ed::kSignalCount, "4"},
                {ed::kNetworkType, "#0 3G"},
                {ed::kFont, "#0 苹果字体"},
                {ed::kLock, "checked"},
                {ed::k360, "checked"},
                {ed::kGps, "checked"},
                {ed::kAlarm, "checked"},
                {ed::kCarrier, "#0 中国联通"},
                {ed::kMessageCount, "4"},
                {ed::kBackgroundPicture, "checked"},
                {ed::kBackgroundPlain, "unchecked"},
                {ed::kBackgroundPath, folder + "\\src\\BGImg.jpg"},
                {ed::kLeftName, Caption(ed::kLeftName)},
                {ed::kRightName, Caption(ed::kRightName)}};
    }
    // Records the files each save replaces, by name.
    void RecordReplacedFiles() {
        base::SetBeforeReplaceHook([this](const std::wstring&, const std::wstring& target) {
            replaced.push_back(base::Narrow(std::filesystem::path(target).filename().wstring()));
            return true;
        });
    }

    tk::WindowDef def = testsupport::SettingsEditorDef();
    tk::Window* window = nullptr;
    TempDir dir;
    std::string folder = Gbk(dir.path());
    std::vector<std::string> replaced;
};

// ---------------------------------------------------------------- the settings

TEST_F(AppSettings, FirstRunShowsTheDefinitionAndTheFirstCloseWritesEveryFile) {
    app::LoadSettingsFrom(*window, folder);
    ExpectStates(DefaultStates());
    EXPECT_EQ(Get<tk::PictureBox>(ed::kLeftAvatar).Picture(), DefinedPicture(ed::kLeftAvatar));
    EXPECT_EQ(Get<tk::PictureBox>(ed::kRightAvatar).Picture(), DefinedPicture(ed::kRightAvatar));
    EXPECT_TRUE(app::ChatRecords.empty());
    for (const char* name : {"Config.ini", "HeadImg1.img", "HeadImg2.img", "log_.txt"})
        EXPECT_FALSE(base::FileExists(File(name))) << name;  // loading writes nothing

    ASSERT_TRUE(app::SaveSettingsTo(*window, folder));
    EXPECT_EQ(ReadText(File("Config.ini")),
              "[IOS8]\r\n"
              "Phone_Time=15:10\r\nPhone_Power=98\r\nPhone_Power_Charging=1\r\nPhone_Power_ShowNum=1\r\n"
              "Phone_Signal=4\r\nPhone_Network=0\r\nPhone_Font=苹果字体\r\nPhone_Lock=1\r\nPhone_360=1\r\n"
              "Phone_GPS=1\r\nPhone_Alarm=1\r\nPhone_Operator=中国联通\r\nVelto_MsgNum=4\r\nVelto_BGMode=0\r\n"
              "Velto_BGIMG=" + folder + "\\src\\BGImg.jpg\r\n"
              "Velto_Name1=" + Caption(ed::kLeftName) + "\r\n"
              "Velto_Name2=" + Caption(ed::kRightName) + "\r\n");
    EXPECT_EQ(base::ReadFileBytes(File("HeadImg1.img")), DefinedPicture(ed::kLeftAvatar));
    EXPECT_EQ(base::ReadFileBytes(File("HeadImg2.img")), DefinedPicture(ed::kRightAvatar));
    EXPECT_EQ(base::FileSize(File("log_.txt")), 0);
}

TEST_F(AppSettings, SettingsAvatarsAndRecordsSurviveARestart) {
    const std::string face = SomeInstalledFace();
    ASSERT_FALSE(face.empty()) << "no installed outline font";
    Get<tk::EditBox>(ed::kPhoneTime).SetText("09:41");
    Get<tk::EditBox>(ed::kBattery).SetText("57");
    Get<tk::CheckBox>(ed::kCharging).SetChecked(false);
    Get<tk::CheckBox>(ed::kShowPercent).SetChecked(false);
    Get<tk::EditBox>(ed::kSignalCount).SetText("2");
    Get<tk::ComboBox>(ed::kNetworkType).SetSelection(2);
    // As the font dialog leaves it: "自定义" chosen, then the face written over it.
    Get<tk::ComboBox>(ed::kFont).SetSelection(1);
    Get<tk::ComboBox>(ed::kFont).SetText(face);
    Get<tk::CheckBox>(ed::kLock).SetChecked(false);
    Get<tk::CheckBox>(ed::kGps).SetChecked(false);
    Get<tk::ComboBox>(ed::kCarrier).SetSelection(-1);
    Get<tk::ComboBox>(ed::kCarrier).SetText("自家网络");
    Get<tk::EditBox>(ed::kMessageCount).SetText("99");
    Get<tk::CheckBox>(ed::kBackgroundPicture).SetChecked(false);
    Get<tk::CheckBox>(ed::kBackgroundPlain).SetChecked(true);
    Get<tk::EditBox>(ed::kBackgroundPath).SetText("D:\\图片\\背景.png");
    Get<tk::EditBox>(ed::kLeftName).SetText("张三");
    Get<tk::EditBox>(ed::kRightName).SetText("李四");
    const tk::Bytes png = Copy(assets::AvatarFrame());
    const tk::Bytes jpeg = base::ReadFileBytes(Gbk(ProgramSrc() / "FaceImg" / "face (7).jpg"));
    ASSERT_FALSE(jpeg.empty());
    Get<tk::PictureBox>(ed::kLeftAvatar).SetPicture(png);
    Get<tk::PictureBox>(ed::kRightAvatar).SetPicture(jpeg);
    app::ChatRecords = {{"", 1, 1, "你好"}, {"", 6, 0, "恭喜发财"}};

    RecordReplacedFiles();
    Restart();

    // One write per file, in this order.
    EXPECT_EQ(replaced, (std::vector<std::string>{"Config.ini", "HeadImg1.img", "HeadImg2.img", "log_.txt"}));
    EXPECT_EQ(ReadText(File("Config.ini")),
              "[IOS8]\r\n"
              "Phone_Time=09:41\r\nPhone_Power=57\r\nPhone_Power_Charging=0\r\nPhone_Power_ShowNum=0\r\n"
              "Phone_Signal=2\r\nPhone_Network=2\r\nPhone_Font=" + face + "\r\nPhone_Lock=0\r\nPhone_360=1\r\n"
              "Phone_GPS=0\r\nPhone_Alarm=1\r\nPhone_Operator=自家网络\r\nVelto_MsgNum=99\r\nVelto_BGMode=1\r\n"
              "Velto_BGIMG=D:\\图片\\背景.png\r\nVelto_Name1=张三\r\nVelto_Name2=李四\r\n");

    std::map<std::string, std::string> expected = DefaultStates();
    expected[ed::kPhoneTime] = "09:41";
    expected[ed::kBattery] = "57";
    expected[ed::kCharging] = "unchecked";
    expected[ed::kShowPercent] = "unchecked";
    expected[ed::kSignalCount] = "2";
    expected[ed::kNetworkType] = "#2 Wifi";
    expected[ed::kFont] = "#-1 " + face;
    expected[ed::kLock] = "unchecked";
    expected[ed::kGps] = "unchecked";
    expected[ed::kCarrier] = "#-1 自家网络";
    expected[ed::kMessageCount] = "99";
    expected[ed::kBackgroundPicture] = "unchecked";
    expected[ed::kBackgroundPlain] = "checked";
    expected[ed::kBackgroundPath] = "D:\\图片\\背景.png";
    expected[ed::kLeftName] = "张三";
    expected[ed::kRightName] = "李四";
    ExpectStates(expected);

    // The avatars byte for byte, in the files and back in the boxes.
    EXPECT_EQ(base::ReadFileBytes(File("HeadImg1.img")), png);
    EXPECT_EQ(base::ReadFileBytes(File("HeadImg2.img")), jpeg);
    EXPECT_EQ(Get<tk::PictureBox>(ed::kLeftAvatar).Picture(), png);
    EXPECT_EQ(Get<tk::PictureBox>(ed::kRightAvatar).Picture(), jpeg);
    EXPECT_TRUE(Get<tk::PictureBox>(ed::kRightAvatar).HasBitmap());

    ASSERT_EQ(app::ChatRecords.size(), 2u);
    EXPECT_EQ(app::ChatRecords[0].Content, "你好");
    EXPECT_EQ(app::ChatRecords[1].Kind, 6);
}

TEST_F(AppSettings, CarrierAndFontComeBackAsTheyWereChosen) {
    const std::string face = SomeInstalledFace();
    ASSERT_FALSE(face.empty()) << "no installed outline font";
    const struct {
        int carrierItem;  // -1: the text below typed in
        const char* carrierText;
        const char* carrierAfter;
        int carrierValue;  // the item value the status bar then draws
        int fontItem;      // -1: the face written over "自定义"
        std::string fontAfter;
    } cases[] = {
        {1, "", "#1 中国移动", 1, 0, "#0 苹果字体"},
        {2, "", "#2 中国电信", 2, -1, "#-1 " + face},
        {3, "", "#3 自己输入", -1, 0, "#0 苹果字体"},
        {0, "", "#0 中国联通", 0, -1, "#-1 " + face},
        {-1, "联通4G", "#-1 联通4G", 0, 0, "#0 苹果字体"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.carrierAfter);
        auto& carrier = Get<tk::ComboBox>(ed::kCarrier);
        carrier.SetSelection(c.carrierItem);
        if (c.carrierItem < 0) carrier.SetText(c.carrierText);
        auto& font = Get<tk::ComboBox>(ed::kFont);
        font.SetSelection(c.fontItem < 0 ? 1 : c.fontItem);
        if (c.fontItem < 0) font.SetText(face);

        Restart();
        EXPECT_EQ(State(ed::kCarrier), c.carrierAfter);
        auto& restored = Get<tk::ComboBox>(ed::kCarrier);
        if (restored.Selection() >= 0) {
            EXPECT_EQ(restored.ItemValue(restored.Selection()), c.carrierValue);
        }
        EXPECT_EQ(State(ed::kFont), c.fontAfter);
    }
}

// What a Config.ini written by hand or by an older run gives.
TEST_F(AppSettings, StoredValuesAreAppliedAsTheTableSays) {
    const std::string face = SomeInstalledFace();
    ASSERT_FALSE(face.empty()) << "no installed outline font";
    const std::string kDefinition = "(definition)";
    const struct {
        const char* name;
        std::string file;
        std::vector<std::pair<const char*, std::string>> expect;
    } cases[] = {
        {"PlainColourBackground", "[IOS8]\r\nVelto_BGMode=1\r\n",
         {{ed::kBackgroundPicture, "unchecked"}, {ed::kBackgroundPlain, "checked"}}},
        {"NeitherBackground", "[IOS8]\r\nVelto_BGMode=2\r\n",
         {{ed::kBackgroundPicture, "unchecked"}, {ed::kBackgroundPlain, "unchecked"}}},
        {"EmptyNamesKeepTheDefinitions", "[IOS8]\r\nVelto_Name1=\r\nVelto_Name2=\r\n",
         {{ed::kLeftName, kDefinition}, {ed::kRightName, kDefinition}}},
        {"GpsUnchecked", "[IOS8]\r\nPhone_GPS=0\r\n", {{ed::kGps, "unchecked"}, {ed::kLock, "checked"}}},
        {"OnlyOneChecks", "[IOS8]\r\nPhone_Power_Charging=yes\r\nPhone_Lock=0\r\nPhone_360=1\r\nPhone_Alarm=\r\n",
         {{ed::kCharging, "unchecked"}, {ed::kLock, "unchecked"}, {ed::k360, "checked"}, {ed::kAlarm, "unchecked"}}},
        {"NetworkWifi", "[IOS8]\r\nPhone_Network=2\r\n", {{ed::kNetworkType, "#2 Wifi"}}},
        {"NetworkNotANumber", "[IOS8]\r\nPhone_Network=Wifi\r\n", {{ed::kNetworkType, "#0 3G"}}},
        {"NetworkPastTheItems", "[IOS8]\r\nPhone_Network=3\r\n", {{ed::kNetworkType, "#0 3G"}}},
        {"NetworkNegative", "[IOS8]\r\nPhone_Network=-1\r\n", {{ed::kNetworkType, "#0 3G"}}},
        {"TextsAsTheyStand", "[IOS8]\r\nPhone_Signal=abc\r\nPhone_Power=150\r\nVelto_MsgNum=\r\n",
         {{ed::kSignalCount, "abc"}, {ed::kBattery, "150"}, {ed::kMessageCount, ""}}},
        {"PresetCarrier", "[IOS8]\r\nPhone_Operator=中国电信\r\n", {{ed::kCarrier, "#2 中国电信"}}},
        {"TypedCarrier", "[IOS8]\r\nPhone_Operator=联通4G\r\n", {{ed::kCarrier, "#-1 联通4G"}}},
        {"InstalledFace", "[IOS8]\r\nPhone_Font=" + face + "\r\n", {{ed::kFont, "#-1 " + face}}},
        {"FaceNotInstalled", "[IOS8]\r\nPhone_Font=No Such Face 42\r\n", {{ed::kFont, "#0 苹果字体"}}},
        {"DigitFontFace", "[IOS8]\r\nPhone_Font=Roboto\r\n", {{ed::kFont, "#0 苹果字体"}}},
        {"CustomItemIsNoFace", "[IOS8]\r\nPhone_Font=自定义\r\n", {{ed::kFont, "#0 苹果字体"}}},
        {"BackgroundPath", "[IOS8]\r\nVelto_BGIMG=D:\\bg.jpg\r\n", {{ed::kBackgroundPath, "D:\\bg.jpg"}}},
        {"KeysInAnyCase", "[ios8]\r\nphone_time = 08:00\r\n", {{ed::kPhoneTime, "08:00"}}},
        {"OtherSectionsIgnored", "[Other]\r\nPhone_Time=01:00\r\nPhone_GPS=0\r\n",
         {{ed::kPhoneTime, "15:10"}, {ed::kGps, "checked"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText(File("Config.ini"), c.file);
        Start();
        std::map<std::string, std::string> expected = DefaultStates();
        for (const auto& [control, state] : c.expect) expected[control] = state == kDefinition ? Caption(control) : state;
        ExpectStates(expected);
    }
}

TEST_F(AppSettings, TheFileIsWrittenWholeAndKeepsItemsItDoesNotOwn) {
    WriteText(File("Config.ini"), "; note\r\n[Other]\r\nx=1\r\n[IOS8]\r\nUnknown=keep\r\nPhone_Time=01:00\r\n");
    // A line break in a value must not start an item of its own.
    Get<tk::EditBox>(ed::kLeftName).SetText("A\r\nPhone_GPS=0");
    RecordReplacedFiles();
    ASSERT_TRUE(app::SaveSettingsTo(*window, folder));
    EXPECT_EQ(std::count(replaced.begin(), replaced.end(), "Config.ini"), 1);

    const std::string text = ReadText(File("Config.ini"));
    EXPECT_EQ(text.rfind("; note\r\n[Other]\r\nx=1\r\n[IOS8]\r\nUnknown=keep\r\nPhone_Time=15:10\r\nPhone_Power=98\r\n", 0), 0u)
        << text;
    EXPECT_EQ(tk::IniFind(text, "IOS8", "Velto_Name1"), "A  Phone_GPS=0");
    EXPECT_EQ(base::FindText(text, "\nPhone_GPS=0"), std::string::npos) << text;
}

TEST_F(AppSettings, AnInterruptedSaveKeepsTheOldFilesAndNamesEachOne) {
    const std::string oldConfig = "[IOS8]\r\nPhone_Time=01:00\r\n";
    const tk::Bytes oldLeft{1, 2, 3}, oldRight{4, 5};
    const std::string oldLog = "old|x|1|x|1|x|old\r\n";
    WriteText(File("Config.ini"), oldConfig);
    WriteBytes(File("HeadImg1.img"), oldLeft);
    WriteBytes(File("HeadImg2.img"), oldRight);
    WriteText(File("log_.txt"), oldLog);
    Start();
    Get<tk::EditBox>(ed::kPhoneTime).SetText("12:00");
    Get<tk::PictureBox>(ed::kLeftAvatar).SetPicture(Copy(assets::AvatarFrame()));
    app::AppendRecord("", 1, 1, "new", false);

    base::SetBeforeReplaceHook([](const std::wstring&, const std::wstring&) { return false; });
    FakeDialogs dialogs;
    EXPECT_FALSE(app::SaveSettingsTo(*window, folder));
    EXPECT_EQ(ReadText(File("Config.ini")), oldConfig);
    EXPECT_EQ(base::ReadFileBytes(File("HeadImg1.img")), oldLeft);
    EXPECT_EQ(base::ReadFileBytes(File("HeadImg2.img")), oldRight);
    EXPECT_EQ(ReadText(File("log_.txt")), oldLog);
    const char* const files[] = {"Config.ini", "HeadImg1.img", "HeadImg2.img", "log_.txt"};
    ASSERT_EQ(dialogs.messages.size(), std::size(files));
    for (std::size_t i = 0; i < std::size(files); ++i)
        EXPECT_NE(dialogs.messages[i].find(File(files[i])), std::string::npos) << dialogs.messages[i];

    base::SetBeforeReplaceHook(nullptr);
    EXPECT_TRUE(app::SaveSettingsTo(*window, folder));
    EXPECT_EQ(tk::IniFind(ReadText(File("Config.ini")), "IOS8", "Phone_Time"), "12:00");
    EXPECT_EQ(base::ReadFileBytes(File("HeadImg1.img")), Copy(assets::AvatarFrame()));
    EXPECT_EQ(ReadText(File("log_.txt")), oldLog + "|x|1|x|1|x|new\r\n");
}

// ---------------------------------------------------------------- the avatar files

TEST_F(AppSettings, AvatarFilesAreReadAsTheyStand) {
    const tk::Bytes notPicture{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'};
    enum class Expect { Definition, Empty, Bytes };
    const struct {
        const char* name;
        std::optional<tk::Bytes> file;  // nothing: no file
        bool locked;                    // held open without sharing while loading
        Expect expect;
    } cases[] = {
        {"Missing", std::nullopt, false, Expect::Definition},
        {"ZeroBytes", tk::Bytes{}, false, Expect::Empty},
        {"NotAPicture", notPicture, false, Expect::Bytes},
        {"Unreadable", Copy(assets::AvatarFrame()), true, Expect::Definition},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir.path() / "HeadImg1.img");
        if (c.file) WriteBytes(File("HeadImg1.img"), *c.file);
        HANDLE lock = INVALID_HANDLE_VALUE;
        if (c.locked)
            lock = ::CreateFileW(base::Wide(File("HeadImg1.img")).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
        Start();
        if (lock != INVALID_HANDLE_VALUE) ::CloseHandle(lock);

        const tk::PictureBox& left = Get<tk::PictureBox>(ed::kLeftAvatar);
        switch (c.expect) {
            case Expect::Definition: EXPECT_EQ(left.Picture(), DefinedPicture(ed::kLeftAvatar)); break;
            case Expect::Empty:
                EXPECT_TRUE(left.Picture().empty());
                EXPECT_FALSE(left.HasBitmap());
                break;
            case Expect::Bytes: EXPECT_EQ(left.Picture(), *c.file); break;
        }
        // The other box has no file and keeps its picture.
        EXPECT_EQ(Get<tk::PictureBox>(ed::kRightAvatar).Picture(), DefinedPicture(ed::kRightAvatar));
    }
}

// ---------------------------------------------------------------- installed fonts

TEST(AppSettingsFonts, OnlyInstalledFacesCountNotTheProgramsDigitFonts) {
    // Faces Wine takes from the host's packages that tools/setup.sh installs
    // (fonts-wqy-microhei, fonts-roboto-unhinted), known here without asking the
    // system: the English and the Chinese name, in any case, and faces whose names
    // only begin like the digit fonts'.
    for (const std::string& name : {std::string("WenQuanYi Micro Hei"), std::string("wenquanyi MICRO hei"),
                                    std::string("文泉驿微米黑"), std::string("Roboto Condensed"),
                                    std::string("Roboto Black")})
        EXPECT_TRUE(app::IsFontInstalled(name)) << name;
    for (const std::string& name : {std::string(), std::string("No Such Face 42"), std::string("Roboto"),
                                    std::string("Roboto Medium"), std::string("roboto w300"), std::string("苹果字体"),
                                    std::string("自定义"), std::string(40, 'A')})
        EXPECT_FALSE(app::IsFontInstalled(name)) << name;
}

// ---------------------------------------------------------------- a settings file unreadable at close

// Read whole at the start, then held by another program that shares no reading, or
// grown past its limit: the close must not build the file anew without the items
// the program does not own. It stays as it is, the user is told, and the other
// files are still saved.
TEST_F(AppSettings, ASettingsFileUnreadableAtTheCloseStaysAsItIsAndIsToldOf) {
    const std::string laid = "[Other]\r\nforeign=keep\r\n[IOS8]\r\nPhone_Time=01:00\r\n";
    for (const bool grown : {false, true}) {
        SCOPED_TRACE(grown ? "GrownPastTheLimit" : "HeldSharingNoReading");
        for (const char* name : {"Config.ini", "Config.ini.bak", "log_.txt"}) std::filesystem::remove(dir.path() / name);
        WriteText(File("Config.ini"), laid);
        Start();
        EXPECT_EQ(Get<tk::EditBox>(ed::kPhoneTime).Text(), "01:00");
        Get<tk::EditBox>(ed::kPhoneTime).SetText("12:00");
        app::AppendRecord("", 1, 1, "new", false);

        HANDLE file = ::CreateFileW(base::Wide(File("Config.ini")).c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        if (grown) {
            LARGE_INTEGER size{};
            size.QuadPart = static_cast<LONGLONG>(app::kConfigFileBytes) + 1;
            EXPECT_TRUE(::SetFilePointerEx(file, size, nullptr, FILE_BEGIN));
            EXPECT_TRUE(::SetEndOfFile(file));
        }
        if (grown) ::CloseHandle(file);
        FakeDialogs dialogs;
        EXPECT_FALSE(app::SaveSettingsTo(*window, folder));
        if (!grown) ::CloseHandle(file);

        const tk::Bytes now = base::ReadFileBytes(File("Config.ini"));
        EXPECT_EQ(now.size(), grown ? app::kConfigFileBytes + 1 : laid.size());
        EXPECT_EQ(std::string(now.begin(), now.begin() + std::min(now.size(), laid.size())), laid);
        EXPECT_FALSE(base::FileExists(File("Config.ini.bak")));
        EXPECT_EQ(dialogs.messages, std::vector<std::string>{"为保留无法读取的设置，未改写文件：" + File("Config.ini")});
        EXPECT_EQ(ReadText(File("log_.txt")), "|x|1|x|1|x|new\r\n");

        // Readable again, the next close keeps the foreign item and writes the new time.
        if (!grown) {
            ASSERT_TRUE(app::SaveSettingsTo(*window, folder));
            const std::string saved = ReadText(File("Config.ini"));
            EXPECT_EQ(tk::IniFind(saved, "Other", "foreign"), "keep");
            EXPECT_EQ(tk::IniFind(saved, "IOS8", "Phone_Time"), "12:00");
        }
    }
}

}  // namespace
