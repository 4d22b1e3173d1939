#include "foundation/host_root_drive.h"

#include <gtest/gtest.h>

#include "toolkit/win32.h"

namespace
{

bool UnderWine()
{
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(HostRootDrive, HostRootFolder)
{
    struct Case
    {
        const char* path;
        bool root;
    } cases[] = {
        {"/", true},  {"//", true},       {"/./", true},       {"/.", true}, {"", false},
        {"/home", false}, {"/tmp/prefix/drive_c/", false}, {"/..", false}, {"C:\\", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.root, IsHostRootFolder(c.path));
    }
}

TEST(HostRootDrive, WineNamesTheHostPathsOfPrefixFolders)
{
    if (!UnderWine())
    {
        EXPECT_EQ("", WineHostPath("C:\\windows"));
        return;
    }
    const std::string windows = WineHostPath("C:\\windows");
    EXPECT_EQ('/', windows.front()) << windows;
    EXPECT_TRUE(EndsWith(windows, "/windows")) << windows;
    // A name whose folder exists has a host path too; the caller makes the file there.
    EXPECT_EQ(windows + "/klarbo-not-there.txt", WineHostPath("C:\\windows\\klarbo-not-there.txt"));
    EXPECT_EQ("", WineHostPath(""));
}

TEST(HostRootDrive, OnlyTheHostsRootIsIt)
{
    // Wine names the host's root "\\?\unix\"; Windows has no such path.
    EXPECT_EQ(UnderWine(), PathIsHostRoot("\\\\?\\unix\\"));
    EXPECT_FALSE(PathIsHostRoot("C:\\"));
    EXPECT_FALSE(PathIsHostRoot("C:\\windows"));
    // The test prefix has no drive for the host's root.
    for (char letter : {'C', 'c', 'Z', '?', '\0'})
    {
        SCOPED_TRACE(static_cast<int>(letter));
        EXPECT_FALSE(DriveIsHostRoot(letter));
    }
}

} // namespace
