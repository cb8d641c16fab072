#pragma once
// The controls: the W kinds of the system's controls, made from their definitions.
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "gfx/Handles.h"
#include "ui/Definitions.h"

namespace tk {

class Window;
class PictureObject;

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
    // Draws what the control shows into the DC (picture boxes and canvases).
    virtual void Paint(HDC) {}
    // The control's own cursor from its definition (nullptr: the class's or the hand).
    HCURSOR Cursor() const { return cursor_.get(); }

protected:
    HWND MakeWindow(const wchar_t* cls, DWORD style, DWORD exStyle, HWND parent, int id, int height);
    Window& window_;
    ControlDef def_;
    HWND hwnd_ = nullptr;
    bool visible_ = true;
    std::string tag_;
    gfx::UniqueGdiObject font_;
    gfx::UniqueGdiObject backBrush_;
    gfx::UniqueCursor cursor_;

private:
    // The toolkit's own steps: making the native control, painting, page display.
    friend class Window;
    virtual void Create(HWND parent, int id);
    virtual void OnResized() {}
    void ApplyShown(bool pageShown);
    HBRUSH BackBrush() const { return reinterpret_cast<HBRUSH>(backBrush_.get()); }
    bool pageShown_ = true;
};

class EditBox : public Control {
public:
    using Control::Control;
    int SpinMin() const { return def_.spinMin; }
    int SpinMax() const { return def_.spinMax; }
    void SetSpinRange(int lo, int hi);
    HWND SpinHwnd() const { return spin_; }

private:
    void Create(HWND parent, int id) override;
    HWND spin_ = nullptr;
};

// With a picture in its definition the button shows it (over the button face) in place
// of the caption; the caption stays its window text, so its accessible name.
class Button : public Control {
public:
    using Control::Control;
    HBITMAP Image() const { return image_.get(); }

private:
    void Create(HWND parent, int id) override;
    gfx::UniqueBitmap image_;
};

class Label : public Control {
public:
    using Control::Control;

private:
    void Create(HWND parent, int id) override;
};

class CheckBox : public Control {
public:
    using Control::Control;
    bool Checked() const;
    void SetChecked(bool checked);

private:
    void Create(HWND parent, int id) override;
};

class RadioButton : public CheckBox {
public:
    using CheckBox::CheckBox;

private:
    void Create(HWND parent, int id) override;
};

class ComboBox : public Control {
public:
    using Control::Control;
    int Selection() const;
    void SetSelection(int index);
    int Count() const;
    std::string ItemText(int index) const;
    int ItemValue(int index) const;
    int AddItem(const std::string& text, int value = 0);

private:
    void Create(HWND parent, int id) override;
};

// Shared by the picture box and the canvas: a bitmap painted into the control.
class PictureBox : public Control {
public:
    using Control::Control;
    // The encoded bytes exactly as given (empty: no picture).
    const Bytes& Picture() const { return bytes_; }
    void SetPicture(const Bytes& bytes);
    bool HasBitmap() const { return static_cast<bool>(bitmap_); }
    void Paint(HDC dc) override;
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

private:
    void Create(HWND parent, int id) override;
};

class Canvas : public Control {
public:
    using Control::Control;
    // Draws the picture at (0, 0) at its natural size over the canvas.
    void SetPicture(const Bytes& bytes);
    // The same with a picture decoded before: one drawn again and again is decoded once.
    void SetPicture(const PictureObject& picture);
    void OutlineRect(int left, int top, int right, int bottom);
    void CopyRect(int srcX, int srcY, int width, int height, int dstX, int dstY);
    // The canvas content as PNG bytes.
    Bytes Content() const;
    COLORREF PixelAt(int x, int y) const;
    void Paint(HDC dc) override;

private:
    void Create(HWND parent, int id) override;
    void OnResized() override;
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

private:
    void Create(HWND parent, int id) override;
};

class TabControl : public Control {
public:
    using Control::Control;
    int Page() const;
    void SetPage(int page);

private:
    void Create(HWND parent, int id) override;
};

class ListView : public Control {
public:
    using Control::Control;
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
    void Create(HWND parent, int id) override;
    struct ImageListDeleter {
        void operator()(HIMAGELIST h) const { ImageList_Destroy(h); }
    };
    std::unique_ptr<std::remove_pointer_t<HIMAGELIST>, ImageListDeleter> images_;
};

class ScrollBar : public Control {
public:
    using Control::Control;
    int Position() const;
    void SetPosition(int pos);
    int Minimum() const;
    int Maximum() const;
    void SetMaximum(int max);
    // Applies a scroll request (SB_* code); true when the position changed.
    bool Scroll(int code, int thumb);

private:
    void Create(HWND parent, int id) override;
};

class Browser : public Control {
public:
    using Control::Control;
    void Navigate(const std::string& address);
    const std::string& Address() const { return address_; }

private:
    void Create(HWND parent, int id) override;
    std::string address_;
};

}  // namespace tk
