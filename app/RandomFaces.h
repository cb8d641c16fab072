#pragma once
// Random names and faces for the two "Ëæ»ú" buttons.
// GBK source file: holds program texts.
#include <string>
#include <string_view>
#include <vector>

#include "ui/Toolkit.h"

namespace app {

// Reads src/NameList.txt into RandomNames.
void LoadRandomNames();
// side 0: the other party (±à¼­¿ò_×ó±ß, Í¼Æ¬¿ò_Í·Ïñ_×ó±ß); 1: me.
void PickRandomName(int side);
void PickRandomAvatar(int side);

void OnRandomLeftClicked(tk::Event& e);
void OnRandomRightClicked(tk::Event& e);

// The same with the list or faces in any place, for any editor window.
// Lines end at LF (a CR before it is dropped); blank lines are no names.
std::vector<std::string> ParseNameList(const tk::Bytes& bytes);
void LoadRandomNamesFrom(std::string_view path);
std::string FaceFilePath(std::string_view programFolder, int n);
void PickRandomNameIn(tk::Window& editor, int side);
// A face file that is missing or does not decode leaves the avatar as it was.
void PickRandomAvatarFrom(tk::Window& editor, int side, std::string_view programFolder);

}  // namespace app
