#include "ui/SaveFile.h"

#include <windows.h>

#include <string>

#include "base/Files.h"
#include "base/Gbk936.h"
#include "ui/Dialogs.h"

namespace tk {

namespace {
// "Cannot save the file: "
constexpr char kCannotSave[] = "\xce\xde\xb7\xa8\xb1\xa3\xb4\xe6\xce\xc4\xbc\xfe\xa3\xba";
}  // namespace

bool ReportCannotSave(std::string_view path) {
    std::string text = kCannotSave;
    text += path;
    Dialogs().MessageBox(::GetActiveWindow(), text, MessageButtons::Ok);
    return false;
}

bool SaveFileReporting(std::string_view path, const base::Bytes& bytes) {
    return base::WriteFileAtomic(path, bytes) || ReportCannotSave(path);
}

bool KeepAsideReporting(std::string_view path, const base::Bytes* original, std::string_view keptNotice) {
    const std::string backup = std::string(path) + ".bak";
    const bool kept = original ? base::WriteFileAtomic(backup, *original)
                               : ::MoveFileExW(base::Wide(path).c_str(), base::Wide(backup).c_str(),
                                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
    if (kept) return true;
    // The backup that failed, then the notice and the file left as it is.
    std::string text = kCannotSave + backup + "\r\n";
    text += keptNotice;
    text += path;
    Dialogs().MessageBox(::GetActiveWindow(), text, MessageButtons::Ok);
    return false;
}

bool SaveFileReporting(std::string_view path, std::string_view text) {
    return SaveFileReporting(path, base::Bytes(text.begin(), text.end()));
}

}  // namespace tk
