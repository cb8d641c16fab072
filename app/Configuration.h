#pragma once
// The program's configuration values in one table: its title, the support lines
// chosen by the channel code, and the addresses of the notice page and the web
// page. Plain text: nothing here is secret. The program has no web site of its
// own, so both addresses are empty unless configured.
#include <string>
#include <vector>

namespace app {

struct SupportLines {
    std::string startWindow;  // SupportLine1: the start window's label
    std::string editorLink;   // SupportLine2: the editor's link label
};

struct ChannelLines {
    std::string code;
    SupportLines lines;
};

struct Configuration {
    std::string windowTitle;
    SupportLines defaultLines;
    // "001" to "007", compared in this order.
    std::vector<ChannelLines> channels;
    // Used only when https; otherwise the notice area stays blank.
    std::string noticeAddress;
    // Used only when https; the channel query is appended to it. Otherwise the
    // link label opens nothing.
    std::string webAddress;
};

// The table the program is built with.
Configuration BuiltInConfiguration();
// The table in use.
const Configuration& ProgramConfiguration();
// Replaces the table in use; returns the previous one.
Configuration SetProgramConfiguration(Configuration config);

}  // namespace app
