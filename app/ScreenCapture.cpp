#include "app/ScreenCapture.h"

namespace app {

// Placeholder until the capture window lands.
tk::Bytes RunScreenCapture() { return {}; }
void OnCaptureLeftAvatarClicked(tk::Event&) {}
void OnCaptureRightAvatarClicked(tk::Event&) {}

}  // namespace app
