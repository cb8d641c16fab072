// The INI document: parsing, querying, writing, escaping and files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gfx/GfxObject.h"
#include "render/IniDocument.h"
#include "support/TestSupport.h"

namespace {

using render::IniDocument;

constexpr std::uint64_t kIniBytes = 1u << 16;

std::string TextOf(const IniDocument& doc) {
    auto bytes = doc.ToBytes();
    return {bytes.begin(), bytes.end()};
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ParseCase {
    const char* Name;
    std::string Text;
    bool Result;
    std::string Expected;  // the document written back
};

class IniParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(IniParseTest, ReadsAnyLine) {
    IniDocument doc;
    EXPECT_EQ(doc.ParseText(GetParam().Text), GetParam().Result);
    EXPECT_EQ(TextOf(doc), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, IniParseTest,
    ::testing::Values(
        ParseCase{"Empty", "", false, ""},
        ParseCase{"ThreeLines", "[config]\r\n0=53\r\n2=-18", true, "[config]\r\n0=53\r\n2=-18\r\n"},
        // Spaces around the "=" stay; the line itself is trimmed.
        ParseCase{"SpacesAroundEquals", "[s]\r\n  key = value  \r\n", true, "[s]\r\nkey = value\r\n"},
        ParseCase{"PairBeforeAnyHeaderDropped", "a=1\r\n[s]\r\nb=2", true, "[s]\r\nb=2\r\n"},
        // LF alone ends no line: the first "=" splits, the rest is the value.
        ParseCase{"LfOnlyIsOneLine", "[s]\r\nk=v\nx=y", true, "[s]\r\nk=v\nx=y\r\n"},
        ParseCase{"RepeatedKeyKeepsFirstPosition", "[s]\r\na=1\r\nb=2\r\na=3", true, "[s]\r\na=3\r\nb=2\r\n"},
        ParseCase{"RepeatedHeaderContinues", "[s]\r\na=1\r\n[t]\r\nb=2\r\n[s]\r\nc=3", true,
                  "[s]\r\na=1\r\nc=3\r\n[t]\r\nb=2\r\n"},
        ParseCase{"LoneBracketNamesNoSection", "[\r\na=1\r\n[s]\r\nb=2", true, "[s]\r\nb=2\r\n"},
        ParseCase{"EmptyBrackets", "[]\r\na=1", true, ""},
        ParseCase{"MissingCloseLosesLastCharacter", "[abc\r\nk=v", true, "[ab]\r\nk=v\r\n"},
        ParseCase{"LineWithoutEqualsSkipped", "[s]\r\njunk\r\n;note\r\nk=v", true, "[s]\r\nk=v\r\n"},
        ParseCase{"CommentMarkIsPartOfKey", "[s]\r\n;k=v", true, "[s]\r\n;k=v\r\n"},
        ParseCase{"EmptyKeyRefused", "[s]\r\n=v\r\nk=", true, "[s]\r\nk=\r\n"},
        ParseCase{"BlankLinesOnly", "\r\n  \r\n", true, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(IniDocument, GetValueFromParsedText) {
    IniDocument doc;
    ASSERT_TRUE(doc.ParseText("[config]\r\n0=53\r\n2=-18"));
    EXPECT_EQ(doc.GetValue("config", "2"), "-18");
    EXPECT_EQ(doc.GetValue("config", "1"), "");
    EXPECT_EQ(doc.GetValue("Config", "2"), "");
    EXPECT_EQ(doc.GetValue("", "2"), "");
    EXPECT_EQ(doc.GetValue("config", ""), "");
}

TEST(IniDocument, SetValueKeepsOneItemPerPairAndRefusesEmptyNames) {
    IniDocument doc;
    EXPECT_TRUE(doc.SetValue("s", "k", "1"));
    EXPECT_TRUE(doc.SetValue("s", "K", "2"));
    EXPECT_TRUE(doc.SetValue("S", "k", "3"));
    EXPECT_TRUE(doc.SetValue("s", "k", "4"));
    EXPECT_FALSE(doc.SetValue("", "k", "5"));
    EXPECT_FALSE(doc.SetValue("s", "", "6"));
    EXPECT_EQ(doc.CountItems(), 3);
    EXPECT_EQ(doc.GetValue("s", "k"), "4");
    EXPECT_EQ(doc.GetValue("s", "K"), "2");
    EXPECT_EQ(doc.GetValue("S", "k"), "3");
    EXPECT_EQ(TextOf(doc), "[s]\r\nk=4\r\nK=2\r\n[S]\r\nk=3\r\n");
    EXPECT_EQ(TextOf(IniDocument()), "");
}

TEST(IniDocument, LineBreaksAreEscapedOnOneLine) {
    IniDocument doc;
    ASSERT_TRUE(doc.SetValue("s", "k", "one\r\ntwo"));
    EXPECT_EQ(TextOf(doc), "[s]\r\nk=one{\\r\\n}two\r\n");
    EXPECT_EQ(doc.GetValue("s", "k"), "one\r\ntwo");
    IniDocument back;
    ASSERT_TRUE(back.LoadText(TextOf(doc)));
    EXPECT_EQ(back.GetValue("s", "k"), "one\r\ntwo");
    // The escape has no escape of its own.
    EXPECT_EQ(IniDocument::UnescapeLineBreaks("a{\\r\\n}b"), "a\r\nb");
    EXPECT_EQ(IniDocument::EscapeLineBreaks("a\nb\r"), "a\nb\r");
}

TEST(IniDocument, RemoveByKeyKeepsHeaderAndBySectionDropsIt) {
    IniDocument doc;
    doc.SetValue("a", "x", "1");
    doc.SetValue("a", "y", "2");
    doc.SetValue("b", "z", "3");
    EXPECT_FALSE(doc.Remove(""));
    EXPECT_TRUE(doc.Remove("a", "x"));
    EXPECT_TRUE(doc.Remove("a", "missing"));
    EXPECT_TRUE(doc.Remove("a", "y"));
    EXPECT_EQ(TextOf(doc), "[a]\r\n[b]\r\nz=3\r\n");
    EXPECT_TRUE(doc.Remove("b"));
    EXPECT_EQ(TextOf(doc), "[a]\r\n");
    std::vector<std::string> names;
    EXPECT_EQ(doc.GetSectionNames(&names), 1);
    EXPECT_EQ(names, std::vector<std::string>{"a"});
}

TEST(IniDocument, CountsAndListsBySection) {
    IniDocument doc;
    doc.ParseText("[a]\r\nx=1\r\ny=one{\\r\\n}two\r\n[b]\r\nz=3");
    std::vector<render::IniItem> items;
    EXPECT_EQ(doc.CountItems(), 3);
    EXPECT_EQ(doc.CountItems("a", &items), 2);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].Key, "y");
    EXPECT_EQ(items[1].Value, "one{\\r\\n}two");  // copies keep the escaped form
    EXPECT_EQ(doc.CountItems("none"), 0);
    std::vector<std::string> keys{"untouched"};
    EXPECT_EQ(doc.GetKeyNames("", keys), 0);
    EXPECT_EQ(keys, std::vector<std::string>{"untouched"});
    EXPECT_EQ(doc.GetKeyNames("a", keys), 2);
    EXPECT_EQ(keys, (std::vector<std::string>{"x", "y"}));
    doc.Clear();
    EXPECT_EQ(doc.CountItems(), 0);
    EXPECT_EQ(doc.GetSectionNames(), 0);
}

// The title bar's layout numbers travel through a document's text form.
TEST(IniDocument, LayoutTableRoundTrip) {
    const std::vector<std::string> values{"53", "37", "-18", "42", "21", "49", "78", "37"};
    IniDocument layout;
    for (int round = 0; round < 2; ++round) {  // reloading merges, never duplicates
        IniDocument local;
        for (std::size_t i = 0; i < values.size(); ++i) local.SetValue("config", std::to_string(i), values[i]);
        ASSERT_TRUE(layout.LoadText(TextOf(local)));
    }
    EXPECT_EQ(layout.CountItems(), 8);
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(layout.GetValue("config", std::to_string(i)), values[i]) << "key " << i;
}

TEST(IniDocument, DirectoryPart) {
    EXPECT_EQ(IniDocument::GetDirectoryPart("C:\\a\\b.ini"), "C:\\a\\");
    EXPECT_EQ(IniDocument::GetDirectoryPart("C:\\a\\b\\"), "C:\\a\\");
    EXPECT_EQ(IniDocument::GetDirectoryPart("b.ini"), "");
}

TEST(IniDocumentFile, SaveCreatesFolderChainAndLoadMerges) {
    testsupport::TempDir dir;
    const std::string folder = base::Narrow(dir.path().wstring());
    const std::string path = folder + "\\one\\two\\doc.ini";
    IniDocument doc;
    doc.SetValue("s", "k", "v\r\nw");
    EXPECT_FALSE(doc.SaveFile());  // no remembered path
    ASSERT_TRUE(doc.SaveFile(path));
    EXPECT_EQ(doc.Path(), "");  // a path argument is not remembered
    EXPECT_EQ(FileText(dir.path() / L"one" / L"two" / L"doc.ini"), "[s]\r\nk=v{\\r\\n}w\r\n");

    IniDocument loaded;
    loaded.SetValue("s", "old", "1");
    ASSERT_TRUE(loaded.LoadFile(path, kIniBytes));
    EXPECT_EQ(loaded.GetValue("s", "k"), "v\r\nw");
    EXPECT_EQ(loaded.GetValue("s", "old"), "1");
}

TEST(IniDocumentFile, MissingFileLeavesContentAndRemembersPath) {
    testsupport::TempDir dir;
    const std::string path = base::Narrow(dir.path().wstring()) + "\\sub\\back.ini";
    {
        IniDocument doc;
        doc.SetValue("s", "k", "1");
        EXPECT_FALSE(doc.LoadFile(path, kIniBytes, true));
        EXPECT_EQ(doc.Path(), path);
        EXPECT_EQ(doc.GetValue("s", "k"), "1");
        IniDocument moved(std::move(doc));  // only the new owner writes back
    }
    // Destroying a document with a remembered path writes it back.
    EXPECT_EQ(FileText(dir.path() / L"sub" / L"back.ini"), "[s]\r\nk=1\r\n");
}

TEST(IniDocumentFile, TextEndsAtFirstZeroByteAndEmptyFileHoldsNoLine) {
    testsupport::TempDir dir;
    {
        std::ofstream out(dir.path() / L"z.ini", std::ios::binary);
        out.write("[s]\r\na=1\0\r\nb=2", 14);
        std::ofstream empty(dir.path() / L"e.ini", std::ios::binary);
    }
    const std::string folder = base::Narrow(dir.path().wstring());
    IniDocument doc;
    EXPECT_TRUE(doc.LoadFile(folder + "\\z.ini", kIniBytes));
    EXPECT_EQ(TextOf(doc), "[s]\r\na=1\r\n");
    EXPECT_FALSE(doc.LoadFile(folder + "\\e.ini", kIniBytes));
}

// A file that is there but is not read (over the limit, or held without sharing)
// is not taken as the document's: destroying the document leaves it as it is.
TEST(IniDocumentFile, AFileNotReadWholeIsNeverWrittenBack) {
    testsupport::TempDir dir;
    const std::string path = base::Narrow(dir.path().wstring()) + "\\doc.ini";
    const std::string laid = "[s]\r\nk=1\r\n;" + std::string(20, 'x');  // 31 bytes
    const struct {
        const char* name;
        std::uint64_t limit;
        bool locked;
        bool read;
    } cases[] = {
        {"AtTheLimit", 31, false, true},
        {"OneByteOver", 30, false, false},
        {"Locked", kIniBytes, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(base::WriteFileAtomic(path, laid));
        HANDLE lock = c.locked ? ::CreateFileW(base::Wide(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                               FILE_ATTRIBUTE_NORMAL, nullptr)
                               : INVALID_HANDLE_VALUE;
        {
            IniDocument doc;
            doc.SetValue("s", "new", "2");
            EXPECT_EQ(doc.LoadFile(path, c.limit, true), c.read);
            EXPECT_EQ(doc.Path(), c.read ? path : "");
            EXPECT_EQ(doc.GetValue("s", "k"), c.read ? "1" : "");
            if (lock != INVALID_HANDLE_VALUE) ::CloseHandle(lock);
        }
        EXPECT_EQ(FileText(dir.path() / L"doc.ini"), c.read ? "[s]\r\nnew=2\r\nk=1\r\n" : laid);
    }
}

}  // namespace
