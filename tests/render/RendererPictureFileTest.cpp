// Picture files named by the user are read only from local disks and up to a size.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "render/PictureFile.h"
#include "support/TestSupport.h"

using namespace render;

namespace {
std::string Narrow(const std::filesystem::path& p) { return base::Narrow(p.wstring()); }

void WriteBytes(const std::filesystem::path& p, std::size_t n) {
    std::ofstream f(p, std::ios::binary);
    f << std::string(n, 'x');
}
}  // namespace

TEST(RendererPictureFile, ReadsLocalFilesUpToTheLimit) {
    testsupport::TempDir dir;
    WriteBytes(dir.path() / L"small.bin", 100);
    WriteBytes(dir.path() / L"big.bin", 101);
    const std::wstring folder = dir.path().wstring();

    EXPECT_EQ(ReadPictureFile(Narrow(dir.path() / L"small.bin"), L"", 100).size(), 100u);
    EXPECT_TRUE(ReadPictureFile(Narrow(dir.path() / L"big.bin"), L"", 100).empty());
    // Relative names are found in the program folder, never the current directory.
    EXPECT_EQ(ReadPictureFile("small.bin", folder, 100).size(), 100u);
    EXPECT_TRUE(ReadPictureFile("small.bin", L"", 100).empty());
    EXPECT_TRUE(ReadPictureFile(Narrow(dir.path() / L"missing.bin"), folder).empty());
    EXPECT_TRUE(ReadPictureFile(Narrow(dir.path()), folder).empty());  // a folder
    EXPECT_TRUE(ReadPictureFile("", folder).empty());
}

TEST(RendererPictureFile, RefusesNetworkAndDevicePaths) {
    testsupport::TempDir dir;
    const char* paths[] = {"\\\\server\\share\\a.png", "//server/share/a.png", "\\\\?\\C:\\a.png",
                           "\\\\.\\PhysicalDrive0",      "\\??\\C:\\a.png",       "NUL",
                           "CON",                        "C:\\*.png"};
    for (const char* p : paths) {
        EXPECT_TRUE(ReadPictureFile(p, dir.path().wstring()).empty()) << p;
    }
    EXPECT_FALSE(IsLocalPicturePath("\\\\server\\share\\a.png"));
    EXPECT_FALSE(IsLocalPicturePath("\\\\.\\COM1"));
    EXPECT_TRUE(IsLocalPicturePath("C:\\pictures\\a.png"));
    EXPECT_TRUE(IsLocalPicturePath("a.png"));
}
