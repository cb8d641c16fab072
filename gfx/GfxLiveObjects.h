#pragma once
// How many native objects the drawing classes hold, by kind. A class counts one
// up where it makes (or takes over) a native object and down where it releases
// one, so a count that keeps growing is a leak. Kept in every build: a count
// costs one atomic increment.
//
// Not counted: temporaries a call makes and releases before it returns, GDI
// objects handed out to the caller (GetHBitmap, GetHIcon, GetHrgn), which the
// caller owns, and matrices and custom caps, which no class here holds.
// GfxObject::SetHandle makes and releases nothing, so it counts nothing: a handle
// made elsewhere and handed in that way counts down when a class releases it.
#include <atomic>

namespace gfx {

enum class LiveKind : int {
    Startup,       // GDI+ start-ups of the instances
    Graphics,      // canvases', attached and bitmap canvases' Graphics
    Image,         // bitmaps
    Brush,
    Pen,
    Region,
    Font,
    Family,        // owned font families (a collection's own families are not)
    Collection,    // private font collections
    StringFormat,
    Attributes,    // image attributes
    Effect,
    Stream,        // memory streams with their global block
    Dc,            // memory canvases' DCs
    Dib,           // memory canvases' DIB sections
};
inline constexpr int kLiveKindCount = static_cast<int>(LiveKind::Dib) + 1;

namespace detail {
inline std::atomic<long> liveObjects[kLiveKindCount] = {};
}  // namespace detail

// Native objects of that kind alive now.
inline long LiveObjects(LiveKind kind) noexcept {
    return detail::liveObjects[static_cast<int>(kind)].load(std::memory_order_relaxed);
}
// All kinds together.
long LiveObjectsTotal() noexcept;
// The kind's name, for messages ("Graphics", "Dib", ...).
const char* LiveKindName(LiveKind kind) noexcept;

namespace live {
inline void Made(LiveKind kind) noexcept {
    detail::liveObjects[static_cast<int>(kind)].fetch_add(1, std::memory_order_relaxed);
}
inline void Released(LiveKind kind) noexcept {
    detail::liveObjects[static_cast<int>(kind)].fetch_sub(1, std::memory_order_relaxed);
}
}  // namespace live

}  // namespace gfx
