#include "foundation/exclusion_lists.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "foundation/os_info.h"
#include "foundation/shared_state.h"
#include "tests/support/scratch_folder.h"
#include "toolkit/handles.h"
#include "toolkit/list_box.h"
#include "toolkit/win32.h"

namespace
{

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Sets the folders and boxes the lists work with, and puts the program's own values back afterwards.
class ExclusionLists : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _savedWindowsDir = WindowsDir;
        _savedSystemDir = SystemDir;
        _savedProgramDir = ProgramDir;
        WindowsDir = "C:\\Windows";
        SystemDir = "C:\\Windows\\System";
        ProgramDir = scratch.Path();
        info.ProgramsDir = "C:\\Start\\Programs";
        info.RecentDir = "C:\\Recent";
        info.StartMenuDir = "C:\\Start";
        info.DocumentsDir = "C:\\Docs";
        info.DesktopDir = "C:\\Desk";
        info.StartUpDir = "C:\\Start\\Programs\\StartUp";
        info.SendToDir = "";
        info.FontsShellDir = "C:\\Windows\\Fonts";
        info.PersonalDir = "C:\\My Files";
        SystemInfo = &info;
        ExclusionFileBox = &files;
        ExclusionFolderBox = &folders;
        DuplicateExclusionBox = &duplicates;
    }
    void TearDown() override
    {
        WindowsDir = _savedWindowsDir;
        SystemDir = _savedSystemDir;
        ProgramDir = _savedProgramDir;
        SystemInfo = nullptr;
        ExclusionFileBox = nullptr;
        ExclusionFolderBox = nullptr;
        DuplicateExclusionBox = nullptr;
    }

    ScratchFolder scratch;
    TOSInfo info;
    tk::ListBox files;
    tk::ListBox folders;
    tk::ListBox duplicates;

private:
    std::string _savedWindowsDir;
    std::string _savedSystemDir;
    std::string _savedProgramDir;
};

TEST_F(ExclusionLists, ExpandsEveryPlaceholderAndNothingElse)
{
    ASSERT_TRUE(SetEnvironmentVariableA("KLARBO_TEST_DIR", "C:\\Mixed Case"));
    const struct
    {
        const char* line;
        const char* entry;
    } cases[] = {
        {"*WINDIR\\TEMP", "C:\\Windows\\TEMP"},           // the folder as the system gives it, the rest upper case
        {"*windir\\temp", "C:\\Windows\\TEMP"},
        {"*SYSDIR\\DLLCACHE", "C:\\Windows\\System\\DLLCACHE"},
        {"*PROGRAMSDIR\\X", "C:\\Start\\Programs\\X"},
        {"*RECENTDIR\\X", "C:\\Recent\\X"},
        {"*STARTMENUDIR\\X", "C:\\Start\\X"},
        {"*DOCUMENTSDIR\\X", "C:\\Docs\\X"},
        {"*DESKTOPDIR\\X", "C:\\Desk\\X"},
        {"*STARTUPDIR\\X", "C:\\Start\\Programs\\StartUp\\X"},
        {"*FONTSDIR\\X", "C:\\Windows\\Fonts\\X"},
        {"*PERSONALDIR\\X", "C:\\My Files\\X"},
        {"*SENDTODIR\\X", "\\X"},                          // an empty shell folder leaves the rest alone
        {"*WINDIR", "WINDIR"},                             // no backslash: no placeholder
        {"*OTHERDIR\\x", "OTHERDIR\\X"},                   // unknown names stay, upper case
        {";*WINDIR\\TEMP", ""},                            // comment
        {" ;X", " ;X"},                                    // not a comment: ";" is not first
        {"", ""},
        {"c:\\plain\\Path", "C:\\PLAIN\\PATH"},
        {"\"%KLARBO_TEST_DIR%\\sub\"", "C:\\Mixed Case\\SUB"}, // variables expanded, quotes gone
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ExpandFolderPlaceholder(c.line), c.entry);
    }
    SystemInfo = nullptr;
    EXPECT_EQ(ExpandFolderPlaceholder("*PROGRAMSDIR\\X"), "\\X");
    EXPECT_EQ(ExpandFolderPlaceholder("*WINDIR\\X"), "C:\\Windows\\X");
}

TEST_F(ExclusionLists, LoadsShippedThenUserEntriesOnceInTheirOrder)
{
    const std::string shipped = scratch.File("SHIPPED.INI",
                                             "; why\r\n*WINDIR\\TEMP\r\n\r\nc:\\data\nC:\\DATA\r*windir\\temp\r\n"
                                             ";*SYSDIR\r\nlast.tmp");
    const std::string user =
        scratch.File("USER.INI", "c:\\windows\\temp\r\n;X\r\n*WINDIR\\Y\r\n%WINDIR%\r\nexisting\r\nnew\r\n");
    folders.Add("EXISTING");

    LoadExclusionFile(shipped, folders, true);
    EXPECT_EQ(folders.Items(), (std::vector<std::string>{"EXISTING", "C:\\WINDOWS\\TEMP", "C:\\DATA", "LAST.TMP"}));

    // A user's file is taken as written: no comments, placeholders or variables.
    LoadExclusionFile(user, folders, false);
    EXPECT_EQ(folders.Items(), (std::vector<std::string>{"EXISTING", "C:\\WINDOWS\\TEMP", "C:\\DATA", "LAST.TMP",
                                                         ";X", "*WINDIR\\Y", "%WINDIR%", "NEW"}));

    LoadExclusionFile(scratch.Path() + "\\MISSING.INI", folders, true);
    EXPECT_EQ(folders.Count(), 8);
}

TEST_F(ExclusionLists, ShippedListsExpandToSafeEntries)
{
    // The lists shipped beside the programs (the tests run in that folder).
    LoadExclusionFile("FILESEXP.INI", files, true);
    LoadExclusionFile("DIRSEXP.INI", folders, true);
    LoadExclusionFile("DOPPELEXP.INI", duplicates, true);
    for (const char* folder : {"C:\\RECYCLED", "C:\\RECYCLER", "C:\\$RECYCLE.BIN", "D:\\$RECYCLE.BIN",
                               "C:\\SYSTEM VOLUME INFORMATION", "C:\\WINDOWS\\WINSXS", "C:\\WINDOWS\\SYSTEM\\DLLCACHE",
                               "C:\\WINDOWS\\SYSWOW64", "C:\\WINDOWS\\INSTALLER"})
    {
        SCOPED_TRACE(folder);
        EXPECT_GE(folders.IndexOf(folder), 0);
    }
    EXPECT_GE(files.IndexOf("BOOTSECT.BAK"), 0);
    EXPECT_GE(duplicates.IndexOf("DESKTOP.INI"), 0);
    // Every entry is a usable one: no comment, placeholder or trailing backslash survived.
    for (const tk::ListBox* box : {&files, &folders, &duplicates})
    {
        for (const std::string& entry : box->Items())
        {
            SCOPED_TRACE(entry);
            EXPECT_NE(entry[0], ';');
            EXPECT_EQ(entry.find('*'), std::string::npos);
            EXPECT_NE(entry.back(), '\\');
        }
    }
}

TEST_F(ExclusionLists, UserListsRoundTripThroughTheirFiles)
{
    scratch.File("FILESEXP_USER.INI", "OLD.TMP\r\n");
    files.Add("A.TMP");
    files.Add("C:\\X\\B.BAK");
    folders.Add("C:\\KEEP");
    // The duplicate list stays empty: its file is written empty.
    const std::string readOnly = scratch.Path() + "\\FILESEXP_USER.INI";
    ASSERT_TRUE(SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));

    SaveUserExclusionLists();
    EXPECT_EQ(ReadFileBytes(readOnly), "A.TMP\r\nC:\\X\\B.BAK\r\n");
    EXPECT_EQ(ReadFileBytes(scratch.Path() + "\\DIRSEXP_USER.INI"), "C:\\KEEP\r\n");
    EXPECT_TRUE(FileExists(scratch.Path() + "\\DOPPELEXP_USER.INI"));
    EXPECT_EQ(ReadFileBytes(scratch.Path() + "\\DOPPELEXP_USER.INI"), "");
    EXPECT_FALSE(FileExists(readOnly + ".NEW"));

    tk::ListBox files2, folders2, duplicates2;
    duplicates2.Add("SETUP.EXE");
    ExclusionFileBox = &files2;
    ExclusionFolderBox = &folders2;
    DuplicateExclusionBox = &duplicates2;
    LoadUserExclusionLists();
    EXPECT_EQ(files2.Items(), files.Items());
    EXPECT_EQ(folders2.Items(), folders.Items());
    EXPECT_EQ(duplicates2.Items(), std::vector<std::string>{"SETUP.EXE"});
}

TEST_F(ExclusionLists, AListThatCannotBeReplacedKeepsTheUsersFile)
{
    const std::string dirs = scratch.File("DIRSEXP_USER.INI", "C:\\MINE\r\n");
    folders.Add("C:\\CHANGED");
    files.Add("A.TMP");
    duplicates.Add("SETUP.EXE");

    // Another program (a virus scanner, a backup) holds the file open, sharing delete: deleting it first
    // would only mark it, the new file could not be created, and the list would vanish with that handle.
    tk::KernelHandle held(CreateFileA(dirs.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      0, nullptr));
    ASSERT_TRUE(held.IsOpen());
    SaveUserExclusionLists();
    held.Close();
    const std::string kept = ReadFileBytes(dirs);
    EXPECT_TRUE(kept == "C:\\MINE\r\n" || kept == "C:\\CHANGED\r\n") << kept;  // old or new, never lost
    EXPECT_FALSE(FileExists(dirs + ".NEW"));
    EXPECT_EQ(ReadFileBytes(scratch.Path() + "\\FILESEXP_USER.INI"), "A.TMP\r\n");
    EXPECT_EQ(ReadFileBytes(scratch.Path() + "\\DOPPELEXP_USER.INI"), "SETUP.EXE\r\n");

    // The new list cannot be written at all: the old file stays untouched.
    scratch.File("DIRSEXP_USER.INI", "C:\\MINE\r\n");
    scratch.Folder("DIRSEXP_USER.INI.NEW\\BLOCK");
    SaveUserExclusionLists();
    EXPECT_EQ(ReadFileBytes(dirs), "C:\\MINE\r\n");
}

} // namespace
