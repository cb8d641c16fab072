// GBK source file: holds program texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/FakeDialogs.h"
#include "app/ChatRecords.h"
#include "app/Globals.h"
#include "ui/Services.h"
#include "support/TestSupport.h"

namespace {

using testsupport::Gbk;
using testsupport::ReadText;
using app::ChatRecord;
using testsupport::FakeDialogs;
using testsupport::TempDir;

void WriteText(const std::string& path, const std::string& text) {
    ASSERT_TRUE(base::WriteFileAtomic(path, tk::Bytes(text.begin(), text.end())));
}

std::vector<std::string> Contents() {
    std::vector<std::string> out;
    for (const ChatRecord& r : app::ChatRecords) out.push_back(r.Content);
    return out;
}

class AppChatRecords : public ::testing::Test {
protected:
    void SetUp() override {
        app::ChatRecords.clear();
        app::ResetLogState();
        app::SetChatContentRefresher([this] { ++refreshes; });
    }
    void TearDown() override {
        app::SetChatContentRefresher(nullptr);
        app::ChatRecords.clear();
        app::ResetLogState();
        base::SetBeforeReplaceHook(nullptr);
    }
    void AddABC() {
        app::AppendRecord("", 1, 0, "A", false);
        app::AppendRecord("", 1, 1, "B", false);
        app::AppendRecord("", 1, 0, "C", false);
    }
    int refreshes = 0;
};

// ---------------------------------------------------------------- the log file

TEST_F(AppChatRecords, SaveWritesTheFormatAndLoadReadsItBack) {
    TempDir dir;
    const std::string path = Gbk(dir.path() / "log_.txt");
    app::ChatRecords = {
        {"上午10:20", 0, 0, "你已添加了张三，现在可以开始聊天了。"},
        {"", 1, 1, "你好/e001"},
        {"t", -1, 7, "998.01"},
    };
    ASSERT_TRUE(app::SaveChatRecordsTo(path));
    EXPECT_EQ(ReadText(path),
              "上午10:20|x|0|x|0|x|你已添加了张三，现在可以开始聊天了。\r\n"
              "|x|1|x|1|x|你好/e001\r\n"
              "t|x|-1|x|7|x|998.01\r\n");

    const render::ChatRecords saved = app::ChatRecords;
    app::ChatRecords.clear();
    app::LoadChatRecordsFrom(path, false);
    ASSERT_EQ(app::ChatRecords.size(), saved.size());
    for (std::size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(app::ChatRecords[i].Time, saved[i].Time);
        EXPECT_EQ(app::ChatRecords[i].Kind, saved[i].Kind);
        EXPECT_EQ(app::ChatRecords[i].Sender, saved[i].Sender);
        EXPECT_EQ(app::ChatRecords[i].Content, saved[i].Content);
    }
    EXPECT_FALSE(base::FileExists(path + ".bak"));  // nothing was skipped
}

TEST_F(AppChatRecords, EmptyListSavesAnEmptyFileThatLoadsAsNoRecords) {
    TempDir dir;
    const std::string path = Gbk(dir.path() / "log_.txt");
    WriteText(path, "old|x|1|x|1|x|old\r\n");
    ASSERT_TRUE(app::SaveChatRecordsTo(path));
    EXPECT_EQ(base::FileSize(path), 0);
    app::LoadChatRecordsFrom(path, false);
    EXPECT_TRUE(app::ChatRecords.empty());
}

struct LoadCase {
    const char* name;
    std::optional<std::string> file;  // nothing: no file at all
    std::vector<ChatRecord> records;
    bool skipped;
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class AppChatRecordsLoading : public AppChatRecords, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(AppChatRecordsLoading, LoadsWhatTheLinesHoldAndKeepsADamagedFileAside) {
    const LoadCase& c = GetParam();
    TempDir dir;
    const std::string path = Gbk(dir.path() / "log_.txt");
    if (c.file) WriteText(path, *c.file);

    app::LoadChatRecordsFrom(path, false);
    ASSERT_EQ(app::ChatRecords.size(), c.records.size());
    for (std::size_t i = 0; i < c.records.size(); ++i) {
        EXPECT_EQ(app::ChatRecords[i].Time, c.records[i].Time) << i;
        EXPECT_EQ(app::ChatRecords[i].Kind, c.records[i].Kind) << i;
        EXPECT_EQ(app::ChatRecords[i].Sender, c.records[i].Sender) << i;
        EXPECT_EQ(app::ChatRecords[i].Content, c.records[i].Content) << i;
    }
    EXPECT_EQ(c.file ? app::ParseLog(base::ReadFileBytes(path)).skipped : false, c.skipped);

    // The first save keeps a copy of a file that loading could not read whole.
    ASSERT_TRUE(app::SaveChatRecordsTo(path));
    EXPECT_EQ(base::FileExists(path + ".bak"), c.skipped);
    if (c.skipped) {
        EXPECT_EQ(ReadText(path + ".bak"), *c.file);
    }
    ASSERT_TRUE(app::SaveChatRecordsTo(path));  // later saves leave the copy alone
    if (c.skipped) {
        EXPECT_EQ(ReadText(path + ".bak"), *c.file);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AppChatRecordsLoading,
    ::testing::Values(
        LoadCase{"TextFromMe", "10:20|x|1|x|1|x|你好\r\n", {{"10:20", 1, 1, "你好"}}, false},
        LoadCase{"OneSeparatorOnly", "a|x|b\r\n", {}, true},
        LoadCase{"TwoSeparators", "a|x|1|x|b\r\n", {}, true},
        LoadCase{"FivePiecesLettersForNumbers", "t|x|ab|x|cd|x|内容|x|多余\r\n", {{"t", 0, 0, "内容"}}, true},
        LoadCase{"CrLfInsideContent", "t|x|1|x|0|x|上半\r\n下半\r\n", {{"t", 1, 0, "上半"}}, true},
        LoadCase{"EmptyFile", "", {}, false},
        LoadCase{"MissingFile", std::nullopt, {}, false},
        LoadCase{"NegativeNumbers", "t|x|-1|x|-5|x|x\r\n", {{"t", -1, -5, "x"}}, false},
        LoadCase{"EmptyContentCountsAsFourPieces", "t|x|1|x|1|x|\r\n", {{"t", 1, 1, ""}}, false},
        LoadCase{"LastLineWithoutLineEnd", "a|x|2|x|1|x|p.png\r\nb|x|6|x|0|x|恭喜发财", {{"a", 2, 1, "p.png"}, {"b", 6, 0, "恭喜发财"}}, false},
        LoadCase{"EmptyLineBetween", "a|x|1|x|1|x|A\r\n\r\nb|x|1|x|0|x|B\r\n", {{"a", 1, 1, "A"}, {"b", 1, 0, "B"}}, true},
        LoadCase{"BytesAfterNul", std::string("a|x|1|x|1|x|A\r\n\0b|x|1|x|1|x|B\r\n", 31), {{"a", 1, 1, "A"}}, true},
        LoadCase{"UnknownKindKept", "t|x|9|x|1|x|?\r\n", {{"t", 9, 1, "?"}}, false},
        LoadCase{"LfLineEnds", "a|x|1|x|1|x|你\nb|x|1|x|0|x|B\n", {{"a", 1, 1, "你"}, {"b", 1, 0, "B"}}, false},
        LoadCase{"MixedLineEnds", "a|x|1|x|1|x|A\r\nb|x|1|x|0|x|B\nc|x|2|x|1|x|C",
                 {{"a", 1, 1, "A"}, {"b", 1, 0, "B"}, {"c", 2, 1, "C"}}, false},
        LoadCase{"LoneCrStaysInTheLine", "a|x|1|x|1|x|A\rB\r\n", {{"a", 1, 1, "A\rB"}}, false},
        // Saved as UTF-8 by an editor: read as UTF-8 (GBK in memory), the original kept.
        LoadCase{"Utf8WithByteOrderMark", "\xEF\xBB\xBF|x|1|x|1|x|\xE4\xBD\xA0\xE5\xA5\xBD\r\n", {{"", 1, 1, "你好"}}, true},
        LoadCase{"ByteOrderMarkBeforeNoUtf8", "\xEF\xBB\xBF|x|1|x|1|x|\xC4\xE3\r\n", {{"", 1, 1, "\xC4\xE3"}}, true},
        // Numbers the save would write otherwise.
        LoadCase{"NumbersNotAsTheSaveWritesThem", "a|x|01|x|1|x|A\r\nb|x|1|x|99999999999|x|B\r\n",
                 {{"a", 1, 1, "A"}, {"b", 1, 2147483647, "B"}}, true}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST_F(AppChatRecords, LoadingAppendsToWhatIsThere) {
    TempDir dir;
    const std::string path = Gbk(dir.path() / "log_.txt");
    WriteText(path, "|x|1|x|1|x|B\r\n");
    app::AppendRecord("", 1, 0, "A", false);
    app::LoadChatRecordsFrom(path, false);
    EXPECT_EQ(Contents(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(AppChatRecords, InterruptedSaveKeepsTheOldFileAndTellsTheUser) {
    TempDir dir;
    const std::string path = Gbk(dir.path() / "log_.txt");
    WriteText(path, "old|x|1|x|1|x|old\r\n");
    app::AppendRecord("", 1, 1, "new", false);
    base::SetBeforeReplaceHook([](const std::wstring&, const std::wstring&) { return false; });
    FakeDialogs dialogs;
    EXPECT_FALSE(app::SaveChatRecordsTo(path));
    EXPECT_EQ(ReadText(path), "old|x|1|x|1|x|old\r\n");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find(path), std::string::npos);

    base::SetBeforeReplaceHook(nullptr);
    EXPECT_TRUE(app::SaveChatRecordsTo(path));
    EXPECT_EQ(ReadText(path), "|x|1|x|1|x|new\r\n");
}

// A damaged file is only overwritten once its copy exists: without the copy the
// lines loading skipped would be gone.
TEST_F(AppChatRecords, FailedBackupKeepsTheDamagedFileAndTellsTheUser) {
    TempDir dir;
    const std::string path = Gbk(dir.path() / "log_.txt");
    const std::string damaged = "a|x|1|x|1|x|A\r\nbroken\r\n";
    WriteText(path, damaged);
    app::LoadChatRecordsFrom(path, false);
    ASSERT_EQ(Contents(), (std::vector<std::string>{"A"}));
    app::AppendRecord("", 1, 1, "new", false);

    base::SetBeforeReplaceHook([](const std::wstring&, const std::wstring& target) {
        return target.size() < 4 || target.compare(target.size() - 4, 4, L".bak") != 0;
    });
    FakeDialogs dialogs;
    EXPECT_FALSE(app::SaveChatRecordsTo(path));
    EXPECT_EQ(ReadText(path), damaged);
    EXPECT_FALSE(base::FileExists(path + ".bak"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // Both files named: the copy that failed, then the file left as it was.
    EXPECT_NE(dialogs.messages[0].find(path + ".bak\r\n"), std::string::npos);
    EXPECT_EQ(dialogs.messages[0].rfind(path), dialogs.messages[0].size() - path.size());

    // Once the copy can be written, the next save makes it and rewrites the file.
    base::SetBeforeReplaceHook(nullptr);
    EXPECT_TRUE(app::SaveChatRecordsTo(path));
    EXPECT_EQ(ReadText(path + ".bak"), damaged);
    EXPECT_EQ(ReadText(path), "a|x|1|x|1|x|A\r\n|x|1|x|1|x|new\r\n");
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

// ---------------------------------------------------------------- operations

TEST_F(AppChatRecords, EmptyContentAddsNothingAndRefreshesNothing) {
    app::AppendRecord("t", 1, 1, "", true);
    EXPECT_TRUE(app::ChatRecords.empty());
    EXPECT_EQ(refreshes, 0);
    app::AppendRecord("t", 1, 1, "x", true);
    EXPECT_EQ(app::ChatRecords.size(), 1u);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(AppChatRecords, MoveSwapsNeighboursAndIgnoresTheEnds) {
    const struct {
        int index, direction;
        std::vector<std::string> after;
        bool rebuilt;
    } cases[] = {
        {1, 0, {"B", "A", "C"}, true},   // B up
        {0, 0, {"A", "B", "C"}, false},  // A up
        {2, 1, {"A", "B", "C"}, false},  // C down
        {0, 1, {"B", "A", "C"}, true},   // A down
        {-1, 0, {"A", "B", "C"}, false},
        {5, 0, {"A", "B", "C"}, false},
    };
    for (const auto& c : cases) {
        app::ChatRecords.clear();
        AddABC();
        refreshes = 0;
        app::MoveRecord(c.index, c.direction, true);
        EXPECT_EQ(Contents(), c.after) << c.index << "," << c.direction;
        EXPECT_EQ(refreshes, c.rebuilt ? 1 : 0) << c.index << "," << c.direction;
    }
    // A swap moves all four fields.
    app::ChatRecords = {{"t1", 1, 0, "A"}, {"t2", 5, 1, "12"}};
    app::MoveRecord(1, 0, false);
    EXPECT_EQ(app::ChatRecords[0].Time, "t2");
    EXPECT_EQ(app::ChatRecords[0].Kind, 5);
    EXPECT_EQ(app::ChatRecords[0].Sender, 1);
}

TEST_F(AppChatRecords, RemoveSetContentAndClear) {
    AddABC();
    refreshes = 0;
    app::RemoveRecordAt(-1, true);
    app::SetRecordContent(-1, "x", true);
    EXPECT_EQ(Contents(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(refreshes, 0);

    app::RemoveRecordAt(7, true);  // past the end: removes nothing, still rebuilds
    EXPECT_EQ(Contents(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(refreshes, 1);
    app::RemoveRecordAt(1, true);
    EXPECT_EQ(Contents(), (std::vector<std::string>{"A", "C"}));
    app::SetRecordContent(1, "", false);  // an empty text is accepted here
    EXPECT_EQ(Contents(), (std::vector<std::string>{"A", ""}));
    app::ClearRecords(true);
    EXPECT_TRUE(app::ChatRecords.empty());
    EXPECT_EQ(refreshes, 3);
}

// ---------------------------------------------------------------- the list view and its menu

class AppRecordList : public AppChatRecords {
protected:
    void SetUp() override {
        AppChatRecords::SetUp();
        tk::WindowDef def;
        def.name = app::kEditorWindowName;
        def.width = 600;
        def.height = 300;
        def.visible = false;
        def.controls = {app::RecordListViewDef(4, 4, 560, 240)};
        def.menus = {app::RecordMenuDef()};
        def.bindings = app::RecordListBindings();
        window = tk::Window::Load(def);
        ASSERT_NE(window, nullptr);
        view = window->Get<tk::ListView>(app::kRecordListName);
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override {
        if (window) window->Destroy();
        AppChatRecords::TearDown();
    }
    // A right click on a row, as the list view reports it, then the menu item.
    void ChooseFromMenu(int row, const std::string& item) {
        view->SetCurrent(row);
        dialogs.menuChoices.push_back(item);
        NMITEMACTIVATE nm{};
        nm.hdr.hwndFrom = view->Hwnd();
        nm.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(view->Hwnd()));
        nm.hdr.code = NM_RCLICK;
        nm.iItem = row;
        ::SendMessageW(window->Hwnd(), WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
    }
    void ExpectMirror() {
        ASSERT_EQ(view->RowCount(), static_cast<int>(app::ChatRecords.size()));
        for (int i = 0; i < view->RowCount(); ++i) {
            const ChatRecord& r = app::ChatRecords[static_cast<std::size_t>(i)];
            EXPECT_EQ(view->Cell(i, 0), r.Time);
            EXPECT_EQ(view->ItemValue(i), r.Kind);
            EXPECT_EQ(view->Cell(i, 1), app::KindListText(r.Kind));
            EXPECT_EQ(view->Cell(i, 2), r.Sender ? "我" : "对方");
            EXPECT_EQ(view->Cell(i, 3), r.Content);
        }
    }
    FakeDialogs dialogs;
    tk::Window* window = nullptr;
    tk::ListView* view = nullptr;
};

TEST_F(AppRecordList, ListViewMirrorsTheRecords) {
    for (int kind = 0; kind <= 7; ++kind) app::AppendRecord(std::string(1, 't').append(std::to_string(kind)), kind, kind % 2, "c", false);
    ExpectMirror();
    EXPECT_EQ(view->Cell(0, 1), "时间/提示框");
    EXPECT_EQ(view->Cell(6, 1), "红包");
    EXPECT_EQ(view->Cell(7, 1), "");
    app::MoveRecord(3, 1, false);
    ExpectMirror();
    app::ClearRecords(false);
    EXPECT_EQ(view->RowCount(), 0);
}

TEST_F(AppRecordList, MenuHoldsItsItemsInOrder) {
    AddABC();
    ChooseFromMenu(0, "");
    ASSERT_EQ(dialogs.menus.size(), 1u);
    EXPECT_EQ(dialogs.menus[0], (std::vector<std::string>{"修改", "删除", "全部删除", "", "上移", "下移"}));
}

TEST_F(AppRecordList, EditStartsFromTheWholeContentAndKeepsOneLine) {
    const std::string longText(2000, 'x');
    app::AppendRecord("", 1, 1, "A", false);
    app::AppendRecord("", 1, 0, longText, false);
    dialogs.inputAnswers = {std::string("第一行\r\n第二行\n三")};
    ChooseFromMenu(1, "修改");
    ASSERT_EQ(dialogs.inputs.size(), 1u);
    EXPECT_EQ(dialogs.inputs[0].prompt, "请输入修改后的内容：");
    EXPECT_EQ(dialogs.inputs[0].title, "修改");
    EXPECT_EQ(dialogs.inputs[0].initial, longText);
    EXPECT_EQ(app::ChatRecords[1].Content, "第一行 第二行 三");
    EXPECT_EQ(refreshes, 1);
    ExpectMirror();

    dialogs.inputAnswers = {std::nullopt};  // cancel
    ChooseFromMenu(0, "修改");
    EXPECT_EQ(app::ChatRecords[0].Content, "A");

    dialogs.inputAnswers = {std::string("dropped")};  // no current row
    ChooseFromMenu(-1, "修改");
    EXPECT_EQ(dialogs.inputs.back().initial, "");
    EXPECT_EQ(Contents(), (std::vector<std::string>{"A", "第一行 第二行 三"}));
}

TEST_F(AppRecordList, DeleteMoveAndDeleteAllThroughTheMenu) {
    AddABC();
    ChooseFromMenu(1, "上移");
    EXPECT_EQ(Contents(), (std::vector<std::string>{"B", "A", "C"}));
    ChooseFromMenu(1, "下移");
    EXPECT_EQ(Contents(), (std::vector<std::string>{"B", "C", "A"}));
    ChooseFromMenu(0, "删除");
    EXPECT_EQ(Contents(), (std::vector<std::string>{"C", "A"}));
    ExpectMirror();

    dialogs.messageAnswers = {tk::MessageResult::Cancel};
    ChooseFromMenu(0, "全部删除");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "确认删除？");
    EXPECT_EQ(Contents(), (std::vector<std::string>{"C", "A"}));
    dialogs.messageAnswers = {tk::MessageResult::Ok};
    ChooseFromMenu(0, "全部删除");
    EXPECT_TRUE(app::ChatRecords.empty());
    EXPECT_EQ(view->RowCount(), 0);
}

}  // namespace
