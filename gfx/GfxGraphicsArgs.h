#pragma once
// Argument conversions shared by the Graphics operations' source files.
#include "gfx/GfxObject.h"

#include <span>

namespace gfx::detail {

// The native object behind a drawing object; a never-created one gives null.
template <typename T>
T* NativeOf(const GfxObject& object) {
    return static_cast<T*>(object.GetHandle());
}
// An optional object argument: left out gives null, as never-created does.
template <typename T>
T* NativeOf(const GfxObject* object) {
    return object ? static_cast<T*>(object->GetHandle()) : nullptr;
}

// An empty array goes to GDI+ as no buffer with count 0.
template <typename T>
T* Buffer(std::span<T> items) {
    return items.empty() ? nullptr : items.data();
}
template <typename T>
int Count(std::span<T> items) {
    return static_cast<int>(items.size());
}

}  // namespace gfx::detail
