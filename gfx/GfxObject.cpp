#include "gfx/GfxObject.h"

#include <cstring>
#include <utility>

namespace gfx {

bool IsWine() {
    static const bool wine = [] {
        HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
        return ntdll && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
    }();
    return wine;
}

GfxInstance& RenderInstance() {
    static GfxInstance instance;
    return instance;
}

GfxInstance& OutputInstance() {
    static GfxInstance instance;
    return instance;
}

bool GfxInstance::StartGdiplus() {
    if (GdiplusToken != 0) return true;
    Gdiplus::GdiplusStartupInput input;  // version 1, no callback, background thread, external codecs
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) token = 0;
    GdiplusToken = token;
    return GdiplusToken != 0;
}

bool GfxInstance::StopGdiplus() {
    if (GdiplusToken == 0) return false;
    Gdiplus::GdiplusShutdown(GdiplusToken);
    GdiplusToken = 0;
    return true;
}

void GfxInstance::EnsureGdiplus() {
    if (GdiplusToken == 0) StartGdiplus();
}

void InitComMultithreaded() {
    // Fails harmlessly when the window thread already entered a single-threaded apartment.
    (void)::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
}

void GfxInstance::GfxModuleInit() {
    EnsureGdiplus();
    InitComMultithreaded();
}

void* GfxObject::Alloc(std::size_t size) { return flat::GdipAlloc(size); }
void GfxObject::Free(void* p) { flat::GdipFree(p); }

ARGB ColorRefToArgb(COLORREF colour, std::optional<std::uint8_t> alpha) {
    std::uint8_t b[4] = {GetRValue(colour), GetGValue(colour), GetBValue(colour),
                         static_cast<std::uint8_t>(colour >> 24)};
    std::swap(b[0], b[2]);
    b[3] = alpha.value_or(255);
    return static_cast<ARGB>(b[0]) | static_cast<ARGB>(b[1]) << 8 | static_cast<ARGB>(b[2]) << 16 |
           static_cast<ARGB>(b[3]) << 24;
}

COLORREF ArgbToColorRef(ARGB argb, std::uint8_t& alpha) {
    alpha = static_cast<std::uint8_t>(argb >> 24);
    const std::uint8_t r = static_cast<std::uint8_t>(argb >> 16);
    const std::uint8_t g = static_cast<std::uint8_t>(argb >> 8);
    const std::uint8_t b = static_cast<std::uint8_t>(argb);
    return RGB(r, g, b);
}

std::vector<std::uint8_t> AnsiToWide(std::string_view text) {
    const std::wstring w = base::Wide(text);
    std::vector<std::uint8_t> bytes((w.size() + 1) * sizeof(wchar_t), 0);
    if (!w.empty()) std::memcpy(bytes.data(), w.data(), w.size() * sizeof(wchar_t));
    return bytes;
}

}  // namespace gfx
