#pragma once
// The toolkit's start-up, the message loop and the program's end.
#include <functional>

namespace tk {

// The toolkit's start-up: OLE in a single-threaded apartment on this thread
// (before anything asks for the multithreaded one), the common controls and the
// window classes. Safe to call more than once.
void Startup();
// Runs messages until no window of the program remains.
void RunMessageLoop();
// The routine called once when the program ends.
void SetEndRoutine(std::function<void()> routine);
// Calls the end routine (once) and ends the process with the code.
[[noreturn]] void EndProgram(int exitCode);
// Runs the end routine if it has not run; for tests.
void RunEndRoutine();
// Number of windows of the program that exist.
int LiveWindowCount();

}  // namespace tk
