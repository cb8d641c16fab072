// The half-width rule apart from the system conversions it goes through, so that
// it also builds where code page 936 comes from elsewhere.
#include "base/Gbk936.h"

namespace base {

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

}  // namespace base
