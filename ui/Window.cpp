#include "ui/Window.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "base/Gbk936.h"
#include "ui/Dialogs.h"
#include "ui/Internal.h"
#include "ui/MessageLoop.h"
#include "ui/Screen.h"

namespace tk {

using base::Narrow;
using base::Wide;
using namespace internal;

namespace {

constexpr int kControlIdBase = 1000;
constexpr UINT kMenuBase = 40000;

struct EventFrame {
    Window* window;
    Control* control;
};
std::vector<EventFrame>& EventStack() {
    static std::vector<EventFrame> stack;
    return stack;
}

}  // namespace

namespace internal {
EventScope::EventScope(Window* w, Control* c) { EventStack().push_back({w, c}); }
EventScope::~EventScope() { EventStack().pop_back(); }
}  // namespace internal

Window* EventWindow() { return EventStack().empty() ? nullptr : EventStack().back().window; }
Control* EventControl() { return EventStack().empty() ? nullptr : EventStack().back().control; }

namespace {

std::unique_ptr<Control> MakeControl(Window& w, const ControlDef& def) {
    switch (def.kind) {
        case ControlKind::Edit: return std::make_unique<EditBox>(w, def);
        case ControlKind::Button: return std::make_unique<Button>(w, def);
        case ControlKind::Label: return std::make_unique<Label>(w, def);
        case ControlKind::CheckBox: return std::make_unique<CheckBox>(w, def);
        case ControlKind::RadioButton: return std::make_unique<RadioButton>(w, def);
        case ControlKind::ComboBox: return std::make_unique<ComboBox>(w, def);
        case ControlKind::PictureBox: return std::make_unique<PictureBox>(w, def);
        case ControlKind::GroupBox:
        case ControlKind::ShapeBox: return std::make_unique<ContainerBox>(w, def);
        case ControlKind::Canvas: return std::make_unique<Canvas>(w, def);
        case ControlKind::TabControl: return std::make_unique<TabControl>(w, def);
        case ControlKind::ListView: return std::make_unique<ListView>(w, def);
        case ControlKind::ScrollBar: return std::make_unique<ScrollBar>(w, def);
        case ControlKind::Browser: return std::make_unique<Browser>(w, def);
    }
    return std::make_unique<Label>(w, def);
}

}  // namespace

Window* Window::Load(const WindowDef& def, Window* owner, bool modal) {
    Startup();
    auto* w = new Window(def);
    w->Build(owner);
    if (!w->hwnd_) {
        delete w;
        return nullptr;
    }
    if (!modal) return w;

    // Modal: the owner (or every other window of the program) waits for this one.
    std::vector<HWND> disabled;
    for (Window* other : LiveWindows()) {
        if (other == w) continue;
        if (owner && other != owner) continue;
        if (::IsWindowEnabled(other->hwnd_)) {
            ::EnableWindow(other->hwnd_, FALSE);
            disabled.push_back(other->hwnd_);
        }
    }
    HWND hwnd = w->hwnd_;
    MSG msg;
    while (::IsWindow(hwnd)) {
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0) ::PostQuitMessage(static_cast<int>(msg.wParam));
            if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    for (HWND h : disabled)
        if (::IsWindow(h)) ::EnableWindow(h, TRUE);
    return nullptr;
}

Window* Window::Find(const std::string& name) {
    for (Window* w : LiveWindows())
        if (w->def_.name == name) return w;
    return nullptr;
}

Window* Window::FromHwnd(HWND hwnd) {
    for (Window* w : LiveWindows())
        if (w->hwnd_ == hwnd) return w;
    return nullptr;
}

void Window::Build(Window* owner) {
    const DWORD style = def_.border ? (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN)
                                    : (WS_POPUP | WS_CLIPCHILDREN);
    const SIZE screen = ScreenSize();
    const int x = std::max<int>(0, (screen.cx - def_.width) / 2);
    const int y = std::max<int>(0, (screen.cy - def_.height) / 2);
    ::CreateWindowExW(0, kWindowClass, Wide(def_.caption).c_str(), style, x, y, def_.width, def_.height,
                      owner ? owner->hwnd_ : nullptr, nullptr, Instance(), this);
    if (!hwnd_) return;
    LiveWindows().push_back(this);

    for (const MenuDef& menu : def_.menus)
        for (const MenuItemDef& item : menu.items) menuItems_.push_back(&item);

    int id = kControlIdBase;
    for (const ControlDef& cd : def_.controls) {
        std::unique_ptr<Control> c = MakeControl(*this, cd);
        HWND parent = hwnd_;
        if (!cd.parent.empty()) {
            if (Control* p = ControlNamed(cd.parent)) parent = p->Hwnd();
        }
        c->Create(parent, id++);
        if (!c->Hwnd()) continue;
        byHwnd_[c->Hwnd()] = c.get();
        byName_[cd.name] = c.get();
        controls_.push_back(std::move(c));
    }
    for (auto& c : controls_)
        if (auto* tab = dynamic_cast<TabControl*>(c.get())) UpdatePages(tab);

    built_ = true;
    std::weak_ptr<bool> alive = alive_;
    Event e;
    e.kind = EventKind::Created;
    e.window = this;
    Raise(e);
    if (alive.expired()) return;  // the created handler destroyed the window
    if (def_.visible && !::IsWindowVisible(hwnd_)) {
        ::ShowWindow(hwnd_, SW_SHOW);
        ::UpdateWindow(hwnd_);
    }
}

void Window::UpdatePages(TabControl* tab) {
    const int page = tab->Page();
    for (auto& c : controls_) {
        if (c->Def().parent != tab->Name()) continue;
        c->ApplyShown(c->Def().page < 0 || c->Def().page == page);
        if (auto* edit = dynamic_cast<EditBox*>(c.get()); edit && edit->SpinHwnd())
            ::ShowWindow(edit->SpinHwnd(), edit->Visible() && edit->pageShown_ ? SW_SHOWNA : SW_HIDE);
    }
}

void Window::Destroy() {
    if (hwnd_) ::DestroyWindow(hwnd_);
}

std::string Window::Caption() const { return WindowText(hwnd_); }

void Window::SetCaption(const std::string& caption) { ::SetWindowTextW(hwnd_, Wide(caption).c_str()); }
bool Window::Visible() const { return ::IsWindowVisible(hwnd_) != FALSE; }
void Window::SetVisible(bool visible) { ::ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE); }

int Window::Left() const { return ScreenRect(hwnd_).left; }
int Window::Top() const { return ScreenRect(hwnd_).top; }
int Window::Width() const { return WidthOf(hwnd_); }
int Window::Height() const { return HeightOf(hwnd_); }

void Window::Move(std::optional<int> left, std::optional<int> top, std::optional<int> width,
                  std::optional<int> height) {
    ::SetWindowPos(hwnd_, nullptr, left.value_or(Left()), top.value_or(Top()), width.value_or(Width()),
                   height.value_or(Height()), SWP_NOZORDER | SWP_NOACTIVATE);
}

Control* Window::ControlNamed(const std::string& name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

Control* Window::ControlFromHwnd(HWND hwnd) const {
    const auto it = byHwnd_.find(hwnd);
    return it == byHwnd_.end() ? nullptr : it->second;
}

bool Window::HasBinding(const Control* control, EventKind kind) const {
    const std::string& name = control ? control->Name() : std::string();
    for (const Binding& b : def_.bindings)
        if (b.event == kind && b.control == name) return true;
    return false;
}

bool Window::Raise(Event& event) {
    if (!built_) return false;
    static const std::string kWindowItself;
    const std::string& name = event.control ? event.control->Name() : kWindowItself;
    for (const Binding& b : def_.bindings) {
        if (b.event != event.kind || b.control != name) continue;
        if (!b.handler) return false;
        // The handler may destroy this window: keep our own copy of it.
        Handler handler = b.handler;
        EventScope scope(this, event.control);
        handler(event);
        return true;
    }
    return false;
}

void Window::PopupMenu(const std::string& menuName) {
    const MenuDef* def = nullptr;
    for (const MenuDef& m : def_.menus)
        if (m.name == menuName) def = &m;
    if (!def) return;
    HMENU menu = ::CreatePopupMenu();
    if (!menu) return;
    for (const MenuItemDef& item : def->items) {
        const auto pos = std::find(menuItems_.begin(), menuItems_.end(), &item) - menuItems_.begin();
        if (item.separator) {
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else {
            ::AppendMenuW(menu, MF_STRING, kMenuBase + static_cast<UINT>(pos), Wide(item.caption).c_str());
        }
    }
    const UINT cmd = Dialogs().TrackPopup(hwnd_, menu, MousePosition());
    ::DestroyMenu(menu);
    if (cmd) RaiseMenuItem(cmd);
}

void Window::RaiseMenuItem(UINT id) {
    if (id < kMenuBase || id - kMenuBase >= menuItems_.size()) return;
    const MenuItemDef* item = menuItems_[id - kMenuBase];
    if (!item->handler) return;
    Handler handler = item->handler;
    Event e;
    e.kind = EventKind::Clicked;
    e.window = this;
    e.menuItem = item->name;
    EventScope scope(this, nullptr);
    handler(e);
}

bool Window::RaiseControlCommand(Control* c, int code) {
    Event e;
    e.window = this;
    e.control = c;
    switch (c->Kind()) {
        case ControlKind::Button:
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
            if (code != BN_CLICKED) return false;
            e.kind = EventKind::Clicked;
            break;
        case ControlKind::Edit:
            if (code != EN_CHANGE) return false;
            e.kind = EventKind::Changed;
            break;
        case ControlKind::ComboBox:
            if (code == CBN_SELCHANGE) {
                e.kind = EventKind::ItemSelected;
                e.item = static_cast<ComboBox*>(c)->Selection();
            } else if (code == CBN_EDITCHANGE) {
                e.kind = EventKind::ComboTextEdited;
            } else {
                return false;
            }
            break;
        case ControlKind::Label:
        case ControlKind::Browser:
            if (code == STN_CLICKED) {
                e.kind = EventKind::Clicked;
            } else if (code == STN_DBLCLK) {
                e.kind = EventKind::DoubleClick;
            } else {
                return false;
            }
            break;
        default: return false;
    }
    return Raise(e);
}

// Log-off and shutdown save like the close box, once per ending session; the
// session may still end.
void Window::SaveForSessionEnd() {
    if (sessionSaved_) return;
    sessionSaved_ = true;
    Event e;
    e.kind = EventKind::QueryClose;
    e.window = this;
    e.sessionEnding = true;
    Raise(e);
}

LRESULT Window::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_COMMAND:
            if (lp != 0) {
                if (Control* c = ControlFromHwnd(reinterpret_cast<HWND>(lp))) RaiseControlCommand(c, HIWORD(wp));
            } else if (HIWORD(wp) == 0) {
                RaiseMenuItem(LOWORD(wp));
            }
            return 0;
        case WM_NOTIFY: {
            const auto* nm = reinterpret_cast<const NMHDR*>(lp);
            Control* c = ControlFromHwnd(nm->hwndFrom);
            if (!c) break;
            Event e;
            e.window = this;
            e.control = c;
            if (c->Kind() == ControlKind::ListView) {
                // Only these codes carry an NMITEMACTIVATE; others (focus and the
                // like) are a bare NMHDR, so the code is looked at first.
                if (nm->code == NM_RCLICK) {
                    e.kind = EventKind::ItemRightClicked;
                } else if (nm->code == NM_DBLCLK) {
                    e.kind = EventKind::DoubleClick;
                } else if (nm->code == NM_CLICK) {
                    e.kind = EventKind::Clicked;
                } else {
                    break;
                }
                e.item = reinterpret_cast<const NMITEMACTIVATE*>(lp)->iItem;
                Raise(e);
            } else if (c->Kind() == ControlKind::TabControl && nm->code == TCN_SELCHANGE) {
                UpdatePages(static_cast<TabControl*>(c));
                e.kind = EventKind::PageChanged;
                e.item = static_cast<TabControl*>(c)->Page();
                Raise(e);
            }
            return 0;
        }
        case WM_VSCROLL:
        case WM_HSCROLL:
            if (auto* bar = dynamic_cast<ScrollBar*>(ControlFromHwnd(reinterpret_cast<HWND>(lp)))) {
                SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
                ::GetScrollInfo(bar->Hwnd(), SB_CTL, &si);
                if (bar->Scroll(LOWORD(wp), si.nTrackPos)) {
                    Event e;
                    e.kind = EventKind::PositionChanged;
                    e.window = this;
                    e.control = bar;
                    e.item = bar->Position();
                    Raise(e);
                }
                return 0;
            }
            break;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN: {
            Control* c = ControlFromHwnd(reinterpret_cast<HWND>(lp));
            if (!c || (!c->Def().textColour && !c->Def().backColour)) break;
            HDC dc = reinterpret_cast<HDC>(wp);
            if (c->Def().textColour) ::SetTextColor(dc, *c->Def().textColour);
            if (c->Def().backColour) {
                ::SetBkColor(dc, *c->Def().backColour);
                return reinterpret_cast<LRESULT>(c->BackBrush());
            }
            const int sys = msg == WM_CTLCOLOREDIT ? COLOR_WINDOW : COLOR_BTNFACE;
            ::SetBkColor(dc, ::GetSysColor(sys));
            return reinterpret_cast<LRESULT>(::GetSysColorBrush(sys));
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE: {
            Event e;
            e.kind = msg == WM_LBUTTONDOWN   ? EventKind::LeftDown
                     : msg == WM_LBUTTONUP   ? EventKind::LeftUp
                     : msg == WM_RBUTTONDOWN ? EventKind::RightDown
                     : msg == WM_RBUTTONUP   ? EventKind::RightUp
                     : msg == WM_MOUSEMOVE   ? EventKind::MouseMove
                                             : EventKind::DoubleClick;
            e.window = this;
            e.x = GET_X_LPARAM(lp);
            e.y = GET_Y_LPARAM(lp);
            e.modifiers = ModifierState();
            Raise(e);
            return 0;
        }
        case WM_SIZE: {
            Event e;
            e.kind = EventKind::Resized;
            e.window = this;
            Raise(e);
            return 0;
        }
        case WM_CLOSE: {
            std::weak_ptr<bool> alive = alive_;
            Event e;
            e.kind = EventKind::QueryClose;
            e.window = this;
            Raise(e);
            if (!alive.expired() && !e.cancel) ::DestroyWindow(hwnd_);
            return 0;
        }
        case WM_QUERYENDSESSION:
            SaveForSessionEnd();
            return TRUE;
        case WM_ENDSESSION:
            if (wp) {
                SaveForSessionEnd();
            } else {
                sessionSaved_ = false;  // the session goes on: a later end saves again
            }
            return 0;
        case WM_NCDESTROY: {
            alive_.reset();
            auto& live = LiveWindows();
            live.erase(std::remove(live.begin(), live.end(), this), live.end());
            if (live.empty() && LoopRunning()) ::PostQuitMessage(0);
            break;
        }
        default: break;
    }
    return ::DefWindowProcW(hwnd_, msg, wp, lp);
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Window* w = nullptr;
    if (msg == WM_NCCREATE) {
        w = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        w->hwnd_ = hwnd;
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(w));
    } else {
        w = reinterpret_cast<Window*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    if (!w) return ::DefWindowProcW(hwnd, msg, wp, lp);
    const LRESULT r = w->HandleMessage(msg, wp, lp);
    if (msg == WM_NCDESTROY) {
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        w->hwnd_ = nullptr;
        delete w;
    }
    return r;
}

}  // namespace tk
