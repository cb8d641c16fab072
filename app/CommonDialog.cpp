#include "app/CommonDialog.h"

namespace app {

// Placeholder until the dialogs land: everything cancels.
std::string CommonDialog::AskOpenFile(bool, const std::string&, const std::string&, const std::string&,
                                      const std::string&, const std::string&, bool, bool, bool, bool) {
    return {};
}
std::string CommonDialog::AskSaveFile(bool, const std::string&, const std::string&, const std::string&,
                                      const std::string&, const std::string&, bool, bool, bool) {
    return {};
}
std::string CommonDialog::AskOpenFiles(bool, const std::string&, const std::string&, const std::string&) { return {}; }
DialogFont CommonDialog::AskFont(const std::string& face, int, int, bool, bool, bool, bool) {
    DialogFont f;
    f.face = face;
    return f;
}
std::string GetSpecialFolderPath(int) { return {}; }

}  // namespace app
