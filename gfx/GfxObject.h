#pragma once
// Common base of the drawing classes: one native GDI+ handle, the instance the
// object reports to, and the colour and text conversions every class uses.
#include "base/Gbk936.h"
#include "gfx/Gdip.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {

// One instance of the drawing library: its own GDI+ start-up and last status.
struct GfxInstance {
    ULONG_PTR GdiplusToken = 0;
    int GfxLastStatus = 0;

    bool StartGdiplus();
    bool StopGdiplus();
    void EnsureGdiplus();
    // Instance start routine: GDI+ if not yet started, then COM for the thread.
    void GfxModuleInit();

    // Records an operation's status; true exactly when it is Ok.
    bool Report(int status) {
        GfxLastStatus = status;
        return status == StatusOk;
    }
};

// The renderer's instance (also the editor's fonts, strips and spare canvas).
GfxInstance& RenderInstance();
// The export step's instance.
GfxInstance& OutputInstance();

void InitComMultithreaded();

// Base of every drawing class except the memory stream.
//
// A default-constructed object is the never-created object: valid, empty, and
// every operation on it defined. C++ copies are deleted so no native object can
// be released twice; a class's Copy() gives a view that shares the native
// objects and never releases them. Moving transfers ownership.
class GfxObject {
public:
    explicit GfxObject(GfxInstance& instance = RenderInstance()) noexcept : instance_(&instance) {}
    virtual ~GfxObject() = default;
    GfxObject(const GfxObject&) = delete;
    GfxObject& operator=(const GfxObject&) = delete;

    void* GetHandle() const noexcept { return handle_; }
    // Stores the handle and runs the class's hook; never releases what was held.
    void SetHandle(void* h) {
        handle_ = h;
        OnHandleSet(h);
    }
    static void* Alloc(std::size_t size);
    static void Free(void* p);

    GfxInstance& Instance() const noexcept { return *instance_; }
    bool IsCreated() const noexcept { return handle_ != nullptr; }
    // A view shares another object's native objects and must not release them.
    bool IsView() const noexcept { return view_; }
    // True when this object is responsible for releasing its handle.
    bool OwnsHandle() const noexcept { return handle_ != nullptr && !view_; }

protected:
    // The class's hook: middle levels store their typed copy, then call the leaf hook.
    virtual void OnHandleSet(void* /*h*/) {}

    bool Report(int status) const { return instance_->Report(status); }

    // For Copy(): share `from`'s handle as a view. Runs the hook.
    void ShareFrom(const GfxObject& from) {
        instance_ = from.instance_;
        view_ = true;
        SetHandle(from.handle_);
    }
    // A freshly created native object is owned, not a view.
    void AdoptHandle(void* h) {
        view_ = false;
        SetHandle(h);
    }
    // Moves base state; derived move operations re-run their hooks afterwards.
    GfxObject(GfxObject&& o) noexcept
        : instance_(o.instance_), handle_(std::exchange(o.handle_, nullptr)), view_(std::exchange(o.view_, false)) {}
    GfxObject& operator=(GfxObject&& o) noexcept {
        if (this != &o) {
            instance_ = o.instance_;
            handle_ = std::exchange(o.handle_, nullptr);
            view_ = std::exchange(o.view_, false);
        }
        return *this;
    }

private:
    GfxInstance* instance_;
    void* handle_ = nullptr;
    bool view_ = false;
};

// COLORREF 0x00BBGGRR -> ARGB 0xAARRGGBB; alpha 255 unless given.
ARGB ColorRefToArgb(COLORREF colour, std::optional<std::uint8_t> alpha = std::nullopt);
// ARGB -> COLORREF with a zero top byte; the alpha byte goes to `alpha`.
COLORREF ArgbToColorRef(ARGB argb, std::uint8_t& alpha);

// UTF-16LE bytes of the text (through code page 936, see base/Gbk936.h),
// terminating NUL included (two bytes per code unit).
std::vector<std::uint8_t> AnsiToWide(std::string_view text);

}  // namespace gfx
