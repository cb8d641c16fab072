#include "ui/Dialogs.h"

#include <commdlg.h>

#include <algorithm>
#include <cstring>

#include "base/Gbk936.h"
#include "ui/ProgramFolder.h"
#include "ui/Window.h"

namespace tk {

using base::Narrow;
using base::Wide;

namespace {

// "OK", "Cancel"
constexpr char kOkText[] = "\xc8\xb7\xb6\xa8";
constexpr char kCancelText[] = "\xc8\xa1\xcf\xfb";

std::wstring OwnerCaption(HWND owner) {
    wchar_t buf[256] = {};
    if (owner) ::GetWindowTextW(owner, buf, 256);
    if (buf[0]) return buf;
    std::wstring name = Wide(ProgramFileName());
    const std::size_t dot = name.find_last_of(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}

class SystemDialogs final : public DialogService {
public:
    MessageResult MessageBox(HWND owner, const std::string& text, MessageButtons buttons) override {
        const UINT type = buttons == MessageButtons::OkCancel ? MB_OKCANCEL : MB_OK;
        const int r = ::MessageBoxW(owner, Wide(text).c_str(), OwnerCaption(owner).c_str(), type);
        return r == IDOK ? MessageResult::Ok : MessageResult::Cancel;
    }

    std::optional<std::string> InputBox(HWND owner, const std::string& prompt, const std::string& title,
                                        const std::string& initial) override {
        WindowDef def;
        def.name = "InputBox";
        def.caption = title;
        def.width = 360;
        def.height = 150;
        def.controls = {
            Ctl(ControlKind::Label, "prompt", prompt, 10, 10, 330, 20),
            Ctl(ControlKind::Edit, "text", initial, 10, 34, 330, 22),
            Ctl(ControlKind::Button, "ok", kOkText, 170, 70, 80, 26),
            Ctl(ControlKind::Button, "cancel", kCancelText, 260, 70, 80, 26),
        };
        std::optional<std::string> result;
        auto accept = [&result](Event& e) {
            result = e.window->Get("text")->Text();
            e.window->Destroy();
        };
        def.bindings = {{"ok", EventKind::Clicked, accept},
                        {"cancel", EventKind::Clicked, [](Event& e) { e.window->Destroy(); }},
                        {"text", EventKind::KeyDown, [accept](Event& e) {
                             if (e.key == VK_RETURN) accept(e);
                             else if (e.key == VK_ESCAPE) e.window->Destroy();
                         }}};
        Window::Load(def, Window::FromHwnd(owner), true);
        return result;
    }

    std::string AskFile(HWND owner, const FileDialogRequest& request) override {
        std::wstring filter = Wide(request.filter);
        std::replace(filter.begin(), filter.end(), L'|', L'\0');
        filter.push_back(L'\0');
        std::wstring file(1024, L'\0');
        const std::wstring initial = Wide(request.initialName);
        std::copy_n(initial.begin(), std::min<std::size_t>(initial.size(), file.size() - 1), file.begin());
        const std::wstring title = Wide(request.title);
        const std::wstring folder = Wide(request.initialFolder);
        std::wstring ext = Wide(request.defaultExtension);
        if (!ext.empty() && ext.front() == L'.') ext.erase(0, 1);
        OPENFILENAMEW ofn{};
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = owner;
        ofn.lpstrFilter = filter.c_str();
        ofn.lpstrFile = file.data();
        ofn.nMaxFile = static_cast<DWORD>(file.size());
        ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
        ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
        ofn.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
        ofn.Flags = request.flags | OFN_EXPLORER;
        const BOOL ok = request.save ? ::GetSaveFileNameW(&ofn) : ::GetOpenFileNameW(&ofn);
        if (!ok) return {};
        return Narrow(file.c_str());
    }

    DialogFont AskFont(HWND owner, const DialogFont& initial) override {
        LOGFONTW lf{};
        HDC dc = ::GetDC(nullptr);
        lf.lfHeight = -::MulDiv(initial.size, ::GetDeviceCaps(dc, LOGPIXELSY), 72);
        ::ReleaseDC(nullptr, dc);
        lf.lfWeight = initial.bold ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = initial.italic;
        lf.lfUnderline = initial.underline;
        lf.lfStrikeOut = initial.strikeout;
        lf.lfCharSet = DEFAULT_CHARSET;
        const std::wstring face = Wide(initial.face);
        std::copy_n(face.begin(), std::min<std::size_t>(face.size(), LF_FACESIZE - 1), lf.lfFaceName);
        CHOOSEFONTW cf{};
        cf.lStructSize = sizeof cf;
        cf.hwndOwner = owner;
        cf.lpLogFont = &lf;
        cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_LIMITSIZE | CF_FORCEFONTEXIST;
        cf.rgbColors = static_cast<COLORREF>(initial.colour);
        cf.nSizeMin = 8;
        cf.nSizeMax = 72;
        ::ChooseFontW(&cf);
        // Read back whatever the dialog returned: a cancel keeps the given values, size 0.
        DialogFont out;
        out.face = Narrow(lf.lfFaceName);
        out.size = cf.iPointSize / 10;
        out.colour = static_cast<int>(cf.rgbColors);
        out.angle = lf.lfEscapement;
        out.bold = lf.lfWeight == FW_BOLD;
        out.italic = lf.lfItalic == 1;
        out.strikeout = lf.lfStrikeOut == 1;
        out.underline = lf.lfUnderline == 1;
        return out;
    }

    UINT TrackPopup(HWND owner, HMENU menu, POINT at) override {
        ::SetForegroundWindow(owner);
        const UINT cmd = static_cast<UINT>(
            ::TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, owner, nullptr));
        ::PostMessageW(owner, WM_NULL, 0, 0);
        return cmd;
    }
};

DialogService*& Current() {
    static DialogService* current = nullptr;
    return current;
}

DialogService& System() {
    static std::unique_ptr<DialogService> system = MakeSystemDialogs();
    return *system;
}

}  // namespace

std::unique_ptr<DialogService> MakeSystemDialogs() { return std::make_unique<SystemDialogs>(); }

DialogService& Dialogs() { return Current() ? *Current() : System(); }

DialogService* SetDialogs(DialogService* service) {
    DialogService* old = Current();
    Current() = service;
    return old;
}

}  // namespace tk
