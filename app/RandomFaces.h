#pragma once
// Random names and faces for the two "Ëæ»ú" buttons.
// GBK source file: holds program texts.
#include "ui/Toolkit.h"

namespace app {

// Reads src/NameList.txt into RandomNames.
void LoadRandomNames();
// side 0: the other party (±à¼­¿ò_×ó±ß, Í¼Æ¬¿ò_Í·Ïñ_×ó±ß); 1: me.
void PickRandomName(int side);
void PickRandomAvatar(int side);

void OnRandomLeftClicked(tk::Event& e);
void OnRandomRightClicked(tk::Event& e);

}  // namespace app
