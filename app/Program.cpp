#include "app/Program.h"

#include <float.h>

#include "app/Globals.h"
#include "app/StartWindow.h"
#include "ui/Toolkit.h"
#include "gfx/GfxObject.h"

namespace app {

void RunModuleStartRoutines() {
    // GDI+ for the export step and COM; the toolkit's single-threaded apartment
    // is already in place, so the multithreaded request fails harmlessly.
    gfx::OutputInstance().GfxModuleInit();
    // Two start routines with nothing to do.
    // The renderer's instance: normally only COM, since its GDI+ is already running.
    gfx::RenderInstance().GfxModuleInit();
    // Two further start routines with nothing to do.
}

void ProgramEntry() {
    _fpreset();
    CreateGlobalObjects();
    tk::SetEndRoutine(DestroyGlobalObjects);
    RunModuleStartRoutines();
    LoadStartWindow();
    tk::RunMessageLoop();
    tk::EndProgram(0);
}

}  // namespace app
