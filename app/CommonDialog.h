#pragma once
// The common file and font dialogs, as one small class that callers make locally.
#include <string>

#include "ui/Dialogs.h"

namespace app {

struct DialogFont {
    int angle = 0;
    bool bold = false, italic = false, strikeout = false, underline = false;
    int size = 0;
    std::string face;
};

class CommonDialog {
public:
    // The chosen path; empty when cancelled.
    std::string AskOpenFile(bool preview = false, const std::string& title = {}, const std::string& initialName = {},
                            const std::string& filter = {}, const std::string& initialFolder = {},
                            const std::string& defaultExtension = {}, bool createPrompt = false,
                            bool fileMustExist = false, bool pathMustExist = false, bool noChangeDir = false);
    std::string AskSaveFile(bool preview = false, const std::string& title = {}, const std::string& initialName = {},
                            const std::string& filter = {}, const std::string& initialFolder = {},
                            const std::string& defaultExtension = {}, bool overwritePrompt = false,
                            bool pathMustExist = false, bool noChangeDir = false);
    // The chosen full paths joined by CR LF; empty when cancelled.
    std::string AskOpenFiles(bool preview = false, const std::string& title = {}, const std::string& filter = {},
                             const std::string& initialFolder = {});
    DialogFont AskFont(const std::string& face = {}, int size = 0, int colour = 0, bool bold = false,
                       bool italic = false, bool strikeout = false, bool underline = false);
};

// The path of a shell special folder (0: the desktop); empty when unknown.
std::string GetSpecialFolderPath(int csidl);

}  // namespace app
