// GBK source file: holds program texts.
#include "app/RandomFaces.h"

#include "app/EditorNames.h"
#include "app/FileLimits.h"
#include "app/Globals.h"
#include "ui/Services.h"

namespace app {

namespace {

constexpr int kFaceCount = 100;

tk::Window* EditorOf(const tk::Event& e) { return e.window ? e.window : tk::Window::Find(editor::kWindow); }

void PickBoth(tk::Window* editorWindow, int side) {
    if (!editorWindow) return;
    PickRandomNameIn(*editorWindow, side);
    PickRandomAvatarFrom(*editorWindow, side, tk::ProgramFolder());
}

}  // namespace

std::vector<std::string> ParseNameList(const tk::Bytes& bytes) {
    std::vector<std::string> names;
    for (std::string line : base::Split(base::TextUpToNul(bytes), "\n")) {
        while (!line.empty() && line.back() == '\r') line.pop_back();
        // A blank line would empty the name box.
        if (base::Trim(line).empty()) continue;
        names.push_back(std::move(line));
    }
    return names;
}

void LoadRandomNamesFrom(std::string_view path) {
    RandomNames = ParseNameList(base::ReadFileBytes(path, kNameListFileBytes));
}

void LoadRandomNames() { LoadRandomNamesFrom(tk::ProgramFolder() + "/src/NameList.txt"); }

std::string FaceFilePath(std::string_view programFolder, int n) {
    return std::string(programFolder) + "/src/FaceImg/face (" + std::to_string(n) + ").jpg";
}

void PickRandomNameIn(tk::Window& editorWindow, int side) {
    if (RandomNames.empty()) return;
    const int r = tk::RandomInt(1, static_cast<int>(RandomNames.size()));
    if (tk::Control* box = editorWindow.Get(side == 0 ? editor::kLeftName : editor::kRightName))
        box->SetText(RandomNames[static_cast<std::size_t>(r - 1)]);
}

void PickRandomAvatarFrom(tk::Window& editorWindow, int side, std::string_view programFolder) {
    const int n = tk::RandomInt(1, kFaceCount);
    tk::PictureBox* box = editorWindow.Get<tk::PictureBox>(side == 0 ? editor::kLeftAvatar : editor::kRightAvatar);
    if (!box) return;
    const tk::Bytes bytes = base::ReadFileBytes(FaceFilePath(programFolder, n), kPictureFileBytes);
    // An empty box would be saved over the avatar file at close.
    if (!tk::PictureObject(bytes).Valid()) return;
    box->SetPicture(bytes);
}

void PickRandomName(int side) {
    if (tk::Window* w = tk::Window::Find(editor::kWindow)) PickRandomNameIn(*w, side);
}

void PickRandomAvatar(int side) {
    if (tk::Window* w = tk::Window::Find(editor::kWindow)) PickRandomAvatarFrom(*w, side, tk::ProgramFolder());
}

void OnRandomLeftClicked(tk::Event& e) { PickBoth(EditorOf(e), 0); }
void OnRandomRightClicked(tk::Event& e) { PickBoth(EditorOf(e), 1); }

}  // namespace app
