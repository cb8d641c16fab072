#pragma once
// Avatars cut from a snapshot of the screen.
#include "ui/Toolkit.h"

namespace app {

inline constexpr char kScreenCaptureWindowName[] = "ScreenCaptureWindow";

// Runs the capture window modally; the confirmed square as PNG bytes, empty when cancelled.
tk::Bytes RunScreenCapture();

void OnCaptureLeftAvatarClicked(tk::Event& e);
void OnCaptureRightAvatarClicked(tk::Event& e);

}  // namespace app
