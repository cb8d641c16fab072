// log_.txt as other tools may leave it: whatever the bytes, parsing gives records
// whose own text reads back as the same records, and no more records than lines.
#include <algorithm>
#include <cstdint>
#include <string>

#include "app/ChatLog.h"
#include "fuzz/FuzzCheck.h"

namespace {

bool SameRecords(const render::ChatRecords& a, const render::ChatRecords& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].Time != b[i].Time || a[i].Kind != b[i].Kind || a[i].Sender != b[i].Sender ||
            a[i].Content != b[i].Content)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const base::Bytes bytes(data, data + size);
    const app::ParsedLog parsed = app::ParseLog(bytes);
    const std::size_t lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    FUZZ_CHECK(parsed.records.size() <= lines);
    for (const render::ChatRecord& r : parsed.records) {
        FUZZ_CHECK(r.Time.find('\n') == std::string::npos && r.Content.find('\n') == std::string::npos);
        FUZZ_CHECK(r.Time.find('\0') == std::string::npos && r.Content.find('\0') == std::string::npos);
    }

    // What the program writes back is read as the same records, with nothing skipped;
    // except a first record whose time begins with the bytes of a UTF-8 mark, which the
    // next load takes for the mark of a UTF-8 file (a time is never drawn).
    const std::string text = app::FormatLog(parsed.records);
    const app::ParsedLog again = app::ParseLog(base::Bytes(text.begin(), text.end()));
    if (text.starts_with("\xEF\xBB\xBF")) return 0;
    FUZZ_CHECK(!again.skipped);
    FUZZ_CHECK(SameRecords(parsed.records, again.records));
    FUZZ_CHECK(app::FormatLog(again.records) == text);
    return 0;
}
