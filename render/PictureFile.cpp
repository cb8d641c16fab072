#include "render/PictureFile.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "gfx/GfxObject.h"

namespace render {
namespace {

// Closes a file handle on every way out (INVALID_HANDLE_VALUE means none).
class FileHandle {
public:
    explicit FileHandle(HANDLE h) : h_(h) {}
    ~FileHandle() {
        if (h_ != INVALID_HANDLE_VALUE) ::CloseHandle(h_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HANDLE get() const { return h_; }
    explicit operator bool() const { return h_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE h_;
};

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool IsLocalWidePath(const std::wstring& path) {
    if (path.empty()) return false;
    // \\server\share, \\?\..., \\.\device and the NT form \??\ all start like this.
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) return false;
    if (path.find_first_of(L"?*") != std::wstring::npos) return false;
    if (path.size() >= 2 && path[1] == L':') {
        const wchar_t root[] = {path[0], L':', L'\\', 0};
        if (::GetDriveTypeW(root) == DRIVE_REMOTE) return false;
    }
    return true;
}

}  // namespace

bool IsLocalPicturePath(std::string_view gbkPath) { return IsLocalWidePath(base::Wide(gbkPath)); }

std::vector<std::uint8_t> ReadPictureFile(std::string_view gbkPath, std::wstring_view programFolder, std::size_t maxBytes) {
    std::wstring wide = base::Wide(gbkPath);
    if (!IsLocalWidePath(wide)) return {};
    std::filesystem::path path(wide);
    if (path.is_relative()) {
        if (programFolder.empty()) return {};
        path = std::filesystem::path(programFolder) / path;
        if (!IsLocalWidePath(path.wstring())) return {};
    }
    FileHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return {};
    // Only files on a disk: reading a device name (CON, COM1, a pipe) could block or never end.
    if (::GetFileType(file.get()) != FILE_TYPE_DISK) return {};
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size) || size.QuadPart <= 0 ||
        static_cast<unsigned long long>(size.QuadPart) > maxBytes) {
        return {};
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size.QuadPart));
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD got = 0;
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        if (!::ReadFile(file.get(), bytes.data() + done, want, &got, nullptr) || got == 0) break;
        done += got;
    }
    bytes.resize(done);
    return bytes;
}

}  // namespace render
