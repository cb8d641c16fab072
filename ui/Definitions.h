#pragma once
// Windows as data: the definitions a window is built from, and the handlers its
// events are routed to. Names, captions and every other text are GBK.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Bytes.h"

namespace tk {

using Bytes = base::Bytes;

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

// A control's own mouse cursor: an encoded picture (PNG with alpha) and its hot spot.
struct CursorDef {
    Bytes picture;
    int hotX = 0, hotY = 0;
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
    std::optional<CursorDef> cursor;
    bool frame = false;
    // List views
    std::vector<ColumnDef> columns;
    bool iconView = false;
    // Scroll bars
    bool horizontal = false;
    int scrollMin = 0, scrollMax = 100, scrollPage = 10, scrollPos = 0;
    // Picture boxes and canvases; a button shows it instead of its caption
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
    ControlDef& Cursor(Bytes png, int hotX, int hotY) {
        cursor = CursorDef{std::move(png), hotX, hotY};
        return *this;
    }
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

}  // namespace tk
