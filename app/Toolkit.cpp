#include "app/Toolkit.h"

#include <objbase.h>
#include <ole2.h>
#include <shlwapi.h>
#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "app/Dialogs.h"
#include "gfx/Gdip.h"
#include "gfx/GfxObject.h"

namespace tk {

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

namespace {

constexpr wchar_t kWindowClass[] = L"ChatShotWindow";
constexpr wchar_t kPaneClass[] = L"ChatShotPane";
constexpr int kControlIdBase = 1000;
constexpr UINT kMenuBase = 40000;

std::vector<Window*>& LiveWindows() {
    static std::vector<Window*> windows;
    return windows;
}

struct EventFrame {
    Window* window;
    Control* control;
};
std::vector<EventFrame>& EventStack() {
    static std::vector<EventFrame> stack;
    return stack;
}

bool g_loopRunning = false;
std::function<void()> g_endRoutine;
bool g_endRan = false;

HINSTANCE Instance() { return ::GetModuleHandleW(nullptr); }

bool IsContainer(ControlKind k) {
    return k == ControlKind::GroupBox || k == ControlKind::ShapeBox || k == ControlKind::TabControl;
}

int ModifierState() {
    int m = 0;
    if (::GetKeyState(VK_CONTROL) < 0) m |= ModCtrl;
    if (::GetKeyState(VK_SHIFT) < 0) m |= ModShift;
    if (::GetKeyState(VK_MENU) < 0) m |= ModAlt;
    return m;
}

// GDI+ for decoding and encoding pictures, started on first use; the process ends with it.
bool EnsurePictureGdiplus() {
    static ULONG_PTR token = 0;
    if (token == 0) {
        Gdiplus::GdiplusStartupInput input;
        if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) token = 0;
    }
    return token != 0;
}

LRESULT CALLBACK ControlSubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref);

LRESULT CALLBACK PaneProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* c = reinterpret_cast<Control*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (c && (c->Kind() == ControlKind::PictureBox || c->Kind() == ControlKind::Canvas)) {
        if (msg == WM_ERASEBKGND) return 1;
        if (msg == WM_PAINT) {
            PAINTSTRUCT ps;
            HDC dc = ::BeginPaint(hwnd, &ps);
            c->Paint(dc);
            ::EndPaint(hwnd, &ps);
            return 0;
        }
    }
    if (msg == WM_NCDESTROY) ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    return ::DefWindowProcW(hwnd, msg, wp, lp);
}

void RegisterClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = Instance();
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kWindowClass;
    ::RegisterClassExW(&wc);
    WNDCLASSEXW pc = wc;
    pc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    pc.lpfnWndProc = PaneProc;
    pc.hIcon = nullptr;
    pc.lpszClassName = kPaneClass;
    ::RegisterClassExW(&pc);
}

class EventScope {
public:
    EventScope(Window* w, Control* c) { EventStack().push_back({w, c}); }
    ~EventScope() { EventStack().pop_back(); }
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;
};

}  // namespace

Window* EventWindow() { return EventStack().empty() ? nullptr : EventStack().back().window; }
Control* EventControl() { return EventStack().empty() ? nullptr : EventStack().back().control; }

// ---------------------------------------------------------------- program

void Startup() {
    static bool started = false;
    if (started) return;
    started = true;
    // The shell dialogs need a single-threaded apartment; a later request for the
    // multithreaded one then fails harmlessly.
    (void)::OleInitialize(nullptr);
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_TAB_CLASSES |
                                             ICC_LISTVIEW_CLASSES | ICC_UPDOWN_CLASS | ICC_LINK_CLASS};
    ::InitCommonControlsEx(&icc);
    RegisterClasses();
}

void RunMessageLoop() {
    if (LiveWindows().empty()) return;
    g_loopRunning = true;
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    g_loopRunning = false;
}

void SetEndRoutine(std::function<void()> routine) { g_endRoutine = std::move(routine); }

void RunEndRoutine() {
    if (g_endRan) return;
    g_endRan = true;
    if (g_endRoutine) g_endRoutine();
}

void EndProgram(int exitCode) {
    RunEndRoutine();
    ::ExitProcess(static_cast<UINT>(exitCode));
}

int LiveWindowCount() { return static_cast<int>(LiveWindows().size()); }

// ---------------------------------------------------------------- pictures

gfx::UniqueBitmap DecodePicture(const Bytes& bytes, SIZE* size, COLORREF background) {
    if (size) *size = SIZE{};
    if (bytes.empty() || bytes.size() > 0x7FFFFFFF || !EnsurePictureGdiplus()) return {};
    gfx::ComPtr<IStream> stream(::SHCreateMemStream(bytes.data(), static_cast<UINT>(bytes.size())));
    if (!stream) return {};
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (gfx::flat::GdipCreateBitmapFromStream(stream.get(), &bitmap) != Gdiplus::Ok || !bitmap) return {};
    UINT w = 0, h = 0;
    gfx::flat::GdipGetImageWidth(bitmap, &w);
    gfx::flat::GdipGetImageHeight(bitmap, &h);
    HBITMAP hbm = nullptr;
    const Gdiplus::ARGB bg = gfx::ColorRefToArgb(background);
    const bool ok = gfx::flat::GdipCreateHBITMAPFromBitmap(bitmap, &hbm, bg) == Gdiplus::Ok && hbm;
    gfx::flat::GdipDisposeImage(bitmap);
    if (!ok) return {};
    if (size) *size = SIZE{static_cast<LONG>(w), static_cast<LONG>(h)};
    return gfx::UniqueBitmap(hbm);
}

HIMAGELIST MakeImageList(const std::vector<Bytes>& pictures, int width, int height) {
    HIMAGELIST list = ImageList_Create(width, height, ILC_COLOR32, static_cast<int>(pictures.size()), 0);
    if (!list) return nullptr;
    HDC screen = ::GetDC(nullptr);
    for (const Bytes& bytes : pictures) {
        SIZE size{};
        gfx::UniqueBitmap decoded = DecodePicture(bytes, &size);
        // Every cell gets exactly the list's size, whatever the picture's.
        gfx::UniqueBitmap cell(::CreateCompatibleBitmap(screen, width, height));
        gfx::UniqueDC dst(::CreateCompatibleDC(screen));
        HGDIOBJ oldDst = ::SelectObject(dst.get(), cell.get());
        RECT all{0, 0, width, height};
        ::FillRect(dst.get(), &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        if (decoded) {
            gfx::UniqueDC src(::CreateCompatibleDC(screen));
            HGDIOBJ oldSrc = ::SelectObject(src.get(), decoded.get());
            ::SetStretchBltMode(dst.get(), HALFTONE);
            ::StretchBlt(dst.get(), 0, 0, width, height, src.get(), 0, 0, size.cx, size.cy, SRCCOPY);
            ::SelectObject(src.get(), oldSrc);
        }
        ::SelectObject(dst.get(), oldDst);
        ImageList_Add(list, cell.get(), nullptr);
    }
    ::ReleaseDC(nullptr, screen);
    return list;
}

Bytes EncodePng(HBITMAP hbm) {
    if (!hbm || !EnsurePictureGdiplus()) return {};
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (gfx::flat::GdipCreateBitmapFromHBITMAP(hbm, nullptr, &bitmap) != Gdiplus::Ok || !bitmap) return {};
    static const CLSID kPng = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
    gfx::ComPtr<IStream> stream;
    Bytes out;
    if (SUCCEEDED(::CreateStreamOnHGlobal(nullptr, TRUE, stream.put())) &&
        gfx::flat::GdipSaveImageToStream(bitmap, stream.get(), &kPng, nullptr) == Gdiplus::Ok) {
        STATSTG st{};
        LARGE_INTEGER zero{};
        if (SUCCEEDED(stream->Stat(&st, STATFLAG_NONAME)) && st.cbSize.QuadPart < 0x7FFFFFFF &&
            SUCCEEDED(stream->Seek(zero, STREAM_SEEK_SET, nullptr))) {
            out.resize(static_cast<std::size_t>(st.cbSize.QuadPart));
            ULONG got = 0;
            if (FAILED(stream->Read(out.data(), static_cast<ULONG>(out.size()), &got))) got = 0;
            out.resize(got);
        }
    }
    gfx::flat::GdipDisposeImage(bitmap);
    return out;
}

Bytes ScreenSnapshot() {
    const SIZE s = ScreenSize();
    HDC screen = ::GetDC(nullptr);
    if (!screen) return {};
    gfx::UniqueDC dc(::CreateCompatibleDC(screen));
    gfx::UniqueBitmap bitmap(::CreateCompatibleBitmap(screen, s.cx, s.cy));
    if (dc && bitmap) {
        HGDIOBJ old = ::SelectObject(dc.get(), bitmap.get());
        ::BitBlt(dc.get(), 0, 0, s.cx, s.cy, screen, 0, 0, SRCCOPY | CAPTUREBLT);
        ::SelectObject(dc.get(), old);
    }
    ::ReleaseDC(nullptr, screen);
    return EncodePng(bitmap.get());
}

PictureObject::PictureObject(const Bytes& bytes) { bitmap_ = DecodePicture(bytes, &size_); }

namespace {

// Source samples and their shares for each of `to` cells covering `from` samples
// (to <= from): cell i averages the interval [i * from / to, (i + 1) * from / to).
std::vector<std::vector<std::pair<int, float>>> AreaWeights(int from, int to) {
    std::vector<std::vector<std::pair<int, float>>> cells(static_cast<std::size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double start = i * step;
        const double end = std::min<double>(from, (i + 1) * step);
        for (int s = static_cast<int>(start); s < end && s < from; ++s) {
            const double w = std::min<double>(end, s + 1) - std::max<double>(start, s);
            if (w > 0) cells[static_cast<std::size_t>(i)].emplace_back(s, static_cast<float>(w / step));
        }
    }
    return cells;
}

}  // namespace

gfx::UniqueBitmap AreaReduce(HBITMAP source, SIZE from, int width, int height, SIZE* size) {
    const int outW = std::min<int>(width, from.cx);
    const int outH = std::min<int>(height, from.cy);
    if (!source || outW <= 0 || outH <= 0) return {};
    const auto columns = AreaWeights(from.cx, outW);
    const auto rows = AreaWeights(from.cy, outH);

    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = outW;
    bi.bmiHeader.biHeight = -outH;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    gfx::UniqueBitmap out(::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!out || !bits) return {};
    auto* pixels = static_cast<std::uint32_t*>(bits);

    // Source rows are copied out a band at a time: a tall chat picture is not copied whole.
    constexpr int kBand = 256;
    BITMAPINFO bandInfo = bi;
    bandInfo.bmiHeader.biWidth = from.cx;
    bandInfo.bmiHeader.biHeight = -kBand;
    void* bandBits = nullptr;
    gfx::UniqueBitmap band(::CreateDIBSection(nullptr, &bandInfo, DIB_RGB_COLORS, &bandBits, nullptr, 0));
    gfx::UniqueDC srcDc(::CreateCompatibleDC(nullptr));
    gfx::UniqueDC bandDc(::CreateCompatibleDC(nullptr));
    if (!band || !bandBits || !srcDc || !bandDc) return {};
    HGDIOBJ oldSrc = ::SelectObject(srcDc.get(), source);
    HGDIOBJ oldBand = ::SelectObject(bandDc.get(), band.get());
    const auto* bandPixels = static_cast<const std::uint32_t*>(bandBits);
    int bandStart = -1;
    std::vector<float> sums(static_cast<std::size_t>(from.cx) * 3);
    for (int oy = 0; oy < outH; ++oy) {
        std::fill(sums.begin(), sums.end(), 0.0f);
        for (const auto& [sy, wy] : rows[static_cast<std::size_t>(oy)]) {
            if (bandStart < 0 || sy < bandStart || sy >= bandStart + kBand) {
                ::BitBlt(bandDc.get(), 0, 0, from.cx, std::min<int>(kBand, from.cy - sy), srcDc.get(), 0, sy, SRCCOPY);
                ::GdiFlush();
                bandStart = sy;
            }
            const std::uint32_t* line = bandPixels + static_cast<std::size_t>(sy - bandStart) * from.cx;
            for (int x = 0; x < from.cx; ++x) {
                const std::uint32_t c = line[x];
                float* s = &sums[static_cast<std::size_t>(x) * 3];
                s[0] += wy * static_cast<float>(c & 0xFF);
                s[1] += wy * static_cast<float>((c >> 8) & 0xFF);
                s[2] += wy * static_cast<float>((c >> 16) & 0xFF);
            }
        }
        std::uint32_t* target = pixels + static_cast<std::size_t>(oy) * outW;
        for (int ox = 0; ox < outW; ++ox) {
            float b = 0, g = 0, r = 0;
            for (const auto& [sx, wx] : columns[static_cast<std::size_t>(ox)]) {
                const float* s = &sums[static_cast<std::size_t>(sx) * 3];
                b += wx * s[0];
                g += wx * s[1];
                r += wx * s[2];
            }
            auto channel = [](float v) { return static_cast<std::uint32_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
            target[ox] = channel(r) << 16 | channel(g) << 8 | channel(b);
        }
    }
    ::SelectObject(bandDc.get(), oldBand);
    ::SelectObject(srcDc.get(), oldSrc);
    ::GdiFlush();
    if (size) *size = SIZE{outW, outH};
    return out;
}

// ---------------------------------------------------------------- controls

HWND Control::MakeWindow(const wchar_t* cls, DWORD style, DWORD exStyle, HWND parent, int id, int height) {
    visible_ = def_.visible;
    tag_ = def_.tag;
    style |= WS_CHILD | WS_CLIPSIBLINGS;
    if (visible_) style |= WS_VISIBLE;
    if (!def_.enabled) style |= WS_DISABLED;
    hwnd_ = ::CreateWindowExW(exStyle, cls, Wide(def_.caption).c_str(), style, def_.left, def_.top, def_.width, height,
                              parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Instance(), this);
    if (!hwnd_) return nullptr;
    HFONT font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    if (def_.font) {
        font_.reset(::CreateFontW(-def_.font->size, 0, 0, 0, def_.font->bold ? FW_BOLD : FW_NORMAL, def_.font->italic,
                                  def_.font->underline, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                                  Wide(def_.font->face).c_str()));
        if (font_) font = static_cast<HFONT>(font_.get());
    }
    ::SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (def_.backColour) backBrush_.reset(::CreateSolidBrush(*def_.backColour));
    ::SetWindowSubclass(hwnd_, ControlSubclassProc, 1, reinterpret_cast<DWORD_PTR>(this));
    return hwnd_;
}

void Control::Create(HWND parent, int id) { MakeWindow(kPaneClass, 0, 0, parent, id, def_.height); }

namespace {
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
}  // namespace

int Control::Left() const { return RectInParent(hwnd_).left; }
int Control::Top() const { return RectInParent(hwnd_).top; }
int Control::Width() const { return WidthOf(hwnd_); }
int Control::Height() const { return HeightOf(hwnd_); }

void Control::Move(std::optional<int> left, std::optional<int> top, std::optional<int> width,
                   std::optional<int> height) {
    const RECT r = RectInParent(hwnd_);
    ::SetWindowPos(hwnd_, nullptr, left.value_or(r.left), top.value_or(r.top), width.value_or(r.right - r.left),
                   height.value_or(r.bottom - r.top), SWP_NOZORDER | SWP_NOACTIVATE);
    OnResized();
}

void Control::SetVisible(bool visible) {
    visible_ = visible;
    ApplyShown(pageShown_);
}

void Control::ApplyShown(bool pageShown) {
    pageShown_ = pageShown;
    ::ShowWindow(hwnd_, visible_ && pageShown_ ? SW_SHOWNA : SW_HIDE);
}

std::string Control::Text() const {
    const int n = ::GetWindowTextLengthW(hwnd_);
    std::wstring w(static_cast<std::size_t>(n) + 1, L'\0');
    const int got = ::GetWindowTextW(hwnd_, w.data(), n + 1);
    w.resize(static_cast<std::size_t>(std::max(got, 0)));
    return Narrow(w);
}

void Control::SetText(const std::string& text) { ::SetWindowTextW(hwnd_, Wide(text).c_str()); }

void EditBox::Create(HWND parent, int id) {
    DWORD style = WS_TABSTOP;
    style |= def_.multiline ? (ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL) : ES_AUTOHSCROLL;
    if (def_.align == 1) style |= ES_CENTER;
    if (def_.align == 2) style |= ES_RIGHT;
    if (!MakeWindow(WC_EDITW, style, WS_EX_CLIENTEDGE, parent, id, def_.height)) return;
    if (def_.maxLength > 0) ::SendMessageW(hwnd_, EM_SETLIMITTEXT, static_cast<WPARAM>(def_.maxLength), 0);
    if (!def_.hint.empty()) ::SendMessageW(hwnd_, EM_SETCUEBANNER, FALSE, reinterpret_cast<LPARAM>(Wide(def_.hint).c_str()));
    if (def_.spinMax > def_.spinMin) {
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

void EditBox::SetSpinRange(int lo, int hi) {
    def_.spinMin = lo;
    def_.spinMax = hi;
    if (spin_) ::SendMessageW(spin_, UDM_SETRANGE32, static_cast<WPARAM>(lo), hi);
}

void Button::Create(HWND parent, int id) {
    MakeWindow(WC_BUTTONW, BS_PUSHBUTTON | BS_MULTILINE | WS_TABSTOP, 0, parent, id, def_.height);
}

void Label::Create(HWND parent, int id) {
    DWORD style = SS_NOTIFY;
    style |= def_.align == 1 ? SS_CENTER : def_.align == 2 ? SS_RIGHT : SS_LEFT;
    MakeWindow(WC_STATICW, style, def_.frame ? WS_EX_STATICEDGE : 0, parent, id, def_.height);
}

void CheckBox::Create(HWND parent, int id) {
    if (MakeWindow(WC_BUTTONW, BS_AUTOCHECKBOX | WS_TABSTOP, 0, parent, id, def_.height)) SetChecked(def_.checked);
}

void RadioButton::Create(HWND parent, int id) {
    if (MakeWindow(WC_BUTTONW, BS_AUTORADIOBUTTON | WS_TABSTOP | (def_.groupStart ? WS_GROUP : 0), 0, parent, id,
                   def_.height))
        SetChecked(def_.checked);
}

bool CheckBox::Checked() const { return ::SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED; }
void CheckBox::SetChecked(bool checked) {
    ::SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void ComboBox::Create(HWND parent, int id) {
    const DWORD style = (def_.editableCombo ? CBS_DROPDOWN | CBS_AUTOHSCROLL : CBS_DROPDOWNLIST) | WS_VSCROLL |
                        WS_TABSTOP;
    if (!MakeWindow(WC_COMBOBOXW, style, 0, parent, id, def_.height + 200)) return;
    for (std::size_t i = 0; i < def_.items.size(); ++i)
        AddItem(def_.items[i], i < def_.itemValues.size() ? def_.itemValues[i] : 0);
    if (def_.selection >= 0) {
        SetSelection(def_.selection);
    } else if (!def_.caption.empty()) {
        SetText(def_.caption);
    }
    if (def_.editableCombo) {
        // Key and mouse events of the text part arrive at its own edit window.
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        if (::GetComboBoxInfo(hwnd_, &info) && info.hwndItem)
            ::SetWindowSubclass(info.hwndItem, ControlSubclassProc, 1, reinterpret_cast<DWORD_PTR>(this));
    }
}

int ComboBox::Selection() const { return static_cast<int>(::SendMessageW(hwnd_, CB_GETCURSEL, 0, 0)); }
void ComboBox::SetSelection(int index) { ::SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(index), 0); }
int ComboBox::Count() const { return static_cast<int>(::SendMessageW(hwnd_, CB_GETCOUNT, 0, 0)); }

std::string ComboBox::ItemText(int index) const {
    const LRESULT n = ::SendMessageW(hwnd_, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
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
    const LRESULT i = ::SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(text).c_str()));
    if (i >= 0) ::SendMessageW(hwnd_, CB_SETITEMDATA, static_cast<WPARAM>(i), static_cast<LPARAM>(value));
    return static_cast<int>(i);
}

void PictureBox::Create(HWND parent, int id) {
    if (MakeWindow(kPaneClass, 0, def_.frame ? WS_EX_CLIENTEDGE : 0, parent, id, def_.height) && !def_.picture.empty())
        SetPicture(def_.picture);
}

void PictureBox::SetPicture(const Bytes& bytes) {
    bytes_ = bytes;
    bitmap_ = DecodePicture(bytes_, &bitmapSize_, ::GetSysColor(COLOR_BTNFACE));
    shown_.reset();
    shownFor_ = SIZE{};
    ::InvalidateRect(hwnd_, nullptr, TRUE);
}

HBITMAP PictureBox::DisplayBitmap() {
    if (!bitmap_) return nullptr;
    RECT rc{};
    ::GetClientRect(hwnd_, &rc);
    if (rc.right >= bitmapSize_.cx && rc.bottom >= bitmapSize_.cy) return bitmap_.get();
    if (!shown_ || shownFor_.cx != rc.right || shownFor_.cy != rc.bottom) {
        shown_ = AreaReduce(bitmap_.get(), bitmapSize_, rc.right, rc.bottom, &shownSize_);
        shownFor_ = SIZE{rc.right, rc.bottom};
    }
    return shown_ ? shown_.get() : bitmap_.get();
}

void PictureBox::Paint(HDC dc) {
    RECT rc{};
    ::GetClientRect(hwnd_, &rc);
    HBITMAP shown = DisplayBitmap();
    if (!shown) {
        ::FillRect(dc, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
        return;
    }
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
    Resize(def_.width, def_.height);
    if (!def_.picture.empty()) SetPicture(def_.picture);
}

void Canvas::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    HDC screen = ::GetDC(nullptr);
    gfx::UniqueDC dc(::CreateCompatibleDC(screen));
    gfx::UniqueBitmap surface(::CreateCompatibleBitmap(screen, width, height));
    ::ReleaseDC(nullptr, screen);
    if (!dc || !surface) return;
    HGDIOBJ old = ::SelectObject(dc.get(), surface.get());
    RECT all{0, 0, width, height};
    ::FillRect(dc.get(), &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    if (dc_) {
        ::BitBlt(dc.get(), 0, 0, std::min<int>(width, size_.cx), std::min<int>(height, size_.cy), dc_.get(), 0, 0,
                 SRCCOPY);
        ::SelectObject(dc_.get(), oldBitmap_);
    }
    dc_ = std::move(dc);
    surface_ = std::move(surface);
    oldBitmap_ = old;
    size_ = SIZE{width, height};
}

void Canvas::OnResized() {
    RECT rc{};
    ::GetClientRect(hwnd_, &rc);
    if (rc.right != size_.cx || rc.bottom != size_.cy) Resize(rc.right, rc.bottom);
    ::InvalidateRect(hwnd_, nullptr, FALSE);
}

void Canvas::Paint(HDC dc) {
    RECT rc{};
    ::GetClientRect(hwnd_, &rc);
    ::FillRect(dc, &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    if (dc_) ::BitBlt(dc, 0, 0, size_.cx, size_.cy, dc_.get(), 0, 0, SRCCOPY);
}

void Canvas::SetPicture(const Bytes& bytes) {
    SIZE s{};
    gfx::UniqueBitmap bitmap = DecodePicture(bytes, &s);
    if (!dc_) return;
    if (bitmap) {
        gfx::UniqueDC mem(::CreateCompatibleDC(dc_.get()));
        HGDIOBJ old = ::SelectObject(mem.get(), bitmap.get());
        ::BitBlt(dc_.get(), 0, 0, s.cx, s.cy, mem.get(), 0, 0, SRCCOPY);
        ::SelectObject(mem.get(), old);
    }
    ::InvalidateRect(hwnd_, nullptr, FALSE);
}

void Canvas::OutlineRect(int left, int top, int right, int bottom) {
    if (!dc_) return;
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

COLORREF Canvas::PixelAt(int x, int y) const { return dc_ ? ::GetPixel(dc_.get(), x, y) : CLR_INVALID; }

void ContainerBox::Create(HWND parent, int id) {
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
        item.pszText = text.data();
        ::SendMessageW(hwnd_, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    if (def_.selection >= 0) ::SendMessageW(hwnd_, TCM_SETCURSEL, static_cast<WPARAM>(def_.selection), 0);
}

int TabControl::Page() const { return static_cast<int>(::SendMessageW(hwnd_, TCM_GETCURSEL, 0, 0)); }

void TabControl::SetPage(int page) {
    ::SendMessageW(hwnd_, TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
    window_.UpdatePages(this);
}

void ListView::Create(HWND parent, int id) {
    const DWORD style = (def_.iconView ? LVS_ICON : LVS_REPORT) | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_TABSTOP;
    if (!MakeWindow(WC_LISTVIEWW, style, WS_EX_CLIENTEDGE, parent, id, def_.height)) return;
    ::SendMessageW(hwnd_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    for (std::size_t i = 0; i < def_.columns.size(); ++i) {
        std::wstring text = Wide(def_.columns[i].caption);
        LVCOLUMNW col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        col.pszText = text.data();
        col.cx = def_.columns[i].width;
        col.iSubItem = static_cast<int>(i);
        ::SendMessageW(hwnd_, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&col));
    }
}

void ListView::Clear() { ::SendMessageW(hwnd_, LVM_DELETEALLITEMS, 0, 0); }

int ListView::AppendRow(const std::string& caption, int image, int value) {
    std::wstring text = Wide(caption);
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM | (image >= 0 ? LVIF_IMAGE : 0);
    item.iItem = RowCount();
    item.pszText = text.data();
    item.iImage = image;
    item.lParam = value;
    return static_cast<int>(::SendMessageW(hwnd_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

void ListView::SetCell(int row, int column, const std::string& text) {
    std::wstring w = Wide(text);
    LVITEMW item{};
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
    if (!::SendMessageW(hwnd_, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return 0;
    return static_cast<int>(item.lParam);
}

int ListView::Current() const {
    return static_cast<int>(::SendMessageW(hwnd_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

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
    SCROLLINFO si{sizeof si, SIF_RANGE, Minimum(), max, 0, 0, 0};
    ::SetScrollInfo(hwnd_, SB_CTL, &si, TRUE);
}

bool ScrollBar::Scroll(int code, int thumb) {
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    ::GetScrollInfo(hwnd_, SB_CTL, &si);
    int pos = si.nPos;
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
        default: return false;
    }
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
    address_ = address;
    SetText(address);
}

// ---------------------------------------------------------------- control messages

namespace {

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

LRESULT CALLBACK ControlSubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref) {
    auto* c = reinterpret_cast<Control*>(ref);
    bool raised = false;
    switch (msg) {
        case WM_LBUTTONDOWN: raised = RaiseMouse(c, EventKind::LeftDown, lp); break;
        case WM_LBUTTONUP: raised = RaiseMouse(c, EventKind::LeftUp, lp); break;
        case WM_LBUTTONDBLCLK:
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
                ::FillRect(reinterpret_cast<HDC>(wp), &rc, c->BackBrush() ? c->BackBrush() : ::GetSysColorBrush(COLOR_BTNFACE));
                return 1;
            }
            break;
        case WM_CONTEXTMENU:
            // The program's own menu replaces the system one.
            if (c->Owner().HasBinding(c, EventKind::RightDown) || c->Owner().HasBinding(c, EventKind::RightUp)) return 0;
            break;
        case WM_SETCURSOR:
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

}  // namespace

// ---------------------------------------------------------------- windows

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
            if (Control* p = Find(cd.parent, true)) parent = p->Hwnd();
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

std::string Window::Caption() const {
    const int n = ::GetWindowTextLengthW(hwnd_);
    std::wstring w(static_cast<std::size_t>(n) + 1, L'\0');
    const int got = ::GetWindowTextW(hwnd_, w.data(), n + 1);
    w.resize(static_cast<std::size_t>(std::max(got, 0)));
    return Narrow(w);
}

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

Control* Window::Find(const std::string& name, bool) const {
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
                e.item = reinterpret_cast<const NMITEMACTIVATE*>(lp)->iItem;
                if (nm->code == NM_RCLICK) {
                    e.kind = EventKind::ItemRightClicked;
                } else if (nm->code == NM_DBLCLK) {
                    e.kind = EventKind::DoubleClick;
                } else if (nm->code == NM_CLICK) {
                    e.kind = EventKind::Clicked;
                } else {
                    break;
                }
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
            // Log-off and shutdown save like the close box; the session may still end.
            if (!sessionSaved_) {
                sessionSaved_ = true;
                Event e;
                e.kind = EventKind::QueryClose;
                e.window = this;
                e.sessionEnding = true;
                Raise(e);
            }
            return TRUE;
        case WM_ENDSESSION:
            if (!wp) {
                sessionSaved_ = false;  // the session goes on: a later end saves again
                return 0;
            }
            if (!sessionSaved_) {
                sessionSaved_ = true;
                Event e;
                e.kind = EventKind::QueryClose;
                e.window = this;
                e.sessionEnding = true;
                Raise(e);
            }
            return 0;
        case WM_NCDESTROY: {
            alive_.reset();
            auto& live = LiveWindows();
            live.erase(std::remove(live.begin(), live.end(), this), live.end());
            if (live.empty() && g_loopRunning) ::PostQuitMessage(0);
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
