#pragma once
// Move-only owners of native handles; every early return releases what was made.
#include <windows.h>
#include <objidl.h>
#include <type_traits>
#include <utility>

namespace base {

// NullValue is a number so that pointer handles can use -1 (INVALID_HANDLE_VALUE),
// which is not a valid pointer template argument.
template <typename T, auto Close, INT_PTR NullValue = 0>
class UniqueHandle {
    static T MakeNull() noexcept {
        if constexpr (std::is_pointer_v<T>) return reinterpret_cast<T>(NullValue);
        else return static_cast<T>(NullValue);
    }
    static inline const T Null = MakeNull();

public:
    UniqueHandle() noexcept = default;
    explicit UniqueHandle(T h) noexcept : h_(h) {}
    ~UniqueHandle() { reset(); }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& o) noexcept : h_(std::exchange(o.h_, Null)) {}
    UniqueHandle& operator=(UniqueHandle&& o) noexcept {
        if (this != &o) reset(std::exchange(o.h_, Null));
        return *this;
    }
    T get() const noexcept { return h_; }
    explicit operator bool() const noexcept { return h_ != Null; }
    // Gives up ownership, e.g. once the OS has accepted the handle.
    T release() noexcept { return std::exchange(h_, Null); }
    void reset(T h = Null) noexcept {
        T old = std::exchange(h_, h);
        if (old != Null) Close(old);
    }

private:
    T h_ = Null;
};

namespace detail {
inline void FreeGlobal(HGLOBAL h) { ::GlobalFree(h); }
inline void CloseKernelHandle(HANDLE h) { ::CloseHandle(h); }
}  // namespace detail

using UniqueHGlobal = UniqueHandle<HGLOBAL, detail::FreeGlobal>;
using UniqueFile = UniqueHandle<HANDLE, detail::CloseKernelHandle, -1>;

// Owning COM interface pointer.
template <typename T>
class ComPtr {
public:
    ComPtr() noexcept = default;
    explicit ComPtr(T* p) noexcept : p_(p) {}
    ~ComPtr() { reset(); }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr(ComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ComPtr& operator=(ComPtr&& o) noexcept {
        if (this != &o) reset(std::exchange(o.p_, nullptr));
        return *this;
    }
    T* get() const noexcept { return p_; }
    T* operator->() const noexcept { return p_; }
    T** put() noexcept { reset(); return &p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    T* release() noexcept { return std::exchange(p_, nullptr); }
    void reset(T* p = nullptr) noexcept {
        T* old = std::exchange(p_, p);
        if (old) old->Release();
    }

private:
    T* p_ = nullptr;
};

}  // namespace base
