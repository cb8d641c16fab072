#include "app/CommonDialog.h"

#include <commdlg.h>
#include <shlobj.h>

#include <cstdint>
#include <utility>

#include "app/Channel.h"
#include "app/Globals.h"
#include "ui/Services.h"

namespace app {

namespace {

// The system wants the extension without its dot.
std::string WithoutDot(std::string extension) {
    if (!extension.empty() && extension.front() == '.') extension.erase(0, 1);
    return extension;
}

tk::FileDialogRequest Request(bool save, bool preview, const std::string& title, const std::string& initialName,
                              const std::string& filter, const std::string& initialFolder,
                              const std::string& defaultExtension, DWORD flags) {
    tk::FileDialogRequest r;
    r.save = save;
    r.preview = preview;
    r.title = title;
    r.initialName = initialName;
    r.filter = filter;
    r.initialFolder = initialFolder;
    r.defaultExtension = WithoutDot(defaultExtension);
    r.flags = flags;
    return r;
}

std::string UpToNul(const std::string& text) { return text.substr(0, text.find('\0')); }

// The chosen path of a one-file dialog, up to its NUL; empty when cancelled.
std::string AskOneFile(bool save, bool preview, const std::string& title, const std::string& initialName,
                       const std::string& filter, const std::string& initialFolder,
                       const std::string& defaultExtension, DWORD flags, bool pathMustExist, bool noChangeDir) {
    flags |= OFN_EXPLORER;
    if (pathMustExist) flags |= OFN_PATHMUSTEXIST;
    if (noChangeDir) flags |= OFN_NOCHANGEDIR;
    const tk::FileDialogRequest r =
        Request(save, preview, title, initialName, filter, initialFolder, defaultExtension, flags);
    return UpToNul(tk::Dialogs().AskFile(::GetActiveWindow(), r));
}

// Checked as a character: a GBK trail byte can be 0x5C.
bool EndsWithBackslash(const std::string& path) {
    const std::wstring wide = base::Wide(path);
    return !wide.empty() && wide.back() == L'\\';
}

}  // namespace

std::string CommonDialog::AskOpenFile(bool preview, const std::string& title, const std::string& initialName,
                                      const std::string& filter, const std::string& initialFolder,
                                      const std::string& defaultExtension, bool createPrompt, bool fileMustExist,
                                      bool pathMustExist, bool noChangeDir) {
    // Offering to create a file that must already exist contradicts itself: the
    // system would let the name through. The existence check wins.
    const DWORD flags = fileMustExist ? OFN_FILEMUSTEXIST : createPrompt ? OFN_CREATEPROMPT : 0;
    return AskOneFile(false, preview, title, initialName, filter, initialFolder, defaultExtension, flags,
                      pathMustExist, noChangeDir);
}

std::string CommonDialog::AskSaveFile(bool preview, const std::string& title, const std::string& initialName,
                                      const std::string& filter, const std::string& initialFolder,
                                      const std::string& defaultExtension, bool overwritePrompt, bool pathMustExist,
                                      bool noChangeDir) {
    return AskOneFile(true, preview, title, initialName, filter, initialFolder, defaultExtension,
                      overwritePrompt ? OFN_OVERWRITEPROMPT : 0, pathMustExist, noChangeDir);
}

std::string CommonDialog::AskOpenFiles(bool preview, const std::string& title, const std::string& filter,
                                       const std::string& initialFolder) {
    const tk::FileDialogRequest r = Request(false, preview, title, {}, filter, initialFolder, {},
                                            OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_NOCHANGEDIR);
    std::string raw = tk::Dialogs().AskFile(::GetActiveWindow(), r);
    const std::size_t end = raw.find(std::string_view("\0\0", 2));
    if (end != std::string::npos) raw.resize(end);
    while (!raw.empty() && raw.back() == '\0') raw.pop_back();
    if (raw.empty()) return {};
    if (raw.find('\0') == std::string::npos) return raw;

    std::size_t pos = raw.find('\0');
    std::string folder = raw.substr(0, pos);
    if (!EndsWithBackslash(folder)) folder += '\\';
    std::string joined;
    while (pos != std::string::npos) {
        const std::size_t start = pos + 1;
        pos = raw.find('\0', start);
        const std::string name = raw.substr(start, pos == std::string::npos ? std::string::npos : pos - start);
        if (name.empty()) continue;
        if (!joined.empty()) joined += "\r\n";
        joined += folder + name;
    }
    return joined;
}

DialogFont CommonDialog::AskFont(const std::string& face, int size, int colour, bool bold, bool italic,
                                 bool strikeout, bool underline) {
    tk::DialogFont given;
    given.face = face;
    given.size = size;
    given.colour = colour;
    given.bold = bold;
    given.italic = italic;
    given.strikeout = strikeout;
    given.underline = underline;
    const tk::DialogFont chosen = tk::Dialogs().AskFont(::GetActiveWindow(), given);

    DialogFont f;
    if (chosen.cancelled) {
        f.bold = bold;
        f.italic = italic;
        f.strikeout = strikeout;
        f.underline = underline;
        f.face = face;
        f.cancelled = true;
        return f;
    }
    f.angle = chosen.angle;
    f.bold = chosen.bold;
    f.italic = chosen.italic;
    f.strikeout = chosen.strikeout;
    f.underline = chosen.underline;
    f.size = chosen.size;
    f.face = chosen.face;
    return f;
}

std::string GetSpecialFolderPath(int csidl) {
    if (!Shell32Handle) Shell32Handle = LoadDllViaNtdll("shell32.dll");
    if (!Shell32Handle) return {};
    const auto module = reinterpret_cast<std::uintptr_t>(Shell32Handle);
    using GetLocationFn = HRESULT(WINAPI*)(HWND, int, PIDLIST_ABSOLUTE*);
    using GetPathFn = BOOL(WINAPI*)(PCIDLIST_ABSOLUTE, LPWSTR);
    const std::uintptr_t getLocation = LookupProcAddress(module, "SHGetSpecialFolderLocation");
    const std::uintptr_t getPath = LookupProcAddress(module, "SHGetPathFromIDListW");
    if (!getLocation || !getPath) return {};

    PIDLIST_ABSOLUTE items = nullptr;
    if (FAILED(reinterpret_cast<GetLocationFn>(getLocation)(nullptr, csidl, &items)) || !items) return {};
    wchar_t path[MAX_PATH] = {};
    const BOOL ok = reinterpret_cast<GetPathFn>(getPath)(items, path);
    ::CoTaskMemFree(items);
    return ok ? base::Narrow(path) : std::string();
}

HMODULE LoadDllViaNtdll(const std::string& name) {
    // A bare name only: a path could point anywhere.
    if (name.empty() || name.find_first_of("\\/:") != std::string::npos) return nullptr;
    const std::wstring wide = base::Wide(name);
    // Searched in the system folder alone: a file of the same name planted beside
    // the program or in the current folder is never loaded.
    HMODULE module = ::LoadLibraryExW(wide.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module && ::GetLastError() == ERROR_INVALID_PARAMETER) {
        // A system without the restricted search: the full path in the system folder.
        wchar_t folder[MAX_PATH] = {};
        const UINT n = ::GetSystemDirectoryW(folder, MAX_PATH);
        if (n == 0 || n >= MAX_PATH) return nullptr;
        module = ::LoadLibraryExW((std::wstring(folder) + L"\\" + wide).c_str(), nullptr,
                                  LOAD_WITH_ALTERED_SEARCH_PATH);
    }
    return module;
}

}  // namespace app
