#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/Files.h"
#include "base/Gbk936.h"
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

}  // namespace
