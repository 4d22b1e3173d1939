/*
 * Tests the exclusion lists. ExpandFolderPlaceholder turns a shipped line into an upper-case entry
 * by expanding folder placeholders and environment variables and dropping comments.
 * LoadExclusionFile reads a list file into a list box, recognising the encodings an editor saves,
 * adding only entries the box does not hold yet, and reporting whether every line could be read
 * and in which encoding. LoadUserExclusionLists and SaveUserExclusionLists read and write the
 * three user lists under ProgramDir. They write each list back in the encoding it was read in,
 * leave a list that could not be read alone, and never lose the old file when it cannot be
 * replaced. The fixture sets the shared folder strings, the system info and the three list boxes,
 * and puts the saved folder strings back afterwards.
 */
#include "foundation/exclusion_lists.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "foundation/os_info.h"
#include "foundation/shared_state.h"
#include "foundation/strings.h"
#include "tests/support/scratch_folder.h"
#include "toolkit/handles.h"
#include "toolkit/list_box.h"
#include "toolkit/win32.h"

namespace
{

// The file is opened in binary so that "\r\n" and encoding marks come back byte for byte. A file
// that does not open reads as an empty string.
std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A text as an editor saves it in UTF-16, mark first.
std::string Utf16(const std::wstring& text, bool little)
{
    // The mark is the UTF-16 byte order mark of the chosen order. Each 16-bit unit is then written
    // as two bytes in that order.
    std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
    for (const wchar_t unit : text)
    {
        // Only the low 16 bits of a unit are kept, which covers the UTF-16 units wchar_t holds on
        // Windows.
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += little ? low : high;
        bytes += little ? high : low;
    }
    return bytes;
}

// Sets the folders and boxes the lists work with, and puts the program's own values back afterwards.
class ExclusionLists : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These folder strings are shared by the whole program, so they are saved here and
        // restored in TearDown.
        _savedWindowsDir = WindowsDir;
        _savedSystemDir = SystemDir;
        _savedProgramDir = ProgramDir;
        WindowsDir = "C:\\Windows";
        SystemDir = "C:\\Windows\\System";
        // The user list files are read from and written to ProgramDir, so pointing it at the
        // scratch folder keeps the saves in the tests below inside that folder.
        ProgramDir = scratch.Path();
        info.ProgramsDir = "C:\\Start\\Programs";
        info.RecentDir = "C:\\Recent";
        info.StartMenuDir = "C:\\Start";
        info.DocumentsDir = "C:\\Docs";
        info.DesktopDir = "C:\\Desk";
        info.StartUpDir = "C:\\Start\\Programs\\StartUp";
        // An empty shell folder is set on purpose, to show that its placeholder expands to
        // nothing.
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
    // The variable holds a mixed-case folder, so the last case shows that an expanded variable is
    // upper-cased too.
    ASSERT_TRUE(SetEnvironmentVariableA("KLARBO_TEST_DIR", "C:\\Mixed Case"));
    // The folder named by a placeholder keeps its own case, while the rest of the line is
    // upper-cased. A placeholder needs a backslash after its name, and an unknown name loses only
    // its star. Only a ";" in the first column marks a comment, and surrounding quotes are
    // removed.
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
    // Without the system info, each shell-folder placeholder expands to an empty text, while
    // *WINDIR still comes from WindowsDir.
    SystemInfo = nullptr;
    EXPECT_EQ(ExpandFolderPlaceholder("*PROGRAMSDIR\\X"), "\\X");
    EXPECT_EQ(ExpandFolderPlaceholder("*WINDIR\\X"), "C:\\Windows\\X");
}

TEST_F(ExclusionLists, LoadsShippedThenUserEntriesOnceInTheirOrder)
{
    // The lines end in "\r\n", "\n" or a lone "\r", and the last line has no ending at all.
    // "c:\\data" and "C:\\DATA", like the two TEMP lines, differ only in case and yield one entry
    // each. The comment lines and the empty line yield none.
    const std::string shipped = scratch.File("SHIPPED.INI",
                                             "; why\r\n*WINDIR\\TEMP\r\n\r\nc:\\data\nC:\\DATA\r*windir\\temp\r\n"
                                             ";*SYSDIR\r\nlast.tmp");
    const std::string user =
        scratch.File("USER.INI", "c:\\windows\\temp\r\n;X\r\n*WINDIR\\Y\r\n%WINDIR%\r\nexisting\r\nnew\r\n");
    // The entry already in the box stays first, and the user file's "existing" is later not added
    // a second time, which shows that duplicates are compared without regard to case.
    folders.Add("EXISTING");

    EXPECT_TRUE(LoadExclusionFile(shipped, folders, true).readable);
    EXPECT_EQ(folders.Items(), (std::vector<std::string>{"EXISTING", "C:\\WINDOWS\\TEMP", "C:\\DATA", "LAST.TMP"}));

    // A user's file is taken as written: no comments, placeholders or variables.
    EXPECT_TRUE(LoadExclusionFile(user, folders, false).readable);
    // The user's lines are only upper-cased, so ";X", "*WINDIR\\Y" and "%WINDIR%" stay as written.
    // "c:\\windows\\temp" matches an entry already held and is skipped.
    EXPECT_EQ(folders.Items(), (std::vector<std::string>{"EXISTING", "C:\\WINDOWS\\TEMP", "C:\\DATA", "LAST.TMP",
                                                         ";X", "*WINDIR\\Y", "%WINDIR%", "NEW"}));

    // A list that does not exist counts as readable and adds nothing.
    EXPECT_TRUE(LoadExclusionFile(scratch.Path() + "\\MISSING.INI", folders, true).readable);
    EXPECT_EQ(folders.Count(), 8);
}

TEST_F(ExclusionLists, ReadsTheEncodingsEditorsSave)
{
    const auto ansi = TextEncoding::Ansi;
    // When a line has a character the code page cannot hold, or bytes that are invalid, or an odd
    // trailing byte, that line is dropped. The lines that can be read are kept, and the file is
    // reported as not readable. A file holding only a mark is readable and empty, with the mark's
    // encoding.
    const struct
    {
        const char* what;
        std::string bytes;
        std::vector<std::string> entries;
        bool readable;
        TextEncoding encoding;
    } cases[] = {
        {"UTF-16 LE", Utf16(L"FILE0001.CHK\r\nc:\\k\u00e4se\\\u00dcber.txt\r\n", true),
         {"FILE0001.CHK", "C:\\K\xC4SE\\\xDC" "BER.TXT"}, true, TextEncoding::Utf16Le},
        {"UTF-16 BE", Utf16(L"FILE0001.CHK\nc:\\k\u00e4se\\\u00dcber.txt", false),
         {"FILE0001.CHK", "C:\\K\xC4SE\\\xDC" "BER.TXT"}, true, TextEncoding::Utf16Be},
        {"UTF-8 with mark", "\xEF\xBB\xBF" "C:\\KLARBOTEST\\KEEPDIR\r\nc:\\caf\xC3\xA9\r\n",
         {"C:\\KLARBOTEST\\KEEPDIR", "C:\\CAF\xC9"}, true, TextEncoding::Utf8Mark},
        {"UTF-8 without mark", "c:\\caf\xC3\xA9\\na\xC3\xAFve.txt\r\n\xE2\x82\xAC.TMP\r\n",
         {"C:\\CAF\xC9\\NA\xCFVE.TXT", "\x80.TMP"}, true, TextEncoding::Utf8},
        {"8-bit, above 127", "c:\\caf\xE9\r\n\xC4pfel.txt\r\n", {"C:\\CAF\xC9", "\xC4PFEL.TXT"}, true, ansi},
        {"ASCII", "a.txt\r\n", {"A.TXT"}, true, ansi},
        // A character outside the code page would come out as "?" or a look-alike: another name.
        {"UTF-16, no ANSI form", Utf16(L"KEEP.TXT\r\n\u65e5\u672c.txt\r\nA\u0100.TXT\r\nOTHER.TXT", true),
         {"KEEP.TXT", "OTHER.TXT"}, false, TextEncoding::Utf16Le},
        {"UTF-8 mark, invalid bytes", "\xEF\xBB\xBF" "KEEP.TXT\r\nBAD\xC0\xAF.TXT\r\n", {"KEEP.TXT"}, false,
         TextEncoding::Utf8Mark},
        {"UTF-16, half a character", Utf16(L"KEEP.TXT\r\n", true) + "A", {"KEEP.TXT"}, false,
         TextEncoding::Utf16Le},
        {"empty", "", {}, true, ansi},
        {"only a UTF-16 mark", "\xFF\xFE", {}, true, TextEncoding::Utf16Le},
        {"only a UTF-8 mark", "\xEF\xBB\xBF", {}, true, TextEncoding::Utf8Mark},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        tk::ListBox box;
        // Each case rewrites the same file name and reads it into a fresh box, so entries cannot
        // carry over from one case to the next.
        const ExclusionFileRead read = LoadExclusionFile(scratch.File("LIST.INI", c.bytes), box, false);
        EXPECT_EQ(box.Items(), c.entries);
        EXPECT_EQ(read.readable, c.readable);
        EXPECT_EQ(read.encoding, c.encoding);
    }

    // A shipped list saved by an editor keeps its placeholders and comments.
    tk::ListBox box;
    // Comments and placeholders are handled the same way after decoding, whatever encoding the
    // shipped file has.
    EXPECT_TRUE(LoadExclusionFile(scratch.File("SHIPPED.INI", Utf16(L"; note\r\n*WINDIR\\TEMP\r\n", true)), box,
                                  true)
                    .readable);
    EXPECT_EQ(box.Items(), std::vector<std::string>{"C:\\WINDOWS\\TEMP"});
}

TEST_F(ExclusionLists, AListThatExistsButCannotBeReadIsReported)
{
    const std::string locked = scratch.File("LOCKED.INI", "KEEP.TXT\r\n");
    // A share mode of 0 holds the file exclusively, so the list exists but cannot be opened for
    // reading.
    HANDLE held = CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(LoadExclusionFile(locked, files, false).readable);
    CloseHandle(held);
    // A folder carrying the list's name is also reported as unreadable.
    EXPECT_FALSE(LoadExclusionFile(scratch.Folder("FOLDER.INI"), files, false).readable);
    EXPECT_EQ(files.Count(), 0);
    // A missing parent folder counts as a missing list, and a missing list is not an unreadable
    // one.
    EXPECT_TRUE(LoadExclusionFile(scratch.Path() + "\\MISSING\\X.INI", files, false).readable);
}

TEST_F(ExclusionLists, ShippedListsExpandToSafeEntries)
{
    // The lists shipped beside the programs (the tests run in that folder).
    EXPECT_TRUE(LoadExclusionFile("FILESEXP.INI", files, true).readable);
    EXPECT_TRUE(LoadExclusionFile("DIRSEXP.INI", folders, true).readable);
    EXPECT_TRUE(LoadExclusionFile("DOPPELEXP.INI", duplicates, true).readable);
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
            // entry[0] is read without a check because the expectation is that no empty entry
            // survives the load.
            EXPECT_NE(entry[0], ';');
            EXPECT_EQ(entry.find('*'), std::string::npos);
            EXPECT_NE(entry.back(), '\\');
        }
    }
}

TEST_F(ExclusionLists, UserListsRoundTripThroughTheirFiles)
{
    // The old user file is overwritten in full rather than added to, and its read-only attribute
    // does not stop the save.
    scratch.File("FILESEXP_USER.INI", "OLD.TMP\r\n");
    files.Add("A.TMP");
    files.Add("C:\\X\\B.BAK");
    folders.Add("C:\\KEEP");
    // The duplicate list stays empty: its file is written empty.
    const std::string readOnly = scratch.Path() + "\\FILESEXP_USER.INI";
    ASSERT_TRUE(SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));

    SaveUserExclusionLists();
    // Each entry is written followed by "\r\n", and no temporary ".NEW" file is left behind.
    EXPECT_EQ(ReadFileBytes(readOnly), "A.TMP\r\nC:\\X\\B.BAK\r\n");
    EXPECT_EQ(ReadFileBytes(scratch.Path() + "\\DIRSEXP_USER.INI"), "C:\\KEEP\r\n");
    EXPECT_TRUE(FileExists(scratch.Path() + "\\DOPPELEXP_USER.INI"));
    // An empty list still writes its file, with no bytes at all.
    EXPECT_EQ(ReadFileBytes(scratch.Path() + "\\DOPPELEXP_USER.INI"), "");
    EXPECT_FALSE(FileExists(readOnly + ".NEW"));

    tk::ListBox files2, folders2, duplicates2;
    duplicates2.Add("SETUP.EXE");
    ExclusionFileBox = &files2;
    ExclusionFolderBox = &folders2;
    DuplicateExclusionBox = &duplicates2;
    // An empty result means that no user list was unreadable.
    EXPECT_TRUE(LoadUserExclusionLists().empty());
    EXPECT_EQ(files2.Items(), files.Items());
    EXPECT_EQ(folders2.Items(), folders.Items());
    // The duplicate user file is empty, so the entry already in the box is all it holds.
    EXPECT_EQ(duplicates2.Items(), std::vector<std::string>{"SETUP.EXE"});
}

TEST_F(ExclusionLists, UserListsAreSavedInTheEncodingTheyWereReadIn)
{
    // The three files are UTF-16 big-endian, UTF-8 without a mark, and a bare UTF-8 mark, and the
    // save below must keep each of these encodings.
    const std::string filesPath = scratch.File("FILESEXP_USER.INI", Utf16(L"\u00e4.txt\r\n", false));
    const std::string dirsPath = scratch.File("DIRSEXP_USER.INI", "c:\\caf\xC3\xA9\n");
    const std::string dupsPath = scratch.File("DOPPELEXP_USER.INI", "\xEF\xBB\xBF");
    EXPECT_TRUE(LoadUserExclusionLists().empty());
    files.Add("\xD6L.TXT"); // a name typed into the list box is 8-bit text
    duplicates.Add("SETUP.EXE");

    SaveUserExclusionLists();
    // The entry read from the file comes back upper-cased and in big-endian UTF-16, and the added
    // 8-bit entry is converted into the same encoding.
    EXPECT_EQ(ReadFileBytes(filesPath), Utf16(L"\u00c4.TXT\r\n\u00d6L.TXT\r\n", false));
    EXPECT_EQ(ReadFileBytes(dirsPath), "C:\\CAF\xC3\x89\r\n");
    EXPECT_EQ(ReadFileBytes(dupsPath), "\xEF\xBB\xBF" "SETUP.EXE\r\n");
}

TEST_F(ExclusionLists, AnUnreadableUserListIsNamedAndNotOverwritten)
{
    // The second line holds a character the code page cannot hold, which makes the whole file
    // unreadable while KEEP.TXT is still loaded.
    const std::string bytes = Utf16(L"KEEP.TXT\r\n\u65e5.TXT\r\n", true);
    const std::string dirsPath = scratch.File("DIRSEXP_USER.INI", bytes);
    scratch.File("FILESEXP_USER.INI", "A.TXT\r\n");
    EXPECT_EQ(LoadUserExclusionLists(), std::vector<std::string>{dirsPath});
    EXPECT_EQ(folders.Items(), std::vector<std::string>{"KEEP.TXT"});
    folders.Add("C:\\NEW");
    files.Add("B.TXT");

    SaveUserExclusionLists();
    // Even with a new entry in its box, a list that was read as unreadable keeps its file byte for
    // byte, whereas the readable files list is rewritten.
    EXPECT_EQ(ReadFileBytes(dirsPath), bytes);
    EXPECT_EQ(ReadFileBytes(scratch.Path() + "\\FILESEXP_USER.INI"), "A.TXT\r\nB.TXT\r\n");

    const std::string warning = UnreadableListsWarning({dirsPath, "C:\\X.INI"});
    // The warning is the loaded language string followed by each path, every one set off by a lone
    // "\r".
    EXPECT_EQ(warning, LoadLangString(30200) + "\r" + dirsPath + "\rC:\\X.INI");
    EXPECT_EQ(warning.rfind("This exclusion list could not be read", 0), 0u);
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
    // The file is held with every share flag, which allows a rename or delete but keeps the file
    // itself alive.
    ASSERT_TRUE(held.IsOpen());
    SaveUserExclusionLists();
    held.Close();
    const std::string kept = ReadFileBytes(dirs);
    // Either content is accepted, as long as the list is still there under its name.
    EXPECT_TRUE(kept == "C:\\MINE\r\n" || kept == "C:\\CHANGED\r\n") << kept;  // old or new, never lost
    EXPECT_FALSE(FileExists(dirs + ".NEW"));
    // The other two lists are saved as normal while this one is held.
    EXPECT_EQ(ReadFileBytes(scratch.Path() + "\\FILESEXP_USER.INI"), "A.TMP\r\n");
    EXPECT_EQ(ReadFileBytes(scratch.Path() + "\\DOPPELEXP_USER.INI"), "SETUP.EXE\r\n");

    // The new list cannot be written at all: the old file stays untouched.
    scratch.File("DIRSEXP_USER.INI", "C:\\MINE\r\n");
    // A folder in the way of the temporary ".NEW" file makes writing the new list fail before the
    // old file is touched.
    scratch.Folder("DIRSEXP_USER.INI.NEW\\BLOCK");
    SaveUserExclusionLists();
    EXPECT_EQ(ReadFileBytes(dirs), "C:\\MINE\r\n");
}

} // namespace
