// GBK source file: holds program texts.
#include "app/ChatRecords.h"

#include <optional>
#include <utility>

#include "ui/Dialogs.h"
#include "app/FileLimits.h"
#include "app/Globals.h"
#include "ui/Services.h"

namespace app {

namespace {

std::function<void()>& Refresher() {
    static std::function<void()> refresh;
    return refresh;
}

// A file that the list would not write back as it stands is kept aside before the
// first save overwrites it: copied from what was read, or, when it could not be
// read whole, moved aside as it is.
struct LogState {
    bool backupPending = false;
    bool unreadable = false;
    tk::Bytes original;
};
LogState& State() {
    static LogState state;
    return state;
}

tk::ListView* RecordListView() {
    tk::Window* w = tk::Window::Find(kEditorWindowName);
    return w ? w->Get<tk::ListView>(kRecordListName) : nullptr;
}

int CurrentRow(const tk::Event& e) {
    tk::ListView* view = e.window ? e.window->Get<tk::ListView>(kRecordListName) : nullptr;
    return view ? view->Current() : -1;
}

bool ValidIndex(int index) { return index >= 0 && static_cast<std::size_t>(index) < ChatRecords.size(); }

}  // namespace

std::string KindListText(int kind) {
    static const char* const texts[] = {"时间/提示框", "文本", "图片", "转账", "收钱", "语音", "红包"};
    return kind >= 0 && kind < 7 ? texts[kind] : "";
}

void SetChatContentRefresher(std::function<void()> refresh) { Refresher() = std::move(refresh); }

void RebuildRecordList(bool refresh) {
    if (tk::ListView* view = RecordListView()) {
        // Painted once when all rows are in: a list view that repaints after every
        // row takes time growing with the square of the rows (minutes for 3 000).
        const HWND list = view->Hwnd();
        ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
        view->Clear();
        ::SendMessageW(list, LVM_SETITEMCOUNT, static_cast<WPARAM>(ChatRecords.size()), 0);
        for (const ChatRecord& r : ChatRecords) {
            const int row = view->AppendRow(r.Time, -1, r.Kind);
            view->SetCell(row, 1, KindListText(r.Kind));
            view->SetCell(row, 2, r.Sender != 0 ? "我" : "对方");
            view->SetCell(row, 3, r.Content);
        }
        ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(list, nullptr, TRUE);
    }
    if (refresh && Refresher()) Refresher()();
}

void AppendRecord(std::string_view time, int kind, int sender, std::string_view content, bool refresh) {
    if (content.empty()) return;
    ChatRecords.push_back(ChatRecord{std::string(time), kind, sender, std::string(content)});
    RebuildRecordList(refresh);
}

void MoveRecord(int index, int direction, bool refresh) {
    if (!ValidIndex(index)) return;
    const int other = direction == 0 ? index - 1 : index + 1;
    if (!ValidIndex(other)) return;
    std::swap(ChatRecords[static_cast<std::size_t>(index)], ChatRecords[static_cast<std::size_t>(other)]);
    RebuildRecordList(refresh);
}

void SetRecordContent(int index, std::string_view text, bool refresh) {
    if (index < 0) return;
    if (ValidIndex(index)) ChatRecords[static_cast<std::size_t>(index)].Content = std::string(text);
    RebuildRecordList(refresh);
}

void RemoveRecordAt(int index, bool refresh) {
    if (index < 0) return;
    if (ValidIndex(index)) ChatRecords.erase(ChatRecords.begin() + index);
    RebuildRecordList(refresh);
}

void ClearRecords(bool refresh) {
    ChatRecords.clear();
    RebuildRecordList(refresh);
}

// ---------------------------------------------------------------- log file

std::string LogFilePath() { return tk::ProgramFolder() + "\\log_.txt"; }

void LoadChatRecordsFrom(std::string_view path, bool refresh) {
    tk::Bytes bytes;
    const bool unreadable = !base::ReadWholeFile(path, kLogFileBytes, bytes);
    ParsedLog parsed = ParseLog(bytes);
    if (parsed.skipped || unreadable) {
        State().backupPending = true;
        State().unreadable = unreadable;
        State().original = unreadable ? tk::Bytes() : bytes;
    }
    for (ChatRecord& r : parsed.records) ChatRecords.push_back(std::move(r));
    RebuildRecordList(refresh);
}

bool SaveChatRecordsTo(std::string_view path) {
    if (State().backupPending) {
        // Keep what loading could not read before it is overwritten; without the
        // copy the file stays as it is, so nothing is lost.
        if (!tk::KeepAsideReporting(path, State().unreadable ? nullptr : &State().original,
                                    "为保留无法读取的记录，未改写文件："))
            return false;
        State() = LogState{};
    }
    return tk::SaveFileReporting(path, FormatLog(ChatRecords));
}

void ResetLogState() { State() = LogState{}; }

void LoadChatRecords(bool refresh) { LoadChatRecordsFrom(LogFilePath(), refresh); }
bool SaveChatRecords() { return SaveChatRecordsTo(LogFilePath()); }

// ---------------------------------------------------------------- editor pieces

tk::ControlDef RecordListViewDef(int left, int top, int width, int height) {
    return tk::Ctl(tk::ControlKind::ListView, kRecordListName, "", left, top, width, height)
        .Columns({{"时间", 0}, {"类型", 80}, {"发送者", 50}, {"内容", 370}});
}

tk::MenuDef RecordMenuDef() {
    return tk::MenuDef{kRecordMenuName,
                       {tk::Item(records::kEditItem, "修改", OnEditRecordMenu),
                        tk::Item(records::kDeleteItem, "删除", OnDeleteRecordMenu),
                        tk::Item(records::kDeleteAllItem, "全部删除", OnDeleteAllMenu), tk::Separator(),
                        tk::Item(records::kMoveUpItem, "上移", OnMoveRecordUpMenu),
                        tk::Item(records::kMoveDownItem, "下移", OnMoveRecordDownMenu)}};
}

std::vector<tk::Binding> RecordListBindings() {
    return {{kRecordListName, tk::EventKind::ItemRightClicked, OnRecordListRightClick}};
}

void OnRecordListRightClick(tk::Event& e) { e.window->PopupMenu(kRecordMenuName); }

void OnEditRecordMenu(tk::Event& e) {
    const int row = CurrentRow(e);
    // From the record itself: the list view's cell may not hold the whole text.
    const std::string initial = ValidIndex(row) ? ChatRecords[static_cast<std::size_t>(row)].Content : std::string();
    const std::optional<std::string> text =
        tk::Dialogs().InputBox(e.window->Hwnd(), "请输入修改后的内容：", "修改", initial);
    if (!text) return;
    // The file keeps one record per line.
    std::string oneLine = base::ReplaceAll(*text, "\r\n", " ");
    oneLine = base::ReplaceAll(oneLine, "\r", " ");
    oneLine = base::ReplaceAll(oneLine, "\n", " ");
    SetRecordContent(row, oneLine, true);
}

void OnDeleteRecordMenu(tk::Event& e) { RemoveRecordAt(CurrentRow(e), true); }

void OnDeleteAllMenu(tk::Event& e) {
    if (tk::Dialogs().MessageBox(e.window->Hwnd(), "确认删除？", tk::MessageButtons::OkCancel) == tk::MessageResult::Ok)
        ClearRecords(true);
}

void OnMoveRecordUpMenu(tk::Event& e) { MoveRecord(CurrentRow(e), 0, true); }
void OnMoveRecordDownMenu(tk::Event& e) { MoveRecord(CurrentRow(e), 1, true); }

}  // namespace app
