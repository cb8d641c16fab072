#pragma once
// Where the program lives: the folder of the running executable (no trailing
// backslash) and its file name, as GBK texts; never the current directory.
#include <string>

namespace tk {

std::string ProgramFolder();
std::string ProgramFileName();

}  // namespace tk
