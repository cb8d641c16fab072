#include "gfx/GfxMemoryStream.h"

#include "gfx/GfxLiveObjects.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace gfx {

GfxMemoryStream::GfxMemoryStream(GfxMemoryStream&& o) noexcept
    : global_(std::exchange(o.global_, nullptr)),
      locked_(std::exchange(o.locked_, nullptr)),
      stream_(std::exchange(o.stream_, nullptr)),
      view_(std::exchange(o.view_, false)) {}

GfxMemoryStream& GfxMemoryStream::operator=(GfxMemoryStream&& o) noexcept {
    if (this != &o) {
        Release();
        global_ = std::exchange(o.global_, nullptr);
        locked_ = std::exchange(o.locked_, nullptr);
        stream_ = std::exchange(o.stream_, nullptr);
        view_ = std::exchange(o.view_, false);
    }
    return *this;
}

GfxMemoryStream GfxMemoryStream::Copy() const {
    GfxMemoryStream view;
    view.global_ = global_;
    view.stream_ = stream_;
    view.view_ = true;
    return view;
}

IStream* GfxMemoryStream::CreateFromBytes(std::span<const std::uint8_t> bytes, std::optional<std::size_t> size) {
    Release();
    const std::size_t n = size.value_or(bytes.size());
    if (n > bytes.size()) return nullptr;  // never read past the caller's bytes

    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, n);
    if (!block) return nullptr;
    if (n > 0) {
        // A zero-size block cannot be locked; there is nothing to copy anyway.
        locked_ = ::GlobalLock(block);
        if (!locked_) {
            ::GlobalFree(block);
            return nullptr;
        }
        std::memcpy(locked_, bytes.data(), n);
        ::GlobalUnlock(block);
        locked_ = nullptr;
    }
    IStream* stream = nullptr;
    if (FAILED(::CreateStreamOnHGlobal(block, FALSE, &stream)) || !stream) {
        ::GlobalFree(block);
        return nullptr;
    }
    global_ = block;
    stream_ = stream;
    live::Made(LiveKind::Stream);
    return stream_;
}

void GfxMemoryStream::Release() {
    if (!view_) {
        // Each is freed on its own: a stream without a block (or the reverse) still goes.
        if (stream_) stream_->Release();
        if (global_) ::GlobalFree(global_);
        if (stream_ || global_) live::Released(LiveKind::Stream);
    }
    stream_ = nullptr;
    global_ = nullptr;
    locked_ = nullptr;
    view_ = false;
}

std::size_t GfxMemoryStream::GetSize() const {
    if (!stream_) return 0;
    STATSTG stat{};
    if (FAILED(stream_->Stat(&stat, STATFLAG_NONAME))) return 0;
    if (stat.cbSize.QuadPart > static_cast<ULONGLONG>(SIZE_MAX)) return 0;
    return static_cast<std::size_t>(stat.cbSize.QuadPart);
}

bool GfxMemoryStream::AttachStream(IStream* stream) {
    Release();
    if (!stream) return false;
    stream_ = stream;
    live::Made(LiveKind::Stream);  // taken over: released here from now on
    HGLOBAL block = nullptr;
    if (FAILED(::GetHGlobalFromStream(stream, &block)) || !block) return false;
    global_ = block;
    return true;
}

std::vector<std::uint8_t> GfxMemoryStream::GetBytes() const {
    if (!global_) return {};
    // The stream knows how much was written; the block may have been rounded up.
    const std::size_t n = std::min(GetSize(), static_cast<std::size_t>(::GlobalSize(global_)));
    if (n == 0) return {};
    locked_ = ::GlobalLock(global_);
    if (!locked_) return {};
    const auto* p = static_cast<const std::uint8_t*>(locked_);
    std::vector<std::uint8_t> out(p, p + n);
    ::GlobalUnlock(global_);
    locked_ = nullptr;
    return out;
}

}  // namespace gfx
