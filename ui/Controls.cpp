/*
 * Creates and drives a window's child controls, built on Win32 common controls and a private pane
 * class. Each control's Create builds its window through Control::MakeWindow, which applies the
 * shared definition (position, caption, font, colours, cursor, visibility). MakeWindow also
 * subclasses the window with ControlSubclassProc, which turns mouse, wheel and key messages into
 * Events raised on the owning window. Pane-class windows paint through PaneProc, which finds the
 * Control from the pointer stored at creation and calls its Paint. Canvas keeps an off-screen
 * memory DC that its drawing calls change and Paint copies out, while PictureBox caches a reduced
 * bitmap for the current client size.
 */
#include "ui/Controls.h"

#include <windowsx.h>

#include <algorithm>
#include <climits>
#include <utility>

#include "base/Gbk936.h"
#include "base/Text.h"
#include "ui/Internal.h"
#include "ui/Pictures.h"

namespace tk {

using base::IntValue;
using base::Narrow;
using base::Wide;
using namespace internal;

namespace internal {

// The three kinds that hold child controls; ControlSubclassProc forwards their children's
// notifications to the owning window.
bool IsContainer(ControlKind k) {
    return k == ControlKind::GroupBox || k == ControlKind::ShapeBox || k == ControlKind::TabControl;
}

// GetKeyState sets the high bit of its SHORT result for a key that is down, which makes it
// negative. For example, holding Ctrl and Shift gives ModCtrl | ModShift.
int ModifierState() {
    int m = 0;
    if (::GetKeyState(VK_CONTROL) < 0) m |= ModCtrl;
    if (::GetKeyState(VK_SHIFT) < 0) m |= ModShift;
    if (::GetKeyState(VK_MENU) < 0) m |= ModAlt;
    return m;
}

// Window procedure of the pane class. The Control pointer passed as the creation parameter is
// stored in GWLP_USERDATA at WM_NCCREATE, so later messages can find it. Any message before that
// sees a null c and only gets default handling.
LRESULT CALLBACK PaneProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* c = reinterpret_cast<Control*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Only PictureBox and Canvas paint themselves; other pane windows, such as container boxes and
    // plain controls, get default handling.
    if (c && (c->Kind() == ControlKind::PictureBox || c->Kind() == ControlKind::Canvas)) {
        // Nonzero skips the background erase. Both Paint methods cover the whole client area, so
        // erasing first would only flicker.
        if (msg == WM_ERASEBKGND) return 1;
        if (msg == WM_PAINT) {
            PAINTSTRUCT ps;
            HDC dc = ::BeginPaint(hwnd, &ps);
            c->Paint(dc);
            ::EndPaint(hwnd, &ps);
            return 0;
        }
    }
    // The stored pointer is cleared as the window goes away, so the handle no longer refers to the
    // Control.
    if (msg == WM_NCDESTROY) ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    return ::DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace internal

// ---------------------------------------------------------------- controls

HWND Control::MakeWindow(const wchar_t* cls, DWORD style, DWORD exStyle, HWND parent, int id, int height) {
    // Visibility and tag are copied from the definition first, because SetVisible and ApplyShown
    // later work from visible_.
    visible_ = def_.visible;
    tag_ = def_.tag;
    // WS_CLIPSIBLINGS keeps overlapping sibling controls from painting over each other.
    style |= WS_CHILD | WS_CLIPSIBLINGS;
    if (visible_) style |= WS_VISIBLE;
    if (!def_.enabled) style |= WS_DISABLED;
    // this is the creation parameter that PaneProc stores for pane-class windows. Height is a
    // parameter rather than def_.height so a combo box can ask for room for its drop-down list.
    hwnd_ = ::CreateWindowExW(exStyle, cls, Wide(def_.caption).c_str(), style, def_.left, def_.top, def_.width, height,
                              parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Instance(), this);
    // On failure hwnd_ stays null and no font, brush, cursor or subclass is set up; callers test
    // the result before sending further messages.
    if (!hwnd_) return nullptr;
    HFONT font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    if (def_.font) {
        // A negative height asks CreateFontW for character height rather than cell height, so
        // font->size is the character height in logical units.
        font_.reset(::CreateFontW(-def_.font->size, 0, 0, 0, def_.font->bold ? FW_BOLD : FW_NORMAL, def_.font->italic,
                                  def_.font->underline, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                                  Wide(def_.font->face).c_str()));
        // If CreateFontW fails the stock GUI font stays. font_ holds the created font, because
        // WM_SETFONT does not take ownership of it.
        if (font_) font = static_cast<HFONT>(font_.get());
    }
    ::SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (def_.backColour) backBrush_.reset(::CreateSolidBrush(*def_.backColour));
    if (def_.cursor) cursor_ = MakeCursor(def_.cursor->picture, def_.cursor->hotX, def_.cursor->hotY);
    ::SetWindowSubclass(hwnd_, ControlSubclassProc, 1, reinterpret_cast<DWORD_PTR>(this));
    return hwnd_;
}

// A plain control is a pane-class window with no extra styles.
void Control::Create(HWND parent, int id) { MakeWindow(kPaneClass, 0, 0, parent, id, def_.height); }

namespace internal {

// The buffer has room for the terminator. The text is trimmed to the count GetWindowTextW actually
// copied, and a failed read gives an empty string.
std::string WindowText(HWND hwnd) {
    const int n = ::GetWindowTextLengthW(hwnd);
    std::wstring w(static_cast<std::size_t>(n) + 1, L'\0');
    const int got = ::GetWindowTextW(hwnd, w.data(), n + 1);
    w.resize(static_cast<std::size_t>(std::max(got, 0)));
    return base::Narrow(w);
}

RECT ScreenRect(HWND hwnd) {
    RECT r{};
    ::GetWindowRect(hwnd, &r);
    return r;
}
int WidthOf(HWND hwnd) {
    const RECT r = ScreenRect(hwnd);
    return r.right - r.left;
}
int HeightOf(HWND hwnd) {
    const RECT r = ScreenRect(hwnd);
    return r.bottom - r.top;
}
RECT RectInParent(HWND hwnd) {
    RECT r = ScreenRect(hwnd);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace internal

int Control::Left() const { return RectInParent(hwnd_).left; }
int Control::Top() const { return RectInParent(hwnd_).top; }
int Control::Width() const { return WidthOf(hwnd_); }
int Control::Height() const { return HeightOf(hwnd_); }

void Control::Move(std::optional<int> left, std::optional<int> top, std::optional<int> width,
                   std::optional<int> height) {
    // Each omitted argument keeps its current value. For example, Move(10, {}, {}, {}) sets the
    // left edge to 10 and keeps top, width and height.
    const RECT r = RectInParent(hwnd_);
    ::SetWindowPos(hwnd_, nullptr, left.value_or(r.left), top.value_or(r.top), width.value_or(r.right - r.left),
                   height.value_or(r.bottom - r.top), SWP_NOZORDER | SWP_NOACTIVATE);
    // The virtual hook lets a control react to its new size; Canvas resizes its backing surface
    // here.
    OnResized();
}

void Control::SetVisible(bool visible) {
    visible_ = visible;
    ApplyShown(pageShown_);
}

// The window shows only when both its own flag and the page flag are true. SW_SHOWNA shows it
// without activating it.
void Control::ApplyShown(bool pageShown) {
    pageShown_ = pageShown;
    ::ShowWindow(hwnd_, visible_ && pageShown_ ? SW_SHOWNA : SW_HIDE);
}

std::string Control::Text() const { return WindowText(hwnd_); }

void Control::SetText(const std::string& text) { ::SetWindowTextW(hwnd_, Wide(text).c_str()); }

void EditBox::Create(HWND parent, int id) {
    DWORD style = WS_TABSTOP;
    // Multiline boxes scroll vertically and keep Enter as a newline, while single-line boxes
    // scroll horizontally.
    style |= def_.multiline ? (ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL) : ES_AUTOHSCROLL;
    // An align of 1 centres the text and 2 right-aligns it; any other value leaves it
    // left-aligned.
    if (def_.align == 1) style |= ES_CENTER;
    if (def_.align == 2) style |= ES_RIGHT;
    if (!MakeWindow(WC_EDITW, style, WS_EX_CLIENTEDGE, parent, id, def_.height)) return;
    // A maxLength of zero or less keeps the control's default limit.
    if (def_.maxLength > 0) ::SendMessageW(hwnd_, EM_SETLIMITTEXT, static_cast<WPARAM>(def_.maxLength), 0);
    if (!def_.hint.empty()) ::SendMessageW(hwnd_, EM_SETCUEBANNER, FALSE, reinterpret_cast<LPARAM>(Wide(def_.hint).c_str()));
    // A spin control is added only for a non-empty range such as 0..10; equal or reversed bounds
    // give none.
    if (def_.spinMax > def_.spinMin) {
        // The up-down control is a zero-sized sibling on the same parent. It has no id and no
        // subclass, so it raises no Events itself. UDS_ALIGNRIGHT places it against the edit box
        // once the buddy is set.
        spin_ = ::CreateWindowExW(0, UPDOWN_CLASSW, nullptr,
                                  WS_CHILD | (def_.visible ? WS_VISIBLE : 0) | UDS_ALIGNRIGHT | UDS_ARROWKEYS |
                                      UDS_NOTHOUSANDS | UDS_SETBUDDYINT,
                                  0, 0, 0, 0, parent, nullptr, Instance(), nullptr);
        if (spin_) {
            ::SendMessageW(spin_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(hwnd_), 0);
            SetSpinRange(def_.spinMin, def_.spinMax);
            ::SendMessageW(spin_, UDM_SETPOS32, 0, IntValue(def_.caption));
            ::SetWindowTextW(hwnd_, Wide(def_.caption).c_str());
        }
    }
}

// The range is also stored in def_, so a range set before the spin window exists is kept; with no
// spin window only def_ changes.
void EditBox::SetSpinRange(int lo, int hi) {
    def_.spinMin = lo;
    def_.spinMax = hi;
    if (spin_) ::SendMessageW(spin_, UDM_SETRANGE32, static_cast<WPARAM>(lo), hi);
}

void Button::Create(HWND parent, int id) {
    // The picture is laid over the face colour: a bitmap button draws no alpha.
    if (!def_.picture.empty())
        image_ = DecodePicture(def_.picture, nullptr, def_.backColour.value_or(::GetSysColor(COLOR_BTNFACE)));
    // BS_BITMAP is used only if decoding produced a bitmap; otherwise the caption shows and may
    // wrap over several lines.
    const DWORD style = BS_PUSHBUTTON | WS_TABSTOP | (image_ ? BS_BITMAP : BS_MULTILINE);
    if (MakeWindow(WC_BUTTONW, style, 0, parent, id, def_.height) && image_)
        ::SendMessageW(hwnd_, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(image_.get()));
}

void Label::Create(HWND parent, int id) {
    // SS_NOTIFY makes the static control report clicks. The align values follow the same 1 =
    // centre, 2 = right scheme as EditBox.
    DWORD style = SS_NOTIFY;
    style |= def_.align == 1 ? SS_CENTER : def_.align == 2 ? SS_RIGHT : SS_LEFT;
    MakeWindow(WC_STATICW, style, def_.frame ? WS_EX_STATICEDGE : 0, parent, id, def_.height);
}

void CheckBox::Create(HWND parent, int id) {
    if (MakeWindow(WC_BUTTONW, BS_AUTOCHECKBOX | WS_TABSTOP, 0, parent, id, def_.height)) SetChecked(def_.checked);
}

void RadioButton::Create(HWND parent, int id) {
    // WS_GROUP starts a new auto-radio group, so checking one button clears the others only up to
    // the next group start.
    if (MakeWindow(WC_BUTTONW, BS_AUTORADIOBUTTON | WS_TABSTOP | (def_.groupStart ? WS_GROUP : 0), 0, parent, id,
                   def_.height))
        SetChecked(def_.checked);
}

// An indeterminate state also counts as unchecked.
bool CheckBox::Checked() const { return ::SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED; }
void CheckBox::SetChecked(bool checked) {
    ::SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void ComboBox::Create(HWND parent, int id) {
    const DWORD style = (def_.editableCombo ? CBS_DROPDOWN | CBS_AUTOHSCROLL : CBS_DROPDOWNLIST) | WS_VSCROLL |
                        WS_TABSTOP;
    // For a combo box the creation height includes the dropped-down list, here 200 pixels more
    // than the definition's height.
    if (!MakeWindow(WC_COMBOBOXW, style, 0, parent, id, def_.height + 200)) return;
    for (std::size_t i = 0; i < def_.items.size(); ++i)
        AddItem(def_.items[i], i < def_.itemValues.size() ? def_.itemValues[i] : 0);
    // A selection index wins over the caption; the caption fills the text only when no index is
    // given.
    if (def_.selection >= 0) {
        SetSelection(def_.selection);
    } else if (!def_.caption.empty()) {
        SetText(def_.caption);
    }
    if (def_.editableCombo) {
        // Key and mouse events of the text part arrive at its own edit window.
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        // The edit child gets the same subclass and Control, so its events are raised as the combo
        // box's.
        if (::GetComboBoxInfo(hwnd_, &info) && info.hwndItem)
            ::SetWindowSubclass(info.hwndItem, ControlSubclassProc, 1, reinterpret_cast<DWORD_PTR>(this));
    }
}

// Returns CB_ERR, which is -1, when nothing is selected.
int ComboBox::Selection() const { return static_cast<int>(::SendMessageW(hwnd_, CB_GETCURSEL, 0, 0)); }
void ComboBox::SetSelection(int index) { ::SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(index), 0); }
int ComboBox::Count() const { return static_cast<int>(::SendMessageW(hwnd_, CB_GETCOUNT, 0, 0)); }

std::string ComboBox::ItemText(int index) const {
    const LRESULT n = ::SendMessageW(hwnd_, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    // An invalid index makes the length query fail, which gives an empty string.
    if (n == CB_ERR) return {};
    std::wstring w(static_cast<std::size_t>(n) + 1, L'\0');
    const LRESULT got = ::SendMessageW(hwnd_, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(w.data()));
    w.resize(got == CB_ERR ? 0 : static_cast<std::size_t>(got));
    return Narrow(w);
}

int ComboBox::ItemValue(int index) const {
    // An item value may be -1, which is also CB_ERR: check the index instead.
    if (index < 0 || index >= Count()) return 0;
    return static_cast<int>(::SendMessageW(hwnd_, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

int ComboBox::AddItem(const std::string& text, int value) {
    // Without CBS_SORT the item is appended. On failure the index is negative, no data is set, and
    // that negative index is returned.
    const LRESULT i = ::SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(text).c_str()));
    if (i >= 0) ::SendMessageW(hwnd_, CB_SETITEMDATA, static_cast<WPARAM>(i), static_cast<LPARAM>(value));
    return static_cast<int>(i);
}

void PictureBox::Create(HWND parent, int id) {
    // The picture is set only once the window exists, because SetPicture invalidates it.
    if (MakeWindow(kPaneClass, 0, def_.frame ? WS_EX_CLIENTEDGE : 0, parent, id, def_.height) && !def_.picture.empty())
        SetPicture(def_.picture);
}

void PictureBox::SetPicture(const Bytes& bytes) {
    // Dropping the reduced copy and its target size forces DisplayBitmap to build a new one for
    // the new picture.
    bytes_ = bytes;
    bitmap_ = DecodePicture(bytes_, &bitmapSize_, ::GetSysColor(COLOR_BTNFACE));
    shown_.reset();
    shownFor_ = SIZE{};
    ::InvalidateRect(hwnd_, nullptr, TRUE);
}

// Uses the decoded bitmap as it is when the client area is at least as large in both directions.
// Otherwise it builds a reduced copy with AreaReduce and reuses it until the client size changes.
// For example, a 400x300 picture in a 200x300 box is reduced once, and the result is cached under
// shownFor_ = 200x300.
HBITMAP PictureBox::DisplayBitmap() {
    if (!bitmap_) return nullptr;
    RECT rc{};
    ::GetClientRect(hwnd_, &rc);
    if (rc.right >= bitmapSize_.cx && rc.bottom >= bitmapSize_.cy) return bitmap_.get();
    if (!shown_ || shownFor_.cx != rc.right || shownFor_.cy != rc.bottom) {
        shown_ = AreaReduce(bitmap_.get(), bitmapSize_, rc.right, rc.bottom, &shownSize_);
        shownFor_ = SIZE{rc.right, rc.bottom};
    }
    // If the reduction fails, the full bitmap is used and Paint shrinks it with StretchBlt
    // instead.
    return shown_ ? shown_.get() : bitmap_.get();
}

// Stretches the chosen bitmap over the whole client area, so a small picture is enlarged and the
// aspect ratio follows the box.
void PictureBox::Paint(HDC dc) {
    RECT rc{};
    ::GetClientRect(hwnd_, &rc);
    HBITMAP shown = DisplayBitmap();
    if (!shown) {
        ::FillRect(dc, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
        return;
    }
    // The source size must match whichever bitmap DisplayBitmap returned.
    const SIZE size = shown == bitmap_.get() ? bitmapSize_ : shownSize_;
    gfx::UniqueDC mem(::CreateCompatibleDC(dc));
    HGDIOBJ old = ::SelectObject(mem.get(), shown);
    ::SetStretchBltMode(dc, HALFTONE);
    ::SetBrushOrgEx(dc, 0, 0, nullptr);
    ::StretchBlt(dc, 0, 0, rc.right, rc.bottom, mem.get(), 0, 0, size.cx, size.cy, SRCCOPY);
    ::SelectObject(mem.get(), old);
}

void Canvas::Create(HWND parent, int id) {
    if (!MakeWindow(kPaneClass, 0, 0, parent, id, def_.height)) return;
    // Gives the backing surface the definition's size before a picture is drawn, since SetPicture
    // does nothing without dc_.
    Resize(def_.width, def_.height);
    if (!def_.picture.empty()) SetPicture(def_.picture);
}

// Builds a new white surface of at least 1x1, copies the overlapping top-left part of the old one,
// then swaps it in; if any creation fails the old surface stays. For example, growing 100x50 to
// 200x80 keeps the old 100x50 pixels and fills the rest with white.
void Canvas::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    HDC screen = ::GetDC(nullptr);
    gfx::UniqueDC dc(::CreateCompatibleDC(screen));
    // The bitmap is made compatible with the screen, not with the new memory DC, which would give
    // a monochrome bitmap.
    gfx::UniqueBitmap surface(::CreateCompatibleBitmap(screen, width, height));
    ::ReleaseDC(nullptr, screen);
    if (!dc || !surface) return;
    HGDIOBJ old = ::SelectObject(dc.get(), surface.get());
    RECT all{0, 0, width, height};
    ::FillRect(dc.get(), &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    // The old surface is deselected before the moves below delete the old DC and then the old
    // bitmap, so no bitmap is deleted while it is still selected.
    if (dc_) {
        ::BitBlt(dc.get(), 0, 0, std::min<int>(width, size_.cx), std::min<int>(height, size_.cy), dc_.get(), 0, 0,
                 SRCCOPY);
        ::SelectObject(dc_.get(), oldBitmap_);
    }
    dc_ = std::move(dc);
    surface_ = std::move(surface);
    // The new DC's original bitmap is kept so the surface can be deselected later, in Content and
    // in the next Resize.
    oldBitmap_ = old;
    size_ = SIZE{width, height};
}

void Canvas::OnResized() {
    RECT rc{};
    ::GetClientRect(hwnd_, &rc);
    // The surface is rebuilt only when the size really differs, so drawings survive a Move that
    // keeps the size.
    if (rc.right != size_.cx || rc.bottom != size_.cy) Resize(rc.right, rc.bottom);
    ::InvalidateRect(hwnd_, nullptr, FALSE);
}

void Canvas::Paint(HDC dc) {
    RECT rc{};
    ::GetClientRect(hwnd_, &rc);
    ::FillRect(dc, &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    // A surface smaller than the window leaves the white fill showing around it.
    if (dc_) ::BitBlt(dc, 0, 0, size_.cx, size_.cy, dc_.get(), 0, 0, SRCCOPY);
}

void Canvas::SetPicture(const Bytes& bytes) {
    // Bytes are decoded only when a surface exists to draw them on.
    if (dc_) SetPicture(PictureObject(bytes));
}

void Canvas::SetPicture(const PictureObject& picture) {
    if (!dc_) return;
    // The picture is copied at its own size to the top-left corner, and anything past the surface
    // is clipped. An invalid picture still triggers a repaint.
    if (picture.Valid()) {
        gfx::UniqueDC mem(::CreateCompatibleDC(dc_.get()));
        HGDIOBJ old = ::SelectObject(mem.get(), picture.Handle());
        ::BitBlt(dc_.get(), 0, 0, picture.Size().cx, picture.Size().cy, mem.get(), 0, 0, SRCCOPY);
        ::SelectObject(mem.get(), old);
    }
    ::InvalidateRect(hwnd_, nullptr, FALSE);
}

void Canvas::OutlineRect(int left, int top, int right, int bottom) {
    if (!dc_) return;
    // One-pixel frame in textColour, or red when none is set. The null brush leaves the inside
    // untouched, and both old objects are reselected before the pen is deleted.
    gfx::UniqueGdiObject pen(::CreatePen(PS_SOLID, 1, def_.textColour.value_or(RGB(255, 0, 0))));
    HGDIOBJ oldPen = ::SelectObject(dc_.get(), pen.get());
    HGDIOBJ oldBrush = ::SelectObject(dc_.get(), ::GetStockObject(NULL_BRUSH));
    ::Rectangle(dc_.get(), left, top, right, bottom);
    ::SelectObject(dc_.get(), oldBrush);
    ::SelectObject(dc_.get(), oldPen);
    ::InvalidateRect(hwnd_, nullptr, FALSE);
}

void Canvas::CopyRect(int srcX, int srcY, int width, int height, int dstX, int dstY) {
    if (!dc_ || width <= 0 || height <= 0) return;
    // Through a copy of the area: source and target may overlap.
    gfx::UniqueDC mem(::CreateCompatibleDC(dc_.get()));
    // The temporary bitmap is compatible with dc_, so it has the same format as the surface.
    gfx::UniqueBitmap tmp(::CreateCompatibleBitmap(dc_.get(), width, height));
    if (!mem || !tmp) return;
    HGDIOBJ old = ::SelectObject(mem.get(), tmp.get());
    ::BitBlt(mem.get(), 0, 0, width, height, dc_.get(), srcX, srcY, SRCCOPY);
    ::BitBlt(dc_.get(), dstX, dstY, width, height, mem.get(), 0, 0, SRCCOPY);
    ::SelectObject(mem.get(), old);
    ::InvalidateRect(hwnd_, nullptr, FALSE);
}

Bytes Canvas::Content() const {
    if (!dc_) return {};
    // A bitmap must not be selected into a DC while GDI+ reads it.
    ::SelectObject(dc_.get(), oldBitmap_);
    Bytes bytes = EncodePng(surface_.get());
    ::SelectObject(dc_.get(), surface_.get());
    return bytes;
}

// GetPixel also returns CLR_INVALID for a point outside the surface.
COLORREF Canvas::PixelAt(int x, int y) const { return dc_ ? ::GetPixel(dc_.get(), x, y) : CLR_INVALID; }

void ContainerBox::Create(HWND parent, int id) {
    // WS_CLIPCHILDREN keeps the container from painting over its children. Non-group containers
    // are pane windows, with a static edge when framed.
    if (def_.kind == ControlKind::GroupBox) {
        MakeWindow(WC_BUTTONW, BS_GROUPBOX | WS_CLIPCHILDREN, 0, parent, id, def_.height);
    } else {
        MakeWindow(kPaneClass, WS_CLIPCHILDREN, def_.frame ? WS_EX_STATICEDGE : 0, parent, id, def_.height);
    }
}

void TabControl::Create(HWND parent, int id) {
    if (!MakeWindow(WC_TABCONTROLW, WS_CLIPCHILDREN | WS_TABSTOP, 0, parent, id, def_.height)) return;
    for (std::size_t i = 0; i < def_.items.size(); ++i) {
        std::wstring text = Wide(def_.items[i]);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        // TCM_INSERTITEMW copies the text, so the local string only has to last for the call.
        item.pszText = text.data();
        ::SendMessageW(hwnd_, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    if (def_.selection >= 0) ::SendMessageW(hwnd_, TCM_SETCURSEL, static_cast<WPARAM>(def_.selection), 0);
}

int TabControl::Page() const { return static_cast<int>(::SendMessageW(hwnd_, TCM_GETCURSEL, 0, 0)); }

// Setting the selection by message sends no TCN_SELCHANGE, so the window is told directly to
// update which page controls show.
void TabControl::SetPage(int page) {
    ::SendMessageW(hwnd_, TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
    window_.UpdatePages(this);
}

void ListView::Create(HWND parent, int id) {
    const DWORD style = (def_.iconView ? LVS_ICON : LVS_REPORT) | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_TABSTOP;
    if (!MakeWindow(WC_LISTVIEWW, style, WS_EX_CLIENTEDGE, parent, id, def_.height)) return;
    // Report-view styles only: an icon view ignores them, yet under Wine 8.0 they make
    // each inserted row cost about ten times as much.
    if (!def_.iconView)
        ::SendMessageW(hwnd_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    for (std::size_t i = 0; i < def_.columns.size(); ++i) {
        std::wstring text = Wide(def_.columns[i].caption);
        LVCOLUMNW col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        col.pszText = text.data();
        col.cx = def_.columns[i].width;
        // Each column's subitem number is its index, which SetCell and Cell use to address
        // columns.
        col.iSubItem = static_cast<int>(i);
        ::SendMessageW(hwnd_, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&col));
    }
}

void ListView::Clear() { ::SendMessageW(hwnd_, LVM_DELETEALLITEMS, 0, 0); }

// A negative image leaves LVIF_IMAGE off, so the row gets no image. The value is stored in lParam
// and read back by ItemValue. Returns the new row's index, or -1 on failure.
int ListView::AppendRow(const std::string& caption, int image, int value) {
    std::wstring text = Wide(caption);
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM | (image >= 0 ? LVIF_IMAGE : 0);
    // Past the end appends: no count asked first, one message less through the subclass
    // per row (each costs a round trip to the Wine server).
    item.iItem = INT_MAX;
    item.pszText = text.data();
    item.iImage = image;
    item.lParam = value;
    return static_cast<int>(::SendMessageW(hwnd_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

void ListView::SetCell(int row, int column, const std::string& text) {
    std::wstring w = Wide(text);
    LVITEMW item{};
    // Column 0 is the row caption itself, and higher columns are subitems.
    item.iSubItem = column;
    item.pszText = w.data();
    ::SendMessageW(hwnd_, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

std::string ListView::Cell(int row, int column) const {
    // Grows the buffer until the text fits: a fixed-size read would cut long texts.
    for (std::size_t size = 256;; size *= 4) {
        std::wstring w(size, L'\0');
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = w.data();
        item.cchTextMax = static_cast<int>(size);
        const LRESULT n = ::SendMessageW(hwnd_, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        if (n < 0) return {};
        // The text surely fits when the copied count plus the terminator is below the buffer size;
        // a count that fills the buffer may be cut. For example, 300 characters fail at 256 (301 <
        // 256 is false) and succeed at 1024. Once the buffer passes 1 << 24 characters, whatever
        // was read is returned.
        if (static_cast<std::size_t>(n) + 1 < size || size > (1u << 24)) {
            w.resize(static_cast<std::size_t>(n));
            return Narrow(w);
        }
    }
}

int ListView::RowCount() const { return static_cast<int>(::SendMessageW(hwnd_, LVM_GETITEMCOUNT, 0, 0)); }

int ListView::ItemValue(int row) const {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    // A failed lookup, for example a row past the end, gives 0.
    if (!::SendMessageW(hwnd_, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return 0;
    return static_cast<int>(item.lParam);
}

int ListView::Current() const {
    // Searching from -1 finds the first selected row; with single selection that is the selection,
    // or -1 if there is none.
    return static_cast<int>(::SendMessageW(hwnd_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// Clears selection and focus on every row (index -1) first, then sets both on the given row; a
// negative row leaves nothing selected.
void ListView::SetCurrent(int row) {
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = 0;
    ::SendMessageW(hwnd_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
    if (row < 0) return;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageW(hwnd_, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void ListView::SetImageList(HIMAGELIST list) {
    ::SendMessageW(hwnd_, LVM_SETIMAGELIST, def_.iconView ? LVSIL_NORMAL : LVSIL_SMALL, reinterpret_cast<LPARAM>(list));
    images_.reset(list);
}

void ScrollBar::Create(HWND parent, int id) {
    if (!MakeWindow(WC_SCROLLBARW, def_.horizontal ? SBS_HORZ : SBS_VERT, 0, parent, id, def_.height)) return;
    // The page value is only the step of a page click: the thumb reaches the maximum.
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_POS | SIF_PAGE, def_.scrollMin, def_.scrollMax, 0, def_.scrollPos, 0};
    ::SetScrollInfo(hwnd_, SB_CTL, &si, TRUE);
}

int ScrollBar::Position() const {
    SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, 0, 0};
    ::GetScrollInfo(hwnd_, SB_CTL, &si);
    return si.nPos;
}

void ScrollBar::SetPosition(int pos) {
    SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, pos, 0};
    ::SetScrollInfo(hwnd_, SB_CTL, &si, TRUE);
}

int ScrollBar::Minimum() const {
    SCROLLINFO si{sizeof si, SIF_RANGE, 0, 0, 0, 0, 0};
    ::GetScrollInfo(hwnd_, SB_CTL, &si);
    return si.nMin;
}

int ScrollBar::Maximum() const {
    SCROLLINFO si{sizeof si, SIF_RANGE, 0, 0, 0, 0, 0};
    ::GetScrollInfo(hwnd_, SB_CTL, &si);
    return si.nMax;
}

void ScrollBar::SetMaximum(int max) {
    // Keeps the current minimum. Only the range mask is sent, so the position and page stay as
    // they are.
    SCROLLINFO si{sizeof si, SIF_RANGE, Minimum(), max, 0, 0, 0};
    ::SetScrollInfo(hwnd_, SB_CTL, &si, TRUE);
}

// Applies a scroll-bar code to the current position and clamps it to the range, returning true
// only when the position changed. For example, at position 95 with range 0..100 and a page of 10,
// SB_PAGEDOWN gives 105, which is clamped to 100.
bool ScrollBar::Scroll(int code, int thumb) {
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    ::GetScrollInfo(hwnd_, SB_CTL, &si);
    int pos = si.nPos;
    // A page of zero or less steps by 1.
    const int page = std::max(def_.scrollPage, 1);
    switch (code) {
        case SB_LINEUP: pos -= 1; break;
        case SB_LINEDOWN: pos += 1; break;
        case SB_PAGEUP: pos -= page; break;
        case SB_PAGEDOWN: pos += page; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: pos = thumb; break;
        case SB_TOP: pos = si.nMin; break;
        case SB_BOTTOM: pos = si.nMax; break;
        // Other codes, such as SB_ENDSCROLL, leave the position alone.
        default: return false;
    }
    // The max keeps the upper bound from falling below nMin, which clamp requires.
    pos = std::clamp(pos, si.nMin, std::max(si.nMin, si.nMax));
    if (pos == si.nPos) return false;
    SetPosition(pos);
    return true;
}

void Browser::Create(HWND parent, int id) {
    // No browser engine here: the control shows the address it was sent to.
    MakeWindow(WC_STATICW, SS_NOTIFY | SS_LEFT | SS_ENDELLIPSIS, WS_EX_STATICEDGE, parent, id, def_.height);
}

void Browser::Navigate(const std::string& address) {
    // The address is kept and also shown as the caption.
    address_ = address;
    SetText(address);
}

// ---------------------------------------------------------------- control messages

namespace internal {

namespace {

// The coordinates are signed client coordinates of the control, so a point left of or above it
// gives negative values. Returns Raise's result, which makes the caller check that the window
// still exists.
bool RaiseMouse(Control* c, EventKind kind, LPARAM lp) {
    Event e;
    e.kind = kind;
    e.window = &c->Owner();
    e.control = c;
    e.x = GET_X_LPARAM(lp);
    e.y = GET_Y_LPARAM(lp);
    e.modifiers = ModifierState();
    return c->Owner().Raise(e);
}

}  // namespace

// Turns input messages into Events raised on the owner. Every message still goes on to
// DefSubclassProc unless a case returns early, so the control keeps its own behaviour.
LRESULT CALLBACK ControlSubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref) {
    auto* c = reinterpret_cast<Control*>(ref);
    bool raised = false;
    switch (msg) {
        case WM_LBUTTONDOWN: raised = RaiseMouse(c, EventKind::LeftDown, lp); break;
        case WM_LBUTTONUP: raised = RaiseMouse(c, EventKind::LeftUp, lp); break;
        case WM_LBUTTONDBLCLK:
            // A list view's double click raises no DoubleClick event here.
            if (c->Kind() != ControlKind::ListView) raised = RaiseMouse(c, EventKind::DoubleClick, lp);
            break;
        case WM_RBUTTONDOWN: raised = RaiseMouse(c, EventKind::RightDown, lp); break;
        case WM_RBUTTONUP: raised = RaiseMouse(c, EventKind::RightUp, lp); break;
        case WM_MOUSEMOVE: raised = RaiseMouse(c, EventKind::MouseMove, lp); break;
        case WM_MOUSEWHEEL: {
            Event e;
            e.kind = EventKind::Wheel;
            e.window = &c->Owner();
            e.control = c;
            // The delta is signed, in multiples of WHEEL_DELTA (120) per notch, and positive when
            // the wheel turns away from the user.
            e.wheel = GET_WHEEL_DELTA_WPARAM(wp);
            e.modifiers = ModifierState();
            raised = c->Owner().Raise(e);
            break;
        }
        case WM_KEYDOWN: {
            Event e;
            e.kind = EventKind::KeyDown;
            e.window = &c->Owner();
            e.control = c;
            // The key is the virtual-key code from wParam.
            e.key = static_cast<int>(wp);
            e.modifiers = ModifierState();
            raised = c->Owner().Raise(e);
            break;
        }
        case WM_ERASEBKGND:
            // A group box paints only its frame and caption; its children sit on
            // whatever was below, which on a fresh window is black.
            if (c->Kind() == ControlKind::GroupBox) {
                RECT rc{};
                ::GetClientRect(hwnd, &rc);
                // For WM_ERASEBKGND, wParam carries the DC to paint on.
                const HDC dc = reinterpret_cast<HDC>(wp);
                ::SetDCBrushColor(dc, c->Def().backColour.value_or(::GetSysColor(COLOR_BTNFACE)));
                ::FillRect(dc, &rc, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
                return 1;
            }
            break;
        case WM_CONTEXTMENU:
            // The program's own menu replaces the system one.
            if (c->Owner().HasBinding(c, EventKind::RightDown) || c->Owner().HasBinding(c, EventKind::RightUp)) return 0;
            break;
        case WM_SETCURSOR:
            // A custom cursor applies only over the client area, so borders and scroll bars keep
            // their system cursors, while handCursor applies anywhere.
            if (c->Cursor() && LOWORD(lp) == HTCLIENT) {
                ::SetCursor(c->Cursor());
                return TRUE;
            }
            if (c->Def().handCursor) {
                ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
                return TRUE;
            }
            break;
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_VSCROLL:
        case WM_HSCROLL:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORSCROLLBAR:
            // Containers pass their children's notifications on to the window.
            if (IsContainer(c->Kind()) && lp != 0) return ::SendMessageW(c->Owner().Hwnd(), msg, wp, lp);
            break;
        case WM_NCDESTROY:
            ::RemoveWindowSubclass(hwnd, ControlSubclassProc, 1);
            break;
        default: break;
    }
    // A handler may have destroyed the control with its window.
    if (raised && !::IsWindow(hwnd)) return 0;
    return ::DefSubclassProc(hwnd, msg, wp, lp);
}

}  // namespace internal

}  // namespace tk
