#pragma once
// Picture and font bytes in and out of GDI+: a movable global block with an
// IStream over it. The stream never frees the block; this object frees both.
#include <windows.h>
#include <objidl.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace gfx {

class GfxMemoryStream {
public:
    GfxMemoryStream() noexcept = default;
    virtual ~GfxMemoryStream() { Release(); }
    GfxMemoryStream(const GfxMemoryStream&) = delete;
    GfxMemoryStream& operator=(const GfxMemoryStream&) = delete;
    GfxMemoryStream(GfxMemoryStream&& o) noexcept;
    GfxMemoryStream& operator=(GfxMemoryStream&& o) noexcept;

    // A view over the same block and stream; it never frees them.
    GfxMemoryStream Copy() const;

    // Copies the first `size` bytes (all when omitted) into a new block and opens
    // a stream at position 0 over it. A size beyond the bytes gives a null stream
    // and an empty object. Empty bytes give an empty stream an encoder can grow.
    virtual IStream* CreateFromBytes(std::span<const std::uint8_t> bytes,
                                     std::optional<std::size_t> size = std::nullopt);
    virtual void Release();
    // Length of the stream's data (the block may be larger than what was written).
    virtual std::size_t GetSize() const;
    // Borrowed: the caller must not release the stream or free the block.
    virtual IStream* GetStream() const { return stream_; }
    virtual HGLOBAL GetHGlobal() const { return global_; }
    // Takes ownership of a stream made over a global block with delete-on-release
    // off; true when the stream gave its block.
    virtual bool AttachStream(IStream* stream);
    virtual std::vector<std::uint8_t> GetBytes() const;

    bool IsView() const noexcept { return view_; }

private:
    HGLOBAL global_ = nullptr;
    mutable void* locked_ = nullptr;  // last GlobalLock result, valid until the matching unlock
    IStream* stream_ = nullptr;
    bool view_ = false;
};

}  // namespace gfx
