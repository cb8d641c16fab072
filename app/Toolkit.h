#pragma once
// Window toolkit over plain Win32: windows built from definitions held as data,
// one window procedure for all of them, and events routed to handlers by name.
// Names, captions and every other text are GBK; the controls are the W kinds.
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Services.h"
#include "gfx/Handles.h"

namespace tk {

// ---------------------------------------------------------------- definitions

enum class ControlKind {
    Edit,         // edit box; a spin range (spinMax > spinMin) adds up-down arrows
    Button,
    Label,        // plain or link label (handCursor, underlined font)
    CheckBox,
    RadioButton,  // groupStart begins a new group
    ComboBox,     // editableCombo: the text can be typed
    PictureBox,   // shows encoded picture bytes stretched to its size
    GroupBox,     // container
    ShapeBox,     // container
    Canvas,       // drawing surface with a picture of its own
    TabControl,   // container; children choose their page
    ListView,     // report view with columns, or icons only
    ScrollBar,    // vertical unless horizontal
    Browser,      // shows the address it was sent to (no browser engine here)
};

struct FontDef {
    std::string face;
    int size = 12;  // character height in pixels, as the window definitions give it
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

struct ColumnDef {
    std::string caption;
    int width = 0;
};

struct ControlDef {
    std::string name;
    ControlKind kind = ControlKind::Label;
    std::string caption;
    int left = 0, top = 0, width = 0, height = 0;
    std::string parent;  // container control; empty: the window
    int page = -1;       // page of the parent tab control
    bool visible = true;
    bool enabled = true;
    // Edit boxes
    int spinMin = 0, spinMax = 0;
    int maxLength = 0;
    bool multiline = false;
    std::string hint;
    // Combo boxes
    std::vector<std::string> items;
    std::vector<int> itemValues;
    int selection = -1;
    bool editableCombo = false;
    // Check boxes and radio buttons
    bool checked = false;
    bool groupStart = false;
    // Appearance
    std::optional<FontDef> font;
    std::optional<COLORREF> textColour;
    std::optional<COLORREF> backColour;
    int align = 0;  // 0 left, 1 centre, 2 right
    bool handCursor = false;
    bool frame = false;
    // List views
    std::vector<ColumnDef> columns;
    bool iconView = false;
    // Scroll bars
    bool horizontal = false;
    int scrollMin = 0, scrollMax = 100, scrollPage = 10, scrollPos = 0;
    // Picture boxes and canvases
    Bytes picture;
    std::string tag;

    // Chained setters, so definitions read as one line per control.
    ControlDef& In(std::string container, int onPage = -1) { parent = std::move(container); page = onPage; return *this; }
    ControlDef& Hidden() { visible = false; return *this; }
    ControlDef& Disabled() { enabled = false; return *this; }
    ControlDef& Spin(int lo, int hi) { spinMin = lo; spinMax = hi; return *this; }
    ControlDef& MaxLength(int n) { maxLength = n; return *this; }
    ControlDef& Multiline() { multiline = true; return *this; }
    ControlDef& Hint(std::string text) { hint = std::move(text); return *this; }
    ControlDef& Items(std::vector<std::string> texts, std::vector<int> values = {}) {
        items = std::move(texts);
        itemValues = std::move(values);
        return *this;
    }
    ControlDef& Select(int index) { selection = index; return *this; }
    ControlDef& Editable() { editableCombo = true; return *this; }
    ControlDef& Checked(bool on = true) { checked = on; return *this; }
    ControlDef& GroupStart() { groupStart = true; return *this; }
    ControlDef& Font(std::string face, int size, bool bold = false, bool underline = false) {
        font = FontDef{std::move(face), size, bold, false, underline};
        return *this;
    }
    ControlDef& Colour(COLORREF text) { textColour = text; return *this; }
    ControlDef& Back(COLORREF back) { backColour = back; return *this; }
    ControlDef& Align(int how) { align = how; return *this; }
    ControlDef& Hand() { handCursor = true; return *this; }
    ControlDef& Framed() { frame = true; return *this; }
    ControlDef& Columns(std::vector<ColumnDef> cols) { columns = std::move(cols); return *this; }
    ControlDef& Icons() { iconView = true; return *this; }
    ControlDef& Horizontal() { horizontal = true; return *this; }
    ControlDef& Range(int lo, int hi, int pageStep, int pos) {
        scrollMin = lo;
        scrollMax = hi;
        scrollPage = pageStep;
        scrollPos = pos;
        return *this;
    }
    ControlDef& Picture(Bytes bytes) { picture = std::move(bytes); return *this; }
    ControlDef& Tag(std::string text) { tag = std::move(text); return *this; }
};

inline ControlDef Ctl(ControlKind kind, std::string name, std::string caption, int left, int top, int width,
                      int height) {
    ControlDef d;
    d.kind = kind;
    d.name = std::move(name);
    d.caption = std::move(caption);
    d.left = left;
    d.top = top;
    d.width = width;
    d.height = height;
    return d;
}

enum class EventKind {
    Created,
    QueryClose,
    Resized,
    Clicked,
    Changed,
    ItemSelected,
    ComboTextEdited,
    KeyDown,
    LeftDown,
    LeftUp,
    DoubleClick,
    RightDown,
    RightUp,
    MouseMove,
    Wheel,
    ItemRightClicked,
    PositionChanged,
    PageChanged,
};

struct Event;
using Handler = std::function<void(Event&)>;

// Routes an event of a control (empty name: the window itself) to its handler.
struct Binding {
    std::string control;
    EventKind event = EventKind::Clicked;
    Handler handler;
};

struct MenuItemDef {
    std::string name;
    std::string caption;
    Handler handler;  // empty for a separator
    bool separator = false;
};

inline MenuItemDef Item(std::string name, std::string caption, Handler handler) {
    return MenuItemDef{std::move(name), std::move(caption), std::move(handler), false};
}
inline MenuItemDef Separator() { return MenuItemDef{"", "", nullptr, true}; }

struct MenuDef {
    std::string name;
    std::vector<MenuItemDef> items;
};

struct WindowDef {
    std::string name;
    std::string caption;
    int width = 0, height = 0;  // outer size
    bool border = true;
    bool visible = true;
    std::vector<ControlDef> controls;
    std::vector<MenuDef> menus;
    std::vector<Binding> bindings;
};

// ---------------------------------------------------------------- events

class Window;
class Control;

enum Modifiers : int { ModCtrl = 1, ModShift = 2, ModAlt = 4 };

struct Event {
    EventKind kind = EventKind::Clicked;
    Window* window = nullptr;
    Control* control = nullptr;  // nullptr: the window or a menu item
    std::string menuItem;        // name of the chosen menu item
    int x = 0, y = 0;            // control pixels
    int key = 0;
    int modifiers = 0;
    int wheel = 0;  // signed distance
    int item = -1;  // list row
    bool cancel = false;  // query close: keep the window open
    bool sessionEnding = false;
};


// The window and control that raised the event being handled (nullptr outside handlers).
Window* EventWindow();
Control* EventControl();

// ---------------------------------------------------------------- controls

class Control {
public:
    Control(Window& window, const ControlDef& def) : window_(window), def_(def) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& Name() const { return def_.name; }
    ControlKind Kind() const { return def_.kind; }
    const ControlDef& Def() const { return def_; }
    Window& Owner() const { return window_; }
    HWND Hwnd() const { return hwnd_; }

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    // An omitted value keeps the current one.
    void Move(std::optional<int> left, std::optional<int> top = std::nullopt, std::optional<int> width = std::nullopt,
              std::optional<int> height = std::nullopt);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    virtual std::string Text() const;
    virtual void SetText(const std::string& text);
    const std::string& Tag() const { return tag_; }
    void SetTag(const std::string& tag) { tag_ = tag; }

    // Toolkit internals.
    virtual void Create(HWND parent, int id);
    virtual void OnResized() {}
    virtual void Paint(HDC) {}
    void ApplyShown(bool pageShown);
    bool pageShown_ = true;
    HBRUSH BackBrush() const { return reinterpret_cast<HBRUSH>(backBrush_.get()); }

protected:
    HWND MakeWindow(const wchar_t* cls, DWORD style, DWORD exStyle, HWND parent, int id, int height);
    Window& window_;
    ControlDef def_;
    HWND hwnd_ = nullptr;
    bool visible_ = true;
    std::string tag_;
    gfx::UniqueGdiObject font_;
    gfx::UniqueGdiObject backBrush_;
};

class EditBox : public Control {
public:
    using Control::Control;
    void Create(HWND parent, int id) override;
    int SpinMin() const { return def_.spinMin; }
    int SpinMax() const { return def_.spinMax; }
    void SetSpinRange(int lo, int hi);
    HWND SpinHwnd() const { return spin_; }

private:
    HWND spin_ = nullptr;
};

class Button : public Control {
public:
    using Control::Control;
    void Create(HWND parent, int id) override;
};

class Label : public Control {
public:
    using Control::Control;
    void Create(HWND parent, int id) override;
};

class CheckBox : public Control {
public:
    using Control::Control;
    void Create(HWND parent, int id) override;
    bool Checked() const;
    void SetChecked(bool checked);
};

class RadioButton : public CheckBox {
public:
    using CheckBox::CheckBox;
    void Create(HWND parent, int id) override;
};

class ComboBox : public Control {
public:
    using Control::Control;
    void Create(HWND parent, int id) override;
    int Selection() const;
    void SetSelection(int index);
    int Count() const;
    std::string ItemText(int index) const;
    int ItemValue(int index) const;
    int AddItem(const std::string& text, int value = 0);
};

// Shared by the picture box and the canvas: a bitmap painted into the control.
class PictureBox : public Control {
public:
    using Control::Control;
    void Create(HWND parent, int id) override;
    void Paint(HDC dc) override;
    // The encoded bytes exactly as given (empty: no picture).
    const Bytes& Picture() const { return bytes_; }
    void SetPicture(const Bytes& bytes);
    bool HasBitmap() const { return static_cast<bool>(bitmap_); }
    // What is painted for the box's present size: the decoded picture, or, when
    // the box is smaller, an area-averaged reduction made once for that size
    // (the system's stretching point-samples, which turns photos and text grainy).
    HBITMAP DisplayBitmap();

protected:
    Bytes bytes_;
    gfx::UniqueBitmap bitmap_;
    SIZE bitmapSize_{};
    gfx::UniqueBitmap shown_;
    SIZE shownSize_{};  // of shown_
    SIZE shownFor_{};   // the box size shown_ was made for
};

class Canvas : public Control {
public:
    using Control::Control;
    void Create(HWND parent, int id) override;
    void OnResized() override;
    void Paint(HDC dc) override;
    // Draws the picture at (0, 0) at its natural size over the canvas.
    void SetPicture(const Bytes& bytes);
    void OutlineRect(int left, int top, int right, int bottom);
    void CopyRect(int srcX, int srcY, int width, int height, int dstX, int dstY);
    // The canvas content as PNG bytes.
    Bytes Content() const;
    COLORREF PixelAt(int x, int y) const;

private:
    void Resize(int width, int height);
    // The DC goes first, so the bitmap is no longer selected when it is deleted.
    gfx::UniqueBitmap surface_;
    gfx::UniqueDC dc_;
    HGDIOBJ oldBitmap_ = nullptr;
    SIZE size_{};
};

class ContainerBox : public Control {  // group box and shape box
public:
    using Control::Control;
    void Create(HWND parent, int id) override;
};

class TabControl : public Control {
public:
    using Control::Control;
    void Create(HWND parent, int id) override;
    int Page() const;
    void SetPage(int page);
};

class ListView : public Control {
public:
    using Control::Control;
    void Create(HWND parent, int id) override;
    void Clear();
    // Appends a row (caption in column 0); returns its index.
    int AppendRow(const std::string& caption, int image = -1, int value = 0);
    void SetCell(int row, int column, const std::string& text);
    std::string Cell(int row, int column) const;
    int RowCount() const;
    int ItemValue(int row) const;
    // The current row, -1 when none.
    int Current() const;
    void SetCurrent(int row);
    // Takes ownership of the image list.
    void SetImageList(HIMAGELIST list);

private:
    struct ImageListDeleter {
        void operator()(HIMAGELIST h) const { ImageList_Destroy(h); }
    };
    std::unique_ptr<std::remove_pointer_t<HIMAGELIST>, ImageListDeleter> images_;
};

class ScrollBar : public Control {
public:
    using Control::Control;
    void Create(HWND parent, int id) override;
    int Position() const;
    void SetPosition(int pos);
    int Minimum() const;
    int Maximum() const;
    void SetMaximum(int max);
    // Applies a scroll request (SB_* code); true when the position changed.
    bool Scroll(int code, int thumb);
};

class Browser : public Control {
public:
    using Control::Control;
    void Create(HWND parent, int id) override;
    void Navigate(const std::string& address);
    const std::string& Address() const { return address_; }

private:
    std::string address_;
};

// ---------------------------------------------------------------- windows

class Window {
public:
    // Loads a window from its definition. Modeless: returns the window at once.
    // Modal: disables the owner (or every other window of the program), runs the
    // messages until the window is destroyed, and returns nullptr.
    static Window* Load(const WindowDef& def, Window* owner = nullptr, bool modal = false);
    // A loaded window by definition name, nullptr when none.
    static Window* Find(const std::string& name);
    static bool IsLoaded(const std::string& name) { return Find(name) != nullptr; }
    static Window* FromHwnd(HWND hwnd);

    const std::string& Name() const { return def_.name; }
    HWND Hwnd() const { return hwnd_; }
    void Destroy();

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    bool Visible() const;
    void SetVisible(bool visible);
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void Move(std::optional<int> left, std::optional<int> top = std::nullopt, std::optional<int> width = std::nullopt,
              std::optional<int> height = std::nullopt);

    Control* Find(const std::string& name, bool quiet) const;
    Control* operator[](const std::string& name) const { return Find(name, true); }
    template <typename T>
    T* Get(const std::string& name) const {
        return dynamic_cast<T*>(Find(name, true));
    }
    const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }

    // Pops up the named menu at the mouse; the chosen item raises its handler.
    void PopupMenu(const std::string& menuName);

    // Raises an event through the bindings; false when nothing handles it.
    bool Raise(Event& event);
    bool HasBinding(const Control* control, EventKind kind) const;

    // Toolkit internals.
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
    Control* ControlFromHwnd(HWND hwnd) const;
    void UpdatePages(TabControl* tab);

private:
    explicit Window(const WindowDef& def) : def_(def) {}
    void Build(Window* owner);
    void RaiseMenuItem(UINT id);
    bool RaiseControlCommand(Control* c, int code);

    WindowDef def_;
    HWND hwnd_ = nullptr;
    std::vector<std::unique_ptr<Control>> controls_;
    std::map<std::string, Control*> byName_;
    std::map<HWND, Control*> byHwnd_;
    std::vector<const MenuItemDef*> menuItems_;  // command id - kMenuBase
    bool sessionSaved_ = false;
    bool built_ = false;  // no events while the controls are being made
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    friend LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
};

// ---------------------------------------------------------------- program

// The toolkit's start-up: OLE in a single-threaded apartment on this thread
// (before anything asks for the multithreaded one), the common controls and the
// window classes. Safe to call more than once.
void Startup();
// Runs messages until no window of the program remains.
void RunMessageLoop();
// The routine called once when the program ends.
void SetEndRoutine(std::function<void()> routine);
// Calls the end routine (once) and ends the process with the code.
[[noreturn]] void EndProgram(int exitCode);
// Runs the end routine if it has not run; for tests.
void RunEndRoutine();
// Number of windows of the program that exist.
int LiveWindowCount();

// ---------------------------------------------------------------- pictures

// Decoded picture with its own bitmap handle; released with the object.
class PictureObject {
public:
    PictureObject() = default;
    explicit PictureObject(const Bytes& bytes);
    bool Valid() const { return static_cast<bool>(bitmap_); }
    HBITMAP Handle() const { return bitmap_.get(); }
    SIZE Size() const { return size_; }
    // Gives the handle away (e.g. to the clipboard, which then owns it).
    HBITMAP Release() { return bitmap_.release(); }
    void Reset() { bitmap_.reset(); }

private:
    gfx::UniqueBitmap bitmap_;
    SIZE size_{};
};

// Encoded picture -> bitmap (alpha composed over `background`); empty when it does not decode.
gfx::UniqueBitmap DecodePicture(const Bytes& bytes, SIZE* size = nullptr, COLORREF background = RGB(255, 255, 255));
// The bitmap reduced to at most width x height (an axis already smaller keeps its size),
// each pixel the area-weighted average of the source pixels it covers; empty on failure.
gfx::UniqueBitmap AreaReduce(HBITMAP source, SIZE from, int width, int height, SIZE* size = nullptr);
// An image list of width x height cells from encoded pictures, in order (a picture
// that does not decode leaves an empty cell). The caller owns the list.
HIMAGELIST MakeImageList(const std::vector<Bytes>& pictures, int width, int height);
// Bitmap -> PNG bytes.
Bytes EncodePng(HBITMAP bitmap);
// The whole screen as PNG bytes.
Bytes ScreenSnapshot();

}  // namespace tk
