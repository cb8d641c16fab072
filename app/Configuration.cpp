// GBK source file: holds program texts.
#include "app/Configuration.h"

#include <utility>

namespace app {

namespace {

Configuration& Current() {
    static Configuration config = BuiltInConfiguration();
    return config;
}

}  // namespace

Configuration BuiltInConfiguration() {
    Configuration c;
    c.windowTitle = "ChatShot";
    c.defaultLines = {"欢迎使用 ChatShot", "关于 ChatShot"};
    for (const char* code : {"001", "002", "003", "004", "005", "006", "007"}) {
        const std::string n = code;
        c.channels.push_back({n, {"欢迎使用 ChatShot（渠道 " + n + "）", "关于 ChatShot（" + n + "）"}});
    }
    return c;
}

const Configuration& ProgramConfiguration() { return Current(); }

Configuration SetProgramConfiguration(Configuration config) { return std::exchange(Current(), std::move(config)); }

}  // namespace app
