// GBK source file: holds program texts.
#include <gtest/gtest.h>

#include <windows.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "app/EditorNames.h"
#include "app/Globals.h"
#include "app/ScreenCapture.h"
#include "ui/Toolkit.h"
#include "gfx/GfxBitmapCanvas.h"
#include "gfx/GfxObject.h"
#include "support/TestPictures.h"

// While a FreedBlocksKept lives, every block given back to the heap is overwritten and
// kept from the heap until it ends: a deleted object used meanwhile holds garbage, not
// its stale fields, and the use crashes instead of passing unseen. These operators
// replace the library's for this test executable; outside that scope they only free.
namespace {
struct KeptBlocks {
    bool keeping = false;
    std::size_t count = 0;
    void* blocks[1 << 16];
};
KeptBlocks g_kept;
}  // namespace

void operator delete(void* p) noexcept {
    if (p && g_kept.keeping && g_kept.count < std::size(g_kept.blocks)) {
        std::memset(p, 0xDD, _msize(p));
        g_kept.blocks[g_kept.count++] = p;
        return;
    }
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { ::operator delete(p); }

namespace {

using tk::ControlKind;
using tk::Ctl;
using tk::EventKind;
namespace ed = app::editor;

class FreedBlocksKept {
public:
    FreedBlocksKept() { g_kept.keeping = true; }
    ~FreedBlocksKept() {
        g_kept.keeping = false;
        for (std::size_t i = 0; i < g_kept.count; ++i) std::free(g_kept.blocks[i]);
        g_kept.count = 0;
    }
    FreedBlocksKept(const FreedBlocksKept&) = delete;
    FreedBlocksKept& operator=(const FreedBlocksKept&) = delete;
};

// Every pixel of the fixture snapshot tells where it lies.
COLORREF PatternAt(int x, int y) {
    return RGB(x & 0xFF, y & 0xFF, ((x >> 8) << 4) | (y >> 8));
}

tk::Bytes PatternSnapshot(int width, int height) {
    return testsupport::OpaquePngOfColours(width, height, PatternAt);
}

struct Decoded {
    explicit Decoded(const tk::Bytes& png) { loaded = bitmap.LoadFromBytes(png); }
    COLORREF At(int x, int y) {
        std::uint8_t alpha = 0;
        return gfx::ArgbToColorRef(bitmap.GetPixel(x, y), alpha);
    }
    gfx::GfxBitmapCanvas bitmap;
    bool loaded = false;
};

// The capture window runs its own modal loop: a thread timer dispatched inside it
// plays the script against the window, once.
std::function<void(tk::Window&)> g_script;
bool g_scriptRan = false;

void CALLBACK PlayScript(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    tk::Window* w = tk::Window::Find(app::kScreenCaptureWindowName);
    if (!w) return;
    g_scriptRan = true;
    g_script(*w);
}

tk::Bytes CaptureWith(std::function<void(tk::Window&)> script) {
    g_script = std::move(script);
    g_scriptRan = false;
    ::SetTimer(nullptr, 0, 1, PlayScript);
    tk::Bytes avatar = app::RunScreenCapture();
    EXPECT_TRUE(g_scriptRan);
    EXPECT_EQ(tk::Window::Find(app::kScreenCaptureWindowName), nullptr);
    return avatar;
}

HWND CanvasOf(tk::Window& w) { return w.Get<tk::Canvas>(app::kCaptureCanvas)->Hwnd(); }
void Mouse(tk::Window& w, UINT msg, int x, int y) {
    const WPARAM keys = msg == WM_LBUTTONDOWN || msg == WM_MOUSEMOVE ? MK_LBUTTON : 0;
    ::SendMessageW(CanvasOf(w), msg, keys, MAKELPARAM(x, y));
}
void Drag(tk::Window& w, int x0, int y0, int x1, int y1) {
    Mouse(w, WM_LBUTTONDOWN, x0, y0);
    Mouse(w, WM_MOUSEMOVE, (x0 + x1) / 2, y1 + 40);
    Mouse(w, WM_MOUSEMOVE, x1, y1);
    Mouse(w, WM_LBUTTONUP, x1, y1);
}
void Click(tk::Window& w, const char* button) { ::SendMessageW(w.Get<tk::Button>(button)->Hwnd(), BM_CLICK, 0, 0); }

class AppScreenCapture : public ::testing::Test {
protected:
    void SetUp() override {
        gfx::RenderInstance().EnsureGdiplus();
        const RECT r = app::VirtualScreenRect();
        width = r.right - r.left;
        height = r.bottom - r.top;
        snapshot = PatternSnapshot(width, height);
        ASSERT_FALSE(snapshot.empty());
        app::SetScreenSnapshotSource([this] { return snapshot; });
    }
    void TearDown() override { app::SetScreenSnapshotSource(nullptr); }

    // The avatar is side x side and shows the snapshot from (left, top).
    void ExpectCut(const tk::Bytes& avatar, int left, int top, int side) {
        Decoded d(avatar);
        ASSERT_TRUE(d.loaded);
        EXPECT_EQ(d.bitmap.GetWidth(), side);
        EXPECT_EQ(d.bitmap.GetHeight(), side);
        for (const POINT p : {POINT{0, 0}, POINT{side - 1, 0}, POINT{0, side - 1}, POINT{side - 1, side - 1},
                              POINT{side / 2, side / 3}})
            EXPECT_EQ(d.At(p.x, p.y), PatternAt(left + p.x, top + p.y)) << p.x << "," << p.y;
    }

    tk::Bytes snapshot;
    int width = 0, height = 0;
};

TEST_F(AppScreenCapture, DraggedSquareIsCutFromInsideItsOutline) {
    // Confirmed by the tick button or by a double click on the canvas.
    for (const bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "tick" : "double click");
        const tk::Bytes avatar = CaptureWith([byButton](tk::Window& w) {
            Drag(w, 100, 100, 300, 150);
            EXPECT_TRUE(app::CaptureSelectionDone);
            EXPECT_FALSE(app::CaptureDragging);
            tk::Control* box = w.Get(app::kCaptureButtons);
            EXPECT_TRUE(box->Visible());
            EXPECT_EQ(box->Left(), 300);
            EXPECT_EQ(box->Top(), 150);
            // The outline: the square hanging down from the start point's row.
            auto* canvas = w.Get<tk::Canvas>(app::kCaptureCanvas);
            EXPECT_EQ(canvas->PixelAt(100, 250), RGB(255, 0, 0));
            EXPECT_EQ(canvas->PixelAt(299, 120), RGB(255, 0, 0));
            EXPECT_EQ(canvas->PixelAt(150, 150), PatternAt(150, 150));
            if (byButton) {
                Click(w, app::kCaptureConfirm);
            } else {
                Mouse(w, WM_LBUTTONDOWN, 300, 150);  // the first click of the double click
                Mouse(w, WM_LBUTTONUP, 300, 150);
                Mouse(w, WM_LBUTTONDBLCLK, 300, 150);
            }
        });
        ExpectCut(avatar, 101, 101, 198);
        EXPECT_EQ(app::CapturedAvatar, avatar);
    }
}

// Each move shows the snapshot again with only the new square on it: a larger square
// then a smaller one and back, the mouse's height ignored.
TEST_F(AppScreenCapture, EachMoveShowsTheSnapshotWithOnlyTheNewSquare) {
    CaptureWith([](tk::Window& w) {
        auto* canvas = w.Get<tk::Canvas>(app::kCaptureCanvas);
        const COLORREF red = RGB(255, 0, 0);
        Mouse(w, WM_LBUTTONDOWN, 100, 100);
        int previous = 0;
        for (const POINT to : {POINT{300, 120}, POINT{180, 400}, POINT{250, 50}, POINT{140, 140}}) {
            SCOPED_TRACE(to.x);
            Mouse(w, WM_MOUSEMOVE, to.x, to.y);
            const int outer = to.x - 1;  // the right and bottom edges of the outline
            const int mid = (100 + outer) / 2;
            for (const POINT edge : {POINT{100, mid}, POINT{mid, 100}, POINT{outer, mid}, POINT{mid, outer}})
                EXPECT_EQ(canvas->PixelAt(edge.x, edge.y), red) << edge.x << "," << edge.y;
            for (const POINT snap : {POINT{101, 101}, POINT{mid, mid}, POINT{outer - 1, outer - 1}, POINT{outer + 1, mid},
                                     POINT{mid, outer + 1}, POINT{99, mid}, POINT{mid, 99}})
                EXPECT_EQ(canvas->PixelAt(snap.x, snap.y), PatternAt(snap.x, snap.y)) << snap.x << "," << snap.y;
            // The last square's outer edges are gone where the new square does not cover them.
            if (previous > to.x) {
                EXPECT_EQ(canvas->PixelAt(previous - 1, mid), PatternAt(previous - 1, mid));
                EXPECT_EQ(canvas->PixelAt(mid, previous - 1), PatternAt(mid, previous - 1));
            }
            previous = to.x;
        }
        Mouse(w, WM_RBUTTONUP, 10, 10);
    });
}

TEST_F(AppScreenCapture, SquareReachingPastTheCanvasIsClamped) {
    struct Case {
        int x0, y0, x1, y1;
        int side;
    };
    const Case cases[] = {
        {width - 100, height - 60, width - 10, height - 50, 59},  // too low: the height left decides
        {width - 100, 100, width + 50, 120, 99},                  // released past the right edge
    };
    for (const Case& c : cases) {
        const tk::Bytes avatar = CaptureWith([c](tk::Window& w) {
            Drag(w, c.x0, c.y0, c.x1, c.y1);
            Click(w, app::kCaptureConfirm);
        });
        ExpectCut(avatar, c.x0 + 1, c.y0 + 1, c.side);
    }
}

TEST_F(AppScreenCapture, NoSquareOrACancelGivesNothing) {
    const std::vector<std::pair<std::string, std::function<void(tk::Window&)>>> cases = {
        {"click without a drag", [](tk::Window& w) { Drag(w, 200, 200, 200, 200); Click(w, app::kCaptureConfirm); }},
        {"a side of zero", [](tk::Window& w) { Drag(w, 200, 200, 202, 260); Click(w, app::kCaptureConfirm); }},
        {"drag to the left", [](tk::Window& w) { Drag(w, 300, 200, 100, 250); Click(w, app::kCaptureConfirm); }},
        {"double click before any drag",
         [](tk::Window& w) {
             Mouse(w, WM_LBUTTONDOWN, 50, 50);
             Mouse(w, WM_LBUTTONUP, 50, 50);
             Mouse(w, WM_LBUTTONDBLCLK, 50, 50);
         }},
        {"cross button", [](tk::Window& w) { Drag(w, 100, 100, 300, 150); Click(w, app::kCaptureCancel); }},
        {"right button", [](tk::Window& w) { Drag(w, 100, 100, 300, 150); Mouse(w, WM_RBUTTONUP, 10, 10); }},
    };
    for (const auto& [name, script] : cases) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(CaptureWith(script).empty());
        EXPECT_TRUE(app::CapturedAvatar.empty());
    }
}

TEST_F(AppScreenCapture, ReleasingTheButtonEndsTheSelection) {
    const tk::Bytes avatar = CaptureWith([](tk::Window& w) {
        Drag(w, 100, 100, 300, 150);
        Drag(w, 400, 400, 700, 420);  // ignored: the selection is done
        EXPECT_EQ(w.Get(app::kCaptureButtons)->Left(), 300);
        Click(w, app::kCaptureConfirm);
    });
    ExpectCut(avatar, 101, 101, 198);
}

// A stand-in editor: the two avatar boxes and their capture buttons, under the editor's name.
tk::Window* LoadAvatarEditor() {
    tk::WindowDef def;
    def.name = ed::kWindow;
    def.width = 300;
    def.height = 200;
    def.visible = false;
    def.controls = {
        Ctl(ControlKind::PictureBox, ed::kLeftAvatar, "", 10, 10, 80, 80),
        Ctl(ControlKind::PictureBox, ed::kRightAvatar, "", 100, 10, 80, 80),
        Ctl(ControlKind::Button, ed::kCaptureLeftAvatar, "½ØÍ¼", 10, 100, 60, 24),
        Ctl(ControlKind::Button, ed::kCaptureRightAvatar, "½ØÍ¼", 100, 100, 60, 24),
    };
    def.bindings = {
        {ed::kCaptureLeftAvatar, EventKind::Clicked, app::OnCaptureLeftAvatarClicked},
        {ed::kCaptureRightAvatar, EventKind::Clicked, app::OnCaptureRightAvatarClicked},
    };
    return tk::Window::Load(def);
}

TEST_F(AppScreenCapture, AvatarButtonsTakeOnlyAConfirmedSquare) {
    tk::Window* editor = LoadAvatarEditor();
    ASSERT_NE(editor, nullptr);
    auto clickAndPlay = [editor](const char* button, std::function<void(tk::Window&)> script) {
        g_script = std::move(script);
        g_scriptRan = false;
        ::SetTimer(nullptr, 0, 1, PlayScript);
        ::SendMessageW(editor->Get<tk::Button>(button)->Hwnd(), BM_CLICK, 0, 0);
        EXPECT_TRUE(g_scriptRan);
    };
    auto confirm = [](tk::Window& w) { Drag(w, 100, 100, 300, 150); Click(w, app::kCaptureConfirm); };
    auto cancel = [](tk::Window& w) { Drag(w, 10, 10, 50, 20); Click(w, app::kCaptureCancel); };

    const tk::Bytes original = editor->Get<tk::PictureBox>(ed::kRightAvatar)->Picture();
    clickAndPlay(ed::kCaptureLeftAvatar, confirm);
    const tk::Bytes first = editor->Get<tk::PictureBox>(ed::kLeftAvatar)->Picture();
    ExpectCut(first, 101, 101, 198);
    EXPECT_EQ(editor->Get<tk::PictureBox>(ed::kRightAvatar)->Picture(), original);
    // A cancelled second capture leaves the first one's picture.
    clickAndPlay(ed::kCaptureLeftAvatar, cancel);
    EXPECT_EQ(editor->Get<tk::PictureBox>(ed::kLeftAvatar)->Picture(), first);
    clickAndPlay(ed::kCaptureRightAvatar, confirm);
    EXPECT_EQ(editor->Get<tk::PictureBox>(ed::kRightAvatar)->Picture(), first);
    EXPECT_TRUE(::IsWindowEnabled(editor->Hwnd()));  // the modal capture gave the editor back
    editor->Destroy();
}

// The editor closed while the capture runs (a close from the taskbar reaches the
// disabled window): the confirmed square goes nowhere and nothing touches the gone
// window; an editor that stays gets it.
TEST_F(AppScreenCapture, AvatarGoesOnlyToAnEditorThatIsStillThere) {
    enum class Editor { Stays, ClosedByMessage, Destroyed };
    struct Case {
        const char* name;
        Editor editor;
    };
    const Case cases[] = {
        {"stays", Editor::Stays},
        {"WM_CLOSE posted", Editor::ClosedByMessage},
        {"destroyed", Editor::Destroyed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tk::Window* editor = LoadAvatarEditor();
        ASSERT_NE(editor, nullptr);
        const HWND editorHwnd = editor->Hwnd();
        g_script = [&c, editorHwnd](tk::Window& w) {
            Drag(w, 100, 100, 300, 150);
            if (c.editor == Editor::Destroyed) {
                ::DestroyWindow(editorHwnd);
                Click(w, app::kCaptureConfirm);
            } else {
                // Both go through the capture's loop, the close first.
                if (c.editor == Editor::ClosedByMessage) ::PostMessageW(editorHwnd, WM_CLOSE, 0, 0);
                ::PostMessageW(w.Get<tk::Button>(app::kCaptureConfirm)->Hwnd(), BM_CLICK, 0, 0);
            }
        };
        g_scriptRan = false;
        ::SetTimer(nullptr, 0, 1, PlayScript);
        {
            FreedBlocksKept kept;
            ::SendMessageW(editor->Get<tk::Button>(ed::kCaptureLeftAvatar)->Hwnd(), BM_CLICK, 0, 0);
        }
        EXPECT_TRUE(g_scriptRan);
        EXPECT_EQ(tk::Window::Find(app::kScreenCaptureWindowName), nullptr);
        ExpectCut(app::CapturedAvatar, 101, 101, 198);
        if (c.editor == Editor::Stays) {
            ASSERT_EQ(tk::Window::Find(ed::kWindow), editor);
            ExpectCut(editor->Get<tk::PictureBox>(ed::kLeftAvatar)->Picture(), 101, 101, 198);
            EXPECT_TRUE(::IsWindowEnabled(editorHwnd));
            editor->Destroy();
        } else {
            EXPECT_FALSE(::IsWindow(editorHwnd));
            EXPECT_EQ(tk::Window::Find(ed::kWindow), nullptr);
        }
    }
}

TEST_F(AppScreenCapture, RealSnapshotCoversTheVirtualScreen) {
    app::SetScreenSnapshotSource(nullptr);
    const tk::Bytes avatar = CaptureWith([](tk::Window& w) {
        EXPECT_EQ(w.Left(), ::GetSystemMetrics(SM_XVIRTUALSCREEN));
        EXPECT_EQ(w.Top(), ::GetSystemMetrics(SM_YVIRTUALSCREEN));
        EXPECT_EQ(w.Width(), ::GetSystemMetrics(SM_CXVIRTUALSCREEN));
        EXPECT_EQ(w.Height(), ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
        EXPECT_EQ(w.Get<tk::Canvas>(app::kCaptureCanvas)->Width(), w.Width());
        Decoded shot(app::ScreenSnapshot);
        EXPECT_TRUE(shot.loaded);
        EXPECT_EQ(shot.bitmap.GetWidth(), ::GetSystemMetrics(SM_CXVIRTUALSCREEN));
        EXPECT_EQ(shot.bitmap.GetHeight(), ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
        Mouse(w, WM_RBUTTONUP, 5, 5);
    });
    EXPECT_TRUE(avatar.empty());
}

TEST_F(AppScreenCapture, CanvasCursorAndButtonPicturesComeWithTheWindow) {
    HCURSOR cursor = nullptr;
    CaptureWith([&cursor](tk::Window& w) {
        tk::Control* canvas = w.Get(app::kCaptureCanvas);
        cursor = canvas->Cursor();
        ASSERT_NE(cursor, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(::GetIconInfo(cursor, &info));
        gfx::UniqueBitmap mask(info.hbmMask), colour(info.hbmColor);
        EXPECT_FALSE(info.fIcon);
        EXPECT_EQ(info.xHotspot, 9u);
        EXPECT_EQ(info.yHotspot, 5u);
        BITMAP bm{};
        ASSERT_TRUE(::GetObjectW(colour.get(), sizeof bm, &bm));
        EXPECT_EQ(bm.bmWidth, 32);
        EXPECT_EQ(bm.bmHeight, 32);
        ::SendMessageW(canvas->Hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(canvas->Hwnd()),
                       MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(::GetCursor(), cursor);

        // The red cross and the tick over the button face; the captions stay the texts.
        struct Case {
            const char* name;
            const char* caption;
            int width, height;
            POINT stroke;
        };
        const Case cases[] = {
            {app::kCaptureCancel, "¡Á", 12, 12, {6, 6}},
            {app::kCaptureConfirm, "¡Ì", 16, 12, {6, 9}},
        };
        for (const Case& c : cases) {
            auto* button = w.Get<tk::Button>(c.name);
            EXPECT_EQ(button->Text(), c.caption);
            const auto shown = reinterpret_cast<HBITMAP>(::SendMessageW(button->Hwnd(), BM_GETIMAGE, IMAGE_BITMAP, 0));
            ASSERT_NE(shown, nullptr);
            ASSERT_TRUE(::GetObjectW(shown, sizeof bm, &bm));
            EXPECT_EQ(bm.bmWidth, c.width);
            EXPECT_EQ(bm.bmHeight, c.height);
            HDC screen = ::GetDC(nullptr);
            gfx::UniqueDC dc(::CreateCompatibleDC(screen));
            ::ReleaseDC(nullptr, screen);
            HGDIOBJ old = ::SelectObject(dc.get(), shown);
            EXPECT_EQ(::GetPixel(dc.get(), 0, 0), ::GetSysColor(COLOR_BTNFACE));
            const COLORREF stroke = ::GetPixel(dc.get(), c.stroke.x, c.stroke.y);
            ::SelectObject(dc.get(), old);
            if (c.name == app::kCaptureCancel) {
                EXPECT_GT(GetRValue(stroke), 180);
                EXPECT_LT(GetGValue(stroke), 80);
            } else {
                EXPECT_GT(GetGValue(stroke), 100);
                EXPECT_LT(GetRValue(stroke), 80);
            }
        }
        Mouse(w, WM_RBUTTONUP, 5, 5);  // closed while its cursor is the current one
    });
    ICONINFO gone{};
    EXPECT_FALSE(::GetIconInfo(cursor, &gone));
}

}  // namespace
