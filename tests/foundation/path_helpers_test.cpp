/*
 * Tests the path helpers: reducing command lines to the path they name, stripping backslashes,
 * normalizing registry paths, the link-check drive tests and the two name-rule checks. The
 * link-check tests share the LinkCheckDrives table with the program. Their fixture selects only
 * drive C and clears the whole table afterwards, so no other test sees a selected drive.
 */
#include "foundation/path_helpers.h"

#include <gtest/gtest.h>

#include "foundation/shared_state.h"
#include "tests/support/scratch_folder.h"
#include "toolkit/win32.h"

namespace
{

struct Case
{
    const char* input;
    const char* expected;
};

// ExtractCommandPath works in place and upper-cases. The rows show it cuts at a switch or a ",n"
// index after the extension, keeps a folder without extension whole, and empties the text when the
// extension is too long or a blank before a hyphen breaks the path. It also cuts at a line break
// and leaves texts under four characters only upper-cased.
TEST(ExtractCommandPath, ReducesCommandLinesToThePathTheyName)
{
    const Case cases[] = {
        {"C:\\PROGRA~1\\APP\\APP.EXE /S", "C:\\PROGRA~1\\APP\\APP.EXE"},
        {"c:\\windows\\system\\shell32.dll,4", "C:\\WINDOWS\\SYSTEM\\SHELL32.DLL"},
        {"rundll32.exe shell32.dll,Control_RunDLL", "RUNDLL32.EXE"},
        {"C:\\MY DIR\\X.EXE", "C:\\MY DIR\\X.EXE"},
        {"C:\\DIR\\FILE.LONGEXT /X", ""},
        {"C:\\WINDOWS\\COMMAND", "C:\\WINDOWS\\COMMAND"},
        {"c:\\a..b\\x.exe /s", "C:\\A..B\\X.EXE /S"},           // two dots in a row: returned whole
        {"\nC:\\A.EXE", ""},                                   // cut before the line feed
        {"C:\\A.EXE,", "C:\\A.EXE,"},                          // the last character is never examined
        {"C:\\TOOLS -X\\A.EXE", ""},                           // a blank and a hyphen
        {"", ""},
        {"a.b", "A.B"},                                        // shorter than four characters
        {"C:\\X\\Y.EXE\r\nrest", "C:\\X\\Y.EXE"},              // cut at the carriage return
        {"C:\\WINDOWS\\RUNDLL32.EXE C:\\X\\Y.DLL,A", ":\\WINDOWS\\RUNDLL32.EXE"}, // two drive paths
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.input);
        std::string s = c.input;
        ExtractCommandPath(s);
        EXPECT_EQ(s, c.expected);
    }
}

// A text of only backslashes becomes empty, and a drive root loses its backslash too ("C:").
TEST(StripTrailingBackslashes, RemovesEveryTrailingBackslash)
{
    const Case cases[] = {
        {"C:\\", "C:"}, {"C:\\TEMP\\\\", "C:\\TEMP"}, {"\\\\\\", ""}, {"", ""}, {"C:\\A\\B", "C:\\A\\B"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StripTrailingBackslashes(c.input), c.expected) << c.input;
}

TEST(NormalizeRegistryPath, UpperCasesExpandsAndDropsQuotes)
{
    // The variable is set for this process so the expansion is known. The expanded part keeps its
    // own case, while the rest of the path is upper-cased.
    SetEnvironmentVariableA("SYSTEMROOT", "C:\\windows");
    EXPECT_EQ(NormalizeRegistryPath("\"%SystemRoot%\\system32\\app.exe\" %1"), "C:\\windows\\SYSTEM32\\APP.EXE %1");
    EXPECT_EQ(NormalizeRegistryPath("c:\\a\"b"), "C:\\AB");
    // An expansion longer than the buffer is not cut into another path.
    SetEnvironmentVariableA("KLARBOLONG", std::string(3000, 'x').c_str());
    EXPECT_EQ(NormalizeRegistryPath("%klarbolong%\\a"), "%KLARBOLONG%\\A");
}

class LinkCheckDrive : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::fill(std::begin(LinkCheckDrives), std::end(LinkCheckDrives), 0);
        // The table is indexed from A = 0, so entry 2 selects drive C.
        LinkCheckDrives[2] = 1;
    }
    void TearDown() override { std::fill(std::begin(LinkCheckDrives), std::end(LinkCheckDrives), 0); }
};

// Only a drive letter with a backslash and something after it passes, on a selected drive. The
// check ignores case, and a root, UNC, drive-relative or invalid-letter path is refused.
TEST_F(LinkCheckDrive, AcceptsOnlyAbsolutePathsOnSelectedDrives)
{
    const struct
    {
        const char* path;
        bool expected;
    } cases[] = {
        {"c:\\x", true}, {"C:\\", false}, {"\\\\server\\share\\x", false}, {"D:\\x", false},
        {"1:\\x", false}, {"", false}, {"C:x\\y", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsOnLinkCheckDrive(c.path), c.expected) << c.path;
}

// IsDirectoryOnLinkCheckDrive also needs an existing folder. The first check shows the scratch
// folder lies on a selected drive, so clearing entry 2 must make it fail.
TEST_F(LinkCheckDrive, DirectoryTestNeedsAnExistingFolder)
{
    ScratchFolder scratch;
    const std::string file = scratch.File("f.txt");
    EXPECT_TRUE(IsDirectoryOnLinkCheckDrive(scratch.Path()));
    EXPECT_FALSE(IsDirectoryOnLinkCheckDrive(file));
    EXPECT_FALSE(IsDirectoryOnLinkCheckDrive(scratch.Path() + "\\missing"));
    LinkCheckDrives[2] = 0;
    EXPECT_FALSE(IsDirectoryOnLinkCheckDrive(scratch.Path()));
}

TEST(NamesNoFile, FindsEveryCharacterThatNoFileNameMayHold)
{
    struct NameCase
    {
        std::string text;
        bool namesNoFile;
    };
    // Every row holds one character a file name may not carry, or none. The NUL row needs an
    // explicit length so the NUL stays in the string, and 8-bit letters, forward slashes, braces
    // and "~$" are allowed.
    const NameCase cases[] = {
        {"C:\\\xc4RGER\\\xdc" "BUNG.EXE", false},      // 8-bit letters the code page holds
        {"C:\\????????\\APP.EXE", true},                 // a folder name the code page could not hold
        {"KEEPM?.CHK", true},
        {"KEEP*.CHK", true},
        {"C:\\A\"B.EXE", true},
        {"A<B", true},
        {"A>B", true},
        {"A|B", true},
        {"A\tB", true},
        {std::string("A\0B", 3), true},
        {"Arial (TrueType)", false},
        {"\\\\SERVER\\SHARE\\X.DLL", false},
        {"C:/WINDOWS/X.DLL", false},
        {"{6B1A7C00-1111-4000-8000-000000000001}", false},
        {"~$WRL.TMP", false},
        {"", false},
    };
    for (const NameCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NamesNoFile(c.text), c.namesNoFile);
    }
}

// A path part ending in a dot or a blank names another file than written. "." and ".." parts are
// exempt, but "..." is not, and a trailing separator or a server path is no such part.
TEST(NamesAnotherFile, FindsEveryPartThatClosesWithADotOrASpace)
{
    struct NameCase
    {
        std::string text;
        bool namesAnotherFile;
    };
    const NameCase cases[] = {
        {"~KEEP.TXT.", true},
        {"C:\\TEMP\\~KEEP.TXT.", true},
        {"C:\\TEMP\\SPACE.TXT ", true},
        {"C:\\DIR.\\X.TMP", true},
        {"C:\\DIR \\X.TMP", true},
        {"C:/DIR./X.TMP", true},
        {"C:\\A\\...", true},
        {"C:\\TEMP\\~KEEP.TXT", false},
        {"C:\\PROGRAM FILES\\A B\\X.EXE", false},
        {"C:\\WINDOWS\\.\\X.DLL", false},
        {"C:\\WINDOWS\\..\\X.DLL", false},
        {"C:\\TEMP\\", false},
        {"\\\\SERVER\\SHARE\\X.DLL", false},
        {".", false},
        {"..", false},
        {"", false},
    };
    for (const NameCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NamesAnotherFile(c.text), c.namesAnotherFile);
    }
}

} // namespace

