// GBK source file: holds program texts.
#include "app/ScreenCapture.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/EditorNames.h"
#include "app/Globals.h"
#include "assets/Assets.h"

namespace app {

namespace {

std::function<tk::Bytes()>& SnapshotSource() {
    static std::function<tk::Bytes()> source;
    return source;
}

tk::Canvas* CaptureCanvas(tk::Window& w) { return w.Get<tk::Canvas>(kCaptureCanvas); }

// The snapshot decoded, once per capture: every mouse move of a drag shows it again.
tk::PictureObject& DecodedSnapshot() {
    static tk::PictureObject picture;
    return picture;
}

void OnCaptureWindowCreated(tk::Event& e) {
    tk::Window& w = *e.window;
    CaptureDragging = false;
    CaptureSelectionDone = false;
    ScreenSnapshot = SnapshotSource() ? SnapshotSource()() : VirtualScreenSnapshot();
    DecodedSnapshot() = tk::PictureObject(ScreenSnapshot);
    // The window covers every monitor, so canvas pixels are virtual-screen pixels
    // from its top-left corner, as the snapshot's are.
    const RECT screen = VirtualScreenRect();
    w.Move(screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top);
    if (tk::Canvas* canvas = CaptureCanvas(w)) {
        canvas->Move(0, 0, w.Width(), w.Height());
        canvas->SetPicture(DecodedSnapshot());
    }
}

void OnCaptureMouseDown(tk::Event& e) {
    if (CaptureSelectionDone) return;
    CaptureDragging = true;
    CaptureStartX = e.x;
    CaptureStartY = e.y;
}

void OnCaptureMouseMove(tk::Event& e) {
    if (!CaptureDragging) return;
    tk::Canvas* canvas = CaptureCanvas(*e.window);
    if (!canvas) return;
    canvas->SetPicture(DecodedSnapshot());  // erases the last square
    // A square: the side follows the horizontal distance only.
    canvas->OutlineRect(CaptureStartX, CaptureStartY, e.x, CaptureStartY + e.x - CaptureStartX);
}

void OnCaptureMouseUp(tk::Event& e) {
    if (CaptureSelectionDone) return;
    CaptureDragging = false;
    CaptureEndX = e.x;
    CaptureEndY = e.y;
    CaptureSelectionDone = true;
    if (tk::Control* buttons = e.window->Get(kCaptureButtons)) {
        buttons->Move(e.x, e.y);
        buttons->SetVisible(true);
        ::SetWindowPos(buttons->Hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void CloseCaptureWindow(tk::Event& e) { e.window->Destroy(); }

// The inside of the outline, clamped to the canvas; a side below one pixel
// (a drag to the left, a click without a drag) confirms nothing and cancels.
void ConfirmCapture(tk::Event& e) {
    tk::Window& w = *e.window;
    tk::Canvas* canvas = CaptureCanvas(w);
    const int left = CaptureStartX + 1;
    const int top = CaptureStartY + 1;
    int side = CaptureEndX - CaptureStartX - 2;
    if (canvas) side = std::min({side, canvas->Width() - left, canvas->Height() - top});
    if (!canvas || side < 1 || left < 0 || top < 0) {
        w.Destroy();
        return;
    }
    // The cut comes from the snapshot itself, without the outline drawn over it.
    canvas->SetPicture(DecodedSnapshot());
    canvas->CopyRect(left, top, side, side, 0, 0);
    canvas->Move(std::nullopt, std::nullopt, side, side);
    CapturedAvatar = canvas->Content();
    w.Destroy();
}

// The capture runs a loop of its own, and a close from the taskbar reaches the disabled
// editor meanwhile: the editor is looked up again afterwards, by name.
void CaptureInto(tk::Event& e, const char* avatarBox) {
    const std::string editorName = e.window ? e.window->Name() : std::string(editor::kWindow);
    const tk::Bytes bytes = RunScreenCapture();
    if (bytes.empty()) return;
    tk::Window* editor = tk::Window::Find(editorName);
    if (auto* box = editor ? editor->Get<tk::PictureBox>(avatarBox) : nullptr) box->SetPicture(bytes);
}

}  // namespace

tk::WindowDef ScreenCaptureWindowDef() {
    using tk::ControlKind;
    using tk::Ctl;
    using tk::EventKind;
    const RECT screen = VirtualScreenRect();
    const int width = screen.right - screen.left;
    const int height = screen.bottom - screen.top;
    const auto bytes = [](assets::Bytes b) { return tk::Bytes(b.begin(), b.end()); };
    tk::WindowDef def;
    def.name = kScreenCaptureWindowName;
    def.width = width;
    def.height = height;
    def.border = false;
    def.controls = {
        Ctl(ControlKind::Canvas, kCaptureCanvas, "", 0, 0, width, height)
            .Colour(RGB(255, 0, 0))
            .Cursor(bytes(assets::CaptureCursor()), 9, 5),
        Ctl(ControlKind::ShapeBox, kCaptureButtons, "", 0, 0, 69, 21).Hidden(),
        Ctl(ControlKind::Button, kCaptureCancel, "¡Á", 1, 1, 20, 19)
            .In(kCaptureButtons)
            .Picture(bytes(assets::CaptureCancelPicture())),
        Ctl(ControlKind::Button, kCaptureConfirm, "¡Ì", 20, 1, 48, 19)
            .In(kCaptureButtons)
            .Picture(bytes(assets::CaptureConfirmPicture())),
    };
    def.bindings = {
        {"", EventKind::Created, OnCaptureWindowCreated},
        {kCaptureCanvas, EventKind::LeftDown, OnCaptureMouseDown},
        {kCaptureCanvas, EventKind::MouseMove, OnCaptureMouseMove},
        {kCaptureCanvas, EventKind::LeftUp, OnCaptureMouseUp},
        {kCaptureCanvas, EventKind::DoubleClick, ConfirmCapture},
        {kCaptureCanvas, EventKind::RightUp, CloseCaptureWindow},
        {kCaptureConfirm, EventKind::Clicked, ConfirmCapture},
        {kCaptureCancel, EventKind::Clicked, CloseCaptureWindow},
    };
    return def;
}

tk::Bytes RunScreenCapture() {
    CapturedAvatar.clear();
    tk::Window::Load(ScreenCaptureWindowDef(), nullptr, true);
    DecodedSnapshot().Reset();  // a screen-sized bitmap
    return CapturedAvatar;
}

RECT VirtualScreenRect() {
    const int x = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int y = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    int w = ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
    int h = ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    if (w <= 0 || h <= 0) {
        const SIZE s = tk::ScreenSize();
        return RECT{0, 0, s.cx, s.cy};
    }
    return RECT{x, y, x + w, y + h};
}

tk::Bytes VirtualScreenSnapshot() {
    const RECT r = VirtualScreenRect();
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    HDC screen = ::GetDC(nullptr);
    if (!screen) return {};
    gfx::UniqueDC dc(::CreateCompatibleDC(screen));
    gfx::UniqueBitmap bitmap(::CreateCompatibleBitmap(screen, w, h));
    bool copied = false;
    if (dc && bitmap) {
        HGDIOBJ old = ::SelectObject(dc.get(), bitmap.get());
        copied = ::BitBlt(dc.get(), 0, 0, w, h, screen, r.left, r.top, SRCCOPY | CAPTUREBLT) != FALSE;
        ::SelectObject(dc.get(), old);
    }
    ::ReleaseDC(nullptr, screen);
    return copied ? tk::EncodePng(bitmap.get()) : tk::Bytes();
}

void SetScreenSnapshotSource(std::function<tk::Bytes()> source) { SnapshotSource() = std::move(source); }

void OnCaptureLeftAvatarClicked(tk::Event& e) { CaptureInto(e, editor::kLeftAvatar); }
void OnCaptureRightAvatarClicked(tk::Event& e) { CaptureInto(e, editor::kRightAvatar); }

}  // namespace app
