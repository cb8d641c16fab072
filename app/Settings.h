#pragma once
// Config.ini, HeadImg1.img, HeadImg2.img and log_.txt: read into the editor's
// controls once at start-up, written from them once when it closes.
#include <string>
#include <string_view>

#include "ui/Toolkit.h"

namespace app {

void LoadSettings(tk::Window& editor);
// False when a file could not be written (the user has been told).
bool SaveSettings(tk::Window& editor);
void SaveAllAndRelease(tk::Window& editor);
void OnEditorQueryClose(tk::Event& e);

// The same with the files in `folder` instead of the program folder.
void LoadSettingsFrom(tk::Window& editor, std::string_view folder);
bool SaveSettingsTo(tk::Window& editor, std::string_view folder);
// `content` (a Config.ini text) with the 17 items set from the editor's controls.
std::string SettingsDocument(const tk::Window& editor, std::string_view content);
// An installed outline font of that face name; the program's own digit fonts do
// not count, even where the system lists them once they are loaded.
bool IsFontInstalled(std::string_view face);

}  // namespace app
