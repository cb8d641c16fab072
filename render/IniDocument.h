#pragma once
// An INI document held in memory: items in the order each (section, key) was first
// set, the section names in first-seen order, a text parser and writer, and
// loading and saving of files. Texts are GBK; names compare byte for byte.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace render {

struct IniItem {
    std::string Section;  // never empty
    std::string Key;      // never empty
    std::string Value;    // escaped: CR LF stored as "{\r\n}"
};

class IniDocument {
public:
    IniDocument() = default;
    // A document with a remembered path writes itself back when destroyed.
    ~IniDocument();
    IniDocument(const IniDocument&) = default;
    IniDocument& operator=(const IniDocument&) = default;
    // A moved-from document forgets its path, so only the new owner writes the file.
    IniDocument(IniDocument&& o) noexcept
        : items_(std::move(o.items_)), sectionNames_(std::move(o.sectionNames_)), path_(std::exchange(o.path_, {})) {}
    IniDocument& operator=(IniDocument&& o) noexcept {
        if (this != &o) {
            items_ = std::move(o.items_);
            sectionNames_ = std::move(o.sectionNames_);
            path_ = std::exchange(o.path_, {});
        }
        return *this;
    }

    bool SetValue(std::string_view section, std::string_view key, std::string_view value);
    std::string GetValue(std::string_view section, std::string_view key) const;
    bool Remove(std::string_view section, std::optional<std::string_view> key = std::nullopt);
    void Clear();
    int CountItems(std::optional<std::string_view> section = std::nullopt,
                   std::vector<IniItem>* out = nullptr) const;
    int GetKeyNames(std::string_view section, std::vector<std::string>& out) const;
    int GetSectionNames(std::vector<std::string>* out = nullptr) const;

    // Merges the file's items; false when it is missing, empty, larger than maxBytes
    // or not readable whole. With remember the document writes itself back there
    // when destroyed; a file that is there but could not be read is not remembered,
    // so that it is never written over.
    bool LoadFile(std::string_view path, std::uint64_t maxBytes, bool remember = false);
    bool ParseText(std::string_view text);
    bool LoadText(std::string_view text) { return ParseText(text); }
    std::vector<std::uint8_t> ToBytes() const;
    bool SaveFile(std::optional<std::string_view> path = std::nullopt) const;
    void SaveAndClear();

    static std::string EscapeLineBreaks(std::string_view text);
    static std::string UnescapeLineBreaks(std::string_view text);
    static std::string GetDirectoryPart(std::string_view path);
    static bool EnsureDirectoryExists(std::string_view directory);

    const std::vector<IniItem>& Items() const { return items_; }
    const std::string& Path() const { return path_; }

private:
    std::vector<IniItem> items_;
    std::vector<std::string> sectionNames_;
    std::string path_;
};

}  // namespace render
