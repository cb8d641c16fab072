#include "app/Services.h"

#include <algorithm>
#include <random>
#include <utility>

#include "app/Dialogs.h"
#include "gfx/GfxObject.h"
#include "gfx/Handles.h"
#include "render/ChatLayout.h"
#include "render/FileBytes.h"

namespace tk {

namespace {

bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Length in bytes of the GBK character that starts at i.
std::size_t CharLength(std::string_view text, std::size_t i) {
    return (IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) ? 2 : 1;
}

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Case-insensitive for one-byte characters only: a trail byte is never folded.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size();) {
        const std::size_t n = CharLength(a, i);
        if (n == 2) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
        } else if (FoldAscii(a[i]) != FoldAscii(b[i])) {
            return false;
        }
        i += n;
    }
    return true;
}

std::string_view TrimBlank(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::mt19937& Generator() {
    static std::mt19937 gen(static_cast<std::uint32_t>(::GetTickCount()));
    return gen;
}

}  // namespace

std::wstring Wide(std::string_view text) { return gfx::TextToWString(text); }
std::string Narrow(std::wstring_view text) { return gfx::WideToText(text); }

// ---------------------------------------------------------------- files

Bytes ReadFileBytes(std::string_view path) { return render::ReadFileBytes(Wide(path)).value_or(Bytes{}); }

bool FileExists(std::string_view path) {
    const DWORD attr = ::GetFileAttributesW(Wide(path).c_str());
    return attr != INVALID_FILE_ATTRIBUTES && !(attr & FILE_ATTRIBUTE_DIRECTORY);
}

std::int64_t FileSize(std::string_view path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) return -1;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return -1;
    return (static_cast<std::int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

void SetBeforeReplaceHook(ReplaceHook hook) { render::SetBeforeReplaceHook(std::move(hook)); }

bool WriteFileAtomic(std::string_view path, const Bytes& bytes) {
    return !path.empty() && render::WriteFileBytes(Wide(path), bytes);
}

bool WriteFileAtomic(std::string_view path, std::string_view text) {
    return WriteFileAtomic(path, Bytes(text.begin(), text.end()));
}

bool SaveFileReporting(std::string_view path, const Bytes& bytes) {
    if (WriteFileAtomic(path, bytes)) return true;
    // "Cannot save the file: " + path
    std::string text = "\xce\xde\xb7\xa8\xb1\xa3\xb4\xe6\xce\xc4\xbc\xfe\xa3\xba";
    text += path;
    Dialogs().MessageBox(::GetActiveWindow(), text, MessageButtons::Ok);
    return false;
}

bool SaveFileReporting(std::string_view path, std::string_view text) {
    return SaveFileReporting(path, Bytes(text.begin(), text.end()));
}

namespace {
std::wstring ModulePath() {
    std::wstring buf(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n == 0) return {};
        if (n < buf.size()) {
            buf.resize(n);
            return buf;
        }
        buf.resize(buf.size() * 2);
    }
}
}  // namespace

std::string ProgramFolder() {
    const std::wstring path = ModulePath();
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::string() : Narrow(std::wstring_view(path).substr(0, slash));
}

std::string ProgramFileName() {
    const std::wstring path = ModulePath();
    const std::size_t slash = path.find_last_of(L"\\/");
    return Narrow(slash == std::wstring::npos ? std::wstring_view(path) : std::wstring_view(path).substr(slash + 1));
}

// ---------------------------------------------------------------- INI items

namespace {

std::vector<std::string_view> IniLines(std::string_view content) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string_view::npos) end = content.size();
        std::string_view line = content.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

bool SectionHeader(std::string_view line, std::string_view& name) {
    line = TrimBlank(line);
    if (line.size() < 2 || line.front() != '[') return false;
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return false;
    name = TrimBlank(line.substr(1, close - 1));
    return true;
}

bool KeyLine(std::string_view line, std::string_view& key, std::string_view& value) {
    const std::string_view t = TrimBlank(line);
    if (t.empty() || t.front() == ';') return false;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    key = TrimBlank(line.substr(0, eq));
    value = TrimBlank(line.substr(eq + 1));
    return true;
}

}  // namespace

std::optional<std::string> IniFind(std::string_view content, std::string_view section, std::string_view key) {
    bool inSection = false;
    for (std::string_view line : IniLines(content)) {
        std::string_view name, k, v;
        if (SectionHeader(line, name)) {
            inSection = EqualsNoCase(name, section);
        } else if (inSection && KeyLine(line, k, v) && EqualsNoCase(k, key)) {
            if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
            return std::string(v);
        }
    }
    return std::nullopt;
}

std::string IniSet(std::string_view content, std::string_view section, std::string_view key, std::string_view value) {
    const std::vector<std::string_view> lines = IniLines(content);
    const std::string item = std::string(key) + "=" + std::string(value);
    std::vector<std::string> out;
    bool inSection = false, found = false, done = false;
    std::size_t lastInSection = std::string::npos;  // index in out after which to insert
    for (std::string_view line : lines) {
        std::string_view name, k, v;
        if (SectionHeader(line, name)) {
            inSection = !done && EqualsNoCase(name, section);
            if (inSection) {
                found = true;
                out.emplace_back(line);
                lastInSection = out.size() - 1;
                continue;
            }
        } else if (inSection && !done && KeyLine(line, k, v) && EqualsNoCase(k, key)) {
            out.push_back(item);
            done = true;
            continue;
        }
        out.emplace_back(line);
        if (inSection && !TrimBlank(line).empty()) lastInSection = out.size() - 1;
    }
    if (!done) {
        if (found) {
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(lastInSection + 1), item);
        } else {
            std::string header(1, '[');
            header.append(section).push_back(']');
            out.push_back(std::move(header));
            out.push_back(item);
        }
    }
    std::string text;
    for (const std::string& line : out) text += line + "\r\n";
    return text;
}

std::string IniRead(std::string_view file, std::string_view section, std::string_view key,
                    std::string_view defaultText) {
    const Bytes bytes = ReadFileBytes(file);
    const std::optional<std::string> value = IniFind(TextUpToNul(bytes), section, key);
    return value ? *value : std::string(defaultText);
}

bool IniWrite(std::string_view file, std::string_view section, std::string_view key, std::string_view value) {
    const std::string content = TextUpToNul(ReadFileBytes(file));
    return SaveFileReporting(file, IniSet(content, section, key, value));
}

// ---------------------------------------------------------------- random, time, screen

void SeedRandom(std::uint32_t seed) { Generator().seed(seed); }

int RandomInt(int lo, int hi) {
    if (hi < lo) return lo;
    std::uniform_int_distribution<int> dist(lo, hi);
    return dist(Generator());
}

std::uint32_t TickCount() { return ::GetTickCount(); }

SIZE ScreenSize() { return SIZE{::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)}; }

POINT MousePosition() {
    POINT p{};
    ::GetCursorPos(&p);
    return p;
}

// ---------------------------------------------------------------- texts

std::string ToHalfWidth(std::string_view text) {
    std::wstring w = Wide(text);
    for (wchar_t& c : w) {
        if (c >= 0xFF01 && c <= 0xFF5E) {
            c = static_cast<wchar_t>(c - 0xFEE0);
        } else if (c == 0x3000) {
            c = L' ';
        }
    }
    return Narrow(w);
}

std::string Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return std::string(text);
}

std::size_t FindText(std::string_view text, std::string_view what, std::size_t from) {
    if (what.empty()) return std::string_view::npos;
    for (std::size_t i = 0; i < text.size(); i += CharLength(text, i)) {
        if (i >= from && text.compare(i, what.size(), what) == 0) return i;
    }
    return std::string_view::npos;
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, int limit) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    std::size_t start = 0;
    for (;;) {
        if (limit > 0 && static_cast<int>(pieces.size()) >= limit) break;
        const std::size_t at = FindText(text, separator, start);
        if (at == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            break;
        }
        pieces.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    return pieces;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = FindText(text, from, start);
        if (at == std::string_view::npos) break;
        out.append(text.substr(start, at - start));
        out.append(to);
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}

int IntValue(std::string_view text) { return render::LeadingInteger(text); }

std::string TextUpToNul(const Bytes& bytes) {
    std::size_t n = 0;
    while (n < bytes.size() && bytes[n] != 0) ++n;
    return std::string(reinterpret_cast<const char*>(bytes.data()), n);
}

}  // namespace tk
