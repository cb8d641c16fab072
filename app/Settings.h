#pragma once
// Config.ini, HeadImg1.img, HeadImg2.img and log_.txt: read into the editor's
// controls once at start-up, written from them once when it closes.
#include "ui/Toolkit.h"

namespace app {

void LoadSettings(tk::Window& editor);
// False when a file could not be written (the user has been told).
bool SaveSettings(tk::Window& editor);
void SaveAllAndRelease(tk::Window& editor);
void OnEditorQueryClose(tk::Event& e);

}  // namespace app
