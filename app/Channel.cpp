#include "app/Channel.h"

#include <windows.h>

#include <array>
#include <utility>

#include "app/CommonDialog.h"
#include "app/Configuration.h"
#include "app/Globals.h"
#include "ui/Services.h"
#include "app/StartWindow.h"

namespace app {

namespace {

constexpr std::size_t kChannelOffset = 32;
constexpr std::size_t kChannelLength = 3;

std::string ProgramPath() { return tk::ProgramFolder() + "\\" + tk::ProgramFileName(); }

ProcResolver& Resolver() {
    static ProcResolver resolver;
    return resolver;
}

ResolvedProc ResolveFromSystem(const std::string& library, const std::string& function) {
    HMODULE module = LoadDllViaNtdll(library);
    if (!module) return {};
    const std::uintptr_t address = LookupProcAddress(reinterpret_cast<std::uintptr_t>(module), function);
    if (!address) {
        // Nothing will call into it, so it need not stay loaded.
        ::FreeLibrary(module);
        return {};
    }
    return {reinterpret_cast<std::uintptr_t>(module), address};
}

// One caller per argument count: the count must be known where the call is made,
// since a standard call on 32-bit Windows leaves the stack to the callee.
template <std::size_t>
using Word = std::uintptr_t;

template <std::size_t... I>
std::intptr_t CallWith(std::uintptr_t address, [[maybe_unused]] const std::uintptr_t* args,
                       std::index_sequence<I...>) {
    using Fn = std::intptr_t(WINAPI*)(Word<I>...);
    return reinterpret_cast<Fn>(address)(args[I]...);
}

template <std::size_t N>
std::intptr_t CallN(std::uintptr_t address, const std::uintptr_t* args) {
    return CallWith(address, args, std::make_index_sequence<N>{});
}

using Caller = std::intptr_t (*)(std::uintptr_t, const std::uintptr_t*);

template <std::size_t... N>
constexpr std::array<Caller, sizeof...(N)> MakeCallers(std::index_sequence<N...>) {
    return {&CallN<N>...};
}

constexpr auto kCallers = MakeCallers(std::make_index_sequence<kMaxCallArguments + 1>{});

}  // namespace

std::string ReadChannelCode(const std::string& exePath) {
    HANDLE file = ::CreateFileW(base::Wide(exePath).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::array<char, kChannelOffset + kChannelLength> head{};
    DWORD got = 0;
    const BOOL ok = ::ReadFile(file, head.data(), static_cast<DWORD>(head.size()), &got, nullptr);
    ::CloseHandle(file);
    if (!ok || got < head.size()) return {};
    std::string code(head.data() + kChannelOffset, kChannelLength);
    return code.substr(0, code.find('\0'));
}

void ApplyChannelCode(const std::string& code) {
    const Configuration& config = ProgramConfiguration();
    for (const ChannelLines& channel : config.channels) {
        if (!code.empty() && channel.code == code) {
            ChannelCode = code;
            SupportLine1 = channel.lines.startWindow;
            SupportLine2 = channel.lines.editorLink;
            return;
        }
    }
    ChannelCode.clear();
    SupportLine1 = config.defaultLines.startWindow;
    SupportLine2 = config.defaultLines.editorLink;
}

void LoadChannelSupportLines() { LoadChannelSupportLines(ProgramPath()); }

void LoadChannelSupportLines(const std::string& exePath) {
    ApplyChannelCode(ReadChannelCode(exePath));
    if (tk::Window* start = tk::Window::Find(kStartWindowName)) {
        if (auto* label = StartWindowControls::Of(*start).SupportLabel) label->SetText(SupportLine1);
    }
}

bool IsHttpsAddress(std::string_view address) {
    constexpr std::string_view scheme = "https://";
    if (address.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        char c = address[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != scheme[i]) return false;
    }
    const char first = address[scheme.size()];
    if (first == '/' || first == '?' || first == '#' || first == ':' || first == '@') return false;
    for (const char c : address) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F || c == '"' || c == '<' || c == '>' || c == '\\') return false;
    }
    return true;
}

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        const bool plain = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' ||
                           u == '.' || u == '_' || u == '~';
        if (plain) {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(kHex[u >> 4]);
            out.push_back(kHex[u & 15]);
        }
    }
    return out;
}

std::string NoticeAddress() {
    const std::string& address = ProgramConfiguration().noticeAddress;
    if (!IsHttpsAddress(address)) return {};
    return address + "&ver=44";
}

std::string DownloadPageAddress() {
    const std::string& address = ProgramConfiguration().webAddress;
    if (!IsHttpsAddress(address)) return {};
    return address + "2&dlid=" + PercentEncode(ChannelCode);
}

void OpenDownloadPage(tk::Event&) {
    const std::string address = DownloadPageAddress();
    if (!address.empty()) ShellOpen(address);
}

bool ShellOpen(const std::string& address) {
    // Only a web address reaches the shell: anything else could name a program to run.
    // Such an address is plain ASCII, so the ANSI function passes it unchanged.
    if (!IsHttpsAddress(address)) return false;
    static constexpr char kVerb[] = "Open";
    std::intptr_t result = 0;
    const bool called = CallDllByName("shell32.dll", "ShellExecuteA", result,
                                      {0, reinterpret_cast<std::uintptr_t>(kVerb),
                                       reinterpret_cast<std::uintptr_t>(address.c_str()), 0, 0, SW_SHOWNORMAL});
    return called && result > 32;
}

bool CallDllByName(const std::string& library, const std::string& function, std::intptr_t& result,
                   const std::vector<std::uintptr_t>& arguments) {
    if (arguments.size() > kMaxCallArguments) return false;
    std::uintptr_t address = 0;
    for (std::size_t i = 0; i < DllCacheFunctions.size(); ++i) {
        if (DllCacheFunctions[i] == function && DllCacheLibraries[i] == library) {
            address = DllCacheAddresses[i];
            break;
        }
    }
    if (!address) {
        const ResolvedProc found = Resolver() ? Resolver()(library, function) : ResolveFromSystem(library, function);
        if (!found.address) return false;
        address = found.address;
        DllCacheFunctions.push_back(function);
        DllCacheLibraries.push_back(library);
        DllCacheAddresses.push_back(found.address);
        DllCacheModules.push_back(found.module);
    }
    result = JumpToProc(address, arguments);
    return true;
}

std::uintptr_t LookupProcAddress(std::uintptr_t module, const std::string& name) {
    if (!module || name.empty()) return 0;
    return reinterpret_cast<std::uintptr_t>(::GetProcAddress(reinterpret_cast<HMODULE>(module), name.c_str()));
}

std::intptr_t JumpToProc(std::uintptr_t address, std::span<const std::uintptr_t> arguments) {
    if (!address || arguments.size() > kMaxCallArguments) return 0;
    return kCallers[arguments.size()](address, arguments.data());
}

void SetProcResolver(ProcResolver resolver) { Resolver() = std::move(resolver); }

}  // namespace app
