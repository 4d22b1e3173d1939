/*
 * Tests for ScanDuplicateFiles, which groups files of the same name found on the searched drives,
 * and by size as well when DupCompareSizes is set. Files are written into a scratch folder reached
 * through a mapped drive. The Dup* option globals choose which types, empty files and exclusions
 * apply. The results are read back from DupRows (header keys "NAME:\X" followed by file keys
 * "NAME:\N"), DupPaths, DupSizes, DupDates, DupMarks and DupGroupCount. SetUp saves the drive
 * flags and wires the view and labels; TearDown restores the flags, clears the lists and unhooks
 * the pump. Describe sorts members within each group so the expectations do not depend on the walk
 * order.
 */
#include "engines/duplicate_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engines/dll_search.h"
#include "foundation/shared_state.h"
#include "foundation/text_helpers.h"
#include "foundation/wow64_redirection.h"
#include "tests/support/mapped_drive.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/unicode_names.h"
#include "tests/support/version_resource.h"
#include "tests/support/wow64.h"
#include "toolkit/application.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"

namespace
{

using Lines = std::vector<std::string>;

class DuplicateSearch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(drive.Ok()) << drive.Failure();
        // The drive flags are saved here and copied back in TearDown; the exclusion lists are
        // cleared there, not restored.
        std::memcpy(savedDrives, SearchDrives, sizeof savedDrives);
        std::memset(SearchDrives, 0, sizeof SearchDrives);
        SearchDrives[drive.DriveNumber()] = 1;
        ExcludedFiles.Clear();
        ExcludedFolders.Clear();
        DuplicateExclusions.Clear();
        StopRequested = 0;
        tk::Application::Instance().SetPumpInterval(0);
        DupView = &view;
        DupStatusLabel = &status;
        DupFolderLabel = &folder;
        // Defaults: empty files left out, no size comparison, every type taken.
        DupIncludeEmptyFiles = 0;
        DupCompareSizes = 0;
        DupAllTypes = 1;
        DupExecutables = DupHtml = DupArchives = DupMultimedia = DupOtherTypes = 0;
    }
    void TearDown() override
    {
        std::memcpy(SearchDrives, savedDrives, sizeof savedDrives);
        ExcludedFiles.Clear();
        ExcludedFolders.Clear();
        DuplicateExclusions.Clear();
        StopRequested = 0;
        tk::Application::Instance().SetPumpHook(nullptr);
        tk::Application::Instance().SetPumpInterval(10);
        DupView = nullptr;
        DupStatusLabel = nullptr;
        DupFolderLabel = nullptr;
    }

    // The content is size 'x' bytes, so the file length equals size.
    void File(const std::string& relative, size_t size = 5) { scratch.File(relative, std::string(size, 'x')); }

    // Each group as its header name, then "FOLDER size" per member, ordered within the group so that the
    // description does not depend on the order in which the file system lists folders.
    Lines Describe() const
    {
        Lines out;
        Lines members;
        const auto flush = [&]() {
            std::sort(members.begin(), members.end());
            out.insert(out.end(), members.begin(), members.end());
            members.clear();
        };
        for (const std::string& row : DupRows)
        {
            if (IsHeaderRow(row))
            {
                flush();
                out.push_back(std::string(RowKeyName(row)));
                continue;
            }
            const size_t file = static_cast<size_t>(RowFileNumber(row));
            // substr(3) drops the "X:\" root; the size is the published decimal text.
            members.push_back(FolderOfPath(DupPaths.at(file)).substr(3) + " " + DupSizes.at(file));
        }
        flush();
        return out;
    }

    // The header names only, sorted.
    Lines Names() const
    {
        Lines names;
        for (const std::string& row : DupRows)
        {
            if (IsHeaderRow(row))
                names.emplace_back(RowKeyName(row));
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    ScratchFolder scratch;
    MappedDrive drive{scratch.Path()};
    uint8_t savedDrives[kDriveSlots];
    tk::ListView view;
    tk::Label status;
    tk::Label folder;
};

TEST_F(DuplicateSearch, SameNameGroupsEveryCopyUnmarked)
{
    File("A\\Report.txt", 5);
    File("B\\REPORT.TXT", 7);
    File("C\\report.txt", 9);
    File("C\\single.txt");

    ScanDuplicateFiles();

    // Without size comparison every copy joins the group whatever its size, and all marks stay 0.
    EXPECT_EQ(Describe(), (Lines{"REPORT.TXT", "A 5", "B 7", "C 9"}));
    EXPECT_EQ(DupGroupCount, 1);
    EXPECT_EQ(view.OwnerDataCount(), 4);
    EXPECT_EQ(DupMarks, (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(DupSearchRunning, 0);
    EXPECT_EQ(DupPaths.size(), 4u);
    ASSERT_EQ(DupDates.size(), 4u);
    EXPECT_FALSE(DupDates[0].empty());
    // The status label keeps the last phase's text.
    EXPECT_EQ(status.Caption(), "Detecting duplicate files...");
}

TEST_F(DuplicateSearch, SameNameAndSizeGroupsEqualSizesWhateverTheWalkOrder)
{
    // Sizes 5, 7, 5: one group of the two fives.
    File("A\\one.txt", 5);
    File("B\\one.txt", 7);
    File("C\\one.txt", 5);
    // Sizes 5, 5, 7, 7: two groups.
    File("A\\two.txt", 5);
    File("B\\two.txt", 5);
    File("C\\two.txt", 7);
    File("D\\two.txt", 7);
    // No two of one size.
    File("A\\three.txt", 1);
    File("B\\three.txt", 2);
    // Size comparison splits groups of one name.
    DupCompareSizes = 1;

    ScanDuplicateFiles();

    // ONE gives one group of the fives. TWO gives two groups with the same header name. THREE has
    // no two of a size and is dropped.
    EXPECT_EQ(Describe(), (Lines{"ONE.TXT", "A 5", "C 5", "TWO.TXT", "A 5", "B 5", "TWO.TXT", "C 7", "D 7"}));
    EXPECT_EQ(DupGroupCount, 3);
    EXPECT_EQ(view.OwnerDataCount(), 9);
    EXPECT_EQ(DupMarks.size(), 9u);
    // With size comparison, the last phase shown is the size comparison.
    EXPECT_EQ(status.Caption(), "Comparing file sizes...");

    DupCompareSizes = 0;
    // Without sizes, the 3 + 4 + 2 copies and 3 headers make 12 rows.
    ScanDuplicateFiles();
    EXPECT_EQ(Names(), (Lines{"ONE.TXT", "THREE.TXT", "TWO.TXT"}));
    EXPECT_EQ(DupGroupCount, 3);
    EXPECT_EQ(DupRows.size(), 12u);
}

TEST_F(DuplicateSearch, SizesCountWithAll64Bits)
{
    File("A\\big.bin", 5);
    scratch.File("B\\big.bin");
    // 2^32 + 5 = 4294967301, whose low 32 bits equal 5.
    SetFileLength(scratch.Path() + "\\B\\big.bin", (int64_t{1} << 32) + 5);
    DupCompareSizes = 1;
    ScanDuplicateFiles();
    // No group forms, yet DupSizes still records both files.
    EXPECT_TRUE(DupRows.empty());
    Lines sizes = DupSizes;
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (Lines{"4294967301", "5"}));

    DupCompareSizes = 0;
    ScanDuplicateFiles();
    EXPECT_EQ(Describe(), (Lines{"BIG.BIN", "A 5", "B 4294967301"}));
}

TEST_F(DuplicateSearch, RowsFollowTheTextOfTheirFileNumbers)
{
    for (int i = 0; i < 11; ++i)
    {
        char relative[32];
        std::snprintf(relative, sizeof relative, "F%d\\same.txt", i);
        File(relative);
    }
    // The file-number text order ("10" between "1" and "2") holds with and without size
    // comparison.
    for (uint8_t compareSizes : {0, 1})
    {
        SCOPED_TRACE(compareSizes);
        DupCompareSizes = compareSizes;
        ScanDuplicateFiles();
        Lines rows = DupRows;
        EXPECT_EQ(rows, (Lines{"SAME.TXT:\\X", "SAME.TXT:\\0", "SAME.TXT:\\1", "SAME.TXT:\\10", "SAME.TXT:\\2",
                               "SAME.TXT:\\3", "SAME.TXT:\\4", "SAME.TXT:\\5", "SAME.TXT:\\6", "SAME.TXT:\\7",
                               "SAME.TXT:\\8", "SAME.TXT:\\9"}));
    }
}

TEST_F(DuplicateSearch, TypeOptionsChooseTheFilesTaken)
{
    const char* const names[] = {"a.exe", "b.com", "c.bat", "d.htm", "e.html", "f.zip", "g.jpg",
                                 "h.jpeg", "i.mp3", "j.txt", "k.dll", "noext"};
    for (const char* name : names)
    {
        File(std::string("A\\") + name);
        File(std::string("B\\") + name);
    }
    struct Case
    {
        const char* what;
        uint8_t all, exe, htm, arc, media, other;
        Lines taken;
    };
    // As expected here, .htm counts as HTML but .html and .jpeg as other types. A file without an
    // extension is another type, and k.dll is never taken, not even with all types.
    const Case cases[] = {
        {"all types", 1, 0, 0, 0, 0, 0,
         {"A.EXE", "B.COM", "C.BAT", "D.HTM", "E.HTML", "F.ZIP", "G.JPG", "H.JPEG", "I.MP3", "J.TXT", "NOEXT"}},
        {"executables", 0, 1, 0, 0, 0, 0, {"A.EXE", "B.COM", "C.BAT"}},
        {"html", 0, 0, 1, 0, 0, 0, {"D.HTM"}},
        {"archives", 0, 0, 0, 1, 0, 0, {"F.ZIP"}},
        {"multimedia", 0, 0, 0, 0, 1, 0, {"G.JPG", "I.MP3"}},
        {"other types", 0, 0, 0, 0, 0, 1, {"E.HTML", "H.JPEG", "J.TXT", "NOEXT"}},
        {"other types and html", 0, 0, 1, 0, 0, 1, {"D.HTM", "E.HTML", "H.JPEG", "J.TXT", "NOEXT"}},
        {"none", 0, 0, 0, 0, 0, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DupAllTypes = c.all;
        DupExecutables = c.exe;
        DupHtml = c.htm;
        DupArchives = c.arc;
        DupMultimedia = c.media;
        DupOtherTypes = c.other;
        ScanDuplicateFiles();
        EXPECT_EQ(Names(), c.taken);
        // Only files taken are recorded: two paths per taken name.
        EXPECT_EQ(DupPaths.size(), 2 * c.taken.size());
    }
}

TEST_F(DuplicateSearch, EmptyFilesExclusionsAndSkippedFolders)
{
    File("A\\empty.txt", 0);
    File("B\\empty.txt", 0);
    File("A\\listed.txt");
    File("B\\listed.txt");
    File("A\\byname.txt");
    File("B\\byname.txt");
    File("A\\bypath.txt");
    File("B\\bypath.txt");
    File("A\\kept.txt");
    File("B\\kept.txt");
    File(".dot\\kept.txt");
    File("Skip\\kept.txt");
    File("Skip\\Deep\\kept.txt");
    DuplicateExclusions.Add("LISTED.TXT"); // the first entry counts too
    DuplicateExclusions.Add("OTHER.TXT");
    ExcludedFiles.Add("Nothing.txt");
    // Name exclusions match in any case.
    ExcludedFiles.Add("byname.TXT");
    // A path exclusion given with an upper-case root and a mixed-case name.
    ExcludedFiles.Add(UpperCase(drive.Root()) + "b\\BYPATH.txt");
    // A lower-case drive letter; the exclusion also keeps the walk out of Skip\Deep.
    ExcludedFolders.Add(std::string(1, static_cast<char>(drive.Letter() + 32)) + ":\\SKIP");

    ScanDuplicateFiles();
    EXPECT_EQ(Describe(), (Lines{"KEPT.TXT", "A 5", "B 5"}));
    EXPECT_EQ(DupPaths.size(), 3u); // the two copies of KEPT.TXT and A\BYPATH.TXT

    DupIncludeEmptyFiles = 1;
    ScanDuplicateFiles();
    // Including empty files brings EMPTY.TXT back, while the exclusions still hold.
    EXPECT_EQ(Names(), (Lines{"EMPTY.TXT", "KEPT.TXT"}));
}

// The system reads such a name without its closing dot or space, as another file or folder; the names are
// made and removed through "\\?\" paths, which keep every character.
TEST_F(DuplicateSearch, NamesClosingWithADotOrASpaceAreNeitherFoundNorEntered)
{
    File("A\\pair.txt");
    File("B\\pair.txt");
    const std::wstring exact = Widen("\\\\?\\" + scratch.Path());
    const std::wstring made[] = {L"\\A\\odd.txt.", L"\\B\\odd.txt.", L"\\A\\space.txt ", L"\\B\\space.txt ",
                                 L"\\C.\\pair.txt"};
    // If the folder "C." were entered, a third PAIR.TXT would join the group.
    ASSERT_TRUE(CreateDirectoryW((exact + L"\\C.").c_str(), nullptr));
    for (const std::wstring& name : made)
    {
        const HANDLE file = CreateFileW((exact + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        EXPECT_TRUE(WriteFile(file, "xxxxx", 5, &written, nullptr));
        CloseHandle(file);
    }

    ScanDuplicateFiles();
    EXPECT_EQ(Describe(), (Lines{"PAIR.TXT", "A 5", "B 5"}));
    // Only the "\\?\" form reaches these exact names for removal.
    for (const std::wstring& name : made)
        DeleteFileW((exact + name).c_str());
    RemoveDirectoryW((exact + L"\\C.").c_str());
}

TEST_F(DuplicateSearch, NothingTwiceOrAStopPublishesNothing)
{
    view.SetOwnerDataCount(4);
    File("A\\only.txt");
    ScanDuplicateFiles();
    EXPECT_TRUE(DupRows.empty());
    // A single copy publishes nothing; the flag stays 1 and the view keeps its count.
    EXPECT_EQ(DupSearchRunning, 1);
    EXPECT_EQ(view.OwnerDataCount(), 4);

    File("B\\only.txt");
    // Stops once in the walk phase and once in the grouping phase, each picked by the status
    // caption the hook sees.
    for (const char* phase : {"Scanning folder", "Detecting duplicate files..."})
    {
        SCOPED_TRACE(phase);
        StopRequested = 0;
        tk::Application::Instance().SetPumpHook([this, phase] {
            if (status.Caption() == phase)
                StopRequested = 1;
        });
        ScanDuplicateFiles();
        EXPECT_TRUE(DupRows.empty());
        EXPECT_EQ(DupGroupCount, 0);
        EXPECT_EQ(DupSearchRunning, 1);
        EXPECT_EQ(view.OwnerDataCount(), 4);
    }
}

// A 32-bit search on 64-bit Windows, exclusion lists empty: the 32-bit system files are met once, under
// SysWOW64, never again under the system folder's name.
TEST_F(DuplicateSearch, Wow64SystemFilesAreMetOnceUnderTheirOwnName)
{
    if (!Wow64TestApplies())
        GTEST_SKIP() << "not under WOW64";
    const std::string wow64 = UpperCase(Wow64SystemDir()) + "\\";
    const PlacedFile in32(wow64 + "KLARBOWD.TXT", "32-bit");
    ASSERT_TRUE(in32.Made());
    std::memset(SearchDrives, 0, sizeof SearchDrives);
    // The drive slot comes from the SysWOW64 path's letter.
    SearchDrives[wow64[0] - 'A'] = 1;

    ScanDuplicateFiles();

    const std::string system = UpperCase(ReportedSystemDir()) + "\\";
    for (const std::string& path : DupPaths)
        EXPECT_NE(path.compare(0, system.size(), system), 0) << path;
    // Met exactly once, under SysWOW64.
    EXPECT_EQ(std::count(DupPaths.begin(), DupPaths.end(), wow64 + "KLARBOWD.TXT"), 1);
}

TEST_F(DuplicateSearch, NamesBeyondTheCodePageAreNeitherFoundNorEntered)
{
    // Both odd names read ?.TXT in 8 bits; the odd folder holds a second KEPT.TXT.
    File("A\\pair.txt");
    File("B\\pair.txt");
    File("A\\kept.txt");
    ASSERT_TRUE(MakeUnicodeFile(scratch.Path() + "\\A", L"\u0416.txt", "xxxxx"));
    ASSERT_TRUE(MakeUnicodeFile(scratch.Path() + "\\B", L"\u042f.txt", "xxxxx"));
    // A folder with the same unrepresentable name holds a second kept.txt. Entering it would give
    // KEPT.TXT a group.
    ASSERT_TRUE(MakeUnicodeFolder(scratch.Path(), L"\u0416"));
    ASSERT_TRUE(MakeUnicodeFile(scratch.Path(), L"\u0416\\kept.txt", "xxxxx"));

    ScanDuplicateFiles();
    EXPECT_EQ(Describe(), (Lines{"PAIR.TXT", "A 5", "B 5"}));
}

} // namespace
