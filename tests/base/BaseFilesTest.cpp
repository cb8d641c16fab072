#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "base/Files.h"
#include "base/Gbk936.h"
#include "support/MemoryPeak.h"
#include "support/TestSupport.h"

namespace {

using testsupport::Gbk;
using testsupport::TempDir;

TEST(BaseFiles, WholeFileWriteReadExistenceAndSize) {
    TempDir dir;
    const std::string path = Gbk(dir.path() / "data.bin");
    EXPECT_FALSE(base::FileExists(path));
    EXPECT_EQ(base::FileSize(path), -1);
    EXPECT_TRUE(base::ReadFileBytes(path).empty());

    const base::Bytes bytes = {0, 1, 2, 0xFF, '\r', '\n'};
    ASSERT_TRUE(base::WriteFileAtomic(path, bytes));
    EXPECT_TRUE(base::FileExists(path));
    EXPECT_EQ(base::FileSize(path), 6);
    EXPECT_EQ(base::ReadFileBytes(path), bytes);
    ASSERT_TRUE(base::WriteFileAtomic(path, std::string_view("ab")));
    EXPECT_EQ(base::FileSize(path), 2);
    ASSERT_TRUE(base::WriteFileAtomic(path, base::Bytes{}));
    EXPECT_EQ(base::FileSize(path), 0);
    EXPECT_FALSE(base::FileExists(Gbk(dir.path())));  // a folder is not a file

    // Only the target remains: no temporary file is left beside it.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

// A file is read only when it holds at most the limit; a larger one is refused as
// a whole, as one that cannot be opened is.
TEST(BaseFiles, WholeFileReadsTakeFilesUpToTheirLimit) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "data.bin";
    const std::string path = Gbk(file);
    base::Bytes bytes;
    for (int i = 0; i < 100; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 7));
    ASSERT_TRUE(base::WriteFileAtomic(path, bytes));
    const struct {
        const char* name;
        std::uint64_t limit;
        bool read;
    } cases[] = {
        {"UnderTheLimit", 101, true},
        {"AtTheLimit", 100, true},
        {"OneByteOver", 99, false},
        {"NoBytesAllowed", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const base::Bytes expected = c.read ? bytes : base::Bytes{};
        EXPECT_EQ(base::ReadFileBytes(path, c.limit), expected);
        EXPECT_EQ(base::ReadPathBytes(file, c.limit), c.read ? std::optional<base::Bytes>(bytes) : std::nullopt);
        base::Bytes whole = {1, 2};
        EXPECT_EQ(base::ReadWholeFile(path, c.limit, whole), c.read);
        EXPECT_EQ(whole, expected);
    }
    // Nothing to read is whole under any limit.
    ASSERT_TRUE(base::WriteFileAtomic(Gbk(dir.path() / "empty.bin"), base::Bytes{}));
    for (const char* name : {"empty.bin", "missing.bin"}) {
        base::Bytes whole = {1};
        EXPECT_TRUE(base::ReadWholeFile(Gbk(dir.path() / name), 0, whole)) << name;
        EXPECT_TRUE(whole.empty()) << name;
    }
}

// The size decides before memory is taken: a file of 1 GiB (sparse: it takes no
// room) under a far smaller limit costs the process nothing. A read of the whole file
// writes 1 GiB of zeros, which the peak working set keeps (under Wine the commit charge
// has no peak).
TEST(BaseFiles, AFileOverTheLimitIsRefusedBeforeItIsRead) {
    TempDir dir;
    const std::string path = Gbk(dir.path() / "huge.bin");
    HANDLE h = ::CreateFileW(base::Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    LARGE_INTEGER size{};
    size.QuadPart = 1LL << 30;
    EXPECT_TRUE(::SetFilePointerEx(h, size, nullptr, FILE_BEGIN));
    EXPECT_TRUE(::SetEndOfFile(h));
    ::CloseHandle(h);
    ASSERT_EQ(base::FileSize(path), 1LL << 30);

    const testsupport::WorkingSetPeak memory;
    base::Bytes whole;
    EXPECT_FALSE(base::ReadWholeFile(path, 16u << 20, whole));
    EXPECT_TRUE(base::ReadFileBytes(path).empty());
    EXPECT_EQ(base::ReadPathBytes(dir.path() / "huge.bin", (1u << 30) - 1), std::nullopt);
    EXPECT_LT(memory.Rise(), std::size_t{16} << 20);
}

}  // namespace
