// The toolkit's loader: its start-up on this thread, then the program's entry.
#include <windows.h>

#include "app/Program.h"
#include "ui/Toolkit.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    tk::Startup();
    app::ProgramEntry();
}
