#include "base/Files.h"

#include <windows.h>

#include <algorithm>
#include <new>
#include <utility>

#include "base/Gbk936.h"
#include "base/Handles.h"

namespace base {

namespace {
ReplaceHook& BeforeReplace() {
    static ReplaceHook hook;
    return hook;
}
}  // namespace

void SetBeforeReplaceHook(ReplaceHook hook) { BeforeReplace() = std::move(hook); }

std::optional<Bytes> ReadPathBytes(const std::filesystem::path& path, std::uint64_t maxBytes) {
    UniqueFile file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    // The size decides before any memory is taken: a file above the limit is never read.
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 ||
        static_cast<std::uint64_t>(size.QuadPart) > std::min<std::uint64_t>(maxBytes, 0x7FFFFFFF)) {
        return std::nullopt;
    }
    Bytes bytes;
    // Memory that runs short even so makes the file as unreadable as a locked one.
    try {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD got = 0;
        const DWORD want = static_cast<DWORD>(bytes.size() - done);
        if (!::ReadFile(file.get(), bytes.data() + done, want, &got, nullptr) || got == 0) break;
        done += got;
    }
    bytes.resize(done);
    return bytes;
}

bool WritePathBytes(const std::filesystem::path& path, const Bytes& bytes) {
    if (path.empty()) return false;
    const std::wstring target = path.wstring();
    const std::wstring temp = target + L".tmp~";
    {
        UniqueFile file(
            ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return false;
        bool ok = true;
        std::size_t done = 0;
        while (ok && done < bytes.size()) {
            DWORD wrote = 0;
            const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
            ok = ::WriteFile(file.get(), bytes.data() + done, want, &wrote, nullptr) && wrote == want;
            done += wrote;
        }
        ok = ok && ::FlushFileBuffers(file.get());
        if (!ok) {
            file.reset();
            ::DeleteFileW(temp.c_str());
            return false;
        }
    }
    if (BeforeReplace() && !BeforeReplace()(temp, target)) {
        ::DeleteFileW(temp.c_str());
        return false;
    }
    if (!::MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ::DeleteFileW(temp.c_str());
        return false;
    }
    return true;
}

Bytes ReadFileBytes(std::string_view path, std::uint64_t maxBytes) {
    return ReadPathBytes(Wide(path), maxBytes).value_or(Bytes{});
}

bool ReadWholeFile(std::string_view path, std::uint64_t maxBytes, Bytes& bytes) {
    const std::int64_t size = FileSize(path);
    const std::optional<Bytes> read = ReadPathBytes(Wide(path), maxBytes);
    bytes = read.value_or(Bytes());
    return size <= 0 || (read && static_cast<std::int64_t>(read->size()) >= size);
}

bool FileExists(std::string_view path) {
    const DWORD attr = ::GetFileAttributesW(Wide(path).c_str());
    return attr != INVALID_FILE_ATTRIBUTES && !(attr & FILE_ATTRIBUTE_DIRECTORY);
}

std::int64_t FileSize(std::string_view path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) return -1;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return -1;
    return (static_cast<std::int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool WriteFileAtomic(std::string_view path, const Bytes& bytes) { return !path.empty() && WritePathBytes(Wide(path), bytes); }

bool WriteFileAtomic(std::string_view path, std::string_view text) {
    return WriteFileAtomic(path, Bytes(text.begin(), text.end()));
}

}  // namespace base
