// The INI document's text parser and writer: whatever a text holds, the
// document's own text reads back as the same document.
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "render/IniDocument.h"

namespace {

std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Same sections in the same order, each with the same keys in the same order and
// the same stored values (the order of items across sections is not kept by the text).
bool SameDocument(const render::IniDocument& a, const render::IniDocument& b) {
    std::vector<std::string> sa, sb;
    a.GetSectionNames(&sa);
    b.GetSectionNames(&sb);
    if (sa != sb) return false;
    for (const std::string& s : sa) {
        std::vector<render::IniItem> ia, ib;
        a.CountItems(s, &ia);
        b.CountItems(s, &ib);
        if (ia.size() != ib.size()) return false;
        for (std::size_t i = 0; i < ia.size(); ++i)
            if (ia[i].Key != ib[i].Key || ia[i].Value != ib[i].Value) return false;
    }
    return a.CountItems() == b.CountItems();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    render::IniDocument doc;
    FUZZ_CHECK(doc.ParseText(text) == !text.empty());

    std::vector<std::string> sections;
    const int sectionCount = doc.GetSectionNames(&sections);
    FUZZ_CHECK(sectionCount == static_cast<int>(sections.size()));
    int total = 0;
    for (const std::string& s : sections) {
        FUZZ_CHECK(!s.empty());
        std::vector<std::string> keys;
        total += doc.GetKeyNames(s, keys);
        for (const std::string& k : keys) {
            FUZZ_CHECK(!k.empty());
            FUZZ_CHECK(k.find("\r\n") == std::string::npos);
            const std::string value = doc.GetValue(s, k);
            FUZZ_CHECK(value == render::IniDocument::UnescapeLineBreaks(
                                    [&] {
                                        for (const auto& item : doc.Items())
                                            if (item.Section == s && item.Key == k) return item.Value;
                                        return std::string();
                                    }()));
        }
    }
    FUZZ_CHECK(total == doc.CountItems());

    // The written text parses into the same items, and writing that gives the same text.
    const std::string written = Text(doc.ToBytes());
    render::IniDocument again;
    again.ParseText(written);
    FUZZ_CHECK(SameDocument(doc, again));
    FUZZ_CHECK(Text(again.ToBytes()) == written);
    return 0;
}
