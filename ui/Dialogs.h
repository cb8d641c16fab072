#pragma once
// The one seam through which the program asks the user anything: message boxes,
// the input box, the common dialogs and popup menus. Tests install their own
// implementation so that nothing ever waits for a person.
#include <windows.h>

#include <memory>
#include <optional>
#include <string>

namespace tk {

enum class MessageButtons { Ok, OkCancel };
enum class MessageResult { Ok, Cancel };

struct FileDialogRequest {
    bool save = false;
    bool preview = false;
    std::string title;
    std::string initialName;
    std::string filter;  // "description|pattern|description|pattern"
    std::string initialFolder;
    std::string defaultExtension;
    DWORD flags = 0;
};

struct DialogFont {
    std::string face;
    int size = 0;
    int colour = 0;
    int angle = 0;
    bool bold = false, italic = false, strikeout = false, underline = false;
};

class DialogService {
public:
    virtual ~DialogService() = default;
    // No title of its own: the box shows the system's default caption.
    virtual MessageResult MessageBox(HWND owner, const std::string& text, MessageButtons buttons) = 0;
    // The entered text, or nothing when cancelled.
    virtual std::optional<std::string> InputBox(HWND owner, const std::string& prompt, const std::string& title,
                                                const std::string& initial) = 0;
    // The chosen path, empty when cancelled.
    virtual std::string AskFile(HWND owner, const FileDialogRequest& request) = 0;
    // Reads the result back whatever the dialog returned: a cancel gives the
    // values passed in, with size 0.
    virtual DialogFont AskFont(HWND owner, const DialogFont& initial) = 0;
    // Shows the menu at the point (screen pixels); the chosen command id, 0 for none.
    virtual UINT TrackPopup(HWND owner, HMENU menu, POINT at) = 0;
};

// The service in use (the real one unless a test replaced it).
DialogService& Dialogs();
// Installs a replacement; returns the previous one. nullptr restores the real one.
DialogService* SetDialogs(DialogService* service);

// The real implementation, which shows the system's dialogs.
std::unique_ptr<DialogService> MakeSystemDialogs();

}  // namespace tk
