#pragma once
// GBK source file: holds program texts.
// The chat records: the global list, its mirror in the editor's record list
// view, the operations on it and the log file in which it survives.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ChatLog.h"
#include "app/EditorNames.h"
#include "ui/Toolkit.h"
#include "render/ChatRecord.h"

namespace app {

using render::ChatKind;
using render::ChatRecord;

// The window and list view that mirror the records, the record menu and its
// items, declared once.
inline constexpr const char* kEditorWindowName = editor::kWindow;
inline constexpr char kRecordListName[] = "超级列表框1";
inline constexpr char kRecordMenuName[] = "聊天记录_右键";
namespace records {
inline constexpr char kEditItem[] = "修改";
inline constexpr char kDeleteItem[] = "删除";
inline constexpr char kDeleteAllItem[] = "全部删除";
inline constexpr char kMoveUpItem[] = "上移";
inline constexpr char kMoveDownItem[] = "下移";
}  // namespace records

// The text the list view shows for a kind; empty for an unknown kind.
std::string KindListText(int kind);

// What a refresh after a change runs (the chat-content preview of the editor).
void SetChatContentRefresher(std::function<void()> refresh);

void AppendRecord(std::string_view time, int kind, int sender, std::string_view content, bool refresh);
void RebuildRecordList(bool refresh);
// direction 0: up, 1: down.
void MoveRecord(int index, int direction, bool refresh);
void SetRecordContent(int index, std::string_view text, bool refresh);
void RemoveRecordAt(int index, bool refresh);
void ClearRecords(bool refresh);
// Appends the records of log_.txt in the program folder.
void LoadChatRecords(bool refresh);
// Rewrites log_.txt; false (after telling the user) when the file could not be
// written. A file that loading could not take in as it stands is first kept as
// log_.txt.bak (copied, or moved when it could not be read at all); when that
// fails, log_.txt is left as it was.
bool SaveChatRecords();

// The file format and the file-level steps, for any path.
std::string LogFilePath();
void LoadChatRecordsFrom(std::string_view path, bool refresh);
bool SaveChatRecordsTo(std::string_view path);
// Forgets a pending backup of a damaged file (a new run starts clean).
void ResetLogState();

// Pieces of the editor's window definition and its handlers.
tk::ControlDef RecordListViewDef(int left, int top, int width, int height);
tk::MenuDef RecordMenuDef();
std::vector<tk::Binding> RecordListBindings();

// The handlers.
void OnRecordListRightClick(tk::Event& e);
void OnEditRecordMenu(tk::Event& e);
void OnDeleteRecordMenu(tk::Event& e);
void OnDeleteAllMenu(tk::Event& e);
void OnMoveRecordUpMenu(tk::Event& e);
void OnMoveRecordDownMenu(tk::Event& e);

}  // namespace app
