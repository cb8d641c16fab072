// The GBK text functions: splitting, replacing, searching, trimming and the
// integer value of a text.
#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
#include <string>

#include "base/Text.h"
#include "fuzz/FuzzCheck.h"

namespace {

bool IsBoundary(std::string_view text, std::size_t pos) {
    std::size_t i = 0;
    while (i < pos) i += base::CharLength(text, i);
    return i == pos;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i) out += separator;
        out += pieces[i];
    }
    return out;
}

// The leading decimal number with an optional minus sign, saturated, worked out
// the long way.
int ExpectedIntValue(std::string_view text) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    std::size_t digitsStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    std::string_view digits = text.substr(digitsStart, i - digitsStart);
    while (!digits.empty() && digits[0] == '0') digits.remove_prefix(1);
    if (digits.size() > 10) return negative ? INT_MIN : INT_MAX;
    const long long magnitude = digits.empty() ? 0 : std::stoll(std::string(digits));
    const long long value = negative ? -magnitude : magnitude;
    return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string separator = in.ConsumeRandomLengthString(4);
    const std::string to = in.ConsumeRandomLengthString(4);
    const int limit = in.ConsumeIntegralInRange(0, 5);
    const std::string text = in.ConsumeRemainingBytesAsString();

    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t n = base::CharLength(text, i);
        FUZZ_CHECK(n == 1 || n == 2);
        FUZZ_CHECK(i + n <= text.size());
    }

    const std::vector<std::string> pieces = base::Split(text, separator);
    if (text.empty()) {
        FUZZ_CHECK(pieces.empty());
    } else {
        FUZZ_CHECK(!pieces.empty());
        FUZZ_CHECK(Join(pieces, separator) == text);
        if (separator.empty()) FUZZ_CHECK(pieces.size() == 1);
    }
    if (limit > 0) {
        const std::vector<std::string> limited = base::Split(text, separator, limit);
        FUZZ_CHECK(limited.size() <= static_cast<std::size_t>(limit));
        FUZZ_CHECK(limited.size() == std::min<std::size_t>(pieces.size(), limit));
        for (std::size_t i = 0; i < limited.size(); ++i) FUZZ_CHECK(limited[i] == pieces[i]);
    }

    const std::string replaced = base::ReplaceAll(text, separator, to);
    if (!text.empty() && !separator.empty()) FUZZ_CHECK(replaced == Join(pieces, to));
    FUZZ_CHECK(base::ReplaceAll(text, separator, separator) == text);

    std::size_t hits = 0;
    for (std::size_t at = base::FindText(text, separator); at != std::string::npos;
         at = base::FindText(text, separator, at + separator.size())) {
        FUZZ_CHECK(text.compare(at, separator.size(), separator) == 0);
        FUZZ_CHECK(IsBoundary(text, at));
        ++hits;
    }
    if (!text.empty() && !separator.empty()) FUZZ_CHECK(hits + 1 == pieces.size());

    const std::string_view trimmed = base::TrimView(text, " \t");
    FUZZ_CHECK(text.find(trimmed) != std::string::npos);
    if (!trimmed.empty()) {
        FUZZ_CHECK(trimmed.front() != ' ' && trimmed.front() != '\t');
        FUZZ_CHECK(trimmed.back() != ' ' && trimmed.back() != '\t');
    }

    FUZZ_CHECK(base::IntValue(text) == ExpectedIntValue(text));
    const int number = static_cast<int>(size ? data[0] * 16777619u : 0u);
    FUZZ_CHECK(base::IntValue(std::to_string(number)) == number);
    return 0;
}
