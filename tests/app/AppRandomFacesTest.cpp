// GBK source file: holds program texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "SettingsTestWindow.h"
#include "app/ChatRecords.h"
#include "app/EditorNames.h"
#include "app/FileLimits.h"
#include "app/Globals.h"
#include "app/RandomFaces.h"
#include "ui/Services.h"
#include "app/Settings.h"
#include "support/TestSupport.h"

namespace {

using testsupport::Gbk;

namespace ed = app::editor;
using testsupport::TempDir;

void WriteText(const std::string& path, const std::string& text) {
    ASSERT_TRUE(base::WriteFileAtomic(path, tk::Bytes(text.begin(), text.end())));
}

// `head`, then zero bytes up to `size` that take no room.
void WriteSized(const std::string& path, const std::string& head, std::uint64_t size) {
    WriteText(path, head);
    HANDLE h = ::CreateFileW(base::Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(size);
    EXPECT_TRUE(::SetFilePointerEx(h, end, nullptr, FILE_BEGIN));
    EXPECT_TRUE(::SetEndOfFile(h));
    ::CloseHandle(h);
}

// The built program folder (only read here).
std::filesystem::path ProgramFolder() {
    const std::filesystem::path built = testsupport::BuiltProgramDir();
    return built.empty() ? testsupport::SourceDir() / "dist" : built;
}

class AppRandomFaces : public ::testing::Test {
protected:
    void SetUp() override {
        app::RandomNames.clear();
        app::ChatRecords.clear();
        window = tk::Window::Load(def);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        if (window) window->Destroy();
        app::RandomNames.clear();
        app::ChatRecords.clear();
        app::ResetLogState();
        tk::SeedRandom(tk::TickCount());
    }
    std::string Text(const char* name) const { return window->Get(name)->Text(); }
    const tk::PictureBox& Avatar(int side) const {
        return *window->Get<tk::PictureBox>(side == 0 ? ed::kLeftAvatar : ed::kRightAvatar);
    }
    std::string Caption(const char* name) const { return testsupport::ControlDefOf(def, name)->caption; }
    tk::Bytes DefinedPicture(int side) const {
        return testsupport::ControlDefOf(def, side == 0 ? ed::kLeftAvatar : ed::kRightAvatar)->picture;
    }

    tk::WindowDef def = testsupport::SettingsEditorDef();
    tk::Window* window = nullptr;
    TempDir dir;
};

// ---------------------------------------------------------------- names

TEST(AppRandomNames, TheListsLinesAreTheNames) {
    const struct {
        const char* name;
        std::optional<std::string> file;  // nothing: no list
        std::vector<std::string> names;
        std::uint64_t size = 0;  // else zero bytes after the text up to this size
    } cases[] = {
        {"OneLine", "张三", {"张三"}},
        {"OneLineWithItsEnd", "张三\r\n", {"张三"}},
        {"CrLfWithEmptyLines", "\r\n张三\r\n\r\n李四\r\n\r\n", {"张三", "李四"}},
        {"LfWithEmptyLines", "张三\n\n李四\n", {"张三", "李四"}},
        {"MixedLineEnds", "a\r\nb\nc", {"a", "b", "c"}},
        {"BlankLinesAreNoNames", "  \r\n张三\r\n \n", {"张三"}},
        {"SpacesInsideAName", "Mary Ann\r\n", {"Mary Ann"}},
        {"UpToTheFirstNul", std::string("a\r\nb\0c\r\n", 8), {"a", "b"}},
        {"EmptyList", "", {}},
        {"MissingList", std::nullopt, {}},
        {"AtItsLimit", "张三\r\n", {"张三"}, app::kNameListFileBytes},
        {"OverItsLimit", "张三\r\n", {}, app::kNameListFileBytes + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = Gbk(dir.path() / "NameList.txt");
        if (c.file) WriteSized(path, *c.file, c.size ? c.size : c.file->size());
        app::RandomNames = {"old"};  // replaced as a whole
        app::LoadRandomNamesFrom(path);
        EXPECT_EQ(app::RandomNames, c.names);
    }
    app::RandomNames.clear();
}

TEST_F(AppRandomFaces, AOneNameListAlwaysGivesThatName) {
    const std::string path = Gbk(dir.path() / "NameList.txt");
    WriteText(path, "王五\r\n");
    app::LoadRandomNamesFrom(path);
    for (int i = 0; i < 10; ++i) {
        window->Get(ed::kLeftName)->SetText("x");
        window->Get(ed::kRightName)->SetText("y");
        app::PickRandomName(0);
        EXPECT_EQ(Text(ed::kLeftName), "王五");
        EXPECT_EQ(Text(ed::kRightName), "y");
        app::PickRandomName(1);
        EXPECT_EQ(Text(ed::kRightName), "王五");
    }
}

TEST_F(AppRandomFaces, WithoutANameListNoNameChanges) {
    app::LoadRandomNamesFrom(Gbk(dir.path() / "NameList.txt"));
    app::PickRandomName(0);
    app::PickRandomName(1);
    EXPECT_EQ(Text(ed::kLeftName), Caption(ed::kLeftName));
    EXPECT_EQ(Text(ed::kRightName), Caption(ed::kRightName));
}

TEST_F(AppRandomFaces, TheButtonsChangeTheirOwnSide) {
    app::RandomNames = {"王五"};
    tk::Event e;
    e.window = window;
    app::OnRandomLeftClicked(e);
    EXPECT_EQ(Text(ed::kLeftName), "王五");
    EXPECT_EQ(Text(ed::kRightName), Caption(ed::kRightName));
    app::RandomNames = {"赵六"};
    app::OnRandomRightClicked(e);
    EXPECT_EQ(Text(ed::kLeftName), "王五");
    EXPECT_EQ(Text(ed::kRightName), "赵六");
}

// ---------------------------------------------------------------- faces

TEST_F(AppRandomFaces, EveryNameAndEveryFaceCanComeUp) {
    const std::string folder = Gbk(ProgramFolder());
    EXPECT_EQ(app::FaceFilePath("C:\\p", 7), "C:\\p/src/FaceImg/face (7).jpg");
    // Keyed by the file's bytes as text.
    auto key = [](const tk::Bytes& b) { return std::string(b.begin(), b.end()); };
    std::map<std::string, int> faces;
    for (int n = 1; n <= 100; ++n) faces[key(base::ReadFileBytes(app::FaceFilePath(folder, n)))] = n;
    faces.erase(std::string());
    ASSERT_EQ(faces.size(), 100u) << "the faces of " << folder;

    tk::SeedRandom(20240601);
    app::RandomNames = {"a", "b", "c"};
    std::set<std::string> names;
    for (int i = 0; i < 200; ++i) {
        app::PickRandomName(i % 2);
        names.insert(Text(i % 2 == 0 ? ed::kLeftName : ed::kRightName));
    }
    EXPECT_EQ(names, (std::set<std::string>{"a", "b", "c"}));

    std::set<int> seen;
    for (int i = 0; i < 3000 && seen.size() < 100; ++i) {
        const int side = i % 2;
        app::PickRandomAvatarFrom(*window, side, folder);
        const auto found = faces.find(key(Avatar(side).Picture()));
        ASSERT_NE(found, faces.end()) << "pick " << i;
        seen.insert(found->second);
    }
    EXPECT_EQ(seen.size(), 100u);
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 100);
}

TEST_F(AppRandomFaces, AMissingOrBrokenFaceLeavesTheAvatarAndItsFile) {
    const tk::Bytes face = base::ReadFileBytes(app::FaceFilePath(Gbk(ProgramFolder()), 1));
    ASSERT_FALSE(face.empty());
    const struct {
        const char* name;
        std::optional<std::string> content;  // of every face file; nothing: no faces at all
        std::uint64_t size = 0;  // else zero bytes after the content up to this size
    } cases[] = {
        {"NoFaceFolder", std::nullopt},
        {"EmptyFaceFiles", ""},
        {"FilesThatAreNoPictures", "not a picture"},
        {"PicturesOverTheLimit", std::string(face.begin(), face.end()), app::kPictureFileBytes + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir program;
        const std::string folder = Gbk(program.path());
        if (c.content) {
            std::filesystem::create_directories(program.path() / "src" / "FaceImg");
            for (int n = 1; n <= 100; ++n)
                WriteSized(app::FaceFilePath(folder, n), *c.content, c.size ? c.size : c.content->size());
        }
        for (int i = 0; i < 10; ++i) app::PickRandomAvatarFrom(*window, i % 2, folder);
        for (int side = 0; side < 2; ++side) {
            EXPECT_EQ(Avatar(side).Picture(), DefinedPicture(side)) << side;
            EXPECT_TRUE(Avatar(side).HasBitmap()) << side;
        }
        // So closing writes the avatars, never an empty file.
        ASSERT_TRUE(app::SaveSettingsTo(*window, folder));
        EXPECT_EQ(base::ReadFileBytes(folder + "\\HeadImg1.img"), DefinedPicture(0));
        EXPECT_EQ(base::ReadFileBytes(folder + "\\HeadImg2.img"), DefinedPicture(1));
    }
}

}  // namespace
