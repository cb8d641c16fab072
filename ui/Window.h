#pragma once
// A window built from its definition; one window procedure serves them all.
#include <windows.h>
#include <commctrl.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/Controls.h"
#include "ui/Definitions.h"
#include "ui/Event.h"

namespace tk {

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

    // The named control as T (any control by default); nullptr when there is no
    // such control or it is of another kind.
    template <typename T = Control>
    T* Get(const std::string& name) const {
        return dynamic_cast<T*>(ControlNamed(name));
    }
    const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }

    // Pops up the named menu at the mouse; the chosen item raises its handler.
    void PopupMenu(const std::string& menuName);

    // Raises an event through the bindings; false when nothing handles it.
    bool Raise(Event& event);
    bool HasBinding(const Control* control, EventKind kind) const;

private:
    friend class TabControl;
    friend LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
    explicit Window(const WindowDef& def) : def_(def) {}
    void Build(Window* owner);
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
    Control* ControlNamed(const std::string& name) const;
    Control* ControlFromHwnd(HWND hwnd) const;
    void UpdatePages(TabControl* tab);
    void RaiseMenuItem(UINT id);
    bool RaiseControlCommand(Control* c, int code);
    void SaveForSessionEnd();

    WindowDef def_;
    HWND hwnd_ = nullptr;
    std::vector<std::unique_ptr<Control>> controls_;
    std::map<std::string, Control*> byName_;
    std::map<HWND, Control*> byHwnd_;
    std::vector<const MenuItemDef*> menuItems_;  // command id - kMenuBase
    bool sessionSaved_ = false;
    bool built_ = false;  // no events while the controls are being made
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tk
