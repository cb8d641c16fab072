#pragma once
// The program's entry and end.

namespace app {

// Builds the globals, starts the drawing instances, shows the start window and
// runs the messages; ends the process through the toolkit.
[[noreturn]] void ProgramEntry();
// The six module start routines, in their order.
void RunModuleStartRoutines();

}  // namespace app
