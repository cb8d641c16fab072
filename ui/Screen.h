#pragma once
// The screen's size and the mouse position, in screen pixels.
#include <windows.h>

namespace tk {

SIZE ScreenSize();
POINT MousePosition();

}  // namespace tk
