#pragma once
// The writer every program file goes through: base::WriteFileAtomic, and on
// failure a message box (through the dialog seam) that names the file, so
// records are never lost in silence.
#include <string_view>

#include "base/Bytes.h"

namespace tk {

bool SaveFileReporting(std::string_view path, const base::Bytes& bytes);
bool SaveFileReporting(std::string_view path, std::string_view text);

}  // namespace tk
