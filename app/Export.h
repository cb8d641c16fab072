#pragma once
// GBK source file: holds program texts.
// The product: the full 1242 x 2208 screenshot composed from the three preview
// pictures, saved as a PNG file or placed on the clipboard.
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/Toolkit.h"

namespace app {

// Composes the screenshot from the three full-resolution pictures (PNG bytes) and
// the preview's scroll position (1 counts as 0) and scale; PNG bytes, empty when
// the picture could not be made.
tk::Bytes ComposeFullPicture(const tk::Bytes& content, const tk::Bytes& top, const tk::Bytes& bottom, int position,
                             float previewScale);
// The same from what the editor's preview shows now.
tk::Bytes ComposeFullPicture();
// A non-empty path gets the PNG written to it, an empty one sends it to the
// clipboard. False when that failed; the user has been told.
bool ExportPicture(const std::string& path);
// The picture as a bitmap on the clipboard, owned by the editor window; false
// (the clipboard unchanged or emptied, nothing leaked) when any step fails.
bool CopyPictureToClipboard(const tk::Bytes& png);
// The save dialog's initial name: the partner's name made safe for a file name,
// then "_" and the tick count.
std::string SaveFileInitialName(std::string_view partnerName, std::uint32_t tick);

void OnSaveClicked(tk::Event& e);
void OnCopyScreenshotClicked(tk::Event& e);

}  // namespace app
