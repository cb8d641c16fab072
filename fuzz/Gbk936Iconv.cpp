// Code page 936 for the native fuzz builds: the base conversions through iconv
// instead of the Windows functions. Like MultiByteToWideChar without flags, bytes
// that are no character become one default character each (a lead byte with a
// trail byte counts as one), and like WideCharToMultiByte a character without a
// GBK form becomes "?".
#include <iconv.h>

#include <cstdlib>

#include "base/Gbk936.h"

namespace base {
namespace {

constexpr wchar_t kDefaultWide = 0xFFFD;

iconv_t Open(const char* to, const char* from) {
    iconv_t cd = ::iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) std::abort();  // no CP936 in this iconv: the build is unusable
    return cd;
}

// One conversion of a whole input; false unless every byte was used.
bool Convert(iconv_t cd, const void* in, std::size_t inSize, void* out, std::size_t outSize, std::size_t& written) {
    ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* inPtr = const_cast<char*>(static_cast<const char*>(in));
    char* outPtr = static_cast<char*>(out);
    std::size_t inLeft = inSize, outLeft = outSize;
    const std::size_t r = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    written = outSize - outLeft;
    return r != static_cast<std::size_t>(-1) && inLeft == 0;
}

bool IsLead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
bool IsTrail(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

// The character at text[i] (length n), as one wide character; false when it is none.
bool Decode(std::string_view text, std::size_t i, std::size_t n, wchar_t& out) {
    static iconv_t cd = Open("WCHAR_T", "CP936");
    wchar_t buffer[2] = {};
    std::size_t written = 0;
    if (!Convert(cd, text.data() + i, n, buffer, sizeof buffer, written) || written != sizeof(wchar_t)) return false;
    out = buffer[0];
    return true;
}

}  // namespace

std::wstring Wide(std::string_view text) {
    std::wstring out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t n = IsLead(c) && i + 1 < text.size() && IsTrail(static_cast<unsigned char>(text[i + 1])) ? 2 : 1;
        wchar_t w = 0;
        out.push_back(Decode(text, i, n, w) ? w : kDefaultWide);
        i += n;
    }
    return out;
}

std::string Narrow(std::wstring_view text) {
    static iconv_t cd = Open("CP936", "WCHAR_T");
    std::string out;
    for (wchar_t c : text) {
        char buffer[4] = {};
        std::size_t written = 0;
        if (Convert(cd, &c, sizeof c, buffer, sizeof buffer, written) && written > 0)
            out.append(buffer, written);
        else
            out.push_back('?');
    }
    return out;
}

std::string Narrow(const wchar_t* text) { return text ? Narrow(std::wstring_view(text)) : std::string(); }

std::optional<std::string> Utf8ToGbk(std::string_view text) {
    if (text.empty()) return std::string();
    static iconv_t cd = Open("WCHAR_T", "UTF-8");
    std::wstring wide(text.size(), L'\0');
    std::size_t written = 0;
    if (!Convert(cd, text.data(), text.size(), wide.data(), wide.size() * sizeof(wchar_t), written)) return std::nullopt;
    wide.resize(written / sizeof(wchar_t));
    return Narrow(wide);
}

bool WideCharacter(std::string_view character, wchar_t& out) {
    if (character.empty() || character.size() > 2) return false;
    return Decode(character, 0, character.size(), out);
}

}  // namespace base
