#pragma once
// GBK source file: holds program texts.
// The product: the full 1242 x 2208 screenshot composed from the three preview
// pictures, saved as a PNG file or placed on the clipboard.
#include <string>

#include "ui/Toolkit.h"

namespace app {

// Composes the screenshot from the three full-resolution pictures (PNG bytes) and
// the preview's scroll position (1 counts as 0) and scale; PNG bytes.
tk::Bytes ComposeFullPicture(const tk::Bytes& content, const tk::Bytes& top, const tk::Bytes& bottom, int position,
                             float previewScale);
// The same from what the editor's preview shows now.
tk::Bytes ComposeFullPicture();
// A non-empty path gets the PNG written to it, an empty one sends it to the clipboard.
bool ExportPicture(const std::string& path);
bool CopyPictureToClipboard(const tk::Bytes& png);

void OnSaveClicked(tk::Event& e);
void OnCopyScreenshotClicked(tk::Event& e);

}  // namespace app
