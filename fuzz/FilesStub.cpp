// The file functions the INI document links against, for the native fuzz builds:
// the fuzzers parse texts only, and no file is ever read or written.
#include "base/Files.h"

namespace base {

std::optional<Bytes> ReadPathBytes(const std::filesystem::path&) { return std::nullopt; }
bool WritePathBytes(const std::filesystem::path&, const Bytes&) { return false; }

}  // namespace base
