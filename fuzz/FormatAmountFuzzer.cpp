// The money cards' amount text: sign, grouped integer part and fraction.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "fuzz/FuzzCheck.h"
#include "render/ChatLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const bool defaultFraction = in.ConsumeBool();
    const bool addPlus = in.ConsumeBool();
    const bool group = in.ConsumeBool();
    const std::string text = in.ConsumeRemainingBytesAsString();

    const std::string out = render::FormatAmount(text, defaultFraction, addPlus, group);

    // Exactly one ".": the one between the integer part and the fraction.
    const std::size_t dot = out.find('.');
    FUZZ_CHECK(dot != std::string::npos && out.find('.', dot + 1) == std::string::npos);

    // Sign: the text's own, else "+" when asked for.
    std::string_view rest = out;
    const bool textSigned = !text.empty() && (text[0] == '-' || text[0] == '+');
    if (textSigned || addPlus) {
        FUZZ_CHECK(!rest.empty() && rest[0] == (textSigned ? text[0] : '+'));
        rest.remove_prefix(1);
    }

    // Integer part: the text before its first ".", in groups of three from the
    // right when grouping, each group after the first preceded by ",".
    std::string_view integer = std::string_view(text).substr(0, text.find('.'));
    if (textSigned && !integer.empty()) integer.remove_prefix(1);
    const std::size_t restDot = rest.find('.');
    std::string_view shownInteger = rest.substr(0, restDot);
    std::string ungrouped;
    if (group && integer.size() > 3) {
        const std::size_t first = integer.size() % 3 == 0 ? 3 : integer.size() % 3;
        for (std::size_t at = 0; at < shownInteger.size();) {
            const std::size_t n = at == 0 ? first : 3;
            FUZZ_CHECK(at == 0 || shownInteger[at - 1] == ',');
            ungrouped.append(shownInteger.substr(at, n));
            at += n + 1;
        }
        FUZZ_CHECK(shownInteger.size() == integer.size() + (integer.size() - 1) / 3);
    } else {
        ungrouped = std::string(shownInteger);
    }
    FUZZ_CHECK(ungrouped == integer);

    // Fraction: up to a second ".", or "00" in place of none when asked for.
    std::string_view fraction;
    if (const std::size_t d = text.find('.'); d != std::string::npos) {
        fraction = std::string_view(text).substr(d + 1);
        fraction = fraction.substr(0, fraction.find('.'));
    }
    FUZZ_CHECK(rest.substr(restDot + 1) == (defaultFraction && fraction.empty() ? "00" : fraction));

    // A plain number gives nothing but digits, sign and separators.
    if (text.find_first_not_of("0123456789.-+") == std::string::npos)
        FUZZ_CHECK(out.find_first_not_of("0123456789.,-+") == std::string::npos);
    return 0;
}
