#include "render/IniDocument.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/Files.h"
#include "base/Gbk936.h"
#include "base/Text.h"

namespace render {
namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kEscapedLineBreak = "{\\r\\n}";

std::wstring WidePath(std::string_view path) { return base::Wide(path); }

}  // namespace

IniDocument::~IniDocument() { SaveAndClear(); }

std::string IniDocument::EscapeLineBreaks(std::string_view text) { return base::ReplaceAll(text, kLineBreak, kEscapedLineBreak); }

std::string IniDocument::UnescapeLineBreaks(std::string_view text) {
    return base::ReplaceAll(text, kEscapedLineBreak, kLineBreak);
}

bool IniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    if (section.empty() || key.empty()) return false;
    std::string escaped = EscapeLineBreaks(value);
    for (auto& item : items_)
        if (item.Section == section && item.Key == key) {
            item.Value = std::move(escaped);
            return true;
        }
    items_.push_back({std::string(section), std::string(key), std::move(escaped)});
    if (std::find(sectionNames_.begin(), sectionNames_.end(), section) == sectionNames_.end())
        sectionNames_.emplace_back(section);
    return true;
}

std::string IniDocument::GetValue(std::string_view section, std::string_view key) const {
    if (section.empty() || key.empty()) return {};
    for (const auto& item : items_)
        if (item.Section == section && item.Key == key) return UnescapeLineBreaks(item.Value);
    return {};
}

bool IniDocument::Remove(std::string_view section, std::optional<std::string_view> key) {
    if (section.empty()) return false;
    if (key) {
        for (auto it = items_.rbegin(); it != items_.rend(); ++it)
            if (it->Section == section && it->Key == *key) {
                items_.erase(std::next(it).base());
                break;
            }
        return true;
    }
    std::erase_if(items_, [&](const IniItem& item) { return item.Section == section; });
    auto name = std::find(sectionNames_.rbegin(), sectionNames_.rend(), section);
    if (name != sectionNames_.rend()) sectionNames_.erase(std::next(name).base());
    return true;
}

void IniDocument::Clear() {
    items_.clear();
    sectionNames_.clear();
}

int IniDocument::CountItems(std::optional<std::string_view> section, std::vector<IniItem>* out) const {
    if (!section) {
        if (out) *out = items_;
        return static_cast<int>(items_.size());
    }
    std::vector<IniItem> found;
    for (const auto& item : items_)
        if (item.Section == *section) found.push_back(item);
    int count = static_cast<int>(found.size());
    if (out) *out = std::move(found);
    return count;
}

int IniDocument::GetKeyNames(std::string_view section, std::vector<std::string>& out) const {
    if (section.empty()) return 0;
    out.clear();
    for (const auto& item : items_)
        if (item.Section == section) out.push_back(item.Key);
    return static_cast<int>(out.size());
}

int IniDocument::GetSectionNames(std::vector<std::string>* out) const {
    if (out) *out = sectionNames_;
    return static_cast<int>(sectionNames_.size());
}

bool IniDocument::ParseText(std::string_view text) {
    if (text.empty()) return false;
    std::string section;
    std::size_t pos = 0;
    for (;;) {
        std::size_t end = text.find(kLineBreak, pos);
        std::string_view line = base::TrimView(text.substr(pos, end == std::string_view::npos ? end : end - pos), " \t");
        if (!line.empty()) {
            if (line.front() == '[') {
                // The last character is dropped whatever it is; a lone "[" names no section.
                section = line.size() >= 2 ? std::string(line.substr(1, line.size() - 2)) : std::string();
            } else if (std::size_t eq = line.find('='); eq != std::string_view::npos) {
                SetValue(section, line.substr(0, eq), line.substr(eq + 1));
            }
        }
        if (end == std::string_view::npos) break;
        pos = end + kLineBreak.size();
    }
    return true;
}

bool IniDocument::LoadFile(std::string_view path, std::uint64_t maxBytes, bool remember) {
    base::Bytes bytes;
    const bool whole = base::ReadWholeFile(path, maxBytes, bytes);
    if (remember && whole) path_ = std::string(path);
    if (!whole) return false;
    // The text ends at the first zero byte.
    return ParseText(base::TextUpToNul(bytes));
}

std::vector<std::uint8_t> IniDocument::ToBytes() const {
    std::string text;
    std::vector<std::string> keys;
    for (const auto& section : sectionNames_) {
        text += '[';
        text += section;
        text += "]\r\n";
        GetKeyNames(section, keys);
        for (const auto& key : keys)
            for (const auto& item : items_)
                if (item.Section == section && item.Key == key) {
                    text += key;
                    text += '=';
                    text += item.Value;
                    text += kLineBreak;
                    break;
                }
    }
    return {text.begin(), text.end()};
}

std::string IniDocument::GetDirectoryPart(std::string_view path) {
    if (!path.empty() && path.back() == '\\') path.remove_suffix(1);
    std::size_t slash = path.rfind('\\');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

bool IniDocument::EnsureDirectoryExists(std::string_view directory) {
    if (directory.empty()) return true;
    // Wide names through code page 936, so folders with Chinese names are made on
    // any system locale (the ANSI folder functions would use the locale's code page).
    std::error_code ec;
    std::filesystem::path dir(WidePath(directory));
    std::filesystem::create_directories(dir, ec);
    return std::filesystem::is_directory(dir, ec);
}

bool IniDocument::SaveFile(std::optional<std::string_view> path) const {
    std::string_view target = path ? *path : std::string_view(path_);
    if (target.empty()) return false;
    EnsureDirectoryExists(GetDirectoryPart(target));
    return base::WritePathBytes(std::filesystem::path(WidePath(target)), ToBytes());
}

void IniDocument::SaveAndClear() {
    SaveFile();
    Clear();
}

}  // namespace render
