#include "ui/Ini.h"

#include <vector>

#include "base/Files.h"
#include "base/Text.h"
#include "ui/SaveFile.h"

namespace tk {

using base::Bytes;
using base::TextUpToNul;

namespace {

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Case-insensitive for one-byte characters only: a trail byte is never folded.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size();) {
        const std::size_t n = base::CharLength(a, i);
        if (n == 2) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
        } else if (FoldAscii(a[i]) != FoldAscii(b[i])) {
            return false;
        }
        i += n;
    }
    return true;
}

std::string_view TrimBlank(std::string_view s) { return base::TrimView(s, " \t"); }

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

std::string IniRead(std::string_view file, std::uint64_t maxBytes, std::string_view section, std::string_view key,
                    std::string_view defaultText) {
    Bytes bytes;
    if (!base::ReadWholeFile(file, maxBytes, bytes)) return std::string(defaultText);
    const std::optional<std::string> value = IniFind(TextUpToNul(bytes), section, key);
    return value ? *value : std::string(defaultText);
}

bool IniWrite(std::string_view file, std::uint64_t maxBytes, std::string_view section, std::string_view key,
              std::string_view value) {
    Bytes bytes;
    if (!base::ReadWholeFile(file, maxBytes, bytes)) return ReportCannotSave(file);
    return SaveFileReporting(file, IniSet(TextUpToNul(bytes), section, key, value));
}


}  // namespace tk
