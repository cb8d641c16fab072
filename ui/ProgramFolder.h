#pragma once
// Where the program lives: the folder of the running executable (no trailing
// backslash) and its file name, as GBK texts; never the current directory.
#include <string>

namespace tk {

std::string ProgramFolder();
std::string ProgramFileName();

// Tests run the program's code inside their own process: a non-empty folder
// stands in for the executable's folder until an empty one is set again.
void SetProgramFolderForTests(std::string folder);

}  // namespace tk
