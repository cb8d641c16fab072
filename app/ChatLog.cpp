#include "app/ChatLog.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Gbk936.h"
#include "base/Text.h"

namespace app {

namespace {

constexpr char kSeparator[] = "|x|";
constexpr char kLineEnd[] = "\r\n";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The file's lines: CR LF ends a line, and so does a lone LF (a file saved by an
// editor of another system). A CR without LF stays in its line.
std::vector<std::string> LogLines(const std::string& text) {
    std::vector<std::string> lines = base::Split(text, "\n");
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (!lines[i].empty() && lines[i].back() == '\r') lines[i].pop_back();
    return lines;
}

}  // namespace

std::string FormatLog(const render::ChatRecords& records) {
    std::string text;
    for (const render::ChatRecord& r : records) {
        text += r.Time;
        text += kSeparator;
        text += std::to_string(r.Kind);
        text += kSeparator;
        text += std::to_string(r.Sender);
        text += kSeparator;
        text += r.Content;
        text += kLineEnd;
    }
    return text;
}

ParsedLog ParseLog(const base::Bytes& bytes) {
    ParsedLog out;
    std::string text = base::TextUpToNul(bytes);
    if (text.size() < bytes.size()) out.skipped = true;
    // An editor saved the file as UTF-8: its mark would join the first line (and
    // take a separator's "|" as a GBK trail byte), its texts would read as
    // nonsense. Read as UTF-8; the save writes GBK again.
    if (text.starts_with(kUtf8Mark)) {
        out.skipped = true;
        // Every mark goes: one left in front would come back at the next load.
        while (text.starts_with(kUtf8Mark)) text.erase(0, kUtf8Mark.size());
        if (std::optional<std::string> gbk = base::Utf8ToGbk(text)) text = std::move(*gbk);
    }
    const std::vector<std::string> lines = LogLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> pieces = base::Split(lines[i], kSeparator);
        if (pieces.size() < 4) {
            // The empty piece after the last line end is no damage.
            if (!(lines[i].empty() && i + 1 == lines.size())) out.skipped = true;
            continue;
        }
        if (pieces.size() > 4) out.skipped = true;
        const int kind = base::IntValue(pieces[1]), sender = base::IntValue(pieces[2]);
        // A number the save would write otherwise ("abc", "007", beyond the int range).
        if (std::to_string(kind) != pieces[1] || std::to_string(sender) != pieces[2]) out.skipped = true;
        out.records.push_back(render::ChatRecord{pieces[0], kind, sender, pieces[3]});
    }
    return out;
}

}  // namespace app
