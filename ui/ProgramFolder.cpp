#include "ui/ProgramFolder.h"

#include <windows.h>

#include <utility>

#include "base/Gbk936.h"

namespace tk {

using base::Narrow;

namespace {
std::string& FolderForTests() {
    static std::string folder;
    return folder;
}

std::wstring ModulePath() {
    std::wstring buf(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n == 0) return {};
        if (n < buf.size()) {
            buf.resize(n);
            return buf;
        }
        buf.resize(buf.size() * 2);
    }
}
}  // namespace

void SetProgramFolderForTests(std::string folder) { FolderForTests() = std::move(folder); }

std::string ProgramFolder() {
    if (!FolderForTests().empty()) return FolderForTests();
    const std::wstring path = ModulePath();
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::string() : Narrow(std::wstring_view(path).substr(0, slash));
}

std::string ProgramFileName() {
    const std::wstring path = ModulePath();
    const std::size_t slash = path.find_last_of(L"\\/");
    return Narrow(slash == std::wstring::npos ? std::wstring_view(path) : std::wstring_view(path).substr(slash + 1));
}

}  // namespace tk
