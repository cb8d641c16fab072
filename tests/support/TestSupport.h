#pragma once
// Helpers shared by the test executables.
#include <windows.h>

#include <filesystem>
#include <string>

#include "base/Files.h"
#include "base/Gbk936.h"
#include "gfx/GfxObject.h"

namespace testsupport {

inline bool UnderWine() { return gfx::IsWine(); }

// A path as the program takes it: GBK text.
inline std::string Gbk(const std::filesystem::path& p) { return base::Narrow(p.wstring()); }

// A whole file as text; empty when it is missing.
inline std::string ReadText(const std::string& gbkPath) {
    const base::Bytes b = base::ReadFileBytes(gbkPath);
    return std::string(b.begin(), b.end());
}

// A fresh, empty folder under the temporary directory, removed at the end of its scope.
// Tests that need a program folder lay one out here, never in the repository.
class TempDir {
public:
    TempDir() {
        wchar_t base[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, base);
        for (unsigned i = 0;; ++i) {
            path_ = std::filesystem::path(base) /
                    (L"chatshot-test-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                     std::to_wstring(::GetTickCount()) + L"-" + std::to_wstring(i));
            std::error_code ec;
            if (std::filesystem::create_directory(path_, ec)) break;
        }
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The built program folder (the .exe with its src folder), set by CTest.
inline std::filesystem::path BuiltProgramDir() {
    wchar_t buf[MAX_PATH] = {};
    DWORD n = ::GetEnvironmentVariableW(L"CHATSHOT_PROGRAM_DIR", buf, MAX_PATH);
    return n ? std::filesystem::path(buf) : std::filesystem::path();
}

// The repository (for fixtures kept beside the tests), set by CTest.
inline std::filesystem::path SourceDir() {
    wchar_t buf[MAX_PATH] = {};
    DWORD n = ::GetEnvironmentVariableW(L"CHATSHOT_SOURCE_DIR", buf, MAX_PATH);
    return n ? std::filesystem::path(buf) : std::filesystem::path();
}

}  // namespace testsupport
