/*
 * Runs the useless-file scan (ScanUselessFiles) and the internet-cache scan (ScanInternetCaches)
 * on a throwaway test drive, through the global switches, drive masks, exclusion lists and result
 * sets that both scans share. The fixture turns every category switch on, limits both drive masks
 * to the test drive, clears the stop, unattended and read-only flags and both exclusion lists, and
 * wires up the labels, list view and shortcut resolver that the scans report through. TearDown
 * puts those globals back so no test leaks state into the next. Each test builds files, folders,
 * shortcuts or registry values, runs a scan, and compares sorted (path, last column) rows or
 * list-view captions. Unattended tests also check which files ended up in the trash.
 */
#include "engines/file_scanners.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "foundation/file_helpers.h"
#include "foundation/shared_state.h"
#include "foundation/shell_link.h"
#include "foundation/text_helpers.h"
#include "foundation/wow64_redirection.h"
#include "tests/support/host_link.h"
#include "tests/support/registry_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/shortcut.h"
#include "tests/support/test_drive.h"
#include "tests/support/trash.h"
#include "tests/support/unicode_names.h"
#include "tests/support/wow64.h"
#include "toolkit/application.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"

namespace
{

// Ten switch addresses, so one loop can turn every category on or off. The nine before
// FileOnInternetCache match, in order, the nine list-view items that ScanUselessFiles adds when
// all are on.
uint8_t* const kSwitches[] = {&FileOnShortcuts,    &FileOnDosShortcuts, &FileOnGid,      &FileOnChk,
                              &FileOnTempInstall,  &FileOnTildeBackups, &FileOnTempFiles, &FileOnBak,
                              &FileOnTempFolders,  &FileOnInternetCache};

// Key under HKEY_LOCAL_MACHINE whose "Directory" value the cache tests set as the first folder the
// cache scan walks.
constexpr const char* kCachePaths = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Cache\\Paths";

class FileScanners : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Stops with the drive's own failure text before any global is touched, so a missing drive
        // cannot send the scan to real drives.
        ASSERT_TRUE(drive.Ok()) << drive.Failure();
        for (uint8_t* s : kSwitches)
            *s = 1;
        // Both masks are cleared and then only the test drive is enabled, indexed so that A is
        // zero (the WOW64 tests index them by system[0] - 'A'). No real drive is searched or
        // link-checked unless a test adds it.
        std::fill(std::begin(SearchDrives), std::end(SearchDrives), 0);
        std::fill(std::begin(LinkCheckDrives), std::end(LinkCheckDrives), 0);
        SearchDrives[drive.DriveNumber()] = 1;
        LinkCheckDrives[drive.DriveNumber()] = 1;
        // Every test starts recording without recycling, with no stop pending and with read-only
        // files spared.
        StopRequested = 0;
        UnattendedMode = 0;
        DeleteReadOnly = 0;
        ExcludedFiles.Clear();
        ExcludedFolders.Clear();
        link.SetQuiet(true);
        // The scans write their phase text, current item and one category item per result set
        // through these globals; pointing them at fixture members lets tests read what was shown.
        FilePhaseLabel = &phase;
        FileItemLabel = &item;
        FileCategoryView = &view;
        LinkResolver = &link;
        // Pumping interval is zero for the tests; TearDown restores 10 and removes any pump hook a
        // test installed.
        tk::Application::Instance().SetPumpInterval(0);
    }
    void TearDown() override
    {
        std::fill(std::begin(SearchDrives), std::end(SearchDrives), 0);
        std::fill(std::begin(LinkCheckDrives), std::end(LinkCheckDrives), 0);
        StopRequested = 0;
        UnattendedMode = 0;
        DeleteReadOnly = 0;
        ExcludedFiles.Clear();
        ExcludedFolders.Clear();
        FilePhaseLabel = nullptr;
        FileItemLabel = nullptr;
        FileCategoryView = nullptr;
        LinkResolver = nullptr;
        tk::Application::Instance().SetPumpHook(nullptr);
        tk::Application::Instance().SetPumpInterval(10);
    }

    // Expected paths go through the same upper-casing as the recorded ones, except temporary
    // folders, which are recorded as found.
    std::string Up(const std::string& path) const { return UpperCase(path); }
    static std::string Token(const std::string& what)
    {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        return what + "-" + std::to_string(now.QuadPart);
    }

    // Declared first, so it is constructed before, and destroyed after, the shell link and toolkit
    // members that follow.
    ComScope com;
    TestDrive drive;
    TShellLink link;
    tk::Label phase;
    tk::Label item;
    tk::ListView view;
};

// Rows of a result set as (primary, last list), sorted: the file system lists entries in its own order.
std::vector<std::pair<std::string, std::string>> Rows(const ScanResultSet& set)
{
    std::vector<std::pair<std::string, std::string>> rows;
    // Column 0 is the path, and the last list is the size in bytes, e.g. "5" for a five-byte file
    // or a temporary folder's total.
    for (int i = 0; i < set.RowCount(); ++i)
        rows.emplace_back(set.Text(0, i), set.Text(set.ListCount() - 1, i));
    std::sort(rows.begin(), rows.end());
    return rows;
}

using RowList = std::vector<std::pair<std::string, std::string>>;

// Four header bytes, the valid and invalid forms differing only in the last byte, padded with 'g'
// to size. Gid(true, 4) is the bare header, and the first test shows the scan records only the
// five-byte valid file.
std::string Gid(bool valid, size_t size)
{
    std::string data = valid ? std::string("\x3F\x5F\x03\x00", 4) : std::string("\x3F\x5F\x03\x01", 4);
    data.resize(size, 'g');
    return data;
}

// Moving the file pointer and setting the end gives the file its size without writing data, so a 3
// GiB file is cheap to make.
void MakeSizedFile(const std::string& path, int64_t size)
{
    const HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    LARGE_INTEGER at;
    at.QuadPart = size;
    SetFilePointerEx(h, at, nullptr, FILE_BEGIN);
    SetEndOfFile(h);
    CloseHandle(h);
}

TEST_F(FileScanners, RecordsEachCategoryByItsRule)
{
    const std::string r = drive.Root();
    // A mix of names per category, plus near misses: a bare "~" extension, a header-only or
    // wrong-header GID, an empty CHK, a readme, and files inside a temporary folder or a dot-named
    // folder.
    drive.File("~WRL0003.TMP", "12");
    drive.File("docs\\letter.~DO", "123");
    drive.File("docs\\letter.~D", "1234");
    drive.File("docs\\letter.~", "1");
    drive.File("docs\\~X.BAK", "12345");
    drive.File("help\\short.GID", Gid(true, 4));
    drive.File("help\\good.GID", Gid(true, 5));
    drive.File("help\\other.GID", Gid(false, 9));
    drive.File("FOUND.000\\FILE0000.CHK", "abc");
    drive.File("FOUND.000\\EMPTY.CHK", "");
    drive.File("setup.$$$", "s");
    drive.File("work\\x.tmp", "tt");
    drive.File("work\\y.bak", "b");
    drive.File("work\\y.b~k", "bb");
    drive.File("work\\y.---", "bbb");
    drive.File("work\\readme.txt", "not useless");
    drive.File("~MSSETUP.T\\~inner.tmp", "1234567");
    drive.File("~MSSETUP.T\\deep\\inner.bak", "123");
    drive.Folder("$INST");
    drive.File(".hidden\\dot.tmp", "d");

    ScanUselessFiles();

    // ~WRL0003.TMP lands here and not under temporary files; ~X.BAK also appears among the
    // backups, so one file can belong to two categories.
    EXPECT_EQ(Rows(TempInstallResult), (RowList{{Up(r + "docs\\~X.BAK"), "5"},
                                               {Up(r + "setup.$$$"), "1"},
                                               {Up(r + "~WRL0003.TMP"), "2"}}));
    // Only .~D and .~DO are tilde backups; letter.~ with nothing after the tilde is in no list.
    EXPECT_EQ(Rows(TildeBackupsResult),
              (RowList{{Up(r + "docs\\letter.~D"), "4"}, {Up(r + "docs\\letter.~DO"), "3"}}));
    // short.GID holds only the four header bytes and other.GID has the other header, so good.GID
    // alone is recorded.
    EXPECT_EQ(Rows(GidResult), (RowList{{Up(r + "help\\good.GID"), "5"}}));
    // EMPTY.CHK has zero bytes and is left out.
    EXPECT_EQ(Rows(ChkResult), (RowList{{Up(r + "FOUND.000\\FILE0000.CHK"), "3"}}));
    // ~inner.tmp and dot.tmp are in no expected list: one sits in an unwalked temporary folder and
    // the other under .hidden.
    EXPECT_EQ(Rows(TempFilesResult), (RowList{{Up(r + "work\\x.tmp"), "2"}}));
    EXPECT_EQ(Rows(BakResult), (RowList{{Up(r + "docs\\~X.BAK"), "5"},
                                       {Up(r + "work\\y.---"), "3"},
                                       {Up(r + "work\\y.bak"), "1"},
                                       {Up(r + "work\\y.b~k"), "2"}}));
    // Temporary folders keep their letters as found and are never walked.
    EXPECT_EQ(Rows(TempFoldersResult), (RowList{{r + "$INST", "0"}, {r + "~MSSETUP.T", "10"}}));

    // One item per category, in switch order, so index 7 is backups and 8 is temporary folders.
    // Captions read "name\nN Items", with "Item" for a count of one.
    ASSERT_EQ(view.ItemCount(), 9);
    EXPECT_EQ(view.Item(0).Caption(), "Shortcuts\n0 Items");
    EXPECT_EQ(view.Item(2).Caption(), "GID files\n1 Item");
    EXPECT_EQ(view.Item(7).Caption(), "Backups\n4 Items");
    EXPECT_EQ(view.Item(8).ImageIndex(), kFileTempFolders);
    // All four backup rows come out marked, so by default every recorded file is selected.
    EXPECT_EQ(BakResult.Marks(), std::vector<uint8_t>(4, 1));
    EXPECT_EQ(phase.Caption(), "Scanning folder");
    EXPECT_EQ(FileScanRunning, 1);
}

// Only FILE plus exactly four digits before .CHK counts, in either case, at the root or in a
// folder. Five digits, letters, a leading X, three digits or another stem are all refused.
TEST_F(FileScanners, DiskCheckFragmentsAreOnlyFileAndFourDigits)
{
    const std::string r = drive.Root();
    const struct
    {
        const char* path;
        bool recorded;
    } cases[] = {
        {"FILE0000.CHK", true},
        {"FOUND.000\\FILE0000.CHK", true},
        {"FOUND.000\\file0417.chk", true},
        {"search\\EDB.CHK", false},
        {"FILE00001.CHK", false},
        {"FILEABCD.CHK", false},
        {"XFILE0000.CHK", false},
        {"FILE000.CHK", false},
    };
    RowList expected;
    for (const auto& c : cases)
    {
        // Every case holds the eight bytes of "fragment", so each recorded row's size is "8".
        drive.File(c.path, "fragment");
        if (c.recorded)
            expected.emplace_back(Up(r + c.path), "8");
    }
    std::sort(expected.begin(), expected.end());

    ScanUselessFiles();

    EXPECT_EQ(Rows(ChkResult), expected);
    // Three of the eight cases qualify, and the caption counts them.
    EXPECT_EQ(view.Item(kFileChk).Caption(), "CHK files\n3 Items");
}

TEST_F(FileScanners, CategoriesSwitchedOffAddNoItemAndTempFoldersStayUnwalked)
{
    drive.File("~MSSETUP.T\\inner.bak", "1");
    drive.File("top.bak", "1");
    drive.File("top.tmp", "1");
    // With only backups on, the view gets one item, and the temporary folder ~MSSETUP.T is still
    // not walked: its inner.bak is not reported as a backup.
    for (uint8_t* s : kSwitches)
        *s = 0;
    FileOnBak = 1;

    ScanUselessFiles();
    ASSERT_EQ(view.ItemCount(), 1);
    EXPECT_EQ(view.Item(0).ImageIndex(), kFileBak);
    EXPECT_EQ(Rows(BakResult), (RowList{{Up(drive.Root() + "top.bak"), "1"}}));
    EXPECT_EQ(TempFoldersResult.RowCount(), 0);
    EXPECT_EQ(TempFilesResult.RowCount(), 0);
}

TEST_F(FileScanners, ShortcutsAreRecordedOnlyWhenTheirTargetIsGone)
{
    const std::string r = drive.Root();
    // dotted's target sits in a folder whose name has dots and a space, to show that the target
    // path is read whole.
    const std::string present = drive.File("apps\\present.exe");
    const std::string dotted = drive.File("apps\\MY.APP V2\\RUN.EXE");
    const std::string gone = drive.File("apps\\gone\\app.exe");
    const std::string goneFolder = drive.Folder("apps\\old folder");
    drive.Folder("links");
    ASSERT_TRUE(MakeShortcut(r + "links\\present.lnk", present));
    ASSERT_TRUE(MakeShortcut(r + "links\\dotted.lnk", dotted));
    ASSERT_TRUE(MakeShortcut(r + "links\\gone.lnk", gone));
    ASSERT_TRUE(MakeShortcut(r + "links\\folder.lnk", goneFolder));
    // A .pif pointing at the same vanished program, which the DOS shortcut category records.
    ASSERT_TRUE(MakeShortcut(r + "links\\dos.pif", gone));
    // Points at drive C:, which is not in LinkCheckDrives, so it is not judged dead.
    ASSERT_TRUE(MakeShortcut(r + "links\\elsewhere.lnk", "C:\\klarbo_nowhere\\x.exe"));
    // A .lnk that holds plain text and a .pif of 545 zero bytes: neither yields a target, and
    // neither is recorded.
    drive.File("links\\broken.lnk", "not a shortcut");
    drive.File("links\\real.pif", std::string(545, '\0'));
    // Targets are removed only after the shortcuts exist, so the file and folder they point at are
    // now gone.
    RemoveTree(drive.BackingFolder() + "\\apps\\gone");
    RemoveTree(drive.BackingFolder() + "\\apps\\old folder");
    const int64_t linkSize = FileSize(r + "links\\gone.lnk");
    ASSERT_GT(linkSize, 0);

    ScanUselessFiles();
    // Three lists for shortcuts: link path, upper-cased target, link file size.
    EXPECT_EQ(ShortcutsResult.ListCount(), 3);
    std::map<std::string, std::string> targets;
    for (int i = 0; i < ShortcutsResult.RowCount(); ++i)
        targets[ShortcutsResult.Text(0, i)] = ShortcutsResult.Text(1, i);
    EXPECT_EQ(targets, (std::map<std::string, std::string>{{Up(r + "links\\gone.lnk"), Up(gone)},
                                                          {Up(r + "links\\folder.lnk"), Up(goneFolder)}}));
    for (int i = 0; i < ShortcutsResult.RowCount(); ++i)
    {
        if (ShortcutsResult.Text(0, i) == Up(r + "links\\gone.lnk"))
        {
            EXPECT_EQ(ShortcutsResult.Text(2, i), IntToStr(linkSize));
        }
    }
    ASSERT_EQ(DosShortcutsResult.RowCount(), 1);
    EXPECT_EQ(DosShortcutsResult.Text(0, 0), Up(r + "links\\dos.pif"));
    EXPECT_EQ(DosShortcutsResult.Text(1, 0), Up(gone));

    // The target's extension on the excluded files keeps its shortcuts.
    ExcludedFiles.Add(".EXE");
    ScanUselessFiles();
    // Once .EXE is excluded, only the shortcut to the vanished folder is left; its own size column
    // is reused because it is the only row.
    EXPECT_EQ(Rows(ShortcutsResult), (RowList{{Up(r + "links\\folder.lnk"), ShortcutsResult.Text(2, 0)}}));
    EXPECT_EQ(DosShortcutsResult.RowCount(), 0);
}

TEST_F(FileScanners, ExcludedFilesAndFoldersAreLeftAlone)
{
    const std::string r = drive.Root();
    drive.File("a\\keep.tmp");
    drive.File("a\\named.bak");
    drive.File("a\\found.tmp");
    drive.File("skip\\inside.tmp");
    drive.File("~temp\\x.tmp");
    // Exclusions match regardless of case: a full path (KEEP.TMP), a bare name anywhere
    // (named.bak), and folders given in upper or mixed case. ~temp is excluded as ~TEMP, so it is
    // neither a temporary folder nor walked.
    ExcludedFiles.Add(r + "a\\KEEP.TMP");
    ExcludedFiles.Add("named.bak");
    ExcludedFolders.Add(Up(r + "skip"));
    ExcludedFolders.Add(r + "~TEMP");

    ScanUselessFiles();
    EXPECT_EQ(Rows(TempFilesResult), (RowList{{Up(r + "a\\found.tmp"), "1"}}));
    EXPECT_EQ(BakResult.RowCount(), 0);
    EXPECT_EQ(TempFoldersResult.RowCount(), 0);
}

// The system reads such a name without its closing dot or space: ~KEEP.TMP. names the excluded ~KEEP.TMP,
// and ~K.\inner.tmp names the excluded folder's ~K\inner.tmp. The names are made and removed through "\\?\"
// paths, which keep every character.
TEST_F(FileScanners, NamesClosingWithADotOrASpaceAreNeitherFoundNorTakenForTheFilesTheyName)
{
    const std::string keep = drive.File("~KEEP.TMP", "keep");
    const std::string kept = drive.File("~K\\inner.tmp", "kept");
    ExcludedFiles.Add(keep);
    ExcludedFolders.Add(drive.Root() + "~K");
    // The "\\?\" prefix lets the trailing dot or space survive when the odd names are made.
    const std::string exact = "\\\\?\\" + drive.BackingFolder();
    ASSERT_TRUE(MakeUnicodeFile(exact, L"~KEEP.TMP."));
    ASSERT_TRUE(MakeUnicodeFile(exact, L"~KEEP.TMP "));
    ASSERT_TRUE(MakeUnicodeFolder(exact, L"~K."));
    ASSERT_TRUE(MakeUnicodeFile(exact, L"~K.\\inner.tmp"));
    // Unattended, so any mistaken match would move an excluded file to the trash, which the checks
    // below rule out.
    UnattendedMode = 1;

    ScanUselessFiles();
    EXPECT_EQ(TempFilesResult.RowCount(), 0);
    EXPECT_EQ(TempFoldersResult.RowCount(), 0);
    EXPECT_TRUE(FileExists(keep));
    EXPECT_FALSE(TrashHolds(keep));
    EXPECT_TRUE(FileExists(kept));
    EXPECT_FALSE(TrashHolds(kept));
    // Cleanup goes through the same "\\?\" path, since an ordinary path would drop the closing dot
    // or space and reach the excluded files instead.
    for (const wchar_t* name : {L"~KEEP.TMP.", L"~KEEP.TMP ", L"~K.\\inner.tmp"})
    {
        EXPECT_TRUE(UnicodeFileExists(exact, name));
        DeleteFileW((Widen(exact) + L"\\" + name).c_str());
    }
    RemoveDirectoryW((Widen(exact) + L"\\~K.").c_str());
}

TEST_F(FileScanners, SizesAreSixtyFourBit)
{
    // 3 << 30 is 3221225472 bytes, above the 32-bit range.
    MakeSizedFile(drive.BackingFolder() + "\\setup.tmp", 3LL << 30);
    drive.Folder("~big");
    MakeSizedFile(drive.BackingFolder() + "\\~big\\part.dat", 3LL << 30);
    drive.File("~big\\more.dat", "12");

    ScanUselessFiles();
    EXPECT_EQ(Rows(TempFilesResult), (RowList{{Up(drive.Root() + "setup.tmp"), "3221225472"}}));
    // The folder total is 3221225472 + 2 = 3221225474, summed without wrapping.
    EXPECT_EQ(Rows(TempFoldersResult), (RowList{{drive.Root() + "~big", "3221225474"}}));
}

TEST_F(FileScanners, LinksToFoldersAreNeitherWalkedNorTakenForTemporaryFolders)
{
    ScratchFolder outside;
    const std::string precious = outside.File("precious.tmp", "keep me");
    // Two links to a folder outside the drive: one named like a temporary folder, one plain.
    // Following either would reach precious.tmp.
    HostSymlink loop(drive.BackingFolder() + "\\~looks_temporary", outside.Path());
    HostSymlink walk(drive.BackingFolder() + "\\plain_link", outside.Path());
    if (!loop.Made() || !walk.Made())
        GTEST_SKIP() << "no host link";
    // Unattended, so walking a link would trash precious.tmp, and the last check would fail.
    UnattendedMode = 1;

    ScanUselessFiles();
    EXPECT_EQ(TempFoldersResult.RowCount(), 0);
    EXPECT_EQ(TempFilesResult.RowCount(), 0);
    EXPECT_TRUE(FileExists(precious));
}

TEST_F(FileScanners, UnattendedModeRecyclesAsItRecords)
{
    const std::string r = drive.Root();
    const std::string chk = drive.File("FOUND.000\\FILE0001.CHK", Token("chk"));
    // Read-only CHK and backup files, which are recycled only when DeleteReadOnly is set.
    const std::string roChk = drive.File("FOUND.000\\FILE0002.CHK", "ro");
    SetFileAttributesA(roChk.c_str(), FILE_ATTRIBUTE_READONLY);
    const std::string both = drive.File("~X.BAK", Token("both"));
    const std::string roBoth = drive.File("~Y.BAK", "ro-both");
    SetFileAttributesA(roBoth.c_str(), FILE_ATTRIBUTE_READONLY);
    const std::string held = drive.File("held.tmp", "held");
    const std::string inTemp = drive.File("~TMPDIR\\sub\\a.dat", Token("in-temp"));
    const std::string keptByName = drive.File("~KEEPDIR\\keep.dat", "kept");
    ExcludedFiles.Add("KEEP.DAT");
    // Opened with read sharing only, so the file cannot be moved while the handle is open; the
    // scan neither records nor recycles it.
    const HANDLE holder = CreateFileA(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    UnattendedMode = 1;

    ScanUselessFiles();
    CloseHandle(holder);

    EXPECT_EQ(Rows(ChkResult), (RowList{{Up(chk), IntToStr(static_cast<int64_t>(Token("chk").size()))},
                                       {Up(roChk), "2"}}));
    EXPECT_EQ(TrashedContent(chk).substr(0, 4), "chk-");
    // The read-only CHK is still recorded, with its two-byte size, but it stays in place.
    EXPECT_TRUE(FileExists(roChk)); // read-only without DeleteReadOnly: recorded, not recycled
    EXPECT_FALSE(TrashHolds(roChk));

    // Recycled by the first rule that matched, so the second finds it gone.
    auto has = [](const ScanResultSet& set, const std::string& path) {
        return std::find(set.List(0).begin(), set.List(0).end(), path) != set.List(0).end();
    };
    // both is recycled under the install-temporary rule, so the backup rule later finds nothing.
    // roBoth stays, so both categories record it.
    EXPECT_TRUE(has(TempInstallResult, Up(both)));
    EXPECT_FALSE(has(BakResult, Up(both)));
    EXPECT_TRUE(TrashHolds(both));
    EXPECT_TRUE(has(TempInstallResult, Up(roBoth)));
    EXPECT_TRUE(has(BakResult, Up(roBoth)));
    EXPECT_TRUE(FileExists(roBoth));

    EXPECT_EQ(TempFilesResult.RowCount(), 0); // in use: passed over
    EXPECT_TRUE(FileExists(held));
    EXPECT_FALSE(TrashHolds(held));

    // ~TMPDIR and ~KEEPDIR are both recorded. ~TMPDIR is recycled whole, while ~KEEPDIR keeps
    // keep.dat because the bare name is excluded.
    EXPECT_EQ(Rows(TempFoldersResult).size(), 2u);
    EXPECT_TRUE(TrashHolds(inTemp));
    EXPECT_FALSE(FolderExists(drive.BackingFolder() + "\\~TMPDIR"));
    EXPECT_TRUE(FileExists(keptByName));
    EXPECT_FALSE(TrashHolds(keptByName));

    // A second scan with DeleteReadOnly set now recycles the read-only CHK file.
    DeleteReadOnly = 1;
    ScanUselessFiles();
    EXPECT_TRUE(TrashHolds(roChk));
    EXPECT_FALSE(FileExists(roChk));
}

TEST_F(FileScanners, AStopLeavesItemsWithoutCountsAndTheCacheScanStillCounts)
{
    for (const char* name : {"f0\\x.tmp", "f1\\x.tmp", "f2\\x.tmp", "f3\\x.tmp", "f4\\x.tmp"})
        drive.File(name);
    int pumps = 0;
    // The stop is requested on the third pump, partway through the walk. The hook stays installed,
    // but it sets nothing again.
    tk::Application::Instance().SetPumpHook([&pumps] {
        if (++pumps == 3)
            StopRequested = 1;
    });
    ScanUselessFiles();
    ASSERT_EQ(view.ItemCount(), 9);
    // All nine items are still added, but none gets the "\nN Items" count line, and fewer than the
    // five .tmp files are recorded.
    for (int i = 0; i < view.ItemCount(); ++i)
        EXPECT_EQ(view.Item(i).Caption().find('\n'), std::string::npos);
    EXPECT_LT(TempFilesResult.RowCount(), 5);

    // The cache scan appends a tenth item with a full count, although the earlier scan was
    // stopped.
    ScanInternetCaches();
    ASSERT_EQ(view.ItemCount(), 10);
    EXPECT_EQ(view.Item(9).Caption(), "Internet cache\n0 Items");
}

TEST_F(FileScanners, CacheFoldersComeFromTheRegistryAndAreWalkedForPagesAndPictures)
{
    const std::string r = drive.Root();
    drive.File("WIN\\TIF\\a.jpg", "1");
    drive.File("WIN\\TIF\\sub\\b.GIF", "22");
    drive.File("WIN\\TIF\\c.png", "3");
    drive.File("WIN\\TIF\\d.js", "4444");
    drive.File("WIN\\TIF\\e.html", "5");
    drive.File("WIN\\Cache\\f.htm", "66");
    drive.File("WIN\\Cache\\g.art", "7");
    drive.File("server\\Cache\\h.jpg", "8");
    drive.File("ns\\CACHE\\i.gif", "9");
    drive.File("ns\\ARCHIVE\\j.htm", "10");
    drive.File("ns2\\CACHE\\k.gif", "11");
    const std::string serverClass = "CLSID\\{E67D6A10-4438-11CE-8CE4-0020AF18F905}";
    // Both keys must be absent beforehand, so that only the values written here decide which
    // folders are walked.
    ASSERT_FALSE(RegistryFixture::KeyExists(HKEY_CLASSES_ROOT, serverClass));
    ASSERT_FALSE(RegistryFixture::KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Netscape"));
    RegistryFixture made;
    made.Key(HKEY_CLASSES_ROOT, serverClass);
    made.Key(HKEY_LOCAL_MACHINE, "SOFTWARE\\Netscape");
    // The server is found through the quoted program path of this class's LocalServer32 default
    // value; the Cache folder beside that program is walked.
    made.Sz(HKEY_CLASSES_ROOT, serverClass + "\\LocalServer32", "", "\"" + r + "server\\cachesrv.exe\"");
    // Sorted without regard to case: "alpha" before "Beta".
    made.Sz(HKEY_LOCAL_MACHINE, "SOFTWARE\\Netscape\\Netscape Navigator\\Users\\Beta", "DirRoot", r + "ns2");
    made.Sz(HKEY_LOCAL_MACHINE, "SOFTWARE\\Netscape\\Netscape Navigator\\Users\\alpha", "DirRoot", r + "ns");
    // The lower-case "win\tif" is still found and recorded upper-cased. Its parent's Cache folder
    // is walked second.
    made.Sz(HKEY_LOCAL_MACHINE, kCachePaths, "Directory", r + "win\\tif");

    ScanInternetCaches();
    const std::string R = Up(r);
    // c.png is in no row: of the files made, only the page, script, picture and .art extensions
    // listed here are recorded. Each user root gives both CACHE and ARCHIVE.
    EXPECT_EQ(Rows(CacheResult), (RowList{{R + "NS2\\CACHE\\K.GIF", "2"},
                                         {R + "NS\\ARCHIVE\\J.HTM", "2"},
                                         {R + "NS\\CACHE\\I.GIF", "1"},
                                         {R + "SERVER\\CACHE\\H.JPG", "1"},
                                         {R + "WIN\\CACHE\\F.HTM", "2"},
                                         {R + "WIN\\CACHE\\G.ART", "1"},
                                         {R + "WIN\\TIF\\A.JPG", "1"},
                                         {R + "WIN\\TIF\\D.JS", "4"},
                                         {R + "WIN\\TIF\\E.HTML", "1"},
                                         {R + "WIN\\TIF\\SUB\\B.GIF", "2"}}));
    // Folder order: the Directory value, its parent's Cache, the server's, then the users sorted.
    std::vector<std::string> folders;
    for (const std::string& p : CacheResult.List(0))
    {
        // Cuts each path after its second folder. After the three-character drive root,
        // "…\WIN\TIF\SUB\B.GIF" becomes "…\WIN\TIF".
        const std::string walked = p.substr(0, p.find('\\', p.find('\\', 3) + 1));
        // Folders are read from the unsorted List(0) and merged only when adjacent, so this checks
        // the order in which the folders were walked.
        if (folders.empty() || folders.back() != walked)
            folders.push_back(walked);
    }
    EXPECT_EQ(folders, (std::vector<std::string>{R + "WIN\\TIF", R + "WIN\\CACHE", R + "SERVER\\CACHE",
                                                 R + "NS\\CACHE", R + "NS\\ARCHIVE", R + "NS2\\CACHE"}));
    ASSERT_EQ(view.ItemCount(), 1);
    EXPECT_EQ(view.Item(0).Caption(), "Internet cache\n10 Items");
    EXPECT_EQ(CacheResult.Marks(), std::vector<uint8_t>(10, 1));
}

TEST_F(FileScanners, CacheFoldersThatAreRootsOrHoldTheWindowsFolderAreNotWalked)
{
    drive.File("top.jpg", "1");
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, MAX_PATH);
    const std::string cases[] = {drive.Root(), drive.Root() + ".", std::string(windows), "C:\\", ""};
    for (const std::string& value : cases)
    {
        SCOPED_TRACE(value);
        // A fresh fixture per case, so each value is tried alone.
        RegistryFixture registry;
        registry.Sz(HKEY_LOCAL_MACHINE, kCachePaths, "Directory", value);
        ScanInternetCaches();
        EXPECT_EQ(CacheResult.RowCount(), 0);
    }
}

// A 32-bit scan on 64-bit Windows, exclusion lists empty: the system folder's redirected view is left
// out, so the 32-bit system files are met once, under SysWOW64, and nothing under the system folder's name.
TEST_F(FileScanners, Wow64WalkMeetsTheSystemFilesOnceUnderTheirOwnName)
{
    if (!Wow64TestApplies())
        GTEST_SKIP() << "not under WOW64";
    const PlacedFile in32(Wow64SystemDir() + "\\KLARBOW32.TMP", "32");
    const PlacedFile in64(Native64SystemDir() + "\\KLARBOW64.TMP", "64");
    ASSERT_TRUE(in32.Made() && in64.Made());
    for (uint8_t* s : kSwitches)
        *s = 0;
    FileOnTempFiles = 1;
    // The test drive is dropped and only the system drive is searched, with only temporary files
    // on.
    std::fill(std::begin(SearchDrives), std::end(SearchDrives), 0);
    const std::string system = Up(ReportedSystemDir()) + "\\";
    SearchDrives[system[0] - 'A'] = 1;

    ScanUselessFiles();

    int seen32 = 0;
    for (const auto& [path, size] : Rows(TempFilesResult))
    {
        // No recorded path lies under the reported system folder's name, and the 64-bit file is
        // never met. The 32-bit file is counted exactly once, under SysWOW64.
        EXPECT_NE(path.compare(0, system.size(), system), 0) << path;
        EXPECT_EQ(path.find("KLARBOW64.TMP"), std::string::npos) << path;
        seen32 += path == Up(Wow64SystemDir()) + "\\KLARBOW32.TMP" ? 1 : 0;
    }
    EXPECT_EQ(seen32, 1);
}

// A shortcut on 64-bit Windows may point at a program of the 64-bit system folder.
TEST_F(FileScanners, Wow64ShortcutsToEitherSystemFolderAreKept)
{
    if (!Wow64TestApplies())
        GTEST_SKIP() << "not under WOW64";
    const std::string system = ReportedSystemDir();
    const PlacedFile exe64(Native64SystemDir() + "\\KLARBOL64.EXE", "64");
    const PlacedFile exe32(Wow64SystemDir() + "\\KLARBOL32.EXE", "32");
    ASSERT_TRUE(exe64.Made() && exe32.Made());
    // The system drive is added to the link check, alongside the test drive that holds the
    // shortcuts.
    LinkCheckDrives[system[0] - 'A'] = 1;
    const std::string r = drive.Root();
    ASSERT_TRUE(MakeShortcut(r + "to64.lnk", system + "\\KLARBOL64.EXE"));
    ASSERT_TRUE(MakeShortcut(r + "to32.lnk", system + "\\KLARBOL32.EXE"));
    ASSERT_TRUE(MakeShortcut(r + "gone.lnk", system + "\\KLARBOLGONE.EXE"));

    ScanUselessFiles();

    // Both shortcuts to existing programs are kept, whichever system folder holds the program;
    // only the one to a missing program is recorded.
    ASSERT_EQ(ShortcutsResult.RowCount(), 1);
    EXPECT_EQ(ShortcutsResult.Text(0, 0), Up(r + "gone.lnk"));
    EXPECT_EQ(ShortcutsResult.Text(1, 0), Up(system) + "\\KLARBOLGONE.EXE");
}

TEST_F(FileScanners, NamesBeyondTheCodePageAreNeitherFoundNorTakenForTheFilesTheyWouldMatch)
{
    // In 8 bits the odd names read KEEP?.TMP and ~?, patterns that the excluded file and folder match.
    const std::string keep = drive.File("KEEPE.TMP", "keep");
    const std::string kept = drive.File("~K\\keep.dat", "kept");
    ExcludedFiles.Add(keep);
    ExcludedFolders.Add(drive.Root() + "~K");
    // Unattended, so if either odd name were read as the excluded one, the excluded file or folder
    // would be trashed.
    ASSERT_TRUE(MakeUnicodeFile(drive.BackingFolder(), L"KEEP\u0416.TMP"));
    ASSERT_TRUE(MakeUnicodeFolder(drive.BackingFolder(), L"~\u0416"));
    ASSERT_TRUE(MakeUnicodeFile(drive.BackingFolder(), L"~\u0416\\inner.tmp"));
    UnattendedMode = 1;

    ScanUselessFiles();
    EXPECT_EQ(TempFilesResult.RowCount(), 0);
    EXPECT_EQ(TempInstallResult.RowCount(), 0);
    EXPECT_EQ(TempFoldersResult.RowCount(), 0);
    EXPECT_TRUE(FileExists(keep));
    EXPECT_FALSE(TrashHolds(keep));
    EXPECT_TRUE(FileExists(kept));
    // The odd-named file and folder are left as made, neither recorded nor recycled.
    EXPECT_TRUE(UnicodeFileExists(drive.BackingFolder(), L"KEEP\u0416.TMP"));
    EXPECT_TRUE(UnicodeFileExists(drive.BackingFolder(), L"~\u0416\\inner.tmp"));
}

// The 8-bit listing gives such letters as look-alikes ("~ABC" for "~\u0100BC", "WIDE" for full-width letters)
// or as "?": either way the name reaches another file or none.
TEST_F(FileScanners, NamesWithLettersBeyondTheCodePageAreNotFoundWhateverTheSystemMakesOfThem)
{
    // Each case makes a .TMP file, a ~ folder with inner.tmp, and a P folder with APP.EXE that a
    // wide shortcut points at.
    for (const auto& c : LettersBeyondTheCodePage())
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(MakeUnicodeFile(drive.BackingFolder(), c.letters + L".TMP"));
        ASSERT_TRUE(MakeUnicodeFolder(drive.BackingFolder(), L"~" + c.letters));
        ASSERT_TRUE(MakeUnicodeFile(drive.BackingFolder(), L"~" + c.letters + L"\\inner.tmp"));
        // A shortcut to a program that is there, in such a folder, is no dead link.
        ASSERT_TRUE(MakeUnicodeFolder(drive.BackingFolder(), L"P" + c.letters));
        ASSERT_TRUE(MakeUnicodeFile(drive.BackingFolder(), L"P" + c.letters + L"\\APP.EXE"));
        ASSERT_TRUE(
            MakeWideShortcut(drive.Root() + c.what + ".lnk", Widen(drive.Root()) + L"P" + c.letters + L"\\APP.EXE"));
    }
    const std::string plain = drive.File("PLAIN.TMP");

    ScanUselessFiles();
    // PLAIN.TMP is the only temporary file found; no odd folder is recorded, and no shortcut is
    // taken for dead.
    ASSERT_EQ(TempFilesResult.RowCount(), 1);
    EXPECT_EQ(TempFilesResult.Text(0, 0), Up(plain));
    EXPECT_EQ(TempFoldersResult.RowCount(), 0);
    EXPECT_EQ(ShortcutsResult.RowCount(), 0);
}

// Names on code page 932, where the second byte of a character may be a letter or a backslash.
using FileScannersCodePage932 = OnCodePage932<FileScanners>;

// Upper-cased byte by byte, テスト would read ウスエ and ソフト would read ソサエ: each exclusion would then
// also take the other name.
TEST_F(FileScannersCodePage932, ExclusionsTakeOnlyTheirOwnNames)
{
    const std::string r = drive.Root();
    // テスト.TMP is found even though its byte-wise look-alike ウスエ.TMP is excluded.
    const std::string found = drive.File("Daten\\" + Narrow(L"テスト.TMP"));
    const std::string excluded = drive.File("Daten\\" + Narrow(L"ウスエ.TMP"));
    const std::string inFolder = drive.File(Narrow(L"ソフト\\~x.tmp"));
    drive.File(Narrow(L"ソサエ\\~y.tmp"));
    ExcludedFiles.Add(excluded);
    ExcludedFolders.Add(r + Narrow(L"ソサエ"));

    ScanUselessFiles();
    EXPECT_EQ(Rows(TempFilesResult), (RowList{{Up(found), "1"}}));
    // ~x.tmp in ソフト is recorded as install-temporary, while ~y.tmp in the excluded ソサエ is not.
    EXPECT_EQ(Rows(TempInstallResult), (RowList{{Up(inFolder), "1"}}));
}

TEST_F(FileScannersCodePage932, ShortcutsInFoldersOfSuchNamesAreJudgedByTheirTargets)
{
    const std::string r = drive.Root();
    // The target folder and the shortcut names are double-byte; one target exists and the other
    // never did.
    const std::string present = drive.File(Narrow(L"表示\\app.exe"));
    const std::string gone = r + Narrow(L"ソフト旧\\old.exe");
    drive.Folder("Desktop");
    const std::string dead = r + "Desktop\\" + Narrow(L"旧ソフト.lnk");
    const std::string alive = r + "Desktop\\" + Narrow(L"表示.lnk");
    ASSERT_TRUE(MakeShortcut(dead, gone));
    ASSERT_TRUE(MakeShortcut(alive, present));

    ScanUselessFiles();
    // Only the shortcut to the missing program is recorded, with its target path upper-cased
    // intact.
    ASSERT_EQ(ShortcutsResult.RowCount(), 1);
    EXPECT_EQ(ShortcutsResult.Text(0, 0), Up(dead));
    EXPECT_EQ(ShortcutsResult.Text(1, 0), Up(gone));
}

} // namespace

