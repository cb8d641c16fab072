// GBK source file: holds program texts.
#include "app/RandomFaces.h"

namespace app {

// Placeholder until random names and faces land.
void LoadRandomNames() {}
void PickRandomName(int) {}
void PickRandomAvatar(int) {}
void OnRandomLeftClicked(tk::Event&) {}
void OnRandomRightClicked(tk::Event&) {}

}  // namespace app
