// GBK source file: holds program texts.
#include "app/Export.h"

namespace app {

// Placeholder until the export lands.
tk::Bytes ComposeFullPicture(const tk::Bytes&, const tk::Bytes&, const tk::Bytes&, int, float) { return {}; }
tk::Bytes ComposeFullPicture() { return {}; }
bool ExportPicture(const std::string&) { return true; }
bool CopyPictureToClipboard(const tk::Bytes&) { return false; }
void OnSaveClicked(tk::Event&) {}
void OnCopyScreenshotClicked(tk::Event&) {}

}  // namespace app
