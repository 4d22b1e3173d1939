/*
 * Tests for ScanDllCopies and the row, version, folder and date helpers it publishes with. Each
 * fixture test builds DLL copies in a scratch folder reached through a mapped drive, points the
 * shared search state (searched drives, Windows and system folders, exclusion lists, match
 * options, views and labels) at them, runs the scan, and reads back the published globals:
 * DllPaths, DllVersions, DllSizes and DllDates indexed by file number, and UselessDllRows with
 * their parallel DllVerdicts and UselessDllMarks, plus ObsoleteDllRows in triples. Rows are keys
 * such as "A.DLL:\3" for a file and "A.DLL:\X" for a group header. The helpers sort copies within
 * a group, so the expectations do not depend on the walk order. The stop tests install a pump hook
 * that sets StopRequested at a chosen moment of the search.
 */
#include "engines/dll_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>

#include "engines/search_walk.h"
#include "foundation/shared_state.h"
#include "foundation/text_helpers.h"
#include "foundation/version_info.h"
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

// A version "a.b.c.d", or empty for a copy without version information.
std::optional<VersionStamp> ParseVersion(const std::string& text)
{
    // An empty text means the copy gets no version resource; Dll then writes a plain file instead.
    if (text.empty())
        return std::nullopt;
    unsigned p[4] = {};
    // All four fields must parse, so "1.2.3" also yields no version. Each field is cut to 16 bits:
    // 70000 becomes 4464.
    if (std::sscanf(text.c_str(), "%u.%u.%u.%u", &p[0], &p[1], &p[2], &p[3]) != 4)
        return std::nullopt;
    return FileVersion(static_cast<uint16_t>(p[0]), static_cast<uint16_t>(p[1]), static_cast<uint16_t>(p[2]),
                       static_cast<uint16_t>(p[3]));
}

// Gives "F0", "F1" and so on; 16 bytes hold any int with its sign and the terminator.
std::string FolderNumbered(int i)
{
    char name[16];
    std::snprintf(name, sizeof name, "F%d", i);
    return name;
}

// Saves the shared state a search reads and puts it back afterwards.
class SharedStateGuard
{
public:
    // Reads the globals at construction. As the first fixture member it is built before the
    // scratch folder and drive and destroyed after them, so it restores state once the drive is
    // gone.
    SharedStateGuard()
        : _windows(WindowsDir), _system(SystemDir), _files(ExcludedFiles), _folders(ExcludedFolders)
    {
        // The whole array of kDriveSlots flags is copied, not only the slots the tests set.
        std::memcpy(_drives, SearchDrives, sizeof _drives);
    }
    ~SharedStateGuard()
    {
        WindowsDir = _windows;
        SystemDir = _system;
        ExcludedFiles = _files;
        ExcludedFolders = _folders;
        std::memcpy(SearchDrives, _drives, sizeof _drives);
        // These are put back to fixed values rather than saved ones: no stop pending, no hook, and
        // a pump interval of 10.
        StopRequested = 0;
        tk::Application::Instance().SetPumpHook(nullptr);
        tk::Application::Instance().SetPumpInterval(10);
    }

private:
    std::string _windows;
    std::string _system;
    TextList _files;
    TextList _folders;
    uint8_t _drives[kDriveSlots];
};

// Fixture that limits the search to the mapped scratch drive and wires the views, labels and
// version reader that the scan writes to.
class DllSearch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without the mapped drive the test ends here, before any global is touched.
        ASSERT_TRUE(drive.Ok()) << drive.Failure();
        // Only the mapped drive's flag is set, so no real drive is walked.
        std::memset(SearchDrives, 0, sizeof SearchDrives);
        SearchDrives[drive.DriveNumber()] = 1;
        // Mixed case on purpose: folders compare in upper case.
        WindowsDir = drive.Root() + "Win";
        SystemDir = drive.Root() + "Win\\System";
        ExcludedFiles.Clear();
        ExcludedFolders.Clear();
        StopRequested = 0;
        // The guard sets the interval back to 10 when the fixture goes.
        tk::Application::Instance().SetPumpInterval(0);
        // The search publishes into these fixture members; TearDown nulls the pointers so that
        // none outlives its object.
        UselessDllView = &useless;
        ObsoleteDllView = &obsolete;
        DllVersionReader = &reader;
        DllStatusLabel = &status;
        DllFolderLabel = &folder;
        UnknownVersionText = "Unknown";
        // All three match options start off; the verdict cases switch them on one by one.
        DllMatchSize = 0;
        DllMatchVersion = 0;
        DllMatchSizeAndVersion = 0;
    }
    void TearDown() override
    {
        UselessDllView = nullptr;
        ObsoleteDllView = nullptr;
        DllVersionReader = nullptr;
        DllStatusLabel = nullptr;
        DllFolderLabel = nullptr;
    }

    // A copy below the mapped drive; version empty: a file without version information.
    void Dll(const std::string& relative, const std::string& version = "1.0.0.0", int64_t size = 20000)
    {
        // Any folder part is created first: "Other1\A.DLL" makes "Other1".
        const size_t slash = FindLastOf(relative, "\\");
        if (slash != std::string::npos)
            scratch.Folder(relative.substr(0, slash));
        const std::string path = scratch.Path() + "\\" + relative;
        // A parsed version gives a real versioned library of the given size. Otherwise a text file
        // is stretched to the size, which lets a copy pass 4 GB without writing its bytes.
        if (const auto stamp = ParseVersion(version))
        {
            ASSERT_NO_FATAL_FAILURE(WriteVersionedDll(path, *stamp, size));
        }
        else
        {
            scratch.File(relative, "not a library");
            ASSERT_NO_FATAL_FAILURE(SetFileLength(path, size));
        }
    }

    // The folder of a row's file below the drive root ("WIN\SYSTEM").
    std::string FolderOfRow(const std::string& row) const
    {
        // Only for file rows: a header's number -1 becomes a huge index, and at() throws.
        // substr(3) drops the "X:\" root, so "M:\WIN\SYSTEM\A.DLL" gives "WIN\SYSTEM".
        return FolderOfPath(DllPaths.at(static_cast<size_t>(RowFileNumber(row)))).substr(3);
    }

    // Each group as its header name, then "FOLDER verdict mark" per copy, ordered by folder so that the
    // description does not depend on the order in which the file system lists folders.
    Lines DescribeUseless() const
    {
        // out collects the result; members holds the current group's copies until its header is
        // written or the rows end.
        Lines out;
        Lines members;
        // Sorting only within a group keeps the headers in the scan's own order.
        const auto flush = [&]() {
            std::sort(members.begin(), members.end());
            out.insert(out.end(), members.begin(), members.end());
            members.clear();
        };
        for (size_t i = 0; i < UselessDllRows.size(); ++i)
        {
            const std::string& row = UselessDllRows[i];
            // A header closes the previous group, so flush runs before the new name is written.
            if (IsHeaderRow(row))
            {
                flush();
                out.push_back(std::string(RowKeyName(row)));
                continue;
            }
            // DllVerdicts and UselessDllMarks run parallel to UselessDllRows, so row i's verdict
            // and mark sit at index i. The verdict is cast to int so that it prints as a number.
            members.push_back(FolderOfRow(row) + " " + std::to_string(static_cast<int>(DllVerdicts.at(i))) + " " +
                              std::to_string(UselessDllMarks.at(i)));
        }
        flush();
        return out;
    }

    // Each triple as its header name, "FOLDER mark" of the newest copy, "FOLDER mark" of the reference.
    Lines DescribeObsolete() const
    {
        Lines out;
        for (size_t i = 0; i < ObsoleteDllRows.size(); ++i)
        {
            const std::string& row = ObsoleteDllRows[i];
            // Left unsorted: each triple stays header, newest copy, reference, as published.
            out.push_back(IsHeaderRow(row) ? std::string(RowKeyName(row))
                                           : FolderOfRow(row) + " " + std::to_string(ObsoleteDllMarks.at(i)));
        }
        return out;
    }

    // Declared first so that it is destroyed last; see SharedStateGuard.
    SharedStateGuard guard;
    ScratchFolder scratch;
    // Needs scratch to be built already, so it must be declared after scratch.
    MappedDrive drive{scratch.Path()};
    tk::ListView useless;
    tk::ListView obsolete;
    tk::Label status;
    tk::Label folder;
    TVersionInfoResource reader;
};

TEST(DllSearchTexts, RowKeys)
{
    // A file key ends in its file number and a header key ends in X. RowFileNumber gives -1 for a
    // header.
    EXPECT_EQ(FileRowKey("MSVCRT.DLL", 17), "MSVCRT.DLL:\\17");
    EXPECT_EQ(HeaderRowKey("MSVCRT.DLL"), "MSVCRT.DLL:\\X");
    EXPECT_EQ(RowKeyName("MSVCRT.DLL:\\17"), "MSVCRT.DLL");
    EXPECT_EQ(RowFileNumber("MSVCRT.DLL:\\17"), 17);
    EXPECT_EQ(RowFileNumber("MSVCRT.DLL:\\X"), -1);
    EXPECT_TRUE(IsHeaderRow("MSVCRT.DLL:\\X"));
    EXPECT_FALSE(IsHeaderRow("X.DLL:\\0"));
}

// Expected texts show the major number padded to two digits and the minor and build to four, while
// a zero field is a single "0" and a wider number stays as it is. For example, build 1 gives
// "0001" but minor 0 gives "0".
TEST(DllSearchTexts, PaddedVersionsAndFolders)
{
    struct Case
    {
        uint32_t high, low;
        const char* text;
    };
    const Case cases[] = {
        {0x00040000, 0x05650001, "04.0.1381.0001"},
        {0x00050001, 0x0A280000, "05.0001.2600.0"},
        {0, 0, "0.0.0.0"},
        {0x000A0000, 0x4A612710, "10.0.19041.10000"},
        {0x01000000, 0x00000000, "256.0.0.0"},
    };
    for (const Case& c : cases)
    {
        TVersionNumberInformation version;
        // The high word holds major and minor, and the low word holds release and build:
        // 0x05650001 is release 0x0565 = 1381, build 1.
        version.Set(true, c.high, c.low);
        EXPECT_EQ(PaddedVersionText(version), c.text);
    }

    // A file in a root keeps the root's backslash, a deeper folder has no trailing backslash, and
    // a bare name has no folder.
    const std::pair<const char*, const char*> folders[] = {
        {"C:\\A.DLL", "C:\\"}, {"C:\\WIN\\SYSTEM\\A.DLL", "C:\\WIN\\SYSTEM"}, {"A.DLL", ""}};
    for (const auto& [path, expected] : folders)
        EXPECT_EQ(FolderOfPath(path), expected) << path;
}

TEST(DllSearchTexts, DatesHaveTwoSecondResolutionAndNoMidnight)
{
    // Turns a local wall-clock time into the UTC FILETIME that the file helpers receive.
    const auto localFileTime = [](WORD y, WORD mo, WORD d, WORD h, WORD mi, WORD s) {
        SYSTEMTIME local{};
        local.wYear = y;
        local.wMonth = mo;
        local.wDay = d;
        local.wHour = h;
        local.wMinute = mi;
        local.wSecond = s;
        FILETIME localTime;
        FILETIME utc;
        EXPECT_TRUE(SystemTimeToFileTime(&local, &localTime));
        EXPECT_TRUE(LocalFileTimeToFileTime(&localTime, &utc));
        return utc;
    };
    // Builds the expected text with the system's own short date and time formats, so the test
    // holds in any user locale.
    const auto systemText = [](WORD y, WORD mo, WORD d, WORD h, WORD mi, WORD s, bool withTime) {
        SYSTEMTIME t{};
        t.wYear = y;
        t.wMonth = mo;
        t.wDay = d;
        t.wHour = h;
        t.wMinute = mi;
        t.wSecond = s;
        char date[80];
        char time[80];
        GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &t, nullptr, date, sizeof date);
        GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &t, nullptr, time, sizeof time);
        return withTime ? std::string(date) + " " + time : std::string(date);
    };
    DateTextCache cache;
    // Starts from an empty cache so the first round really fills it.
    cache.Clear();
    // Second 7 is expected as 6 and midnight as the date alone. The 1975 time keeps its odd second
    // 11.
    const FILETIME odd = localFileTime(2001, 2, 3, 4, 5, 7);
    const FILETIME midnight = localFileTime(2001, 2, 3, 0, 0, 0);
    const FILETIME early = localFileTime(1975, 6, 7, 8, 9, 11);
    EXPECT_EQ(FileDateText(odd), systemText(2001, 2, 3, 4, 5, 6, true));
    EXPECT_EQ(FileDateText(midnight), systemText(2001, 2, 3, 0, 0, 0, false));
    EXPECT_EQ(FileDateText(early), systemText(1975, 6, 7, 8, 9, 11, true));
    // In the second round each text comes from the cache; it must still equal an uncached
    // FileDateText.
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_EQ(cache.Text(odd), FileDateText(odd));
        EXPECT_EQ(cache.Text(midnight), FileDateText(midnight));
        EXPECT_EQ(cache.Text(early), FileDateText(early));
    }
}

TEST_F(DllSearch, KeepsNamesFoundTwiceWithACopyInTheSystemFolders)
{
    Dll("Win\\System\\A.DLL");
    Dll("Other1\\A.DLL");
    Dll("Other1\\B.DLL");   // B: twice, but never in a system folder
    Dll("Other2\\B.DLL");
    Dll("Win\\System\\c.dll"); // names compare in upper case
    Dll("Other2\\C.DLL");
    Dll("Win\\e.dll");        // once only
    Dll("Other2\\A.DLLX");    // not a DLL
    Dll(".hidden\\A.DLL");    // dot folders are not entered
    Dll("Skip\\A.DLL");       // excluded folder, in other case
    Dll("Win\\ExName.dll");   // excluded by name
    Dll("Other1\\EXNAME.DLL");
    Dll("Win\\System\\ExPath.dll"); // one copy excluded by path
    Dll("Other2\\ExPath.dll");
    // Exclusions are given in other cases than the files: a lower-case drive letter (Letter()+32
    // turns 'M' into 'm'), a lower-case name, and a folder in upper case. Found names match them
    // regardless of case.
    ExcludedFolders.Add("c:\\nothing");
    ExcludedFolders.Add(UpperCase(drive.Root()) + "skip");
    ExcludedFiles.Add("exname.dll");
    ExcludedFiles.Add(std::string(1, static_cast<char>(drive.Letter() + 32)) + ":\\other2\\expath.DLL");

    ScanDllCopies();

    // Only A and C have a copy in a system folder. With no match option set, the other copy of the
    // same version and size gets verdict 0 and no mark, and each system copy gets 6.
    EXPECT_EQ(DescribeUseless(), (Lines{"A.DLL", "OTHER1 0 0", "WIN\\SYSTEM 6 0", "C.DLL", "OTHER2 0 0",
                                        "WIN\\SYSTEM 6 0"}));
    EXPECT_EQ(UselessDllGroupCount, 2);
    EXPECT_EQ(useless.OwnerDataCount(), 6);
    EXPECT_EQ(UselessDllMarks.size(), 6u);
    // Equal versions everywhere, so no triple is published.
    EXPECT_EQ(ObsoleteDllCount, 0);
    EXPECT_EQ(obsolete.OwnerDataCount(), 0);
    // A search that publishes rows ends with the flag at 0; compare
    // NothingFoundLeavesTheRunningFlagAndTheViews.
    EXPECT_EQ(DllSearchRunning, 0);

    // DllPaths records every DLL taken, grouped or not (B and E), upper-cased. It leaves out the
    // dot folder, the excluded folder, the name-excluded copies and the path-excluded copy of
    // EXPATH.
    Lines recorded = DllPaths;
    std::sort(recorded.begin(), recorded.end());
    const std::string root = UpperCase(drive.Root());
    EXPECT_EQ(recorded, (Lines{root + "OTHER1\\A.DLL", root + "OTHER1\\B.DLL", root + "OTHER2\\B.DLL",
                               root + "OTHER2\\C.DLL", root + "WIN\\E.DLL", root + "WIN\\SYSTEM\\A.DLL",
                               root + "WIN\\SYSTEM\\C.DLL", root + "WIN\\SYSTEM\\EXPATH.DLL"}));
    ASSERT_EQ(DllSizes.size(), DllPaths.size());
    ASSERT_EQ(DllDates.size(), DllPaths.size());
    for (size_t i = 0; i < DllPaths.size(); ++i)
    {
        EXPECT_EQ(DllSizes[i], "20000");
        EXPECT_FALSE(DllDates[i].empty());
    }
    for (const std::string& row : UselessDllRows)
    {
        if (!IsHeaderRow(row))
        {
            EXPECT_EQ(DllVersions.at(static_cast<size_t>(RowFileNumber(row))), "01.0.0.0");
        }
    }
    // The status label keeps the last phase's text, and the folder label is emptied at the end.
    EXPECT_EQ(status.Caption(), "Detecting duplicate files...");
    EXPECT_EQ(folder.Caption(), "");
}

struct Copy
{
    const char* folder;
    // Also fed to ParseVersion, so any text that is not four numbers gives an unversioned file.
    const char* version; // empty: no version information
    int64_t size;
};

// One parameterised case: copies named Case.dll in the given folders, the three match options, and
// the expected rows.
struct VerdictCase
{
    const char* name;
    uint8_t matchSize, matchVersion, matchSizeAndVersion;
    std::vector<Copy> copies;
    Lines useless;  // "FOLDER verdict mark", by folder
    Lines obsolete; // newest, then reference: "FOLDER mark"; empty: no triple
};

// S and T are two distinct sizes. kBeyond32Bits is 4294967296 + 20000 = 4294987296, which shares
// its low 32 bits with S.
constexpr int64_t S = 20000;
constexpr int64_t T = 24000;
constexpr int64_t kBeyond32Bits = (int64_t{1} << 32) + S;

class DllVerdictCases : public DllSearch, public ::testing::WithParamInterface<VerdictCase>
{
};

// Each case puts every copy under one name, so exactly one group, CASE.DLL, is expected.
TEST_P(DllVerdictCases, CopiesGetTheirVerdictsMarksAndTriples)
{
    const VerdictCase& c = GetParam();
    for (const Copy& copy : c.copies)
        ASSERT_NO_FATAL_FAILURE(Dll(std::string(copy.folder) + "\\Case.dll", copy.version, copy.size));
    DllMatchSize = c.matchSize;
    DllMatchVersion = c.matchVersion;
    DllMatchSizeAndVersion = c.matchSizeAndVersion;

    ScanDllCopies();

    // Every case has a copy in the Windows or system folder, so the header always stands.
    Lines useless = {"CASE.DLL"};
    useless.insert(useless.end(), c.useless.begin(), c.useless.end());
    EXPECT_EQ(DescribeUseless(), useless);
    Lines obsoleteRows;
    // A case without a triple expects no obsolete rows at all, not a header alone.
    if (!c.obsolete.empty())
    {
        obsoleteRows = {"CASE.DLL"};
        obsoleteRows.insert(obsoleteRows.end(), c.obsolete.begin(), c.obsolete.end());
    }
    EXPECT_EQ(DescribeObsolete(), obsoleteRows);
    EXPECT_EQ(ObsoleteDllCount, c.obsolete.empty() ? 0 : 1);
    EXPECT_EQ(obsolete.OwnerDataCount(), static_cast<int>(obsoleteRows.size()));
}

// Each entry gives the name, the size, version and size-and-version options, the copies, the
// "FOLDER verdict mark" lines, and the newest-then-reference triple. Across the table, copies in
// the Windows or system folder always get 6 and no mark. A versionless other copy gets no triple.
// A versioned copy beside a versionless reference does, together with verdict 4 and a mark.
const VerdictCase kVerdictCases[] = {
    {"HigherVersionElsewhere", 0, 1, 0,
     {{"Win\\System", "4.0.1381.1", S}, {"Other", "4.0.1381.2", T}},
     {"OTHER 5 0", "WIN\\SYSTEM 6 0"},
     {"OTHER 1", "WIN\\SYSTEM 0"}},
    // Numbers, not padded texts: 10000 is newer than 9999.
    {"Build10000IsNewerThan9999", 0, 1, 0,
     {{"Win\\System", "4.0.1381.9999", S}, {"Other", "4.0.1381.10000", T}},
     {"OTHER 5 0", "WIN\\SYSTEM 6 0"},
     {"OTHER 1", "WIN\\SYSTEM 0"}},
    {"Build9999IsOlderThan10000", 0, 1, 0,
     {{"Win\\System", "4.0.1381.10000", S}, {"Other", "4.0.1381.9999", T}},
     {"OTHER 4 1", "WIN\\SYSTEM 6 0"},
     {}},
    {"MinorBeatsRelease", 0, 1, 0,
     {{"Win\\System", "1.2.50000.0", S}, {"Other", "1.10.0.0", T}},
     {"OTHER 5 0", "WIN\\SYSTEM 6 0"},
     {"OTHER 1", "WIN\\SYSTEM 0"}},
    {"SameSizeAndVersion", 0, 0, 1,
     {{"Win\\System", "1.2.3.4", S}, {"Other", "1.2.3.4", S}},
     {"OTHER 1 1", "WIN\\SYSTEM 6 0"},
     {}},
    {"SameVersionOtherSize", 0, 0, 1,
     {{"Win\\System", "1.2.3.4", S}, {"Other", "1.2.3.4", T}},
     {"OTHER 0 0", "WIN\\SYSTEM 6 0"},
     {}},
    {"UnknownCopyCountsAsNewer", 0, 1, 0,
     {{"Win\\System", "1.0.0.0", S}, {"Other", "", T}},
     {"OTHER 5 0", "WIN\\SYSTEM 6 0"},
     {}},
    {"UnknownCopyWithoutMatch", 1, 0, 0,
     {{"Win\\System", "1.0.0.0", S}, {"Other", "", T}},
     {"OTHER 2 0", "WIN\\SYSTEM 6 0"},
     {}},
    {"UnknownCopyOfTheSameSize", 1, 0, 1,
     {{"Win\\System", "1.0.0.0", S}, {"Other", "", S}},
     {"OTHER 3 1", "WIN\\SYSTEM 6 0"},
     {}},
    {"BothUnknown", 0, 1, 1,
     {{"Win\\System", "", S}, {"Other", "", S}},
     {"OTHER 4 1", "WIN\\SYSTEM 6 0"},
     {}},
    {"UnknownReference", 0, 1, 0,
     {{"Win\\System", "", S}, {"Other", "1.0.0.0", T}},
     {"OTHER 4 1", "WIN\\SYSTEM 6 0"},
     {"OTHER 1", "WIN\\SYSTEM 0"}},
    {"SizeAloneMarksANewerCopy", 1, 0, 0,
     {{"Win\\System", "1.0.0.0", S}, {"Other", "2.0.0.0", S}},
     {"OTHER 3 1", "WIN\\SYSTEM 6 0"},
     {"OTHER 1", "WIN\\SYSTEM 0"}},
    {"NoCriterionLeavesTheNewestCopy", 0, 0, 0,
     {{"Win\\System", "1.0.0.0", S}, {"Other", "2.0.0.0", S}},
     {"OTHER 5 0", "WIN\\SYSTEM 6 0"},
     {"OTHER 1", "WIN\\SYSTEM 0"}},
    {"WindowsCopyNewerThanSystemCopy", 1, 1, 1,
     {{"Win\\System", "1.0.0.0", S}, {"Win", "2.0.0.0", S}},
     {"WIN 6 0", "WIN\\SYSTEM 6 0"},
     {"WIN 0", "WIN\\SYSTEM 0"}},
    {"SystemCopyIsTheReference", 0, 1, 0,
     {{"Win", "1.0.0.0", S}, {"Win\\System", "3.0.0.0", S}, {"Other", "2.0.0.0", T}},
     {"OTHER 4 1", "WIN 6 0", "WIN\\SYSTEM 6 0"},
     {}},
    {"WindowsCopyIsTheReferenceWithoutASystemCopy", 0, 1, 0,
     {{"Win", "3.0.0.0", S}, {"Other", "2.0.0.0", T}},
     {"OTHER 4 1", "WIN 6 0"},
     {}},
    {"SameGreatestVersionAsTheReference", 0, 1, 0,
     {{"Win\\System", "2.0.0.0", S}, {"Other1", "2.0.0.0", T}, {"Other2", "2.0.0.0", T}},
     {"OTHER1 4 1", "OTHER2 4 1", "WIN\\SYSTEM 6 0"},
     {}},
    // All 64 bits of a size count: 4 GB more is not the same size.
    {"SizesBeyond32Bits", 1, 0, 0,
     {{"Win\\System", "1.0.0.0", S}, {"Other", "", kBeyond32Bits}},
     {"OTHER 2 0", "WIN\\SYSTEM 6 0"},
     {}},
};

// The param name becomes the test name, so each entry's name must be unique and valid as a test
// name.
INSTANTIATE_TEST_SUITE_P(Cases, DllVerdictCases, ::testing::ValuesIn(kVerdictCases),
                         [](const ::testing::TestParamInfo<VerdictCase>& info) { return info.param.name; });

TEST_F(DllSearch, RowsFollowTheTextOfTheirFileNumbersAndTheFirstNewestCopyWins)
{
    // Eleven copies of one name, so that numbers 0 to 10 all belong to it whatever the walk order.
    Dll("Win\\System\\Many.dll", "1.0.0.0");
    for (int i = 0; i < 10; ++i)
        Dll(FolderNumbered(i) + "\\Many.dll", i % 2 ? "3.0.0.0" : "2.0.0.0");
    DllMatchVersion = 1;

    ScanDllCopies();

    // One header plus the eleven copies.
    ASSERT_EQ(UselessDllRows.size(), 12u);
    Lines tails;
    for (size_t i = 1; i < UselessDllRows.size(); ++i)
        tails.emplace_back(RowKeyTail(UselessDllRows[i]));
    // Rows are ordered by the text of the file number, so "10" falls between "1" and "2".
    EXPECT_EQ(tails, (Lines{"0", "1", "10", "2", "3", "4", "5", "6", "7", "8", "9"}));

    std::string firstNewest;
    // Takes the first row, in that text order, with the greatest version; the triple must name
    // that row, not another tied copy.
    for (size_t i = 1; i < UselessDllRows.size() && firstNewest.empty(); ++i)
    {
        if (DllVersions[static_cast<size_t>(RowFileNumber(UselessDllRows[i]))] == "03.0.0.0")
            firstNewest = UselessDllRows[i];
    }
    ASSERT_EQ(ObsoleteDllRows.size(), 3u);
    EXPECT_EQ(ObsoleteDllRows[1], firstNewest);
    EXPECT_EQ(FolderOfRow(ObsoleteDllRows[2]), "WIN\\SYSTEM");
    // Parallel to the triple: header, the marked newest copy, the unmarked reference.
    EXPECT_EQ(ObsoleteDllMarks, (std::vector<uint8_t>{0, 1, 0}));
}

TEST_F(DllSearch, SizeTextHoldsAll64Bits)
{
    Dll("Win\\System\\Big.dll", "1.0.0.0", S);
    Dll("Other\\Big.dll", "", kBeyond32Bits);
    ScanDllCopies();
    Lines sizes = DllSizes;
    std::sort(sizes.begin(), sizes.end());
    // "20000" sorts before "4294987296" as text because '2' < '4'.
    EXPECT_EQ(sizes, (Lines{"20000", "4294987296"}));
}

TEST_F(DllSearch, NothingFoundLeavesTheRunningFlagAndTheViews)
{
    // Preset counts show whether the scan touches the views.
    useless.SetOwnerDataCount(7);
    obsolete.SetOwnerDataCount(3);
    scratch.File("Other\\a.txt");
    ScanDllCopies();
    EXPECT_TRUE(DllPaths.empty());
    EXPECT_TRUE(UselessDllRows.empty());
    EXPECT_TRUE(ObsoleteDllRows.empty());
    // With nothing to show, the flag stays 1 and both views keep their old counts.
    EXPECT_EQ(DllSearchRunning, 1);
    EXPECT_EQ(useless.OwnerDataCount(), 7);
    EXPECT_EQ(obsolete.OwnerDataCount(), 3);

    // Copies that are never in a system folder: found, but nothing kept.
    Dll("Other1\\A.DLL");
    // A second copy of A.DLL, outside the Windows and system folders like the first.
    Dll("Other2\\A.DLL");
    ScanDllCopies();
    EXPECT_EQ(DllPaths.size(), 2u);
    EXPECT_TRUE(UselessDllRows.empty());
    EXPECT_EQ(UselessDllGroupCount, 0);
    EXPECT_EQ(DllSearchRunning, 1);
}

TEST_F(DllSearch, StopEndsTheSearchWhereItIs)
{
    Dll("Win\\System\\A.DLL", "1.0.0.0");
    Dll("Other\\A.DLL", "2.0.0.0");

    // During the walk: nothing is grouped.
    tk::Application::Instance().SetPumpHook([] { StopRequested = 1; });
    // The hook fires at the first pump, inside the walk. The folder label is left showing the root
    // the walk was in.
    ScanDllCopies();
    EXPECT_TRUE(UselessDllRows.empty());
    EXPECT_EQ(DllSearchRunning, 1);
    EXPECT_EQ(folder.Caption(), drive.Root());

    // During the verdicts: the rows and their count stand, the triples do not.
    StopRequested = 0;
    // A preset count that must survive the stop.
    obsolete.SetOwnerDataCount(5);
    // The useless view's count is set once the rows are published, so the stop lands after that
    // and before the triples.
    tk::Application::Instance().SetPumpHook([this] {
        if (useless.OwnerDataCount() > 0)
            StopRequested = 1;
    });
    ScanDllCopies();
    // The header and both copies.
    EXPECT_EQ(UselessDllRows.size(), 3u);
    EXPECT_EQ(useless.OwnerDataCount(), 3);
    EXPECT_TRUE(ObsoleteDllRows.empty());
    EXPECT_EQ(obsolete.OwnerDataCount(), 5);
    EXPECT_EQ(DllSearchRunning, 1);
}

TEST_F(DllSearch, StopWhileTheVersionsAreReadEndsTheSearchAndTheNextRunReadsThemAll)
{
    // One name with many copies: enough reads to keep the reading threads busy when the stop comes.
    Dll("Win\\System\\Lib.dll", "1.0.0.0");
    // Twenty-three copies plus the system one: 24 copies and a header make 25 rows.
    for (int i = 0; i < 23; ++i)
        Dll(FolderNumbered(i) + "\\Lib.dll", "2.0.0.0");
    useless.SetOwnerDataCount(7);
    obsolete.SetOwnerDataCount(5);
    // The hook records whether it ever runs on another thread than the search's own.
    const DWORD searchThread = GetCurrentThreadId();
    bool pumpedElsewhere = false;
    bool stoppedWhileReading = false;
    // The rows stand before the versions are read, and the view's count is set only after the reads.
    tk::Application::Instance().SetPumpHook([&] {
        pumpedElsewhere = pumpedElsewhere || GetCurrentThreadId() != searchThread;
        // Rows published while the view still shows the preset 7 means the versions are still
        // being read. The stop is set only once.
        if (!UselessDllRows.empty() && useless.OwnerDataCount() == 7 && !stoppedWhileReading)
        {
            stoppedWhileReading = true;
            StopRequested = 1;
        }
    });

    ScanDllCopies();

    EXPECT_TRUE(stoppedWhileReading);
    EXPECT_FALSE(pumpedElsewhere);
    EXPECT_EQ(UselessDllRows.size(), 25u);
    // The rows stand, but no verdict is published, and the views keep their preset counts.
    EXPECT_TRUE(DllVerdicts.empty());
    EXPECT_TRUE(ObsoleteDllRows.empty());
    EXPECT_EQ(useless.OwnerDataCount(), 7);
    EXPECT_EQ(obsolete.OwnerDataCount(), 5);
    EXPECT_EQ(DllSearchRunning, 1);

    // A second run must read every version again from scratch, with nothing left over from the
    // stopped one.
    StopRequested = 0;
    tk::Application::Instance().SetPumpHook([&] {
        pumpedElsewhere = pumpedElsewhere || GetCurrentThreadId() != searchThread;
    });
    ScanDllCopies();

    EXPECT_FALSE(pumpedElsewhere);
    ASSERT_EQ(DllSearchRunning, 0);
    ASSERT_EQ(UselessDllRows.size(), 25u);
    for (size_t i = 1; i < UselessDllRows.size(); ++i)
    {
        const std::string& version = DllVersions.at(static_cast<size_t>(RowFileNumber(UselessDllRows[i])));
        // Every copy carries its own version: 01 for the system copy and 02 elsewhere.
        EXPECT_EQ(version, FolderOfRow(UselessDllRows[i]) == "WIN\\SYSTEM" ? "01.0.0.0" : "02.0.0.0");
    }
    EXPECT_EQ(ObsoleteDllCount, 1);
}

// The prefix's own Windows and system folders, with the whole of drive C searched.
TEST(DllSearchOnThePrefix, CopiesInTheRealSystemFolders)
{
    // Without the fixture, this guard alone restores the globals changed below.
    SharedStateGuard guard;
    char buffer[MAX_PATH];
    // The returned length bounds the copied text.
    WindowsDir.assign(buffer, GetWindowsDirectoryA(buffer, sizeof buffer));
    SystemDir.assign(buffer, GetSystemDirectoryA(buffer, sizeof buffer));
    std::memset(SearchDrives, 0, sizeof SearchDrives);
    // Slot 2 is drive C, counting A as slot 0 (see the letter - 'A' index in the WOW64 test).
    SearchDrives[2] = 1;
    ExcludedFiles.Clear();
    ExcludedFolders.Clear();
    UnknownVersionText = "Unknown";
    DllMatchSize = 0;
    DllMatchVersion = 1;
    DllMatchSizeAndVersion = 0;
    tk::ListView useless;
    tk::ListView obsolete;
    UselessDllView = &useless;
    ObsoleteDllView = &obsolete;

    ScratchFolder scratch;
    // These copies go into the real Windows and system folders; Remove deletes them on every way
    // out of the test, including a failed ASSERT.
    const std::string inSystem = SystemDir + "\\KlbQz1.dll";
    const std::string inWindows = WindowsDir + "\\KlbQz2.dll";
    struct Remove
    {
        std::vector<std::string> paths;
        ~Remove()
        {
            for (const std::string& p : paths)
                DeleteFileA(p.c_str());
        }
    } remove{{inSystem, inWindows}};
    // The scratch copy of KLBQZ1 differs only by build 10000, so it is newer. The scratch copy of
    // KLBQZ2 is 1.0, older than the 2.0 in the Windows folder.
    WriteVersionedDll(inSystem, FileVersion(5, 1, 2600, 0));
    WriteVersionedDll(scratch.Folder("a") + "\\KLBQZ1.DLL", FileVersion(5, 1, 2600, 10000));
    WriteVersionedDll(inWindows, FileVersion(2, 0, 0, 0));
    WriteVersionedDll(scratch.Folder("b") + "\\klbqz2.dll", FileVersion(1, 0, 0, 0));

    ScanDllCopies();
    // Nulled before any ASSERT can return, since the views are locals of this test.
    UselessDllView = nullptr;
    ObsoleteDllView = nullptr;

    ASSERT_EQ(DllSearchRunning, 0);
    // Drive C holds many other DLL groups, so rows are gathered by name and only the two planted
    // names are checked.
    std::map<std::string, Lines> groups;
    std::string current;
    for (size_t i = 0; i < UselessDllRows.size(); ++i)
    {
        const std::string& row = UselessDllRows[i];
        if (IsHeaderRow(row))
        {
            current = std::string(RowKeyName(row));
            continue;
        }
        const std::string& path = DllPaths[static_cast<size_t>(RowFileNumber(row))];
        groups[current].push_back(path + " " + DllVersions[static_cast<size_t>(RowFileNumber(row))] + " " +
                                  std::to_string(static_cast<int>(DllVerdicts[i])) + " " +
                                  std::to_string(UselessDllMarks[i]));
        std::sort(groups[current].begin(), groups[current].end());
    }
    const std::string s = UpperCase(scratch.Path());
    // The newer copy gets 5 with no mark; the older one gets 4 and is marked.
    EXPECT_EQ(groups["KLBQZ1.DLL"], (Lines{s + "\\A\\KLBQZ1.DLL 05.0001.2600.10000 5 0",
                                          UpperCase(inSystem) + " 05.0001.2600.0 6 0"}));
    EXPECT_EQ(groups["KLBQZ2.DLL"],
              (Lines{s + "\\B\\KLBQZ2.DLL 01.0.0.0 4 1", UpperCase(inWindows) + " 02.0.0.0 6 0"}));
    EXPECT_EQ(useless.OwnerDataCount(), static_cast<int>(UselessDllRows.size()));
    EXPECT_EQ(obsolete.OwnerDataCount(), static_cast<int>(ObsoleteDllRows.size()));
    EXPECT_EQ(UselessDllMarks.size(), UselessDllRows.size());
    EXPECT_EQ(ObsoleteDllMarks.size(), ObsoleteDllRows.size());
    // Obsolete rows come in threes: header, newest, reference.
    EXPECT_EQ(ObsoleteDllRows.size(), static_cast<size_t>(3 * ObsoleteDllCount));
}

// A 32-bit search on 64-bit Windows, exclusion lists empty: the redirected view of the system folder is
// left out, so no system DLL shows up as a copy of itself, and SysWOW64 stands for the system folder.
TEST_F(DllSearch, Wow64SystemDllsAreNotTheirOwnCopies)
{
    if (!Wow64TestApplies())
        GTEST_SKIP() << "not under WOW64";
    char windows[MAX_PATH];
    const UINT n = GetWindowsDirectoryA(windows, MAX_PATH);
    ASSERT_TRUE(n > 0 && n < MAX_PATH);
    WindowsDir.assign(windows, n);
    // The search is given the system folder as reported to this process.
    SystemDir = ReportedSystemDir();
    // Identical copies in the Windows folder and the 32-bit system folder.
    const PlacedFile inWindows(WindowsDir + "\\KLARBOW.DLL", "the same bytes");
    const PlacedFile in32(Wow64SystemDir() + "\\KLARBOW.DLL", "the same bytes");
    ASSERT_TRUE(inWindows.Made() && in32.Made());
    std::memset(SearchDrives, 0, sizeof SearchDrives);
    // The letter of the Windows folder picks the drive slot: 'C' - 'A' = 2.
    SearchDrives[UpperCase(WindowsDir)[0] - 'A'] = 1;
    DllMatchSize = DllMatchVersion = DllMatchSizeAndVersion = 1;

    ScanDllCopies();

    const std::string system = UpperCase(SystemDir) + "\\";
    const std::string wow64 = UpperCase(Wow64SystemDir()) + "\\";
    // No path may lie under the reported system folder's name.
    for (const std::string& path : DllPaths)
        EXPECT_NE(path.compare(0, system.size(), system), 0) << path;
    Lines ours;
    for (size_t i = 0; i < UselessDllRows.size(); ++i)
    {
        const std::string& row = UselessDllRows[i];
        if (IsHeaderRow(row))
            continue;
        const std::string& path = DllPaths.at(static_cast<size_t>(RowFileNumber(row)));
        // Any copy under SysWOW64 must stay unmarked.
        if (path.compare(0, wow64.size(), wow64) == 0)
        {
            EXPECT_EQ(UselessDllMarks.at(i), 0) << path;
        }
        if (RowKeyName(row) == "KLARBOW.DLL")
            ours.push_back(path + " " + std::to_string(static_cast<int>(DllVerdicts.at(i))) + " " +
                           std::to_string(UselessDllMarks.at(i)));
    }
    std::sort(ours.begin(), ours.end());
    // Both planted copies count as Windows or system copies: 6, no mark.
    EXPECT_EQ(ours, (Lines{UpperCase(WindowsDir) + "\\KLARBOW.DLL 6 0", wow64 + "KLARBOW.DLL 6 0"}));
}

// Names on code page 932, where the second byte of a character may be a letter or a backslash.
using DllSearchCodePage932 = OnCodePage932<DllSearch>;

// ソフト upper-cased byte by byte reads ソサエ, and 表 ends in a backslash.
TEST_F(DllSearchCodePage932, CopiesAreGroupedAndPlacedUnderTheirOwnNames)
{
    // On code page 932 the narrow name holds double-byte characters.
    const std::string soft = Narrow(L"ソフト.dll");
    Dll("Win\\System\\" + soft);
    // The folder's first character ends in a backslash byte, so splitting at that byte would give
    // a wrong folder. FolderOfRow must still yield the whole 表示.
    Dll(Narrow(L"表示\\") + soft);
    // Its name equals the byte-wise upper case of ソフト; it must form its own single-copy name
    // rather than join the group.
    Dll(Narrow(L"表示\\ソサエ.DLL"));

    ScanDllCopies();

    EXPECT_EQ(DescribeUseless(), (Lines{Narrow(L"ソフト.DLL"), "WIN\\SYSTEM 6 0", Narrow(L"表示 0 0")}));
    // Only ソフト.DLL has two copies, one of them in a system folder.
    EXPECT_EQ(UselessDllGroupCount, 1);
}

} // namespace
