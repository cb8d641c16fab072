#pragma once
// The writer every program file goes through: base::WriteFileAtomic, and on
// failure a message box (through the dialog seam) that names the file, so
// records are never lost in silence.
#include <string_view>

#include "base/Bytes.h"

namespace tk {

bool SaveFileReporting(std::string_view path, const base::Bytes& bytes);
bool SaveFileReporting(std::string_view path, std::string_view text);
// The message SaveFileReporting gives on failure, for a save given up before writing; false.
bool ReportCannotSave(std::string_view path);

// Keeps `path` as path + ".bak" before it is rewritten: `original` written there, or,
// when there is none (the file could not be read whole), the file itself moved
// there. On failure the user is told, naming the backup and, after `keptNotice`,
// the file, which must then stay as it is; false.
bool KeepAsideReporting(std::string_view path, const base::Bytes* original, std::string_view keptNotice);

}  // namespace tk
