#include "app/Settings.h"

namespace app {

// Placeholder until the settings land.
void LoadSettings(tk::Window&) {}
bool SaveSettings(tk::Window&) { return true; }
void SaveAllAndRelease(tk::Window&) {}
void OnEditorQueryClose(tk::Event&) {}

}  // namespace app
