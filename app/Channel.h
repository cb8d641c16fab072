#pragma once
// GBK source file: holds program texts.
// The channel code stamped into the executable, the support lines it chooses, the
// notice page and the maker's web page, and the call of a system function by name.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Toolkit.h"

namespace app {

// The 3 bytes at offset 32 of the file, up to the first NUL; empty when the file
// is missing or shorter.
std::string ReadChannelCode(const std::string& exePath);
// ChannelCode, SupportLine1 and SupportLine2 for a code: one of the configured
// codes, or else the default lines and an empty ChannelCode.
void ApplyChannelCode(const std::string& code);
// Reads the channel code from the program's own file (or the given one), sets
// ChannelCode and the support lines, and shows SupportLine1 on the start window.
void LoadChannelSupportLines();
void LoadChannelSupportLines(const std::string& exePath);

// True for an absolute https address with a host, in printable ASCII only.
bool IsHttpsAddress(std::string_view address);
// Every byte outside the unreserved characters (letters, digits, - . _ ~) as %XX.
std::string PercentEncode(std::string_view text);
// The notice page's address with "&ver=44" appended; empty when none is configured.
std::string NoticeAddress();
// The web page's address with "2&dlid=" and the channel code appended; empty
// when none is configured.
std::string DownloadPageAddress();
// Left button down on the editor's link label ±Í«©_Õ¯÷∑.
void OpenDownloadPage(tk::Event& e);
// Opens an https address in the user's browser; anything else opens nothing.
// True when the shell reports success.
bool ShellOpen(const std::string& address);

// ---- calling a system function by name ----

inline constexpr std::size_t kMaxCallArguments = 100;

// Calls a function of a system library by name through the call-by-name cache
// (DllCache* in Globals). Arguments are pointer-sized words, passed in order as a
// standard Windows call; result receives the function's result register (a
// function returning a 32-bit value fills its low 32 bits). False when the
// library or function cannot be found or there are too many arguments.
bool CallDllByName(const std::string& library, const std::string& function, std::intptr_t& result,
                   const std::vector<std::uintptr_t>& arguments = {});
// GetProcAddress; 0 when missing.
std::uintptr_t LookupProcAddress(std::uintptr_t module, const std::string& name);
// Calls the address with up to kMaxCallArguments words as a standard Windows call.
std::intptr_t JumpToProc(std::uintptr_t address, std::span<const std::uintptr_t> arguments);

// Test seam: finds a library's function in place of the system loader when set
// (an empty function restores it). A 0 address means not found.
struct ResolvedProc {
    std::uintptr_t module = 0;
    std::uintptr_t address = 0;
};
using ProcResolver = std::function<ResolvedProc(const std::string& library, const std::string& function)>;
void SetProcResolver(ProcResolver resolver);

}  // namespace app
