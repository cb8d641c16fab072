/*
 * Reads a whole file into memory, and writes one by first filling a sibling temporary file,
 * flushing it, then moving it over the target. A process-wide hook, set with SetBeforeReplaceHook,
 * can veto that move once the temporary file is complete. When a write step after the temporary
 * file opens fails, the temporary file is deleted and false is returned.
 */
#include "render/FileBytes.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include "gfx/Handles.h"

namespace render {

namespace {
// A function-local static, so the hook exists on first use whatever the start-up order.
ReplaceHook& BeforeReplace() {
    static ReplaceHook hook;
    return hook;
}
}  // namespace

void SetBeforeReplaceHook(ReplaceHook hook) { BeforeReplace() = std::move(hook); }

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path) {
    gfx::UniqueFile file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    LARGE_INTEGER size{};
    // Files of 0x7FFFFFFF bytes or more are refused.
    if (!::GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 || size.QuadPart > 0x7FFFFFFF) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size.QuadPart));
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD got = 0;
        const DWORD want = static_cast<DWORD>(bytes.size() - done);
        if (!::ReadFile(file.get(), bytes.data() + done, want, &got, nullptr) || got == 0) break;
        done += got;
    }
    // A failed or zero-byte read ends the loop early, so only the bytes actually read are kept.
    bytes.resize(done);
    return bytes;
}

bool WriteFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    if (path.empty()) return false;
    const std::wstring target = path.wstring();
    const std::wstring temp = target + L".tmp~";
    {
        gfx::UniqueFile file(
            ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return false;
        bool ok = true;
        std::size_t done = 0;
        while (ok && done < bytes.size()) {
            DWORD wrote = 0;
            // Each write is at most 1 MiB (1u << 20), so the count always fits a DWORD.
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
    // An empty hook skips this check; a hook returning false leaves the target untouched.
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

}  // namespace render
