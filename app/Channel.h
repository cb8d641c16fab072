#pragma once
// The channel code stamped into the executable, the support lines it chooses, the
// notice page and the maker's web page.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/Toolkit.h"

namespace app {

// Reads the channel code from the program file and sets ChannelCode, SupportLine1
// and SupportLine2.
void LoadChannelSupportLines();
// The notice page's address with "&ver=44" appended; empty when none is configured.
std::string NoticeAddress();
// Left button down on the editor's link label ±Í«©_Õ¯÷∑.
void OpenDownloadPage(tk::Event& e);
bool ShellOpen(const std::string& address);

}  // namespace app
