#include "ui/SaveFile.h"

#include <windows.h>

#include <string>

#include "base/Files.h"
#include "ui/Dialogs.h"

namespace tk {

bool SaveFileReporting(std::string_view path, const base::Bytes& bytes) {
    if (base::WriteFileAtomic(path, bytes)) return true;
    // "Cannot save the file: " + path
    std::string text = "\xce\xde\xb7\xa8\xb1\xa3\xb4\xe6\xce\xc4\xbc\xfe\xa3\xba";
    text += path;
    Dialogs().MessageBox(::GetActiveWindow(), text, MessageButtons::Ok);
    return false;
}

bool SaveFileReporting(std::string_view path, std::string_view text) {
    return SaveFileReporting(path, base::Bytes(text.begin(), text.end()));
}

}  // namespace tk
