// The files laid beside the program in its src folder.
#include <gtest/gtest.h>

#include <string>

#include "Picture.h"
#include "support/TestSupport.h"

namespace {

using assettest::Picture;
using assettest::ReadFileBytes;
namespace fs = std::filesystem;

fs::path Src() { return testsupport::BuiltProgramDir() / L"src"; }
// The emoji folder name, kept as escapes so this source stays plain ASCII.
const wchar_t kEmojiFolder[] = L"\u8868\u60C5";

struct EmojiSetCase {
    const wchar_t* folder;
    const wchar_t* prefix;
    const wchar_t* suffix;
    int first, last;
};

TEST(ProgramFiles, EmojiFoldersCompleteAndDecodable) {
    const EmojiSetCase sets[] = {
        {L"emoji", L"emoji_", L".png", 0, 469},
        {L"qq", L"Expression_", L"@2x.png", 1, 104},
    };
    for (const EmojiSetCase& s : sets) {
        fs::path dir = Src() / kEmojiFolder / s.folder;
        int files = 0;
        for (const auto& entry : fs::directory_iterator(dir)) files += entry.is_regular_file();
        EXPECT_EQ(files, s.last - s.first + 1) << "no stray files";
        for (int n = s.first; n <= s.last; ++n) {
            fs::path p = dir / (std::wstring(s.prefix) + std::to_wstring(n) + s.suffix);
            Picture pic(ReadFileBytes(p));
            ASSERT_TRUE(pic.Ok()) << p.string();
            // About 48 x 48: the renderer raises an emoji by a fifth of its file's height.
            EXPECT_EQ(pic.Width(), 48) << p.string();
            EXPECT_EQ(pic.Height(), 48) << p.string();
        }
    }
}

TEST(ProgramFiles, HundredDistinctFaces) {
    std::vector<std::vector<std::uint8_t>> seen;
    for (int n = 1; n <= 100; ++n) {
        fs::path p = Src() / L"FaceImg" / (L"face (" + std::to_wstring(n) + L").jpg");
        auto bytes = ReadFileBytes(p);
        Picture pic(bytes);
        ASSERT_TRUE(pic.Ok()) << p.string();
        EXPECT_EQ(pic.Width(), 120);
        EXPECT_EQ(pic.Height(), 120);
        for (const auto& other : seen) EXPECT_NE(other, bytes) << "face " << n << " repeats";
        seen.push_back(std::move(bytes));
    }
}

TEST(ProgramFiles, BackgroundCoversTheScreen) {
    Picture pic(ReadFileBytes(Src() / L"BGImg.jpg"));
    ASSERT_TRUE(pic.Ok());
    EXPECT_GE(pic.Width(), 1242);
    EXPECT_GE(pic.Height(), 2073);
}

TEST(ProgramFiles, NameListIsGbkWithCrLf) {
    auto bytes = ReadFileBytes(Src() / L"NameList.txt");
    ASSERT_FALSE(bytes.empty());
    std::string text(bytes.begin(), bytes.end());
    // Every line break is CR LF, and none ends the file: a split at CR LF then has no empty name.
    int names = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ASSERT_GT(i, 0u);
            EXPECT_EQ(text[i - 1], '\r') << "bare LF at " << i;
        }
        if (text[i] == '\r') {
            ASSERT_LT(i + 1, text.size()) << "line break at the end";
            EXPECT_EQ(text[i + 1], '\n');
            ++names;
            EXPECT_FALSE(i + 2 < text.size() && text[i + 2] == '\r') << "empty name at " << i;
        }
    }
    EXPECT_NE(text.back(), '\n');
    EXPECT_GE(names, 50);
    int wide = ::MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                                     nullptr, 0);
    EXPECT_GT(wide, 0) << "not valid GBK";
    EXPECT_EQ(text.find('\0'), std::string::npos);
}

TEST(ProgramFiles, LicencesShipAlong) {
    for (const wchar_t* f : {L"README.txt", L"Apache-2.0.txt", L"MIT-Fluent-Emoji.txt"})
        EXPECT_FALSE(ReadFileBytes(Src() / L"LICENSES" / f).empty()) << f;
}

}  // namespace
