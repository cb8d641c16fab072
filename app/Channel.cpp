#include "app/Channel.h"

namespace app {

// Placeholder until the channel code lands.
void LoadChannelSupportLines() {}
std::string NoticeAddress() { return {}; }
void OpenDownloadPage(tk::Event&) {}
bool ShellOpen(const std::string&) { return false; }

}  // namespace app
