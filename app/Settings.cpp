// GBK source file: holds program texts.
#include "app/Settings.h"

#include <iterator>
#include <optional>
#include <vector>

#include "app/ChatRecords.h"
#include "app/EditorNames.h"
#include "app/FileLimits.h"
#include "app/Globals.h"
#include "ui/Dialogs.h"
#include "ui/Services.h"
#include "assets/Assets.h"

namespace app {

namespace {

constexpr char kSection[] = "IOS8";
constexpr char kAppleFont[] = "苹果字体";
// Told when a settings file that cannot be read is left as it is.
constexpr char kConfigKeptNotice[] = "为保留无法读取的设置，未改写文件：";

enum class Kind { Text, Check, Network, Font, Carrier, BackgroundMode, BackgroundPath, Name };

struct Setting {
    const char* key;
    const char* control;
    Kind kind;
};

// In the order the items are read and written.
constexpr Setting kSettings[] = {
    {"Phone_Time", editor::kPhoneTime, Kind::Text},
    {"Phone_Power", editor::kBattery, Kind::Text},
    {"Phone_Power_Charging", editor::kCharging, Kind::Check},
    {"Phone_Power_ShowNum", editor::kShowPercent, Kind::Check},
    {"Phone_Signal", editor::kSignalCount, Kind::Text},
    {"Phone_Network", editor::kNetworkType, Kind::Network},
    {"Phone_Font", editor::kFont, Kind::Font},
    {"Phone_Lock", editor::kLock, Kind::Check},
    {"Phone_360", editor::k360, Kind::Check},
    {"Phone_GPS", editor::kGps, Kind::Check},
    {"Phone_Alarm", editor::kAlarm, Kind::Check},
    {"Phone_Operator", editor::kCarrier, Kind::Carrier},
    {"Velto_MsgNum", editor::kMessageCount, Kind::Text},
    {"Velto_BGMode", editor::kBackgroundPicture, Kind::BackgroundMode},
    {"Velto_BGIMG", editor::kBackgroundPath, Kind::BackgroundPath},
    {"Velto_Name1", editor::kLeftName, Kind::Name},
    {"Velto_Name2", editor::kRightName, Kind::Name},
};

struct AvatarFile {
    const char* control;
    const char* file;
};
constexpr AvatarFile kAvatars[] = {{editor::kLeftAvatar, "\\HeadImg1.img"}, {editor::kRightAvatar, "\\HeadImg2.img"}};

// What loading found that the first save must not lose: a Config.ini that the save
// would not write back whole is kept beside it first (copied from what was read,
// or moved when it could not be read at all), and an avatar file that could not be
// read is left alone while its box still shows what it showed then.
struct LoadedFiles {
    std::string folder;
    bool configPending = false;
    bool configUnreadable = false;
    tk::Bytes config;
    std::optional<tk::Bytes> avatarKept[std::size(kAvatars)];
};
LoadedFiles& Loaded() {
    static LoadedFiles loaded;
    return loaded;
}

std::string ConfigPath(std::string_view folder) { return std::string(folder) + "\\Config.ini"; }
std::string LogPath(std::string_view folder) { return std::string(folder) + "\\log_.txt"; }

// A line break inside a value would end the item and start a new one.
std::string OneLine(std::string_view value) {
    std::string out(value);
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

std::optional<std::string> ControlValue(const tk::Window& w, const Setting& s) {
    switch (s.kind) {
        case Kind::Check:
        case Kind::BackgroundMode: {
            const tk::CheckBox* box = w.Get<tk::CheckBox>(s.control);
            if (!box) return std::nullopt;
            if (s.kind == Kind::BackgroundMode) return std::string(box->Checked() ? "0" : "1");
            return std::string(box->Checked() ? "1" : "0");
        }
        case Kind::Network: {
            const tk::ComboBox* combo = w.Get<tk::ComboBox>(s.control);
            if (!combo) return std::nullopt;
            return std::to_string(combo->Selection());
        }
        default: {
            const tk::Control* c = w.Get(s.control);
            if (!c) return std::nullopt;
            return OneLine(c->Text());
        }
    }
}

int FindItem(const tk::ComboBox& combo, std::string_view text) {
    const int n = combo.Count();
    for (int i = 0; i < n; ++i)
        if (combo.ItemText(i) == text) return i;
    return -1;
}

// A text that is no item: shown as typed, with no item selected, so that no
// item's value is taken for it.
void ShowTyped(tk::ComboBox& combo, const std::string& text) {
    combo.SetSelection(-1);
    combo.SetText(text);
}

void ApplyFont(tk::ComboBox& combo, const std::string& face) {
    int apple = FindItem(combo, kAppleFont);
    if (apple < 0) apple = 0;
    if (face != kAppleFont && IsFontInstalled(face)) {
        ShowTyped(combo, face);
    } else {
        // Also a face that is no longer installed: the renderer could not draw with it.
        combo.SetSelection(apple);
    }
}

void ApplyValue(tk::Window& w, const Setting& s, std::string_view content, std::string_view folder) {
    tk::Control* control = w.Get(s.control);
    if (!control) return;
    std::string fallback;
    switch (s.kind) {
        case Kind::Check: fallback = "1"; break;
        case Kind::Network:
        case Kind::BackgroundMode: fallback = "0"; break;
        case Kind::BackgroundPath: fallback = std::string(folder) + "\\src\\BGImg.jpg"; break;
        case Kind::Name: break;
        default: fallback = control->Text(); break;
    }
    const std::string value = tk::IniFind(content, kSection, s.key).value_or(fallback);

    switch (s.kind) {
        case Kind::Check:
            if (auto* box = w.Get<tk::CheckBox>(s.control)) box->SetChecked(value == "1");
            break;
        case Kind::BackgroundMode:
            // Any other value leaves both unchecked (drawn as plain colour).
            if (auto* picture = w.Get<tk::CheckBox>(s.control)) picture->SetChecked(value == "0");
            if (auto* plain = w.Get<tk::CheckBox>(editor::kBackgroundPlain)) plain->SetChecked(value == "1");
            break;
        case Kind::Network:
            if (auto* combo = w.Get<tk::ComboBox>(s.control)) {
                const int index = base::IntValue(value);
                combo->SetSelection(index >= 0 && index < combo->Count() ? index : 0);
            }
            break;
        case Kind::Font:
            if (auto* combo = w.Get<tk::ComboBox>(s.control)) ApplyFont(*combo, value);
            break;
        case Kind::Carrier:
            // A preset carrier comes back selected, so that its picture is drawn.
            if (auto* combo = w.Get<tk::ComboBox>(s.control)) {
                const int index = FindItem(*combo, value);
                if (index >= 0) {
                    combo->SetSelection(index);
                } else {
                    ShowTyped(*combo, value);
                }
            }
            break;
        case Kind::Name:
            if (!value.empty()) control->SetText(value);
            break;
        default: control->SetText(value); break;
    }
}

void LoadAvatar(tk::Window& w, std::size_t index, std::string_view folder) {
    const AvatarFile& a = kAvatars[index];
    tk::PictureBox* box = w.Get<tk::PictureBox>(a.control);
    if (!box) return;
    const std::string path = std::string(folder) + a.file;
    if (base::FileSize(path) < 0) return;  // missing: the box keeps its picture
    tk::Bytes bytes;
    if (!base::ReadWholeFile(path, kAvatarFileBytes, bytes)) {
        // The box keeps its picture, and closing does not write it over the file.
        Loaded().avatarKept[index] = box->Picture();
        return;
    }
    box->SetPicture(bytes);
}

bool SaveAvatar(const tk::Window& w, std::size_t index, std::string_view folder) {
    const tk::PictureBox* box = w.Get<tk::PictureBox>(kAvatars[index].control);
    if (!box) return true;
    const std::optional<tk::Bytes>& kept = Loaded().avatarKept[index];
    if (Loaded().folder == folder && kept && *kept == box->Picture()) return true;
    return tk::SaveFileReporting(std::string(folder) + kAvatars[index].file, box->Picture());
}

// A non-empty stored value that its control does not give back as it stands.
bool AnyValueChanged(const tk::Window& w, std::string_view content) {
    for (const Setting& s : kSettings) {
        const std::optional<std::string> stored = tk::IniFind(content, kSection, s.key);
        const std::optional<std::string> shown = ControlValue(w, s);
        if (stored && !stored->empty() && shown && *shown != *stored) return true;
    }
    return false;
}

// Keeps the loaded Config.ini beside the file before its first save; false (the
// user told) when that failed, and the file must then stay as it is.
bool KeepConfigAside(const std::string& path) {
    LoadedFiles& loaded = Loaded();
    if (!tk::KeepAsideReporting(path, loaded.configUnreadable ? nullptr : &loaded.config, kConfigKeptNotice))
        return false;
    loaded.configPending = loaded.configUnreadable = false;
    loaded.config.clear();
    return true;
}

// Family names (name ids 1 and 16, Windows platform) of a TrueType font.
std::vector<std::wstring> FontFamilyNames(assets::Bytes font) {
    auto u16 = [&](std::size_t at) -> std::size_t {
        return at < font.size() && font.size() - at >= 2 ? (std::size_t{font[at]} << 8) | font[at + 1] : 0;
    };
    auto u32 = [&](std::size_t at) -> std::size_t { return (u16(at) << 16) | u16(at + 2); };
    std::vector<std::wstring> names;
    std::size_t table = 0;
    for (std::size_t i = 0, n = u16(4); i < n; ++i) {
        const std::size_t record = 12 + 16 * i;
        if (u32(record) == 0x6E616D65) table = u32(record + 8);  // 'name'
    }
    if (table == 0) return names;
    const std::size_t strings = table + u16(table + 4);
    for (std::size_t i = 0, n = u16(table + 2); i < n; ++i) {
        const std::size_t record = table + 6 + 12 * i;
        const std::size_t id = u16(record + 6), length = u16(record + 8), offset = strings + u16(record + 10);
        if (u16(record) != 3 || (id != 1 && id != 16) || offset > font.size() || length > font.size() - offset)
            continue;
        std::wstring name;
        for (std::size_t k = 0; k + 1 < length; k += 2) name.push_back(static_cast<wchar_t>(u16(offset + k)));
        names.push_back(std::move(name));
    }
    return names;
}

// Wine lists a font that GDI+ loaded privately among the system's fonts; the
// digit fonts hold no letters, so a face of theirs must not be taken for an
// installed one.
bool IsDigitFontFace(const std::wstring& face) {
    static const std::vector<std::wstring> names = [] {
        std::vector<std::wstring> all;
        for (assets::Bytes font : {assets::DigitFontRegular(), assets::DigitFontBold(), assets::DigitFontThin()})
            for (std::wstring& name : FontFamilyNames(font)) all.push_back(std::move(name));
        return all;
    }();
    for (const std::wstring& name : names)
        if (::CompareStringOrdinal(name.c_str(), -1, face.c_str(), -1, TRUE) == CSTR_EQUAL) return true;
    return false;
}

int CALLBACK OnFontFace(const LOGFONTW*, const TEXTMETRICW* metric, DWORD type, LPARAM found) {
    // GDI+ makes families of outline fonts only.
    const auto* ntm = reinterpret_cast<const NEWTEXTMETRICEXW*>(metric);
    if ((type & TRUETYPE_FONTTYPE) || (ntm->ntmTm.ntmFlags & (NTM_PS_OPENTYPE | NTM_TT_OPENTYPE))) {
        *reinterpret_cast<bool*>(found) = true;
        return 0;
    }
    return 1;
}

}  // namespace

bool IsFontInstalled(std::string_view face) {
    const std::wstring wide = base::Wide(face);
    if (wide.empty() || wide.size() >= LF_FACESIZE || IsDigitFontFace(wide)) return false;
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    wide.copy(lf.lfFaceName, wide.size());
    bool found = false;
    HDC dc = ::GetDC(nullptr);
    if (!dc) return false;
    ::EnumFontFamiliesExW(dc, &lf, OnFontFace, reinterpret_cast<LPARAM>(&found), 0);
    ::ReleaseDC(nullptr, dc);
    return found;
}

std::string SettingsDocument(const tk::Window& editor, std::string_view content) {
    std::string doc(content);
    for (const Setting& s : kSettings)
        if (const std::optional<std::string> value = ControlValue(editor, s)) doc = tk::IniSet(doc, kSection, s.key, *value);
    return doc;
}

void LoadSettingsFrom(tk::Window& editor, std::string_view folder) {
    LoadedFiles& loaded = Loaded();
    loaded = LoadedFiles{};
    loaded.folder = folder;
    tk::Bytes bytes;
    const bool whole = base::ReadWholeFile(ConfigPath(folder), kConfigFileBytes, bytes);
    const std::string content = base::TextUpToNul(bytes);
    for (const Setting& s : kSettings) ApplyValue(editor, s, content, folder);
    // Unreadable, bytes after a NUL, or a value its control could not take.
    loaded.configUnreadable = !whole;
    loaded.configPending = !whole || content.size() < bytes.size() || AnyValueChanged(editor, content);
    if (loaded.configPending && whole) loaded.config = bytes;
    for (std::size_t i = 0; i < std::size(kAvatars); ++i) LoadAvatar(editor, i, folder);
    LoadChatRecordsFrom(LogPath(folder), false);
}

bool SaveSettingsTo(tk::Window& editor, std::string_view folder) {
    // Other items of an existing file stay; the whole file is replaced at once.
    const std::string path = ConfigPath(folder);
    bool ok = true;
    if (Loaded().folder == folder && Loaded().configPending) ok = KeepConfigAside(path);
    // Read whole at the start but not now (held by another program, grown past its
    // limit): a file made from no bytes would lose the items of others, so it stays.
    tk::Bytes current;
    if (ok && !base::ReadWholeFile(path, kConfigFileBytes, current)) {
        tk::Dialogs().MessageBox(editor.Hwnd(), kConfigKeptNotice + path, tk::MessageButtons::Ok);
        ok = false;
    }
    if (ok) ok = tk::SaveFileReporting(path, SettingsDocument(editor, base::TextUpToNul(current)));
    // Each file is tried even when one before it failed.
    for (std::size_t i = 0; i < std::size(kAvatars); ++i) ok = SaveAvatar(editor, i, folder) && ok;
    return SaveChatRecordsTo(LogPath(folder)) && ok;
}

void LoadSettings(tk::Window& editor) { LoadSettingsFrom(editor, tk::ProgramFolder()); }
bool SaveSettings(tk::Window& editor) { return SaveSettingsTo(editor, tk::ProgramFolder()); }

void SaveAllAndRelease(tk::Window& editor) {
    SaveSettings(editor);
    if (SpareCanvas) SpareCanvas->Release();
}

void OnEditorQueryClose(tk::Event& e) {
    if (e.window) SaveAllAndRelease(*e.window);
}

}  // namespace app
