#include "ui/Screen.h"

namespace tk {

SIZE ScreenSize() { return SIZE{::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)}; }

POINT MousePosition() {
    POINT p{};
    ::GetCursorPos(&p);
    return p;
}

}  // namespace tk
