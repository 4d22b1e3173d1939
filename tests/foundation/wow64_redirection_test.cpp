/*
 * Checks that paths in the 32-bit view of the system folder are mapped to the Sysnative alias
 * under WOW64 and left alone otherwise. It does this first with pure string cases, then with
 * environment-variable forms run through NormalizeRegistryPath, then against real files. The
 * on-disk test seeds files and compares the plain attribute call with NativeFileAttributes,
 * FileAttributesWithoutRedirection and ExistenceAttributes, then checks InRedirectedSystemFolder.
 * Tests that depend on the process bitness skip themselves when it does not fit.
 */
#include "foundation/wow64_redirection.h"

#include <gtest/gtest.h>

#include "foundation/path_helpers.h"
#include "foundation/text_helpers.h"
#include "tests/support/wow64.h"

namespace
{

// Uses the length the call returns, so no trailing zeros enter the string; a failed call returns 0
// and yields an empty string.
std::string WindowsFolder()
{
    char folder[MAX_PATH];
    const UINT n = GetWindowsDirectoryA(folder, MAX_PATH);
    return std::string(folder, n);
}

TEST(Wow64Redirection, SystemFolderPathsGoThroughTheAliasUnderWow64)
{
    // A fixed system folder keeps the string cases independent of the machine's own folders.
    const char* const system = "C:\\Windows\\System32";
    const struct
    {
        const char* path;
        const char* expected;
    } cases[] = {
        {"C:\\Windows\\System32\\KLARBO64.DLL", "C:\\Windows\\Sysnative\\KLARBO64.DLL"},
        {"C:\\WINDOWS\\SYSTEM32\\KLARBO64.DLL", "C:\\WINDOWS\\Sysnative\\KLARBO64.DLL"},
        {"c:\\windows\\system32\\klarbo64.dll", "c:\\windows\\Sysnative\\klarbo64.dll"},
        {"C:\\WINDOWS\\SYSTEM32\\DRIVERS\\ETC\\HOSTS", "C:\\WINDOWS\\Sysnative\\DRIVERS\\ETC\\HOSTS"},
        {"C:\\WINDOWS\\SYSTEM32", "C:\\WINDOWS\\Sysnative"},  // the folder itself
        {"C:\\WINDOWS\\SYSTEM32\\", "C:\\WINDOWS\\Sysnative\\"},
        {"C:/Windows/System32/X.DLL", "C:\\Windows\\Sysnative\\X.DLL"},  // resolved as the system resolves it
        {"C:\\Windows\\System\\..\\System32\\X.DLL", "C:\\Windows\\Sysnative\\X.DLL"},
        // Outside the system folder: as it stands.
        {"C:\\Windows\\SysWOW64\\X.DLL", "C:\\Windows\\SysWOW64\\X.DLL"},
        {"C:\\Windows\\Sysnative\\X.DLL", "C:\\Windows\\Sysnative\\X.DLL"},
        {"C:\\Windows\\System32X\\X.DLL", "C:\\Windows\\System32X\\X.DLL"},
        {"C:\\Windows\\System\\X.DLL", "C:\\Windows\\System\\X.DLL"},
        {"C:\\Windows\\X.DLL", "C:\\Windows\\X.DLL"},
        {"C:\\System32\\X.DLL", "C:\\System32\\X.DLL"},
        {"D:\\Windows\\System32\\X.DLL", "D:\\Windows\\System32\\X.DLL"},
        {"System32\\X.DLL", "System32\\X.DLL"},
        {"", ""},
    };
    // The match ignores case but keeps the caller's spelling outside the replaced folder name, and
    // it needs a whole folder name: System32X, another drive or a relative path stays unchanged.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        // Passing the system folder with a trailing backslash must not change the result.
        EXPECT_EQ(NativeSystemPath(c.path, system, true), c.expected);
        EXPECT_EQ(NativeSystemPath(c.path, std::string(system) + "\\", true), c.expected);
        // 32-bit Windows and 64-bit programs: nothing changes.
        EXPECT_EQ(NativeSystemPath(c.path, system, false), c.path);
    }
}

TEST(Wow64Redirection, EnvironmentFormsMapAsTheScannersNormaliseThem)
{
    // The expected alias is built from the real Windows folder, since the environment forms expand
    // to it.
    const std::string native = WindowsFolder() + "\\Sysnative\\";
    const std::string system = ReportedSystemDir();
    const struct
    {
        const char* text;
        std::string expected;
    } cases[] = {
        {"%SystemRoot%\\System32\\KLARBO64.DLL", native + "KLARBO64.DLL"},
        {"%SYSTEMROOT%\\system32\\klarbo64.dll", native + "KLARBO64.DLL"},
        {"%windir%\\System32\\DRIVERS\\KLARBO64.SYS", native + "DRIVERS\\KLARBO64.SYS"},
        {"\"%SystemRoot%\\System32\\KLARBO64.EXE\"", native + "KLARBO64.EXE"},
        {"%SystemRoot%\\SysWOW64\\KLARBO32.DLL", NormalizeRegistryPath("%SystemRoot%\\SysWOW64\\KLARBO32.DLL")},
        {"%SystemRoot%\\KLARBO.DLL", NormalizeRegistryPath("%SystemRoot%\\KLARBO.DLL")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const std::string normal = NormalizeRegistryPath(c.text);
        // Both sides are upper-cased, so only the folder mapping is compared, not the case that
        // normalisation produces.
        EXPECT_EQ(UpperCase(NativeSystemPath(normal, system, true)), UpperCase(c.expected));
    }
}

TEST(Wow64Redirection, NothingChangesOutsideWow64)
{
    // Under WOW64 the mapping applies, so this check only means something outside it.
    if (RunsUnderWow64())
        GTEST_SKIP() << "under WOW64";
    const std::string kernel = ReportedSystemDir() + "\\kernel32.dll";
    EXPECT_EQ(NativeSystemPath(kernel), kernel);
    // Outside WOW64, ExistenceAttributes must give exactly what the plain system call gives.
    EXPECT_EQ(ExistenceAttributes(kernel), GetFileAttributesA(kernel.c_str()));
    EXPECT_NE(ExistenceAttributes(kernel), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(InRedirectedSystemFolder(ReportedSystemDir()));
    EXPECT_EQ(Wow64SystemDir(), "");
}

// Files seeded in the 64-bit system folder only, in the 32-bit one only, and in neither.
TEST(Wow64Redirection, Wow64ExistenceTestsSeeTheSystemFolderOnDisk)
{
    if (!Wow64TestApplies())
        GTEST_SKIP() << "not under WOW64";
    const std::string system = ReportedSystemDir();
    const std::string wow64 = Wow64SystemDir();
    ASSERT_FALSE(wow64.empty());
    // One file goes to the folder named by Native64SystemDir and one to the WOW64 folder; Made
    // reports whether each was written.
    const PlacedFile only64(Native64SystemDir() + "\\KLARBOT64.DLL", "64");
    const PlacedFile only32(wow64 + "\\KLARBOT32.DLL", "32");
    ASSERT_TRUE(only64.Made() && only32.Made());
    // Precondition: with redirection active, the plain call on the reported system folder does not
    // see the 64-bit file.
    ASSERT_EQ(GetFileAttributesA((system + "\\KLARBOT64.DLL").c_str()), INVALID_FILE_ATTRIBUTES)
        << "the 32-bit view should not show the 64-bit folder's file";

    const struct
    {
        std::string path;
        bool onDisk;     // the file is in the folder the path names on disk
        bool notOrphan;  // an entry naming it is kept
    } cases[] = {
        {system + "\\KLARBOT64.DLL", true, true},
        {UpperCase(system) + "\\klarbot64.dll", true, true},
        {NormalizeRegistryPath("%SystemRoot%\\System32\\KLARBOT64.DLL"), true, true},
        {wow64 + "\\KLARBOT64.DLL", false, false},
        // Entries of 32-bit programs may name the system folder and rely on the redirection.
        {system + "\\KLARBOT32.DLL", false, true},
        {wow64 + "\\KLARBOT32.DLL", true, true},
        {system + "\\KLARBOGONE.DLL", false, false},
        {system, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(NativeFileAttributes(c.path) != INVALID_FILE_ATTRIBUTES, c.onDisk);
        EXPECT_EQ(FileAttributesWithoutRedirection(c.path) != INVALID_FILE_ATTRIBUTES, c.onDisk);
        // ExistenceAttributes accepts more than the on-disk tests: a system-folder path to a file
        // found only in the WOW64 folder still counts, as the KLARBOT32 case shows.
        EXPECT_EQ(ExistenceAttributes(c.path) != INVALID_FILE_ATTRIBUTES, c.notOrphan);
    }
    // With the redirection switched off the alias itself is gone on Windows, so only the plain tests see it.
    EXPECT_NE(NativeFileAttributes(Native64SystemDir() + "\\KLARBOT64.DLL"), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(ExistenceAttributes(Native64SystemDir() + "\\KLARBOT64.DLL"), INVALID_FILE_ATTRIBUTES);
    // The redirection is back on after each test.
    EXPECT_EQ(GetFileAttributesA((system + "\\KLARBOT64.DLL").c_str()), INVALID_FILE_ATTRIBUTES);
    // The folder test ignores case and accepts the folder and paths beneath it, but rejects a
    // longer sibling name and the WOW64 folder.
    EXPECT_TRUE(InRedirectedSystemFolder(UpperCase(system) + "\\"));
    EXPECT_TRUE(InRedirectedSystemFolder(system + "\\config\\systemprofile"));
    EXPECT_FALSE(InRedirectedSystemFolder(system + "x\\"));
    EXPECT_FALSE(InRedirectedSystemFolder(wow64));
}

} // namespace
