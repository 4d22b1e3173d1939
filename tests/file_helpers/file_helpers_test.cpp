/*
 * Tests the file helpers: recycling single files and lists of files through the shell, the
 * per-drive check of whether the recycle bin would take a file (read from the BitBucket registry
 * values and the drive's size), folder listings with 64-bit sizes, folder sums, collection and
 * clean-up that honour the exclusion lists, whole-file reads and writes, and message pumping while
 * a window is busy. Several tests prove that a path the 8-bit API cannot name exactly never
 * reaches the shell: a wildcard, a name ending in a dot or a space, or a letter outside the code
 * page. The fixture requires a trash folder and no machine-wide BitBucket key, so that each test's
 * RegistryFixture alone decides the bin's settings. TearDown resets the shared flags, the
 * exclusion lists and the pump.
 */
#include "foundation/file_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <stdexcept>

#include "foundation/shared_state.h"
#include "foundation/text_helpers.h"
#include "tests/support/host_link.h"
#include "tests/support/registry_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/shell_dialog_answer.h"
#include "tests/support/trash.h"
#include "tests/support/unicode_names.h"
#include "toolkit/application.h"
#include "toolkit/form.h"
#include "toolkit/handles.h"
#include "toolkit/modal_loop.h"

namespace
{

// The drive-wide bin settings NukeOnDelete and Percent are written under this key by the tests
// that need them.
constexpr const char* kBitBucket = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\BitBucket";

class FileHelpers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tk::Application::Instance().SetPumpInterval(0);
        ASSERT_FALSE(TrashFolder().empty());
        // A key already present would mix its values into the tests' own settings.
        ASSERT_FALSE(RegistryFixture::KeyExists(HKEY_LOCAL_MACHINE, kBitBucket));
    }
    void TearDown() override
    {
        UnattendedMode = 0;
        DeleteReadOnly = 0;
        ExcludedFiles.Clear();
        ExcludedFolders.Clear();
        tk::Application::Instance().SetPumpHook(nullptr);
        tk::Application::Instance().SetPumpInterval(10);
    }
    // Content unique to this run, so a trash entry left by an earlier program cannot pass for ours.
    static std::string Token(const std::string& what)
    {
        // The performance counter gives content that differs from one run to the next, so
        // TrashedContent and TrashHolds can match this run's file.
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        return what + "-" + std::to_string(now.QuadPart);
    }
    ScratchFolder dir;
};

DWORD Attributes(const std::string& path)
{
    return GetFileAttributesA(path.c_str());
}

// A file of the given size whose blocks the host need not allocate.
std::string MakeSizedFile(const std::string& path, int64_t size)
{
    // Moving the file pointer and setting the end there gives the file its size without writing
    // any data.
    const tk::KernelHandle h(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    EXPECT_TRUE(h.IsOpen());
    LARGE_INTEGER at;
    at.QuadPart = size;
    EXPECT_TRUE(SetFilePointerEx(h.Get(), at, nullptr, FILE_BEGIN));
    EXPECT_TRUE(SetEndOfFile(h.Get()));
    return path;
}

TEST_F(FileHelpers, RecycleFileMovesAnExistingFileIntoTheTrash)
{
    const std::string token = Token("recycle");
    const std::string file = dir.File("a.tmp", token);
    EXPECT_TRUE(RecycleFile(file));
    EXPECT_FALSE(FileExists(file));
    // The trashed copy must hold this run's token, which shows that the file was moved rather than
    // just deleted.
    EXPECT_EQ(TrashedContent(file), token);

    const std::string missing = dir.Path() + "\\missing.tmp";
    EXPECT_FALSE(RecycleFile(missing));
    EXPECT_FALSE(TrashHolds(missing));
}

TEST_F(FileHelpers, RecycleFileRefusesAPathTooLongForItsBufferRatherThanCuttingIt)
{
    // 255 characters in all: one more than the shell's buffer holds with its two closing NULs.
    const std::string name(255 - dir.Path().size() - 1, 'n');
    const std::string file = dir.File(name, "long");
    ASSERT_EQ(file.size(), 255u);
    ASSERT_TRUE(FileExists(file));
    // The file is refused and left in place rather than passed on cut short.
    EXPECT_FALSE(RecycleFile(file));
    EXPECT_TRUE(FileExists(file));

    const std::string fits = dir.File(name.substr(1), Token("fits"));
    ASSERT_EQ(fits.size(), 254u);
    EXPECT_TRUE(RecycleFile(fits));
    EXPECT_TRUE(TrashHolds(fits));
}

TEST_F(FileHelpers, NothingIsRecycledWhereTheRecycleBinWouldDeleteForGood)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<const char*, uint32_t>> values;
        int64_t size;
        bool recycled;
    };
    // A size of -1 stands for a file 4096 bytes larger than 1 % of drive C, which is too large for
    // a bin of Percent 1.
    const Case cases[] = {
        {"bin switched off", {{"NukeOnDelete", 1}}, 10, false},
        {"no room at all", {{"Percent", 0}}, 10, false},
        {"file larger than the bin", {{"Percent", 1}}, -1, false},
        {"bin on, room enough", {{"NukeOnDelete", 0}, {"Percent", 10}}, 10, true},
    };
    ULARGE_INTEGER total{};
    ASSERT_TRUE(GetDiskFreeSpaceExA("C:\\", nullptr, &total, nullptr));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RegistryFixture reg;
        for (const auto& [name, number] : c.values)
            reg.Dword(HKEY_LOCAL_MACHINE, kBitBucket, name, number);
        // The scratch folder must be on C for this size to compare with the capacity of the right
        // bin.
        const int64_t size = c.size >= 0 ? c.size : static_cast<int64_t>(total.QuadPart / 100 + 4096);
        const std::string file = MakeSizedFile(dir.Path() + "\\" + std::string(c.what) + ".tmp", size);
        // The hidden attribute makes visible whether a refused file got its attributes back.
        SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_HIDDEN);
        const DWORD before = Attributes(file);
        int32_t errors = 0;
        EXPECT_EQ(SafeRecycleFile(file, errors), c.recycled);
        EXPECT_EQ(TrashHolds(file), c.recycled);
        EXPECT_EQ(FileExists(file), !c.recycled);
        if (!c.recycled)
        {
            EXPECT_EQ(Attributes(file), before); // restored after the refusal
        }
        // A refusal because of the bin's settings counts no error.
        EXPECT_EQ(errors, 0);
    }
}

TEST_F(FileHelpers, RecycleBinTakesOnlyFixedDrivesWithABin)
{
    EXPECT_TRUE(RecycleBinTakes("C:\\x.tmp", 1));
    EXPECT_FALSE(RecycleBinTakes("\\\\server\\share\\x.tmp", 1));
    const DWORD drives = GetLogicalDrives();
    // The letters are searched from Z down, and the first one without a drive is tried.
    for (int d = 25; d >= 0; --d)
    {
        if ((drives & (1u << d)) == 0)
        {
            EXPECT_FALSE(RecycleBinTakes(std::string(1, static_cast<char>('A' + d)) + ":\\x.tmp", 1));
            break;
        }
    }
}

// A letter that names no drive, as a root ("Q:\"); empty when every letter is taken.
std::string AbsentDriveRoot()
{
    const DWORD drives = GetLogicalDrives();
    for (int d = 25; d >= 0; --d)
    {
        if ((drives & (1u << d)) == 0)
            return std::string(1, static_cast<char>('A' + d)) + ":\\";
    }
    return std::string();
}

TEST_F(FileHelpers, RecycleBinDrivesGiveTheVerdictsOfEachDrivesFacts)
{
    ULARGE_INTEGER total{};
    ASSERT_TRUE(GetDiskFreeSpaceExA("C:\\", nullptr, &total, nullptr));
    const std::string absent = AbsentDriveRoot();
    ASSERT_FALSE(absent.empty());
    const std::string small = dir.File("small.tmp", "12345");
    const std::string large = MakeSizedFile(dir.Path() + "\\large.tmp", static_cast<int64_t>(total.QuadPart / 100 + 4096));
    std::string lower = small;
    // Setting bit 0x20 turns the ASCII drive letter into lower case. The assert that follows
    // confirms that the folder is on C.
    lower[0] = static_cast<char>(lower[0] | 0x20);
    ASSERT_EQ(lower.substr(0, 3), "c:\\");

    struct Case
    {
        const char* what;
        std::string path;
        bool taken;
    };
    struct Setting
    {
        const char* what;
        std::vector<std::pair<const char*, uint32_t>> values;
        // One RecycleBinDrives object answers all cases of a setting in order. It must not carry a
        // verdict from one file over to the next, as the small-large-small order checks.
        std::vector<Case> cases; // asked in this order of one object per setting
    };
    const Setting settings[] = {
        {"no limit",
         {},
         {
             {"drive letter without a drive", absent + "x.tmp", false},
             {"fixed drive with a bin, after a letter without a drive", small, true},
             {"the same drive in lower case", lower, true},
             {"network path", "\\\\server\\share\\x.tmp", false},
             {"a file larger than 1 % of the drive", large, true},
         }},
        {"a bin of 1 % of the drive",
         {{"Percent", 1}},
         {
             {"file within the capacity", small, true},
             {"file larger than the capacity, same drive", large, false},
             {"file within the capacity again", small, true},
         }},
        {"bin switched off", {{"NukeOnDelete", 1}}, {{"file on a drive whose bin deletes for good", small, false}}},
    };
    for (const Setting& s : settings)
    {
        SCOPED_TRACE(s.what);
        RegistryFixture reg;
        for (const auto& [name, number] : s.values)
            reg.Dword(HKEY_LOCAL_MACHINE, kBitBucket, name, number);
        RecycleBinDrives sized;
        RecycleBinDrives files;
        for (const Case& c : s.cases)
        {
            SCOPED_TRACE(c.what);
            // A missing file gives -1, and each of the three checks must still give the expected
            // verdict.
            const int64_t size = FileSize(c.path); // -1 where no file is
            EXPECT_EQ(RecycleBinTakes(c.path, size), c.taken);
            EXPECT_EQ(sized.Takes(c.path, size), c.taken);
            EXPECT_EQ(files.TakesFile(c.path), c.taken);
        }
    }
}

TEST_F(FileHelpers, ADeletionKeepsTheDrivesFactsItAskedButTheNextOneAsksAgain)
{
    const std::string file = dir.File("kept.bak", Token("kept"));
    RecycleBinDrives bins;
    EXPECT_TRUE(bins.TakesFile(file));
    {
        RegistryFixture reg;
        reg.Dword(HKEY_LOCAL_MACHINE, kBitBucket, "NukeOnDelete", 1);
        // The object asked once about this drive and keeps that answer. The calls that follow ask
        // again, see NukeOnDelete, and refuse.
        EXPECT_TRUE(bins.TakesFile(file)); // what this deletion asked stays for its files
        int32_t errors = 0;
        EXPECT_FALSE(SafeRecycleFile(file, errors));
        EXPECT_FALSE(RecycleFile(file));
        ShellDialogAnswer yes(IDYES);
        bool aborted = true;
        RecycleLeftOut leftOut;
        // The refused file is named in notTaken, and the shell is never called, so no confirmation
        // is answered.
        EXPECT_FALSE(RecycleItems({file}, aborted, &leftOut));
        EXPECT_FALSE(aborted);
        EXPECT_FALSE(yes.Answered());
        EXPECT_EQ(leftOut.notTaken, std::vector<std::string>{file});
        EXPECT_TRUE(leftOut.unnamable.empty());
        EXPECT_TRUE(FileExists(file));
    }
    ShellDialogAnswer yes(IDYES);
    bool aborted = true;
    RecycleLeftOut leftOut;
    // Entries left from an earlier call are cleared by a successful call.
    leftOut.unnamable = {"from an earlier call"};
    leftOut.notTaken = {"from an earlier call"};
    EXPECT_TRUE(RecycleItems({file}, aborted, &leftOut));
    EXPECT_TRUE(yes.Answered());
    EXPECT_FALSE(aborted);
    EXPECT_TRUE(leftOut.Empty());
    EXPECT_TRUE(TrashHolds(file));
}

TEST_F(FileHelpers, RecycleItemsHandsTheShellOnlyWhatItCanMoveAndNamesTheRestInTheOrderGiven)
{
    const std::string goneFirst = dir.File("gone1.tmp", Token("gone1"));
    const std::string one = dir.File("one.tmp", Token("one"));
    const std::string held = dir.File("held.tmp", Token("held"));
    const std::string two = dir.File("two.tmp", Token("two"));
    const std::string goneLast = dir.File("gone2.tmp", Token("gone2"));
    const std::string absent = AbsentDriveRoot() + "gone.tmp";
    // A question mark is a wildcard to the shell, which could then match two.tmp itself.
    const std::string odd = dir.Path() + "\\tw?.tmp"; // the shell would read it as a pattern for two.tmp
    const std::string tooLong = dir.Path() + "\\" + std::string(MAX_PATH, 'x') + ".tmp";
    // Gone since they were found, and held open by another program, as temporary files often are.
    ASSERT_TRUE(DeleteFileA(goneFirst.c_str()));
    ASSERT_TRUE(DeleteFileA(goneLast.c_str()));
    const tk::KernelHandle holder(CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(holder.IsOpen());
    ShellDialogAnswer yes(IDYES);
    bool aborted = true;
    RecycleLeftOut leftOut;
    // Each left-out list keeps the order of the input. The path on a letter without a drive counts
    // as missing.
    EXPECT_FALSE(RecycleItems({goneFirst, one, absent, held, odd, two, tooLong, goneLast}, aborted, &leftOut));
    EXPECT_FALSE(aborted);
    // The shell asked its confirmation and nothing else: it never offered to delete a file outright.
    EXPECT_EQ(yes.Answers(), 1);
    EXPECT_EQ(leftOut.missing, (std::vector<std::string>{goneFirst, absent, goneLast}));
    EXPECT_EQ(leftOut.inUse, std::vector<std::string>{held});
    EXPECT_EQ(leftOut.unnamable, (std::vector<std::string>{odd, tooLong}));
    EXPECT_TRUE(leftOut.notTaken.empty());
    EXPECT_TRUE(TrashHolds(one));
    EXPECT_TRUE(TrashHolds(two));
    EXPECT_TRUE(FileExists(held));
    // Files that are gone are no failure, and no shell is called for them alone.
    EXPECT_TRUE(RecycleItems({goneFirst, goneLast}, aborted));
    EXPECT_EQ(yes.Answers(), 1);
}

// The system drops a closing dot or space of a path's part, so "~KEEP.TXT." names ~KEEP.TXT beside it. The
// files so named are made and removed through "\\?\" paths, which keep every character.
TEST_F(FileHelpers, NamesThatEndInADotOrASpaceAreNotListedAndNeverNameTheirNeighbour)
{
    // The "\\?\" prefix turns off the system's trimming of a trailing dot or space, so these names
    // are made exactly as written.
    const std::string exact = "\\\\?\\" + dir.Path();
    const std::string keep = dir.File("~KEEP.TXT", Token("keep"));
    const std::string keepInFolder = dir.File("DIR\\X.TMP", Token("inner"));
    ASSERT_TRUE(MakeUnicodeFile(exact, L"~KEEP.TXT."));
    ASSERT_TRUE(MakeUnicodeFile(exact, L"SPACE.TXT "));
    ASSERT_TRUE(MakeUnicodeFolder(exact, L"DIR."));
    ASSERT_TRUE(MakeUnicodeFile(exact, L"DIR.\\X.TMP"));

    std::vector<std::string> names;
    for (const FolderEntry& e : ListFolder(dir.Path() + "\\"))
        names.push_back(e.name);
    std::sort(names.begin(), names.end());
    // "DIR" here is the folder made for keepInFolder. "DIR." and the names ending in a dot or a
    // space are left out of the listing.
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "DIR", "~KEEP.TXT"}));

    const std::string dotted = dir.Path() + "\\~KEEP.TXT.";
    const std::string inDottedFolder = dir.Path() + "\\DIR.\\X.TMP";
    const std::string spaced = dir.Path() + "\\SPACE.TXT ";
    for (const std::string& path : {dotted, inDottedFolder, spaced})
    {
        SCOPED_TRACE(path);
        ShellDialogAnswer yes(IDYES);
        bool aborted = true;
        RecycleLeftOut leftOut;
        EXPECT_FALSE(RecycleItems({path}, aborted, &leftOut));
        EXPECT_FALSE(aborted);
        EXPECT_FALSE(yes.Answered());
        EXPECT_EQ(leftOut.unnamable, std::vector<std::string>{path});
        EXPECT_TRUE(leftOut.notTaken.empty());
        EXPECT_FALSE(RecycleFile(path));
        int32_t errors = 0;
        EXPECT_FALSE(SafeRecycleFile(path, errors));
        // Setting DeleteReadOnly removes the read-only guard, so only the name check keeps
        // RecycleUnlessReadOnly from acting.
        DeleteReadOnly = 1;
        RecycleUnlessReadOnly(path);
        // Whether the file so named is there cannot be read through the path, whatever its neighbour does.
        EXPECT_FALSE(IsGone(path));
    }
    EXPECT_TRUE(FileExists(keep));
    EXPECT_TRUE(FileExists(keepInFolder));
    EXPECT_FALSE(TrashHolds(keep));
    EXPECT_FALSE(TrashHolds(keepInFolder));
    EXPECT_TRUE(UnicodeFileExists(exact, L"~KEEP.TXT."));
    EXPECT_TRUE(UnicodeFileExists(exact, L"SPACE.TXT "));
    EXPECT_TRUE(UnicodeFileExists(exact, L"DIR.\\X.TMP"));
    // The odd names are removed through the wide "\\?\" paths, since the trimmed narrow paths
    // would name their neighbours.
    for (const wchar_t* name : {L"~KEEP.TXT.", L"SPACE.TXT ", L"DIR.\\X.TMP"})
        DeleteFileW((Widen(exact) + L"\\" + name).c_str());
    RemoveDirectoryW((Widen(exact) + L"\\DIR.").c_str());
}

TEST_F(FileHelpers, RecycleUnlessReadOnlyKeepsReadOnlyFilesUnlessAllowed)
{
    const std::string plain = dir.File("plain.bak", Token("plain"));
    const std::string guarded = dir.File("guarded.bak", Token("guarded"));
    SetFileAttributesA(guarded.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    const DWORD before = Attributes(guarded);
    ASSERT_TRUE(before & FILE_ATTRIBUTE_HIDDEN);

    RecycleUnlessReadOnly(plain);
    RecycleUnlessReadOnly(guarded);
    EXPECT_TRUE(TrashHolds(plain));
    // A read-only file is kept, with its attributes unchanged and nothing in the trash, until
    // DeleteReadOnly allows it to be recycled.
    EXPECT_TRUE(FileExists(guarded));
    EXPECT_EQ(Attributes(guarded), before);
    EXPECT_FALSE(TrashHolds(guarded));

    DeleteReadOnly = 1;
    RecycleUnlessReadOnly(guarded);
    EXPECT_FALSE(FileExists(guarded));
    EXPECT_TRUE(TrashHolds(guarded));

    RecycleUnlessReadOnly(dir.Path() + "\\never.bak"); // missing: counts as read-only, nothing happens
}

TEST_F(FileHelpers, IsFileInUseLeavesAttributesAlone)
{
    const std::string free = dir.File("free.tmp");
    const std::string held = dir.File("held.tmp");
    // Both files get the same attributes, so any change that IsFileInUse might make would show.
    SetFileAttributesA(free.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    SetFileAttributesA(held.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    const DWORD kept = Attributes(free);
    ASSERT_EQ(Attributes(held), kept);
    ASSERT_TRUE(kept & FILE_ATTRIBUTE_HIDDEN);
    // Another holder that only reads and lets others read too still makes the file busy.
    tk::KernelHandle holder(
        CreateFileA(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(holder.IsOpen());

    EXPECT_FALSE(IsFileInUse(free));
    EXPECT_TRUE(IsFileInUse(held));
    // A missing file counts as in use.
    EXPECT_TRUE(IsFileInUse(dir.Path() + "\\missing.tmp"));
    EXPECT_EQ(Attributes(free), kept);
    EXPECT_EQ(Attributes(held), kept);

    int32_t errors = 0;
    EXPECT_FALSE(SafeRecycleFile(held, errors));
    // A file that is busy is left alone without counting an error.
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(FileExists(held));
    EXPECT_EQ(Attributes(held), kept);
    EXPECT_FALSE(TrashHolds(held));
    holder.Close();

    // Neither does a missing file count an error.
    EXPECT_FALSE(SafeRecycleFile(dir.Path() + "\\missing.tmp", errors));
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(SafeRecycleFile(free, errors));
    EXPECT_TRUE(TrashHolds(free));
}

TEST_F(FileHelpers, SumFolderSizeIsSixtyFourBitAndSkipsDotFoldersAndLinks)
{
    dir.File("t\\a.txt", "12345");
    const std::string hidden = dir.File("t\\sub\\h.txt", "123");
    SetFileAttributesA(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    dir.File("t\\.git\\objects\\x", "ignored-ignored");
    MakeSizedFile(dir.Folder("t\\big") + "\\setup.tmp", 3LL << 30);
    dir.File("elsewhere\\outside.txt", "outside-outside");
    HostSymlink link(dir.Path() + "\\t\\link", dir.Path() + "\\elsewhere");

    int64_t total = 0;
    SumFolderSize(dir.Path() + "\\t\\", total);
    // 5 + 3 bytes plus the 3 GiB file, which needs a 64-bit total. The hidden system file counts,
    // while the ".git" folder and the link to "elsewhere" do not.
    EXPECT_EQ(total, (3LL << 30) + 8);

    // If the host could not make the link, only the reparse-point check is skipped, because the
    // sum above already passed.
    if (!link.Made())
        GTEST_SKIP() << "no host link";
    EXPECT_TRUE(Attributes(dir.Path() + "\\t\\link") & FILE_ATTRIBUTE_REPARSE_POINT);
}

TEST_F(FileHelpers, IsEnterableFolderTable)
{
    struct Case
    {
        DWORD attributes;
        const char* name;
        bool enter;
    };
    // Dot folders and reparse points are not entered, while hidden and system folders are.
    const Case cases[] = {
        {FILE_ATTRIBUTE_DIRECTORY, "sub", true},
        {FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, "sys", true},
        {FILE_ATTRIBUTE_DIRECTORY, ".", false},
        {FILE_ATTRIBUTE_DIRECTORY, "..", false},
        {FILE_ATTRIBUTE_DIRECTORY, ".git", false},
        {FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT, "junction", false},
        {FILE_ATTRIBUTE_ARCHIVE, "file", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsEnterableFolder(c.attributes, c.name), c.enter);
    }
}

TEST_F(FileHelpers, RemoveEmptyFoldersKeepsFoldersThatHoldFiles)
{
    dir.Folder("r\\empty1\\deeper");
    dir.Folder("r\\empty2");
    const std::string keptFile = dir.File("r\\full\\leaf\\keep.txt");
    // The folder that keeps its file must come through the clean-up with its hidden attribute
    // intact.
    SetFileAttributesA((dir.Path() + "\\r\\full").c_str(), FILE_ATTRIBUTE_HIDDEN);
    const DWORD before = Attributes(dir.Path() + "\\r\\full");
    ASSERT_TRUE(before & FILE_ATTRIBUTE_HIDDEN);

    // The trailing backslash goes with the folder path, as for the other tree helpers.
    RemoveEmptyFolders(dir.Path() + "\\r\\");
    EXPECT_FALSE(FolderExists(dir.Path() + "\\r\\empty1"));
    EXPECT_FALSE(FolderExists(dir.Path() + "\\r\\empty2"));
    EXPECT_TRUE(FileExists(keptFile));
    EXPECT_TRUE(FolderExists(dir.Path() + "\\r"));
    // A folder that stays keeps its attributes.
    EXPECT_EQ(Attributes(dir.Path() + "\\r\\full"), before);
}

TEST_F(FileHelpers, CollectFolderFilesHonoursBothExclusionLists)
{
    const std::string top1 = dir.File("c\\one.tmp");
    const std::string excludedPath = dir.File("c\\two.tmp");
    const std::string sub = dir.File("c\\sub\\three.tmp");
    dir.File("c\\sub\\named.dat");
    dir.File("c\\kept\\secret.tmp");
    dir.File("c\\.hidden\\dot.tmp");
    const std::string deep = dir.File("c\\sub\\deep\\four.tmp");
    // A file entry can be a full path in upper case or a bare name matched in any folder, and a
    // folder entry excludes its whole subtree. The ".hidden" dot folder is not entered at all.
    ExcludedFiles.Add(UpperCase(excludedPath)); // the tree's letters are lower case
    ExcludedFiles.Add("NAMED.DAT");
    ExcludedFolders.Add(dir.Path() + "\\C\\KEPT");

    std::vector<std::string> list{"already there"};
    CollectFolderFiles(dir.Path() + "\\c\\", list);
    // New files are added after what the list already holds. Each folder's files come before its
    // subfolders'.
    EXPECT_EQ(list, (std::vector<std::string>{"already there", top1, sub, deep}));
}

TEST_F(FileHelpers, RecycleFolderTreeRecyclesWhatItMayAndRemovesEmptiedFolders)
{
    const std::string a = dir.File("~tmp\\a.tmp", Token("a"));
    const std::string b = dir.File("~tmp\\x\\b.tmp", Token("b"));
    const std::string readOnly = dir.File("~tmp\\y\\ro.tmp");
    SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY);
    // The read-only file stays, so its folder y stays too, while x, emptied by recycling, is
    // removed.
    RecycleFolderTree(dir.Path() + "\\~tmp");
    EXPECT_TRUE(TrashHolds(a));
    EXPECT_TRUE(TrashHolds(b));
    EXPECT_TRUE(FileExists(readOnly));
    EXPECT_FALSE(FolderExists(dir.Path() + "\\~tmp\\x"));
    EXPECT_TRUE(FolderExists(dir.Path() + "\\~tmp\\y"));
}

TEST_F(FileHelpers, PathReachableTable)
{
    std::string absent;
    const DWORD drives = GetLogicalDrives();
    for (int d = 25; d >= 0 && absent.empty(); --d)
    {
        if ((drives & (1u << d)) == 0)
            absent = std::string(1, static_cast<char>('A' + d)) + ":\\";
    }
    ASSERT_FALSE(absent.empty());
    EXPECT_TRUE(PathReachable("C:\\"));
    EXPECT_TRUE(PathReachable(dir.Path()));
    EXPECT_FALSE(PathReachable(absent));
    // A pattern under a missing folder is not reachable.
    EXPECT_FALSE(PathReachable(dir.Path() + "\\missing\\deeper\\*.*"));
}

TEST_F(FileHelpers, CopyFileOverReplacesTheDestination)
{
    const std::string source = dir.File("new.dll", "new");
    const std::string target = dir.File("old.dll", "old-old");
    EXPECT_TRUE(CopyFileOver(source, target));
    EXPECT_EQ(FileSize(target), 3);
    // A missing source fails and leaves the destination as it was.
    EXPECT_FALSE(CopyFileOver(dir.Path() + "\\missing.dll", target));
    EXPECT_EQ(FileSize(target), 3);
}

TEST_F(FileHelpers, WholeFilesAreWrittenAndReadBackOrTheFailingStepIsNamed)
{
    const std::string path = dir.Path() + "\\whole.txt";
    // Multiplying the index by 7 cycles through every byte value, NUL included, across more than
    // one buffer's worth.
    std::string content(200000, '\0');
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7);
    ASSERT_TRUE(WriteFileContent(path, content).Ok());
    std::string back = "old";
    ASSERT_TRUE(ReadFileContent(path, back).Ok());
    EXPECT_EQ(back, content);
    ASSERT_TRUE(WriteFileContent(path, "short").Ok());
    ASSERT_TRUE(ReadFileContent(path, back).Ok());
    EXPECT_EQ(back, "short");

    const FileOutcome missing = ReadFileContent(dir.Path() + "\\missing.txt", back);
    EXPECT_FALSE(missing.opened);
    EXPECT_EQ(missing.error, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // A failed read empties the output text that was passed in.
    EXPECT_EQ(back, "");
    const FileOutcome folder = WriteFileContent(dir.Path(), "x");
    EXPECT_FALSE(folder.opened);
    EXPECT_NE(folder.error, static_cast<DWORD>(ERROR_SUCCESS));

    // A file that another program is writing is read only where the caller lets it be.
    const tk::KernelHandle writer(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                              nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(writer.IsOpen());
    EXPECT_EQ(ReadFileContent(path, back).error, static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_TRUE(ReadFileContent(path, back, FILE_SHARE_READ | FILE_SHARE_WRITE).Ok());
    EXPECT_EQ(back, "short");
}

TEST_F(FileHelpers, RecycleItemsLetsTheShellAskAndReportsACancel)
{
    const std::string one = dir.File("one.bak", Token("one"));
    const std::string two = dir.File("two.bak", Token("two"));
    {
        bool aborted = false;
        ShellDialogAnswer no(IDNO);
        EXPECT_FALSE(RecycleItems({one, two}, aborted));
        EXPECT_TRUE(no.Answered());
        // A No answer to the shell's confirmation reports the recycling as aborted and leaves both
        // files in place.
        EXPECT_TRUE(aborted);
    }
    EXPECT_TRUE(FileExists(one));
    EXPECT_TRUE(FileExists(two));
    {
        bool aborted = true;
        ShellDialogAnswer yes(IDYES);
        EXPECT_TRUE(RecycleItems({one, two}, aborted));
        EXPECT_TRUE(yes.Answered());
        EXPECT_FALSE(aborted);
    }
    EXPECT_TRUE(TrashHolds(one));
    EXPECT_TRUE(TrashHolds(two));
}

TEST_F(FileHelpers, WhileAWindowIsBusyItsMessagesAreHandledAndTheShellsQuestionIsItsOwn)
{
    constexpr UINT kProbe = WM_APP + 5;
    // Before the window, whose every message reaches the count.
    int probes = 0;
    tk::Form window;
    window.SetBounds(0, 0, 160, 80);
    window.Show();
    // The handler counts only kProbe and marks it as handled.
    window.OnMessage = [&](UINT message, WPARAM, LPARAM, LRESULT&) {
        probes += message == kProbe ? 1 : 0;
        return message == kProbe;
    };
    dir.File("SUB\\a.tmp");
    const std::string one = dir.File("one.bak", Token("one"));
    // Paths the shell never gets: the list is sorted out without it.
    const std::vector<std::string> leftOut = {"C:\\NO?FILE.TMP", "Q:\\NONE\\X.TMP"};
    bool aborted = false;
    std::vector<std::string> collected;

    // Not busy: nothing lets a message in, as before.
    PostMessageA(window.Handle(), kProbe, 0, 0);
    EXPECT_FALSE(RecycleItems(leftOut, aborted));
    CollectFolderFiles(dir.Path() + "\\", collected);
    // Without a busy window, neither helper pumps, so the posted probe waits until PumpPending.
    EXPECT_EQ(probes, 0);
    tk::Application::Instance().PumpPending();
    ASSERT_EQ(probes, 1);
    {
        // While the busy window is set, both helpers pump, and the probe arrives during the work.
        tk::BusyWindow busy(window.Handle());
        const struct
        {
            const char* name;
            std::function<void()> work;
        } cases[] = {
            {"sorting out the paths", [&] { EXPECT_FALSE(RecycleItems(leftOut, aborted)); }},
            {"collecting a folder's files", [&] { CollectFolderFiles(dir.Path() + "\\", collected); }},
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.name);
            probes = 0;
            PostMessageA(window.Handle(), kProbe, 0, 0);
            c.work();
            EXPECT_EQ(probes, 1);
        }
        ShellDialogAnswer yes(IDYES);
        EXPECT_TRUE(RecycleItems({one}, aborted));
        EXPECT_TRUE(yes.Answered());
        // The shell's confirmation is owned by the busy window.
        EXPECT_EQ(yes.Owner(), window.Handle());
    }
    EXPECT_TRUE(TrashHolds(one));
}

TEST_F(FileHelpers, AnExceptionOutOfThePumpReachesTheCallerOnlyOnceTheShellHasReturned)
{
    tk::Form window;
    window.SetBounds(0, 0, 160, 80);
    window.Show();
    const std::string one = dir.File("one.bak", Token("one"));
    tk::Application& app = tk::Application::Instance();
    // Sorting out the paths lets no message in, so the pump that fails is the first one of the wait for
    // the shell, which has yet to ask its question.
    app.PumpPending();
    // From here on, every pump throws. The exception must come out of RecycleItems only after the
    // shell has answered and moved the file.
    app.SetPumpInterval(std::numeric_limits<unsigned>::max());
    app.SetPumpHook([] { throw std::runtime_error("the pump failed"); });
    {
        tk::BusyWindow busy(window.Handle());
        ShellDialogAnswer yes(IDYES);
        bool aborted = false;
        EXPECT_THROW((void)RecycleItems({one}, aborted), std::runtime_error);
        EXPECT_TRUE(yes.Answered());
        EXPECT_TRUE(TrashHolds(one));
    }
}

TEST_F(FileHelpers, ListFolderReportsSixtyFourBitSizes)
{
    MakeSizedFile(dir.Path() + "\\huge.tmp", 5LL << 30);
    const auto entries = ListFolder(dir.Path() + "\\");
    // The listing includes "." and "..", and the huge file's size needs more than 32 bits.
    ASSERT_EQ(entries.size(), 3u); // ".", ".." and the file
    bool seen = false;
    for (const FolderEntry& e : entries)
    {
        if (e.name == "huge.tmp")
        {
            seen = true;
            EXPECT_EQ(e.size, 5LL << 30);
        }
    }
    EXPECT_TRUE(seen);
    EXPECT_EQ(FileSize(dir.Path() + "\\huge.tmp"), 5LL << 30);
    // A missing folder lists as empty.
    EXPECT_TRUE(ListFolder(dir.Path() + "\\missing\\").empty());
}

TEST_F(FileHelpers, NamesBeyondTheCodePageAreNotListedAndNeverReachTheShell)
{
    const std::string keep = dir.File("KEEPME.CHK", Token("keep"));
    ExcludedFiles.Add(keep);
    ASSERT_TRUE(MakeUnicodeFile(dir.Path(), L"KEEPM\u0416.CHK"));
    ASSERT_TRUE(MakeUnicodeFolder(dir.Path(), L"\u0416"));
    ASSERT_TRUE(MakeUnicodeFile(dir.Path(), L"\u0416\\inner.dat", "12345"));

    std::vector<std::string> names;
    for (const FolderEntry& e : ListFolder(dir.Path() + "\\"))
        names.push_back(e.name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "KEEPME.CHK"}));
    int64_t total = 0;
    SumFolderSize(dir.Path() + "\\", total);
    // Only KEEPME.CHK counts. The odd file and the odd folder, with its 5-byte file inside, are
    // neither listed nor summed.
    EXPECT_EQ(total, static_cast<int64_t>(Token("keep").size()));

    // The 8-bit listing reads the odd file as KEEPM?.CHK, which the shell would take for a pattern that
    // KEEPME.CHK matches.
    const std::string odd = dir.Path() + "\\KEEPM?.CHK";
    // Both the "?" that the 8-bit listing gives and an explicit "*" pattern are refused before the
    // shell is called.
    for (const std::string& pattern : {odd, dir.Path() + "\\KEEP*.CHK"})
    {
        SCOPED_TRACE(pattern);
        ShellDialogAnswer yes(IDYES);
        bool aborted = true;
        RecycleLeftOut leftOut;
        EXPECT_FALSE(RecycleItems({pattern}, aborted, &leftOut));
        EXPECT_FALSE(aborted);
        EXPECT_FALSE(yes.Answered());
        EXPECT_EQ(leftOut.unnamable, std::vector<std::string>{pattern});
        EXPECT_TRUE(leftOut.notTaken.empty());
    }
    EXPECT_FALSE(RecycleFile(odd));
    DeleteReadOnly = 1;
    RecycleUnlessReadOnly(odd);
    EXPECT_TRUE(FileExists(keep));
    EXPECT_FALSE(TrashHolds(keep));
    EXPECT_TRUE(UnicodeFileExists(dir.Path(), L"KEEPM\u0416.CHK"));
    EXPECT_TRUE(UnicodeFileExists(dir.Path(), L"\u0416\\inner.dat"));
}

// The 8-bit listing gives such letters as look-alikes ("Abc.tmp" for "\u0100bc.tmp") or as "?": a look-alike
// names another file or none. Listed here, each is "?", and the listing leaves the entry out, telling which.
TEST_F(FileHelpers, LettersBeyondTheCodePageAreListedAsQuestionMarksAndTheirEntriesLeftOut)
{
    // Each case gives letters outside the code page together with the text the 8-bit listing shows
    // for them (c.read).
    for (const auto& c : LettersBeyondTheCodePage())
    {
        SCOPED_TRACE(c.what);
        const ScratchFolder folder;
        const std::string plain = folder.File("plain.tmp");
        ASSERT_TRUE(MakeUnicodeFile(folder.Path(), c.letters + L".tmp"));
        ASSERT_TRUE(MakeUnicodeFolder(folder.Path(), c.letters));
        ASSERT_TRUE(MakeUnicodeFile(folder.Path(), c.letters + L"\\inner.tmp"));

        std::vector<std::string> found;
        FileFind find;
        WIN32_FIND_DATAA data;
        // The raw FileFind listing shows the odd file and folder under c.read, which is what makes
        // them unsafe to use as names.
        for (bool more = find.First(folder.Path() + "\\*.*", data); more; more = find.Next(data))
            found.push_back(data.cFileName);
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, (std::vector<std::string>{".", "..", c.read, c.read + ".tmp", "plain.tmp"}));

        std::vector<std::string> leftOut;
        std::vector<std::string> names;
        // ListFolder leaves out both odd entries and reports their full paths through its optional
        // list.
        for (const FolderEntry& e : ListFolder(folder.Path() + "\\", &leftOut))
            names.push_back(e.name);
        std::sort(names.begin(), names.end());
        std::sort(leftOut.begin(), leftOut.end());
        const std::vector<std::string> odd = {folder.Path() + "\\" + c.read,
                                              folder.Path() + "\\" + c.read + ".tmp"};
        EXPECT_EQ(names, (std::vector<std::string>{".", "..", "plain.tmp"}));
        EXPECT_EQ(leftOut, odd);

        std::vector<std::string> files;
        leftOut.clear();
        // CollectFolderFiles reports the same two paths, and it neither collects the odd file nor
        // enters the odd folder.
        CollectFolderFiles(folder.Path() + "\\", files, &leftOut);
        std::sort(leftOut.begin(), leftOut.end());
        EXPECT_EQ(files, std::vector<std::string>{plain});
        EXPECT_EQ(leftOut, odd);
    }
}

} // namespace
