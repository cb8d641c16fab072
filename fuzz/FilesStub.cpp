// The file functions the INI document links against, for the native fuzz builds:
// the fuzzers parse texts only, and no file is ever read or written.
#include "base/Files.h"

namespace base {

bool ReadWholeFile(std::string_view, std::uint64_t, Bytes& bytes) {
    bytes.clear();
    return false;
}
bool WritePathBytes(const std::filesystem::path&, const Bytes&) { return false; }

}  // namespace base
