#pragma once
// GBK source file: holds program texts.
// Avatars cut from a snapshot of the screen.
#include <functional>

#include "ui/Toolkit.h"

namespace app {

inline constexpr char kScreenCaptureWindowName[] = "ScreenCaptureWindow";
// Its controls: the canvas showing the snapshot, and the box with the cancel and confirm buttons.
inline constexpr char kCaptureCanvas[] = "画板1";
inline constexpr char kCaptureButtons[] = "外形框1";
inline constexpr char kCaptureCancel[] = "按钮1";
inline constexpr char kCaptureConfirm[] = "按钮2";

tk::WindowDef ScreenCaptureWindowDef();

// Runs the capture window modally; the confirmed square as PNG bytes, empty when cancelled.
tk::Bytes RunScreenCapture();

// The whole virtual screen (every monitor) as PNG bytes, and its rectangle.
tk::Bytes VirtualScreenSnapshot();
RECT VirtualScreenRect();
// Test seam: where the capture window's snapshot comes from (nullptr: the screen).
// The picture is shown from the canvas's top-left corner.
void SetScreenSnapshotSource(std::function<tk::Bytes()> source);

void OnCaptureLeftAvatarClicked(tk::Event& e);
void OnCaptureRightAvatarClicked(tk::Event& e);

}  // namespace app
