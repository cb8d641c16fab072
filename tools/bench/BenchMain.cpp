// Speed figures of the preview's refreshes, each with its ratio to one PNG encode of
// the chat picture (the floor a refresh cannot go below: the renderer hands the editor
// PNG bytes), and two of the editor's windows in milliseconds: the emoji picker's first
// open and the screen capture's mouse move. Prints figures only; it judges nothing.
// tools/bench.sh builds and runs it.
//
//   chatshot_bench            every figure
//   chatshot_bench --quick    without the slow items (400 000 characters, 10 000 records)
//   chatshot_bench --dump DIR a fixed sequence of pictures written to DIR, for comparing
//                             the pixels of two builds
//   chatshot_bench --compare DIR1 DIR2   which pictures of two dumps differ in a pixel
//   chatshot_bench --ui       only the emoji picker's first open and the capture's mouse move
//   chatshot_bench --startup S (internal) start-up to the editor, measured from outside;
//                             S is the encode time the ratios refer to
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/EditorNames.h"
#include "app/EmojiPicker.h"
#include "app/Export.h"
#include "app/ScreenCapture.h"
#include "assets/Assets.h"
#include "gfx/GfxBitmap.h"
#include "gfx/GfxBitmapCanvas.h"
#include "gfx/GfxFontCollection.h"
#include "gfx/GfxObject.h"
#include "render/ChatRenderer.h"
#include "render/PictureFile.h"
#include "render/SpriteStrip.h"
#include "ui/Toolkit.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

double Now() {
    static const double frequency = [] {
        LARGE_INTEGER f{};
        ::QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER c{};
    ::QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) / frequency;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median of a few runs: up to five, fewer once the runs together pass the budget.
double Time(const std::function<void(int run)>& f, int maxRuns = 5, double budget = 4.0) {
    std::vector<double> runs;
    double total = 0;
    while (static_cast<int>(runs.size()) < maxRuns && (runs.empty() || total < budget)) {
        const double t0 = Now();
        f(static_cast<int>(runs.size()));
        runs.push_back(Now() - t0);
        total += runs.back();
    }
    return Median(runs);
}

std::filesystem::path ProgramDir() {
    wchar_t buf[MAX_PATH] = {};
    if (::GetEnvironmentVariableW(L"CHATSHOT_PROGRAM_DIR", buf, MAX_PATH)) return buf;
    ::GetModuleFileNameW(nullptr, buf, MAX_PATH);
    return std::filesystem::path(buf).parent_path() / L"program";
}

Bytes ReadProgramFile(const std::wstring& relative) {
    return render::ReadPictureFile(base::Narrow(relative), ProgramDir().wstring());
}

void WriteFile(const std::filesystem::path& p, const Bytes& b) {
    std::ofstream f(p, std::ios::binary);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// ---- what a new user types ----

// GBK texts.
const char* const kSentence =
    "\xBD\xF1\xCC\xEC\xCC\xEC\xC6\xF8\xB2\xBB\xB4\xED\xA3\xAC\xCE\xD2\xC3\xC7\xD2\xBB\xC6\xF0\xC8\xA5\xB9\xAB"
    "\xD4\xB0\xC9\xA2\xB2\xBD\xB0\xC9\xA3\xA1 OK, see you at 3:30 /e010 ";
const char* const kYesterday = "\xD7\xF2\xCC\xEC\x20\xCF\xC2\xCE\xE7\x33\x3A\x31\x32";
const char* const kRedPacketNotice = "\xD5\xC5\xC8\xFD\xB8\xF8\xC4\xE3\xB7\xA2\xC1\xCB\xD2\xBB\xB8\xF6\xBA\xEC\xB0\xFC";
const char* const kGreeting = "\xB9\xA7\xCF\xB2\xB7\xA2\xB2\xC6\xA3\xAC\xB4\xF3\xBC\xAA\xB4\xF3\xC0\xFB";
const char* const kPartner = "\xD0\xA1\xC3\xF7";

// A text of exactly `characters` characters (GBK: a byte below 0x80 or a pair).
std::string TextOf(std::size_t characters) {
    std::string out;
    std::size_t n = 0;
    for (const char* p = kSentence; n < characters; ++n) {
        if (*p == 0) p = kSentence;
        const bool pair = (static_cast<unsigned char>(*p) & 0x80) != 0;
        out.append(p, pair ? 2 : 1);
        p += pair ? 2 : 1;
    }
    return out;
}

// Fifteen records, every kind on both sides, repeated to n.
render::ChatRecords MixedRecords(int n) {
    const std::string photo = base::Narrow((ProgramDir() / L"src" / L"BGImg.jpg").wstring());
    const std::string face = base::Narrow((ProgramDir() / L"src" / L"FaceImg" / L"face (7).jpg").wstring());
    const render::ChatRecords kinds = {
        {"", render::KindNotice, 0, kYesterday},
        {"", render::KindText, 0, "Hi /e001 and /q002!"},
        {"", render::KindText, 1, TextOf(60)},
        {"", render::KindVoice, 0, "10"},
        {"", render::KindVoice, 1, "45"},
        {"", render::KindPicture, 0, photo},
        {"", render::KindTransfer, 0, "88"},
        {"", render::KindTransfer, 1, "1234.5"},
        {"", render::KindMoneyReceived, 1, "88"},
        {"", render::KindRedPacket, 0, kGreeting},
        {"", render::KindRedPacket, 1, "/q010 $name$"},
        {"", render::KindNotice, 0, kRedPacketNotice},
        {"", render::KindPicture, 1, face},
        {"", render::KindText, 0, TextOf(25)},
        {"", render::KindMoneyReceived, 0, "0.5"},
    };
    render::ChatRecords out;
    for (int i = 0; i < n; ++i) out.push_back(kinds[static_cast<std::size_t>(i) % kinds.size()]);
    return out;
}

// The last text record gets one more character per run, as when the user types.
void Typed(render::ChatRecords& records, int run) {
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        if (it->Kind == render::KindText) {
            it->Content.push_back(static_cast<char>('a' + run % 26));
            return;
        }
}

render::PhoneStatus Status(int run) {
    render::PhoneStatus s;
    s.ClockText = "09:4" + std::to_string(run % 10);
    s.CarrierText = render::CarrierPresetBytes(1);
    s.BatteryPercent = 76;
    s.ShowPercent = 1;
    s.Location = 1;
    s.Alarm = 1;
    return s;
}

// ---- the renderer as the editor sets it up ----

struct Rig {
    gfx::GfxPrivateFontCollection collection;
    std::vector<gfx::GfxFontFamily> families;
    std::vector<gfx::GfxBitmapCanvas> cells, chargingCells;
    std::unique_ptr<render::ChatRenderer> renderer;
    Bytes avatarOther, avatarMine, background;

    Rig() {
        renderer = std::make_unique<render::ChatRenderer>(ProgramDir().wstring());
        collection.Create();
        collection.AddMemoryFont(assets::DigitFontRegular());
        collection.AddMemoryFont(assets::DigitFontBold());
        collection.AddMemoryFont(assets::DigitFontThin());
        collection.AddFontFile(base::Narrow((ProgramDir() / L"src" / L"fonts" / L"XiHei.ttf").wstring()));
        collection.GetFamilies(collection.GetFamilyCount(), families);
        render::SpriteStrip strip;
        strip.CutToBitmaps(assets::BatteryStripPlain(), 75, 31, cells);
        strip.CutToBitmaps(assets::BatteryStripCharging(), 75, 31, chargingCells);
        renderer->UseShared({&families, &cells, &chargingCells});
        renderer->CreateSurfaces();
        renderer->SetTextFont("");
        avatarOther = ReadProgramFile(L"src\\FaceImg\\face (2).jpg");
        avatarMine = ReadProgramFile(L"src\\FaceImg\\face (3).jpg");
        background = ReadProgramFile(L"src\\BGImg.jpg");
    }
    ~Rig() {
        cells.clear();
        chargingCells.clear();
        renderer->Fonts.Release();
        families.clear();
        collection.Delete();
        renderer.reset();
    }
    Bytes Chat(const render::ChatRecords& records, bool picture, int scroll, int* heightOut = nullptr) {
        renderer->SetBackground(picture ? background : Bytes{}, scroll);
        int height = 0;
        Bytes png = renderer->BuildChatPicture(avatarOther, avatarMine, kPartner, records, false, height);
        if (heightOut) *heightOut = height;
        return png;
    }
    Bytes Top(int run) { return renderer->BuildTopBarPicture(Status(run), std::string(kPartner) + " /e002", 3); }
};

// ---- output ----

double g_encode = 0;  // (a)

void Row(const std::string& label, double seconds, const std::string& note = {}) {
    std::printf("%-58s %9.3f s %7.1f x%s%s\n", label.c_str(), seconds, g_encode > 0 ? seconds / g_encode : 0.0,
                note.empty() ? "" : "   ", note.c_str());
    std::fflush(stdout);
}

void Line(const std::string& text) {
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

// ---- (f) start-up, measured from a second process ----

struct Found {
    DWORD pid;
    HWND except;
    HWND hwnd;
};

BOOL CALLBACK FindVisibleWindow(HWND hwnd, LPARAM lp) {
    auto* f = reinterpret_cast<Found*>(lp);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    if (pid == f->pid && hwnd != f->except && ::IsWindowVisible(hwnd) && ::GetWindow(hwnd, GW_OWNER) == nullptr) {
        f->hwnd = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND VisibleWindowOf(DWORD pid, HWND except) {
    Found f{pid, except, nullptr};
    ::EnumWindows(FindVisibleWindow, reinterpret_cast<LPARAM>(&f));
    return f.hwnd;
}

BOOL CALLBACK FindStartButton(HWND hwnd, LPARAM lp) {
    wchar_t cls[32] = {}, text[128] = {};
    ::GetClassNameW(hwnd, cls, 32);
    ::GetWindowTextW(hwnd, text, 128);
    if (_wcsicmp(cls, L"Button") == 0 && std::wstring(text).find(L"iPhone") != std::wstring::npos) {
        *reinterpret_cast<HWND*>(lp) = hwnd;
        return FALSE;
    }
    return TRUE;
}

// Polls for up to `seconds` until found() gives a window or the process ends.
HWND WaitFor(HANDLE process, double seconds, const std::function<HWND()>& found) {
    const double end = Now() + seconds;
    while (Now() < end) {
        if (HWND h = found()) return h;
        if (::WaitForSingleObject(process, 5) == WAIT_OBJECT_0) return nullptr;
    }
    return nullptr;
}

// The program from a fresh copy of its folder, as a new user starts it: process start
// to the start window, its button, then the editor shown and its first preview done.
void StartupFigures() {
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    const std::filesystem::path dir =
        std::filesystem::path(temp) / (L"chatshot-bench-" + std::to_wstring(::GetCurrentProcessId()));
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::copy(ProgramDir(), dir, std::filesystem::copy_options::recursive, ec);
    const std::filesystem::path exe = dir / L"ChatShot.exe";
    if (ec || !std::filesystem::exists(exe)) {
        Line("(f) start-up: no program to start at " + base::Narrow(exe.wstring()));
        return;
    }
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::wstring cmd = L"\"" + exe.wstring() + L"\"";
    const double t0 = Now();
    if (!::CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &si, &pi)) {
        Line("(f) start-up: the program did not start");
        return;
    }
    ::WaitForInputIdle(pi.hProcess, 20000);
    const HWND start = WaitFor(pi.hProcess, 20, [&] { return VisibleWindowOf(pi.dwProcessId, nullptr); });
    const double t1 = Now();
    HWND button = nullptr;
    if (start) ::EnumChildWindows(start, FindStartButton, reinterpret_cast<LPARAM>(&button));
    HWND editor = nullptr;
    double t2 = t1, t3 = t1;
    if (button) {
        t2 = Now();
        DWORD_PTR ignored = 0;
        ::SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_NORMAL, 60000, &ignored);
        editor = WaitFor(pi.hProcess, 5, [&] { return VisibleWindowOf(pi.dwProcessId, ::IsWindow(start) ? start : nullptr); });
        // Whatever the editor queued for itself (its first preview) is done once it answers.
        if (editor) ::SendMessageTimeoutW(editor, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &ignored);
        t3 = Now();
    }
    if (!start) {
        Line("(f) start-up: no start window appeared");
    } else {
        Row("(f) start-up: process start to the start window", t1 - t0);
        if (!editor) {
            Line("(f) start-up: the start window's button opened no editor (not built yet?)");
        } else {
            Row("(f) start-up: its button to the editor with its preview", t3 - t2);
            Row("(f) start-up: both together", (t1 - t0) + (t3 - t2));
        }
    }
    for (HWND h : {editor, start})
        if (h && ::IsWindow(h)) ::PostMessageW(h, WM_CLOSE, 0, 0);
    if (::WaitForSingleObject(pi.hProcess, 5000) != WAIT_OBJECT_0) ::TerminateProcess(pi.hProcess, 1);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    std::filesystem::remove_all(dir, ec);
}

// ---- (g) the emoji picker's first open and (h) the capture's mouse move ----

void RowMs(const std::string& label, double seconds, const std::string& note = {}) {
    std::printf("%-58s %9.1f ms%s%s\n", label.c_str(), seconds * 1000, note.empty() ? "" : "   ", note.c_str());
    std::fflush(stdout);
}

// Runs every waiting message, paints included.
void RunWaitingMessages() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Answers every popup menu with its first item, noting when it was chosen.
class FirstMenuItem final : public tk::DialogService {
public:
    double chosenAt = 0;
    tk::MessageResult MessageBox(HWND, const std::string&, tk::MessageButtons) override { return tk::MessageResult::Ok; }
    std::optional<std::string> InputBox(HWND, const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::string AskFile(HWND, const tk::FileDialogRequest&) override { return {}; }
    tk::DialogFont AskFont(HWND, const tk::DialogFont& initial) override {
        tk::DialogFont f = initial;
        f.cancelled = true;
        return f;
    }
    UINT TrackPopup(HWND, HMENU menu, POINT) override {
        chosenAt = Now();
        return ::GetMenuItemID(menu, 0);
    }
};

// Right-click on a text box, "add emoji" chosen, until the picker has drawn its pictures.
// The picker is loaded once per process: this is the first open a user waits for.
void PickerFigure() {
    namespace ed = app::editor;
    FirstMenuItem menus;
    tk::DialogService* previous = tk::SetDialogs(&menus);
    tk::WindowDef def;
    def.name = ed::kWindow;
    def.width = 400;
    def.height = 200;
    def.controls = {tk::Ctl(tk::ControlKind::Edit, ed::kChatText, "", 10, 10, 200, 22)};
    def.menus = {app::EmojiMenuDef()};
    def.bindings = {{ed::kChatText, tk::EventKind::RightDown, app::OnChatTextRightButtonDown}};
    tk::Window* editor = tk::Window::Load(def);
    if (!editor) {
        Line("(g) emoji picker: no window");
        tk::SetDialogs(previous);
        return;
    }
    // The editor has decoded pictures before anyone opens the picker.
    const assets::Bytes warm = assets::CaptureCancelPicture();
    tk::DecodePicture(Bytes(warm.begin(), warm.end()));
    RunWaitingMessages();
    ::SetCursorPos(200, 150);
    ::SendMessageW(editor->Get(ed::kChatText)->Hwnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    RunWaitingMessages();
    const double drawn = Now();
    tk::Window* picker = tk::Window::Find(app::kEmojiPickerWindowName);
    if (!picker || !picker->Visible() || menus.chosenAt == 0)
        Line("(g) emoji picker: it did not open");
    else
        RowMs("(g) emoji picker, first open: menu click to pictures drawn", drawn - menus.chosenAt);
    editor->Destroy();
    tk::SetDialogs(previous);
}

// One mouse move while a square is dragged over the capture window, with the repaint it
// causes; the median of a diagonal drag over the real screen's snapshot.
std::vector<double> g_moves;

void CALLBACK DragOverCapture(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    tk::Window* w = tk::Window::Find(app::kScreenCaptureWindowName);
    if (!w) return;
    const HWND canvas = w->Get(app::kCaptureCanvas)->Hwnd();
    ::SendMessageW(canvas, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    for (int i = 1; i <= 30; ++i) {
        const double t0 = Now();
        ::SendMessageW(canvas, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100 + 15 * i, 100 + 10 * i));
        ::UpdateWindow(canvas);
        g_moves.push_back(Now() - t0);
    }
    ::SendMessageW(canvas, WM_RBUTTONUP, 0, MAKELPARAM(10, 10));  // cancel
}

void CaptureMoveFigure() {
    g_moves.clear();
    ::SetTimer(nullptr, 0, 1, DragOverCapture);
    app::RunScreenCapture();
    const RECT screen = app::VirtualScreenRect();
    if (g_moves.empty())
        Line("(h) screen capture: no capture window");
    else
        RowMs("(h) screen capture: one mouse move while dragging", Median(g_moves),
              std::to_string(screen.right - screen.left) + " x " + std::to_string(screen.bottom - screen.top) +
                  " screen");
}

// This bench again with other arguments, in a process of its own; its lines print here.
void RunSelf(const std::wstring& arguments) {
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring cmd = L"\"" + std::wstring(self) + L"\" " + arguments;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (::CreateProcessW(self, cmd.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
        ::WaitForSingleObject(pi.hProcess, 180000);
        ::CloseHandle(pi.hThread);
        ::CloseHandle(pi.hProcess);
    }
}

// Both in a process of their own: the picker's first open is once per process.
void UiFigures() { RunSelf(L"--ui-child"); }

// ---- the figures ----

void Figures(bool quick) {
    Rig rig;
    auto& r = *rig.renderer;

    // (a) the floor: one PNG encode of the 30-record chat picture (and its decode, for reference).
    render::ChatRecords thirty = MixedRecords(30);
    int height = 0;
    const double cold = Time([&](int) { rig.Chat(thirty, false, 0, &height); }, 1);
    Bytes encoded;
    g_encode = Time([&](int) { encoded = r.ChatSurface.EncodeToBytes(); });
    const double decode = Time([&](int) {
        gfx::GfxBitmap b;
        b.LoadFromBytes(encoded);
    });
    Row("(a) one PNG encode of the 30-record chat (1242 x " + std::to_string(height) + ")", g_encode);
    Row("    its decode", decode);
    Row("    first chat picture after start, 30 records (cold)", cold);

    // (b) the chat picture.
    std::vector<int> counts = {10, 30, 100, 300};
    if (!quick) counts.insert(counts.end(), {1000, 10000});
    for (bool picture : {false, true}) {
        for (int n : counts) {
            if (picture && n > 300) continue;
            render::ChatRecords records = MixedRecords(n);
            int h = 0;
            const double t = Time([&](int run) {
                Typed(records, run);
                rig.Chat(records, picture, 0, &h);
            });
            Row("(b) BuildChatPicture " + std::to_string(n) + " records, " + (picture ? "picture" : "plain") +
                    " background",
                t, "1242 x " + std::to_string(h));
        }
    }

    // (c) the top bar: a status change (unscrolled), and scrolled so the chat lies under it.
    rig.Chat(thirty, false, 0);
    const double top = Time([&](int run) { rig.Top(run); });
    Row("(c) BuildTopBarPicture (status change)", top);
    rig.Chat(thirty, false, -700);
    Row("(c) BuildTopBarPicture, chat scrolled under it", Time([&](int run) { rig.Top(run); }));
    Row("    BuildBottomBarPicture", Time([&](int) { r.BuildBottomBarPicture(); }));

    // Full refreshes as the editor makes them: chat, then top bar, then bottom bar.
    // Beside each plain one, one encode of its chat picture is timed on its own: the
    // last line compares the two measured side by side, which a change of the machine's
    // load during the run skews least.
    Bytes chat, topBar, bottom;
    std::vector<double> encodes;
    auto refresh = [&](bool picture) {
        return Time(
            [&](int run) {
                Typed(thirty, run);
                chat = rig.Chat(thirty, picture, 0, &height);
                topBar = rig.Top(run);
                bottom = r.BuildBottomBarPicture();
            },
            7);
    };
    const double fullPicture = refresh(true);
    Row("    full refresh of 30 records, picture background", fullPicture);
    std::vector<double> refreshes;
    for (int run = 0; run < 7; ++run) {
        Typed(thirty, run);
        const double t0 = Now();
        chat = rig.Chat(thirty, false, 0, &height);
        topBar = rig.Top(run);
        bottom = r.BuildBottomBarPicture();
        const double t1 = Now();
        r.ChatSurface.EncodeToBytes();
        refreshes.push_back(t1 - t0);
        encodes.push_back(Now() - t1);
    }
    const double full = Median(refreshes);
    Row("    full refresh of 30 records, plain background", full);
    Row("    one encode of that chat, timed beside each refresh", Median(encodes));

    // (d) the export's composition of those three pictures, on the export's own instance.
    gfx::OutputInstance().EnsureGdiplus();
    Bytes composed;
    const double compose =
        Time([&](int) { composed = app::ComposeFullPicture(chat, topBar, bottom, 0, 0.25f); });
    if (composed.empty())
        Line("(d) ComposeFullPicture: empty result (the export is not built yet?)");
    else
        Row("(d) ComposeFullPicture of the export", compose);

    // (e) one record of a long text.
    std::vector<std::size_t> lengths = {4000};
    if (!quick) lengths.push_back(400000);
    for (std::size_t n : lengths) {
        render::ChatRecords one = {{"", render::KindText, 1, TextOf(n)}};
        int h = 0;
        const double t = Time([&](int run) {
            Typed(one, run);
            rig.Chat(one, false, 0, &h);
        }, n > 10000 ? 3 : 5);
        Row("(e) one record of " + std::to_string(n) + " characters", t, "1242 x " + std::to_string(h));
        if (n == 400000) Row("    as 30-record refreshes", t, "= " + std::to_string(t / full).substr(0, 5) + " refreshes");
    }

    // (f) needs a process of its own: it measures the program's start from outside.
    RunSelf(L"--startup " + std::to_wstring(g_encode));

    UiFigures();

    char last[96];
    std::snprintf(last, sizeof last, "full refresh of 30 records: %.1f x one encode", full / Median(encodes));
    Line(last);
}

// A fixed sequence of pictures, for comparing two builds pixel by pixel.
void Dump(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    Rig rig;
    auto& r = *rig.renderer;
    int step = 0;
    auto keep = [&](const std::string& name, const Bytes& png) {
        char prefix[8];
        std::snprintf(prefix, sizeof prefix, "%02d-", step++);
        WriteFile(dir / (prefix + name + ".png"), png);
    };
    render::ChatRecords thirty = MixedRecords(30);
    keep("chat30-plain", rig.Chat(thirty, false, 0));
    keep("top-1", rig.Top(1));
    keep("top-2", rig.Top(2));
    keep("bottom", r.BuildBottomBarPicture());
    keep("chat30-picture", rig.Chat(thirty, true, 0));
    keep("top-3", rig.Top(3));
    keep("chat30-picture-scrolled", rig.Chat(thirty, true, -700));
    keep("top-scrolled", rig.Top(4));
    keep("chat30-plain-scrolled-100", rig.Chat(thirty, false, -100));
    keep("top-scrolled-100", rig.Top(5));
    keep("chat30-plain-scrolled-191", rig.Chat(thirty, false, -191));
    keep("top-scrolled-191", rig.Top(6));
    keep("chat300-plain", rig.Chat(MixedRecords(300), false, 0));
    keep("chat4000", rig.Chat({{"", render::KindText, 0, TextOf(4000)}}, false, 0));
    // Long texts ending near and past the tallest picture, with records after them.
    for (std::size_t n : {7000u, 8200u, 8500u, 9000u, 20000u}) {
        render::ChatRecords long1 = MixedRecords(3);
        long1.push_back({"", render::KindText, 1, TextOf(n)});
        long1.push_back({"", render::KindTransfer, 0, "5"});
        keep("chat-long-" + std::to_string(n), rig.Chat(long1, false, 0));
        render::ChatRecords notice = {{"", render::KindNotice, 0, TextOf(n + 4000)}};
        keep("chat-notice-" + std::to_string(n), rig.Chat(notice, true, 0));
    }
    keep("top-after", rig.Top(7));
    // Scrolled far: the background reaches far down; the chat lies wholly above the bar.
    render::ChatRecords hundred = MixedRecords(100);
    keep("chat100-picture-far", rig.Chat(hundred, true, -20000));
    keep("top-far", rig.Top(10));
    keep("chat100-picture-far-again", rig.Chat(hundred, true, -20001));
    keep("chat100-plain-end", rig.Chat(hundred, false, -40000));
    keep("top-end", rig.Top(11));
    // Pictures cut before they are shown, large avatars, unknown kinds, no records.
    const std::string photo = base::Narrow((ProgramDir() / L"src" / L"BGImg.jpg").wstring());
    const std::wstring temp = std::filesystem::temp_directory_path().wstring();
    auto save = [&](const wchar_t* name, const Bytes& png) {
        const std::filesystem::path path = std::filesystem::path(temp) / name;
        WriteFile(path, png);
        return base::Narrow(path.wstring());
    };
    gfx::GfxBitmap photoBitmap;
    photoBitmap.LoadFromBytes(rig.background);
    gfx::GfxBitmap wide, tall;
    photoBitmap.CloneAreaI(gfx::Rect(0, 0, 1242, 60), gfx::kPixelFormat32bppArgb, wide);
    photoBitmap.CloneAreaI(gfx::Rect(0, 0, 30, 2208), gfx::kPixelFormat32bppArgb, tall);
    const std::string widePath = save(L"chatshot-bench-wide.png", wide.SaveToBytes());
    const std::string tallPath = save(L"chatshot-bench-tall.png", tall.SaveToBytes());
    const render::ChatRecords odd = {
        {"", render::KindPicture, 0, widePath}, {"", render::KindPicture, 1, tallPath},
        {"", 42, 0, "unknown"}, {"", render::KindPicture, 1, "C:\\no\\such.png"},
        {"", render::KindText, 1, "/e001/e002/e003/q004/q005 /x123 /e12"}, {"", render::KindNotice, 0, ""},
        {"", render::KindText, 0, ""}, {"", render::KindVoice, 1, "x"}, {"", render::KindPicture, 0, photo},
    };
    std::swap(rig.avatarOther, rig.background);
    keep("chat-odd", rig.Chat(odd, false, 0));
    keep("chat-odd-picture", rig.Chat(odd, true, 0));
    std::swap(rig.avatarOther, rig.background);
    keep("chat-none", rig.Chat({}, true, -300));
    keep("top-none", rig.Top(12));
    std::filesystem::remove(std::filesystem::path(temp) / L"chatshot-bench-wide.png");
    std::filesystem::remove(std::filesystem::path(temp) / L"chatshot-bench-tall.png");
    r.SetTextFont("Roboto");
    keep("chat-roboto", rig.Chat(thirty, false, 0));
    keep("top-roboto", rig.Top(8));
    r.SetTextFont("");
    keep("chat-again", rig.Chat(thirty, false, 0));
    keep("top-again", rig.Top(9));
}

// Compares the pictures of two dumps pixel by pixel; prints the differing ones.
int Compare(const std::filesystem::path& a, const std::filesystem::path& b) {
    int differing = 0;
    for (const auto& entry : std::filesystem::directory_iterator(a)) {
        const auto other = b / entry.path().filename();
        gfx::GfxBitmap x, y;
        std::ifstream fa(entry.path(), std::ios::binary), fb(other, std::ios::binary);
        const Bytes ba((std::istreambuf_iterator<char>(fa)), std::istreambuf_iterator<char>());
        const Bytes bb((std::istreambuf_iterator<char>(fb)), std::istreambuf_iterator<char>());
        std::string verdict;
        if (ba == bb) continue;
        if (!x.LoadFromBytes(ba) || !y.LoadFromBytes(bb)) {
            verdict = "does not decode";
        } else if (x.GetWidth() != y.GetWidth() || x.GetHeight() != y.GetHeight()) {
            verdict = "sizes differ";
        } else {
            const int w = x.GetWidth(), h = x.GetHeight();
            Gdiplus::BitmapData dx{}, dy{};
            x.LockBits(gfx::Rect(0, 0, w, h), Gdiplus::ImageLockModeRead, gfx::kPixelFormat32bppArgb, dx);
            y.LockBits(gfx::Rect(0, 0, w, h), Gdiplus::ImageLockModeRead, gfx::kPixelFormat32bppArgb, dy);
            long long bad = 0;
            int firstY = -1;
            for (int row = 0; row < h; ++row) {
                const auto* px = static_cast<const std::uint8_t*>(dx.Scan0) + static_cast<std::ptrdiff_t>(row) * dx.Stride;
                const auto* py = static_cast<const std::uint8_t*>(dy.Scan0) + static_cast<std::ptrdiff_t>(row) * dy.Stride;
                for (int col = 0; col < w; ++col)
                    if (std::memcmp(px + 4 * col, py + 4 * col, 4) != 0) {
                        if (firstY < 0) firstY = row;
                        ++bad;
                    }
            }
            x.UnlockBits(dx);
            y.UnlockBits(dy);
            if (bad == 0) continue;
            verdict = std::to_string(bad) + " pixels differ, first in row " + std::to_string(firstY);
        }
        ++differing;
        Line(base::Narrow(entry.path().filename().wstring()) + ": " + verdict);
    }
    Line(differing == 0 ? "same pixels" : std::to_string(differing) + " pictures differ");
    return differing == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--startup") {
        if (argc > 2) g_encode = std::atof(argv[2]);
        StartupFigures();
        return 0;
    }
    if (mode == "--ui-child") {
        PickerFigure();
        CaptureMoveFigure();
        return 0;
    }
    if (mode == "--ui") {
        UiFigures();
        return 0;
    }
    if (mode == "--dump" && argc > 2) {
        Dump(base::Wide(argv[2]));
        return 0;
    }
    if (mode == "--compare" && argc > 3) return Compare(base::Wide(argv[2]), base::Wide(argv[3]));
    Figures(mode == "--quick");
    return 0;
}
