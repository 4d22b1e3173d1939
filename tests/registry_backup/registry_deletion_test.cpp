/*
 * Exercises DeleteMarkedRegistryEntries end to end against the live registry. Each test writes
 * keys and values through the RegistryFixture and describes marked scan rows, either by filling
 * category result sets and view items through Category or by running the real scanners. It then
 * runs the deletion and checks the registry, the progress step count, the items left in the view,
 * any dialogs and the .reg backup, which several tests import again to prove it restores what
 * went. The code under test reads and writes process-wide globals (mode flags, program and backup
 * folders, the category view, the progress hook), so SetUp puts each into a known state and
 * TearDown undoes what tests change.
 */
#include "engines/registry_deletion.h"

#include <algorithm>
#include <map>
#include <tuple>

#include <gtest/gtest.h>

#include "engines/registry_backup.h"
#include "engines/registry_scan_frame.h"
#include "engines/registry_scanners.h"
#include "foundation/registry_helpers.h"
#include "foundation/registry_key.h"
#include "foundation/shared_state.h"
#include "foundation/text_helpers.h"
#include "tests/registry_backup/backup_test_support.h"
#include "tests/support/registry_fixture.h"
#include "tests/support/registry_import.h"
#include "tests/support/registry_snapshot.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/unicode_names.h"
#include "toolkit/application.h"
#include "toolkit/list_view.h"

namespace
{

// Keys under which the tests create entries; SetUp hands each to the fixture's Claim, with
// HKEY_LOCAL_MACHINE for all but the sounds key, which SetUp claims under HKEY_CURRENT_USER.
const std::string kSharedDlls = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLS";
// Mixed case beside the others' upper case does not matter, since registry key names compare
// without regard to case.
const std::string kUninstall = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const std::string kRun = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
const std::string kFonts = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Fonts";
const std::string kHelp = "SOFTWARE\\Microsoft\\Windows\\Help";
const std::string kAppPaths = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths";
const std::string kSounds = "AppEvents\\Schemes\\Apps";
// Its "Path" value names a backup folder: SetUp requires it to be absent, and one test sets it to
// steer the backup there.
const std::string kProductKey = "Software\\ZELMAR\\Klarbo-ORVAN";

// Fixture shared by every test: it owns the scratch folder, the claimed registry keys, the
// category view and the dialog recorder, and counts the deletion's progress steps.
class RegistryDeletion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These flags are globals read by the deletion; the stop tests set them, so each test
        // begins with all three cleared.
        UnattendedMode = 0;
        StopRequested = 0;
        RegDeleteRunning = 0;
        // Interactive runs put their backup under ProgramDir and unattended runs under
        // MainProgramDir, as the BackupDir expectations show, so both point into the scratch
        // folder.
        ProgramDir = folder.Path();
        MainProgramDir = folder.Folder("Main");
        // Cleared so each run chooses the folder and the dated name itself; DatedBackup and the
        // BackupDir checks read what the run left here.
        BackupDir.clear();
        BackupFileName.clear();
        // With a configured folder every default-folder expectation would fail, so the test stops
        // here instead.
        ASSERT_TRUE(RegReadStr_Path().empty()) << "a backup folder is configured in the test prefix";
        for (const std::string& key : {kSharedDlls, kUninstall, kRun, kFonts, kHelp, kAppPaths, kProductKey})
            reg.Claim(HKEY_LOCAL_MACHINE, key);
        reg.Claim(HKEY_CURRENT_USER, kSounds);
        // Class and type-library entries are created under these HKEY_CLASSES_ROOT keys.
        for (const char* key : {"CLSID", "TypeLib"})
            reg.Claim(HKEY_CLASSES_ROOT, key);
        // The deletion takes this view's items as the categories to handle and removes them when a
        // run completes.
        RegCategoryView = &view;
        SetRegistryEditorForTesting("", 0);
        // Called once for each marked row the run handles; the count lets tests check that every
        // marked row was visited, and onStep lets a test act between entries.
        RegDeleteProgressStep = [this] {
            ++steps;
            if (onStep)
                onStep(steps);
        };
    }
    void TearDown() override
    {
        // Set by the tests that run the scanners; put back to 0 here.
        LinkCheckDrives[2] = 0;
        UnattendedMode = 0;
        StopRequested = 0;
        RegDeleteRunning = 0;
        RegCategoryView = nullptr;
        RegDeleteProgressStep = nullptr;
        SetRegistryEditorForTesting("", 0);
        // The stop test installs a pump hook and a zero interval; both are put back so later runs
        // pump as usual.
        tk::Application::Instance().SetPumpHook(nullptr);
        tk::Application::Instance().SetPumpInterval(10);
    }

    // Empty when the product key cannot be opened for reading; otherwise the key's Path text.
    static std::string RegReadStr_Path()
    {
        RegKey k;
        return k.Open(HKEY_LOCAL_MACHINE, kProductKey, KEY_READ) == ERROR_SUCCESS ? k.ReadText("Path") : std::string();
    }

    // One category of the last scan: its item in the view and its rows with their marks.
    void Category(int image, const std::vector<std::vector<std::string>>& rows, const std::vector<uint8_t>& marks)
    {
        // The category's info ties the image number to its result set and to how many lists, one
        // text per row each, that set holds.
        const RegCategoryInfo& info = RegCategoryInfoOf(image);
        // Reset with the category's list count starts the set afresh; the loop tests call Category
        // again for the same image after view.Clear and rely on this.
        info.result->Reset(info.listCount);
        for (const std::vector<std::string>& r : rows)
        {
            // Rows shorter than four texts are padded with empty strings: {"A.DLL",
            // "C:\MISSING\A.DLL"} is added as {"A.DLL", "C:\MISSING\A.DLL", "", ""}.
            const auto at = [&](size_t i) { return i < r.size() ? r[i] : std::string(); };
            info.result->AddRow({at(0), at(1), at(2), at(3)});
        }
        // One mark per row in row order; a nonzero mark selects the row for deletion.
        info.result->Marks() = marks;
        // The view item carries the image number, which is how the deletion reaches this category
        // again.
        view.AddItem(RegCategoryCaption(image), image);
    }

    // Meaningful only after a run that set BackupFileName; the dated file carries a .reg
    // extension.
    std::string DatedBackup() const { return BackupFilePath(BackupFileName + ".reg"); }

    ScratchFolder folder;
    RegistryFixture reg;
    tk::ListView view;
    DialogRecorder dialogs;
    // Progress steps reported since SetUp; tests compare it with the number of marked rows.
    int steps = 0;
    // Optional action run after each step with the running count; empty unless a test sets it.
    std::function<void(int)> onStep;
};

// A registry key whose whole subtree the round-trip test snapshots before and after the run.
struct Watched
{
    HKEY root;
    std::string key;
};

// Builds the same name the test spells out for the expected state, for example
// "HKEY_CLASSES_ROOT\.klarbort".
std::string Name(const Watched& w)
{
    return RootKeyName(w.root) + "\\" + w.key;
}

// Marks rows in twelve categories, with unmarked rows beside some of them. It checks that the
// registry changes exactly as the hand-built expectation says, and that importing the backup
// brings back the snapshot taken before.
TEST_F(RegistryDeletion, RoundTripDeletesExactlyTheMarkedEntriesAndTheBackupRestoresThem)
{
    const std::string clsid = "{6B1A7C00-1111-4000-8000-000000000001}";
    const std::string lib1 = "{6B1A7C00-2222-4000-8000-000000000001}";
    const std::string lib2 = "{6B1A7C00-2222-4000-8000-000000000002}";
    const std::string uninstall = kUninstall + "\\KlarboRT";
    const std::string appPath = kAppPaths + "\\klarbort.exe";
    const std::string soundApp = kSounds + "\\KlarboRTApp";
    const std::string others = "Software\\KlarboRT";

    reg.Sz(HKEY_CLASSES_ROOT, ".klarbort", "", "klarbortfile");
    reg.Sz(HKEY_CLASSES_ROOT, ".klarbort", "Content Type", "text/x-klarbo");
    reg.Sz(HKEY_CLASSES_ROOT, "klarbortfile", "", "Kl\xe4rbo file");
    reg.Sz(HKEY_CLASSES_ROOT, "klarbortfile\\shell\\open\\command", "", "C:\\MISSING\\KLARBO.EXE %1");
    // An extension and type that stay: their row is unmarked, so their keys must not change.
    reg.Sz(HKEY_CLASSES_ROOT, ".klarbortkeep", "", "klarbortkeep");
    reg.Sz(HKEY_CLASSES_ROOT, "klarbortkeep\\shell\\open\\command", "", "C:\\MISSING\\KEEP.EXE %1");
    reg.Sz(HKEY_CLASSES_ROOT, "CLSID\\" + clsid, "", "Klarbo RT class");
    reg.Sz(HKEY_CLASSES_ROOT, "CLSID\\" + clsid + "\\InprocServer32", "", "C:\\MISSING\\RT.DLL");
    reg.Sz(HKEY_CLASSES_ROOT, "CLSID\\" + clsid + "\\InprocServer32", "ThreadingModel", "Apartment");
    reg.Sz(HKEY_CLASSES_ROOT, "TypeLib\\" + lib1 + "\\1.0", "", "Klarbo RT Lib");
    reg.Sz(HKEY_CLASSES_ROOT, "TypeLib\\" + lib1 + "\\1.0\\0\\win32", "", "C:\\MISSING\\RT.TLB");
    reg.Sz(HKEY_CLASSES_ROOT, "TypeLib\\" + lib1 + "\\1.0\\FLAGS", "", "0");
    // lib2 has two versions; only 1.0 is in a marked row, so the 2.0 key must survive.
    reg.Sz(HKEY_CLASSES_ROOT, "TypeLib\\" + lib2 + "\\1.0", "", "Old");
    reg.Sz(HKEY_CLASSES_ROOT, "TypeLib\\" + lib2 + "\\1.0\\0\\win32", "", "C:\\MISSING\\OLD.TLB");
    reg.Sz(HKEY_CLASSES_ROOT, "TypeLib\\" + lib2 + "\\2.0", "", "New");
    reg.Sz(HKEY_CLASSES_ROOT, "KlarboRT.Icon\\DefaultIcon", "", "C:\\MISSING\\ICONS.DLL,3");
    // Four shared-DLL values in one key; three are marked, so the key keeps one value afterwards.
    for (const char* dll : {"A", "B", "C", "KEEP"})
        reg.Dword(HKEY_LOCAL_MACHINE, kSharedDlls, std::string("C:\\MISSING\\") + dll + ".DLL", 2);
    reg.Sz(HKEY_LOCAL_MACHINE, uninstall, "DisplayName", "Kl\xe4rbo RT");
    // Values of several types and a subkey under one uninstall key, so the backup must carry each
    // type back for the import to restore an equal tree.
    reg.ExpandSz(HKEY_LOCAL_MACHINE, uninstall, "UninstallString", "%ProgramFiles%\\Klarbo Test Folder\\uninst.exe /S");
    reg.MultiSz(HKEY_LOCAL_MACHINE, uninstall, "Languages", {"de", "\xe4n"});
    reg.Binary(HKEY_LOCAL_MACHINE, uninstall, "Blob", std::vector<uint8_t>(40, 0x5A));
    reg.Dword(HKEY_LOCAL_MACHINE, uninstall, "NoModify", 1);
    reg.Sz(HKEY_LOCAL_MACHINE, uninstall + "\\Sub", "x", "y");
    reg.Sz(HKEY_LOCAL_MACHINE, kRun, "KlarboRT", "C:\\MISSING\\RUN.EXE /q");
    reg.Sz(HKEY_LOCAL_MACHINE, kRun, "KlarboRTKeep", "C:\\MISSING\\KEEP.EXE");
    reg.Sz(HKEY_LOCAL_MACHINE, kFonts, "Klarbo RT (TrueType)", "KLARBORT.TTF");
    reg.Sz(HKEY_LOCAL_MACHINE, kHelp, "KLARBORT.HLP", "C:\\MISSING\\");
    reg.Sz(HKEY_LOCAL_MACHINE, appPath, "", "C:\\MISSING\\KLARBORT.EXE");
    reg.Sz(HKEY_LOCAL_MACHINE, appPath, "Path", "C:\\MISSING");
    // An app key with one event under it; only the event's default value is emptied, and the keys
    // stay.
    reg.Key(HKEY_CURRENT_USER, soundApp);
    reg.Sz(HKEY_CURRENT_USER, soundApp + "\\KlarboRTEvent\\.current", "", "C:\\MISSING\\DING.WAV");
    reg.Sz(HKEY_CURRENT_USER, others, "", "C:\\MISSING\\DEF.EXE");
    reg.Sz(HKEY_CURRENT_USER, others, "Tool \"x\"", "C:\\MISSING\\TOOL.EXE");
    reg.Sz(HKEY_CURRENT_USER, others, "Keep", "C:\\MISSING\\KEEP.EXE");
    // A value directly at the HKEY_CURRENT_USER root; its row at the end of the others category
    // names only the hive.
    reg.Sz(HKEY_CURRENT_USER, "", "KlarboRTRoot", "C:\\MISSING\\ROOT.EXE");

    // Marks per category: file types 1, classes 1, type libraries 2, shared DLLs 3, uninstall 1,
    // autostart 1, fonts 1, sounds 1, help 1, app paths 1, icons 1, others 3.
    Category(kRegFileTypes,
             {{"klarbortfile", ".klarbort", "C:\\MISSING\\KLARBO.EXE"},
              {"klarbortkeep", ".klarbortkeep", "C:\\MISSING\\KEEP.EXE"}},
             {1, 0});
    Category(kRegCom, {{"Klarbo RT class", clsid, "C:\\MISSING\\RT.DLL"}}, {1});
    Category(kRegActiveX,
             {{"Klarbo RT Lib", lib1, "C:\\MISSING\\RT.TLB", "1.0"}, {"Old", lib2, "C:\\MISSING\\OLD.TLB", "1.0"}},
             {1, 1});
    Category(kRegSharedDlls,
             {{"A.DLL", "C:\\MISSING\\A.DLL"},
              {"B.DLL", "C:\\MISSING\\B.DLL"},
              {"C.DLL", "C:\\MISSING\\C.DLL"},
              {"KEEP.DLL", "C:\\MISSING\\KEEP.DLL"}},
             {1, 1, 1, 0});
    Category(kRegUninstall, {{"Kl\xe4rbo RT", "C:\\PROGRAM FILES\\KLARBO TEST FOLDER\\UNINST.EXE", "KlarboRT"}}, {1});
    Category(kRegAutostart, {{"KlarboRT", "C:\\MISSING\\RUN.EXE"}, {"KlarboRTKeep", "C:\\MISSING\\KEEP.EXE"}},
             {1, 0});
    Category(kRegFonts, {{"Klarbo RT (TrueType)", "C:\\WINDOWS\\FONTS\\KLARBORT.TTF"}}, {1});
    Category(kRegSounds, {{"KlarboRTEvent", "C:\\MISSING\\DING.WAV", "KlarboRTApp"}}, {1});
    Category(kRegHelp, {{"KLARBORT.HLP", "C:\\MISSING\\KLARBORT.HLP"}}, {1});
    Category(kRegAppPaths, {{"klarbort.exe", "C:\\MISSING\\KLARBORT.EXE"}}, {1});
    Category(kRegIcons, {{"DefaultIcon", "KlarboRT.Icon\\DefaultIcon", "C:\\MISSING\\ICONS.DLL"}}, {1});
    Category(kRegOthers,
             {{"(Standard)", "HKEY_CURRENT_USER\\" + others, "C:\\MISSING\\DEF.EXE"},
              {"Tool \"x\"", "HKEY_CURRENT_USER\\" + others, "C:\\MISSING\\TOOL.EXE"},
              {"Keep", "HKEY_CURRENT_USER\\" + others, "C:\\MISSING\\KEEP.EXE"},
              {"KlarboRTRoot", "HKEY_CURRENT_USER\\", "C:\\MISSING\\ROOT.EXE"}},
             {1, 1, 0, 1});
    // The sum of those marks, 1+1+2+3+1+1+1+1+1+1+1+3 = 17, one progress step each.
    const int marked = 17;

    const std::vector<Watched> watched = {
        {HKEY_CLASSES_ROOT, ".klarbort"},        {HKEY_CLASSES_ROOT, "klarbortfile"},
        {HKEY_CLASSES_ROOT, ".klarbortkeep"},    {HKEY_CLASSES_ROOT, "klarbortkeep"},
        {HKEY_CLASSES_ROOT, "CLSID\\" + clsid},  {HKEY_CLASSES_ROOT, "TypeLib\\" + lib1},
        {HKEY_CLASSES_ROOT, "TypeLib\\" + lib2}, {HKEY_CLASSES_ROOT, "KlarboRT.Icon"},
        {HKEY_LOCAL_MACHINE, kSharedDlls},       {HKEY_LOCAL_MACHINE, uninstall},
        {HKEY_LOCAL_MACHINE, kRun},              {HKEY_LOCAL_MACHINE, kFonts},
        {HKEY_LOCAL_MACHINE, kHelp},             {HKEY_LOCAL_MACHINE, appPath},
        {HKEY_CURRENT_USER, soundApp},           {HKEY_CURRENT_USER, others},
    };
    // Maps each watched key's full name to its subtree; the root value is read on its own and
    // filed under "HKEY_CURRENT_USER", subkey "", so it is compared as well.
    const auto snapshot = [&] {
        std::map<std::string, RegTree> all;
        for (const Watched& w : watched)
            all[Name(w)] = SnapshotKey(w.root, w.key);
        DWORD type = 0;
        std::string bytes;
        if (RegistryFixture::ReadRaw(HKEY_CURRENT_USER, "", "KlarboRTRoot", type, bytes))
            all["HKEY_CURRENT_USER"][""]["KlarboRTRoot"] = {type, bytes};
        return all;
    };
    // Only keys named in the expectation are compared, and a key missing from the current snapshot
    // ends that check.
    const auto expectState = [&](const std::map<std::string, RegTree>& expected) {
        const std::map<std::string, RegTree> now = snapshot();
        for (const auto& [key, tree] : expected)
        {
            SCOPED_TRACE(key);
            ASSERT_TRUE(now.count(key));
            EXPECT_EQ(now.at(key), tree);
        }
    };

    const std::map<std::string, RegTree> before = snapshot();
    // The expectation starts as a copy of the snapshot, so anything not edited below, the
    // hive-root value included, must stay exactly as it was.
    std::map<std::string, RegTree> after = before;
    // An empty tree stands for a key removed together with all its subkeys.
    for (const char* gone : {"HKEY_CLASSES_ROOT\\.klarbort", "HKEY_CLASSES_ROOT\\klarbortfile"})
        after[gone].clear();
    after["HKEY_CLASSES_ROOT\\CLSID\\" + clsid].clear();
    after["HKEY_CLASSES_ROOT\\TypeLib\\" + lib1].clear();
    // Only the marked 1.0 branch of lib2 goes; its key and the 2.0 subkey stay.
    for (const char* version : {"1.0", "1.0\\0", "1.0\\0\\win32"})
        after["HKEY_CLASSES_ROOT\\TypeLib\\" + lib2].erase(version);
    for (const char* dll : {"A", "B", "C"})
        after["HKEY_LOCAL_MACHINE\\" + kSharedDlls][""].erase(std::string("C:\\MISSING\\") + dll + ".DLL");
    after["HKEY_LOCAL_MACHINE\\" + uninstall].clear();
    after["HKEY_LOCAL_MACHINE\\" + kRun][""].erase("KlarboRT");
    after["HKEY_LOCAL_MACHINE\\" + kFonts][""].erase("Klarbo RT (TrueType)");
    after["HKEY_LOCAL_MACHINE\\" + kHelp][""].erase("KLARBORT.HLP");
    after["HKEY_LOCAL_MACHINE\\" + appPath].clear();
    // Sounds, icons and others lose their data, not their values: each marked value is left as an
    // empty REG_SZ.
    after["HKEY_CURRENT_USER\\" + soundApp]["KlarboRTEvent\\.current"][""] = {REG_SZ, Sz("")};
    after["HKEY_CLASSES_ROOT\\KlarboRT.Icon"]["DefaultIcon"][""] = {REG_SZ, Sz("")};
    after["HKEY_CURRENT_USER\\" + others][""][""] = {REG_SZ, Sz("")};
    after["HKEY_CURRENT_USER\\" + others][""]["Tool \"x\""] = {REG_SZ, Sz("")};
    // Guards against an expectation that would pass without any deletion at all.
    ASSERT_NE(after, before);

    DeleteMarkedRegistryEntries();

    expectState(after);
    EXPECT_EQ(steps, marked);
    // A finished run removes every category item, including those with unmarked rows.
    EXPECT_EQ(view.ItemCount(), 0);
    EXPECT_TRUE(dialogs.shown.empty());
    // Neither configured nor unattended, the run puts its backup under ProgramDir.
    EXPECT_EQ(BackupDir, folder.Path() + "\\BACKUP");
    // After success the working backup file is gone; its content lives on under the dated name.
    EXPECT_FALSE(FileExists(BackupFilePath(kBackupFile)));
    ASSERT_TRUE(FileExists(DatedBackup()));
    const std::string backup = ReadWholeFile(DatedBackup());
    // The backup is REGEDIT4 text and holds no NUL character.
    EXPECT_EQ(backup.rfind("REGEDIT4\r\n", 0), 0u);
    EXPECT_EQ(backup.find('\0'), std::string::npos);
    // Three values of one key share a single section of the backup rather than getting one section
    // each.
    EXPECT_EQ(SectionCount(backup, "HKEY_LOCAL_MACHINE\\" + kSharedDlls), 1);

    // Importing the backup must bring back the whole snapshot, types and subkeys included.
    ImportRegFile(DatedBackup());
    expectState(before);
}

TEST_F(RegistryDeletion, AFailedKeyExportIsRetriedAtTheNextValueAndEarlierValuesStay)
{
    for (const char* name : {"KlarboOnce1", "KlarboOnce2", "KlarboOnce3"})
        reg.Sz(HKEY_LOCAL_MACHINE, kRun, name, "C:\\MISSING\\ONCE.EXE");
    const std::string failedOnce = folder.Path() + "\\failed-once";
    ScopedEnvironment mode(kFakeEditorMode, "fail-first");
    ScopedEnvironment state(kFakeEditorState, failedOnce);
    SetRegistryEditorForTesting(StandInEditor(folder), 0);
    Category(kRegAutostart,
             {{"KlarboOnce1", "C:\\MISSING\\ONCE.EXE"},
              {"KlarboOnce2", "C:\\MISSING\\ONCE.EXE"},
              {"KlarboOnce3", "C:\\MISSING\\ONCE.EXE"}},
             {1, 1, 1});

    DeleteMarkedRegistryEntries();

    // Proves the failure path was taken rather than every export succeeding.
    EXPECT_TRUE(FileExists(failedOnce));
    EXPECT_TRUE(RegistryFixture::ValueExists(HKEY_LOCAL_MACHINE, kRun, "KlarboOnce1"));
    EXPECT_FALSE(RegistryFixture::ValueExists(HKEY_LOCAL_MACHINE, kRun, "KlarboOnce2"));
    EXPECT_FALSE(RegistryFixture::ValueExists(HKEY_LOCAL_MACHINE, kRun, "KlarboOnce3"));
    const std::string backup = ReadWholeFile(DatedBackup());
    // The retried export yields one Run section holding the two values deleted after it.
    EXPECT_EQ(SectionCount(backup, "HKEY_LOCAL_MACHINE\\" + kRun), 1);
    EXPECT_NE(backup.find("\"KlarboOnce2\""), std::string::npos);
    EXPECT_NE(backup.find("\"KlarboOnce3\""), std::string::npos);
}

// An unattended run stopped while exporting the third of five rows finishes that row only; the
// last two stay, and the stop renames the working backup to its dated name.
TEST_F(RegistryDeletion, SaverStoppedDuringTheThirdEntrysExportFinishesThatEntryOnly)
{
    UnattendedMode = 1;
    RegDeleteRunning = 1;
    std::vector<std::vector<std::string>> rows;
    for (int i = 1; i <= 5; ++i)
    {
        const std::string name = "klarbostop" + std::to_string(i) + ".exe";
        reg.Sz(HKEY_LOCAL_MACHINE, kAppPaths + "\\" + name, "", "C:\\MISSING\\X.EXE");
        rows.push_back({name, "C:\\MISSING\\X.EXE"});
    }
    Category(kRegAppPaths, rows, {1, 1, 1, 1, 1});
    // Outside the exports the deletion pumps once at the category and once before each row: the fourth
    // such pump comes before the third row, whose export then sees the user's input.
    int pumpsOutside = 0;
    // With a zero interval every pump calls the hook, so the count of pumps outside exports is
    // exact.
    tk::Application::Instance().SetPumpInterval(0);
    tk::Application::Instance().SetPumpHook([&] {
        if (!RegistryExportUnderWay())
            ++pumpsOutside;
        else if (pumpsOutside == 4 && !StopRequested)
        {
            // Sets the stop flag and, as the run is still marked running, renames the working
            // backup at once.
            StopRequested = 1;
            if (RegDeleteRunning)
                RenameRegistryBackup();
        }
    });

    DeleteMarkedRegistryEntries();

    for (int i = 1; i <= 5; ++i)
    {
        SCOPED_TRACE(i);
        // Rows 1 to 3 are gone and rows 4 and 5 remain.
        EXPECT_EQ(RegistryFixture::KeyExists(HKEY_LOCAL_MACHINE,
                                             kAppPaths + "\\klarbostop" + std::to_string(i) + ".exe"),
                  i > 3);
    }
    // The run clears its running flag even when stopped.
    EXPECT_EQ(RegDeleteRunning, 0);
    // A stopped run leaves the category item in the view.
    EXPECT_EQ(view.ItemCount(), 1);
    EXPECT_EQ(BackupDir, MainProgramDir + "\\BACKUP");
    // After the rename only the dated file is in the folder.
    ASSERT_EQ(FilesIn(BackupDir), std::vector<std::string>{BackupFileName + ".reg"});
    const std::string backup = ReadWholeFile(DatedBackup());
    // Sections for rows 1 to 3, none for row 4, which was never exported.
    for (int i = 1; i <= 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(SectionCount(backup, "HKEY_LOCAL_MACHINE\\" + kAppPaths + "\\klarbostop" + std::to_string(i) +
                                           ".exe"),
                  i <= 3 ? 1 : 0);
    }
}

TEST_F(RegistryDeletion, SaverStoppedBeforeTheDeletionOnlyPreparesTheFolder)
{
    // A stop requested before the run leaves the entry and the view item, yet the BACKUP folder is
    // already created, and it is empty.
    UnattendedMode = 1;
    StopRequested = 1;
    reg.Sz(HKEY_LOCAL_MACHINE, kAppPaths + "\\klarbostop.exe", "", "C:\\MISSING\\X.EXE");
    Category(kRegAppPaths, {{"klarbostop.exe", "C:\\MISSING\\X.EXE"}}, {1});

    DeleteMarkedRegistryEntries();

    EXPECT_TRUE(RegistryFixture::KeyExists(HKEY_LOCAL_MACHINE, kAppPaths + "\\klarbostop.exe"));
    EXPECT_EQ(view.ItemCount(), 1);
    EXPECT_TRUE(FolderExists(MainProgramDir + "\\BACKUP"));
    EXPECT_TRUE(FilesIn(MainProgramDir + "\\BACKUP").empty());
}

TEST_F(RegistryDeletion, TwoRunsInOneMinuteKeepBothBackups)
{
    // Two quick runs must not overwrite each other's dated backup.
    std::vector<std::string> names;
    for (int run = 1; run <= 2; ++run)
    {
        const std::string name = "klarbotwice" + std::to_string(run) + ".exe";
        reg.Sz(HKEY_LOCAL_MACHINE, kAppPaths + "\\" + name, "", "C:\\MISSING\\X.EXE");
        Category(kRegAppPaths, {{name, "C:\\MISSING\\X.EXE"}}, {1});
        DeleteMarkedRegistryEntries();
        EXPECT_FALSE(RegistryFixture::KeyExists(HKEY_LOCAL_MACHINE, kAppPaths + "\\" + name));
        EXPECT_EQ(SectionCount(ReadWholeFile(DatedBackup()), "HKEY_LOCAL_MACHINE\\" + kAppPaths + "\\" + name), 1);
        names.push_back(BackupFileName + ".reg");
    }
    EXPECT_NE(names[0], names[1]);
    // The folder holds both dated backups and kScratchFile; the comparison relies on FilesIn
    // listing names in sorted order.
    std::vector<std::string> expected{names[0], names[1], kScratchFile};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FilesIn(BackupDir), expected);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(RegistryDeletion, TheConfiguredFolderIsCreatedAndALeftoverBackupKeepsADatedName)
{
    // The folder named by the product key's Path value is created with all its parents even when
    // nothing is marked. A .reg file found there is renamed, not overwritten or deleted.
    const std::string dir = folder.Path() + "\\from registry\\deep\\BACKUP";
    reg.Sz(HKEY_LOCAL_MACHINE, kProductKey, "Path", dir);
    reg.Sz(HKEY_LOCAL_MACHINE, kAppPaths + "\\klarbokeep.exe", "", "C:\\MISSING\\X.EXE");
    // Each run offers one unmarked row and an empty category, so nothing is deleted and no step is
    // counted.
    const auto run = [&] {
        view.Clear();
        Category(kRegAppPaths, {{"klarbokeep.exe", "C:\\MISSING\\X.EXE"}}, {0});
        Category(kRegFonts, {}, {});
        DeleteMarkedRegistryEntries();
    };

    run();
    // BackupDir comes from the configured value, not from ProgramDir.
    EXPECT_EQ(BackupDir, dir);
    EXPECT_TRUE(FolderExists(dir));
    // No backup file is written when nothing was deleted.
    EXPECT_TRUE(FilesIn(dir).empty());

    // Left by a run whose rename failed: the only backup of what that run deleted.
    const std::string leftover = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Earlier]\r\n\"a\"=\"b\"\r\n";
    WriteWholeFile(dir + "\\1.reg", leftover);
    SYSTEMTIME saturday{};
    saturday.wYear = 2001;
    saturday.wMonth = 12;
    saturday.wDay = 29;
    saturday.wMinute = 9;
    // The leftover's last-write time decides the name it gets.
    SetLastWriteLocal(dir + "\\1.reg", saturday);
    run();
    // The leftover keeps its content under a name built from that time, and it is the only file in
    // the folder.
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"sa122920010009.reg"});
    EXPECT_EQ(ReadWholeFile(dir + "\\sa122920010009.reg"), leftover);

    EXPECT_TRUE(RegistryFixture::KeyExists(HKEY_LOCAL_MACHINE, kAppPaths + "\\klarbokeep.exe"));
    // Nothing marked means no progress steps, yet the finished run still empties the view.
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(view.ItemCount(), 0);
    EXPECT_TRUE(dialogs.shown.empty());
}

// Marked file-type rows delete their extension keys. The type key named in a row goes only when no
// other extension names it, compared without regard to case, and the name holds no backslash.
TEST_F(RegistryDeletion, AFileTypesKeyGoesOnlyWhenNoExtensionNamesItAndItIsOneKeyName)
{
    // Two extensions name the same type in different case, so deleting the first keeps the type
    // key.
    reg.Sz(HKEY_CLASSES_ROOT, ".klarboa", "", "KlarboShared");
    reg.Sz(HKEY_CLASSES_ROOT, ".klarbob", "", "klarboSHARED");
    reg.Sz(HKEY_CLASSES_ROOT, "KlarboShared\\shell\\open\\command", "", "C:\\MISSING\\S.EXE");
    // A type name with a backslash names a nested key, which stays.
    reg.Sz(HKEY_CLASSES_ROOT, ".klarboc", "", "KlarboNested\\Sub");
    reg.Sz(HKEY_CLASSES_ROOT, "KlarboNested\\Sub", "", "nested");
    // An extension whose row has no type name still has its own key removed.
    reg.Sz(HKEY_CLASSES_ROOT, ".klarbod\\shell\\open\\command", "", "C:\\MISSING\\D.EXE");
    Category(kRegFileTypes,
             {{"KlarboShared", ".klarboa", "C:\\MISSING\\S.EXE"},
              {"KlarboNested\\Sub", ".klarboc", "C:\\MISSING\\N.EXE"},
              {"", ".klarbod", "C:\\MISSING\\D.EXE"}},
             {1, 1, 1});
    DeleteMarkedRegistryEntries();
    for (const char* gone : {".klarboa", ".klarboc", ".klarbod"})
        EXPECT_FALSE(RegistryFixture::KeyExists(HKEY_CLASSES_ROOT, gone)) << gone;
    EXPECT_TRUE(RegistryFixture::KeyExists(HKEY_CLASSES_ROOT, ".klarbob"));
    EXPECT_TRUE(RegistryFixture::KeyExists(HKEY_CLASSES_ROOT, "KlarboShared\\shell\\open\\command"));
    EXPECT_TRUE(RegistryFixture::KeyExists(HKEY_CLASSES_ROOT, "KlarboNested\\Sub"));

    // The last extension that names the type takes it along.
    view.Clear();
    // Now the last extension naming the shared type goes, and the type key goes with it.
    Category(kRegFileTypes, {{"klarboSHARED", ".klarbob", "C:\\MISSING\\S.EXE"}}, {1});
    DeleteMarkedRegistryEntries();
    EXPECT_FALSE(RegistryFixture::KeyExists(HKEY_CLASSES_ROOT, ".klarbob"));
    EXPECT_FALSE(RegistryFixture::KeyExists(HKEY_CLASSES_ROOT, "KlarboShared"));
}

// Another program removed the extension's key since the search; the type's key is still there.
TEST_F(RegistryDeletion, AFileTypeWhoseExtensionWentCountsAsChangedWhenItsTypesKeyIsHandled)
{
    // Each case deletes a row whose extension key was never created, so only the type key can
    // change.
    struct Case
    {
        const char* what;
        bool namedElsewhere; // another extension names the type
        bool backupFails;
        // The count of entries the run reports as left unchanged.
        int unchanged;
        bool typeStays;
    };
    const Case cases[] = {
        {"the type's key is backed up and goes", false, false, 0, false},
        {"another extension keeps the type", true, false, 0, true},
        {"the type's key cannot be backed up", false, true, 1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Recreated on each pass; the end of the loop removes it again.
        reg.Sz(HKEY_CLASSES_ROOT, "KlarboLoneType\\shell\\open\\command", "", "C:\\MISSING\\LONE.EXE %1");
        if (c.namedElsewhere)
            reg.Sz(HKEY_CLASSES_ROOT, ".klarbokeeps", "", "KlarboLoneType");
        // A missing editor makes the type key's export fail, so the key must not be deleted.
        if (c.backupFails)
            SetRegistryEditorForTesting("C:\\windows\\no-such-editor.exe", 2000);
        view.Clear();
        Category(kRegFileTypes, {{"KlarboLoneType", ".klarbolone", "C:\\MISSING\\LONE.EXE"}}, {1});
        std::vector<RegFinding> changed;
        // A handled type key, whether deleted or kept because another extension names it, reports
        // the row as changed; only the failed backup leaves it unchanged and unreported.
        EXPECT_EQ(DeleteMarkedRegistryEntries(&changed).unchanged, c.unchanged);
        EXPECT_EQ(changed.size(), c.unchanged == 0 ? 1u : 0u);
        EXPECT_EQ(RegistryFixture::KeyExists(HKEY_CLASSES_ROOT, "KlarboLoneType"), c.typeStays);
        if (!c.typeStays)
        {
            // A deleted type key must appear in the backup.
            EXPECT_NE(ReadWholeFile(DatedBackup()).find("[HKEY_CLASSES_ROOT\\KlarboLoneType]"), std::string::npos);
        }
        // Undoes this pass's editor and keys so the next case starts from the same state.
        SetRegistryEditorForTesting("", 0);
        RegistryFixture::RemoveKey(HKEY_CLASSES_ROOT, ".klarbokeeps");
        RegistryFixture::RemoveKey(HKEY_CLASSES_ROOT, "KlarboLoneType");
    }
}

// An extension key whose name holds a letter the code page lacks is listed with "?", and no open by that
// name finds it: it may well name the type, which then stays after its other extension goes.
TEST_F(RegistryDeletion, AFileTypeStaysWhileAnExtensionThatNoNameReachesMayNameIt)
{
    struct Case
    {
        const char* what;
        std::wstring unreached; // an extension key made through the wide calls; none when empty
        bool typeStays;
    };
    // The first case has no extra extension; each further case adds one whose name uses letters
    // outside the code page.
    std::vector<Case> cases = {{"no other extension", L"", false}};
    for (const auto& letters : LettersBeyondTheCodePage())
        cases.push_back({letters.what, L"." + letters.letters + L"xt", true});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RegistryFixture types;
        types.Sz(HKEY_CLASSES_ROOT, ".klarbonamed", "", "KlarboNamedType");
        types.Sz(HKEY_CLASSES_ROOT, "KlarboNamedType\\shell\\open\\command", "", "C:\\MISSING\\NAMED.EXE %1");
        // Made through the wide calls because its name cannot be spelled in 8-bit text.
        if (!c.unreached.empty())
            types.WideKey(HKEY_CLASSES_ROOT, "", c.unreached, L"KlarboNamedType");
        view.Clear();
        Category(kRegFileTypes, {{"KlarboNamedType", ".klarbonamed", "C:\\MISSING\\NAMED.EXE"}}, {1});

        std::vector<RegFinding> changed;
        // Each case reports the row as changed, since the marked extension goes either way; only
        // the type key differs between the cases.
        EXPECT_EQ(DeleteMarkedRegistryEntries(&changed).unchanged, 0);

        EXPECT_EQ(changed.size(), 1u);
        EXPECT_FALSE(RegistryFixture::KeyExists(HKEY_CLASSES_ROOT, ".klarbonamed"));
        // The type stays whenever such an unreachable extension exists, since nothing rules out
        // that it names the type.
        EXPECT_EQ(RegistryFixture::KeyExists(HKEY_CLASSES_ROOT, "KlarboNamedType\\shell\\open\\command"),
                  c.typeStays);
    }
}

// Windows lets no one change some keys (those of the system's own classes, for one): the entry is backed
// up, and then its key or value stays as it was. It counts apart from those never backed up, is not
// reported as changed, and the run goes on with the next entry.
TEST_F(RegistryDeletion, AnEntryThatTheSystemKeepsCountsAsRefusedAndStays)
{
    // Three kinds of entry, each under a key made read-only, are tried once interactively and once
    // unattended, with a deletable app path marked beside them to show the run carries on.
    const std::string clsid = "{6B1A7C00-4444-4000-8000-000000000001}";
    const std::string icon = "KlarboKept.Icon\\DefaultIcon";
    struct Case
    {
        const char* what;
        int category;
        std::vector<std::string> row;
        HKEY root; // the key that refuses changes
        std::string key;
        std::string inBackup;
    };
    const Case cases[] = {
        {"a class key with its server's key", kRegCom, {"Klarbo kept class", clsid, "C:\\MISSING\\KEPT.DLL"},
         HKEY_CLASSES_ROOT, "CLSID\\" + clsid, "[HKEY_CLASSES_ROOT\\CLSID\\" + clsid + "]"},
        {"an autostart value", kRegAutostart, {"KlarboKept", "C:\\MISSING\\KEPT.EXE"}, HKEY_LOCAL_MACHINE, kRun,
         "\"KlarboKept\"=\"C:\\\\MISSING\\\\KEPT.EXE /q\""},
        {"an icon's default value, emptied", kRegIcons, {"DefaultIcon", icon, "C:\\MISSING\\KEPT.DLL"},
         HKEY_CLASSES_ROOT, icon, "[HKEY_CLASSES_ROOT\\" + icon + "]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RegistryFixture kept;
        kept.Sz(HKEY_CLASSES_ROOT, "CLSID\\" + clsid + "\\InprocServer32", "", "C:\\MISSING\\KEPT.DLL");
        kept.Sz(HKEY_LOCAL_MACHINE, kRun, "KlarboKept", "C:\\MISSING\\KEPT.EXE /q");
        kept.Sz(HKEY_CLASSES_ROOT, icon, "", "C:\\MISSING\\KEPT.DLL,2");
        // Made read-only after the values are written; the snapshot taken next is what must
        // survive both passes.
        kept.ReadOnly(c.root, c.key);
        const RegTree before = SnapshotKey(c.root, c.key);
        for (const uint8_t unattended : {0, 1})
        {
            SCOPED_TRACE(unattended ? "saver" : "Klarbo");
            UnattendedMode = unattended;
            // Rewritten on each pass because the previous pass deleted it.
            kept.Sz(HKEY_LOCAL_MACHINE, kAppPaths + "\\klarbogoes.exe", "", "C:\\MISSING\\GOES.EXE");
            view.Clear();
            Category(c.category, {c.row}, {1});
            Category(kRegAppPaths, {{"klarbogoes.exe", "C:\\MISSING\\GOES.EXE"}}, {1});

            std::vector<RegFinding> changed;
            const RegDeletionOutcome outcome = DeleteMarkedRegistryEntries(&changed);

            std::vector<int> changedCategories;
            for (const RegFinding& finding : changed)
                changedCategories.push_back(finding.category);
            // refused counts the kept entry apart from unchanged, which counts entries never
            // backed up.
            EXPECT_EQ(outcome.unchanged, 0);
            EXPECT_EQ(outcome.refused, 1);
            // Only the app path row comes back as changed.
            EXPECT_EQ(changedCategories, std::vector<int>{kRegAppPaths});
            EXPECT_FALSE(RegistryFixture::KeyExists(HKEY_LOCAL_MACHINE, kAppPaths + "\\klarbogoes.exe"));
            EXPECT_EQ(SnapshotKey(c.root, c.key), before);
            // The refused entry was still exported before the attempt.
            EXPECT_NE(ReadWholeFile(DatedBackup()).find(c.inBackup), std::string::npos);
        }
    }
}

TEST_F(RegistryDeletion, AnEntryWhoseKeyPathCannotStandOnTheEditorsCommandLineStays)
{
    // A quote in the key name would split the path into two arguments on the editor's command
    // line. The entry is therefore neither exported nor deleted, though it still counts one step
    // and leaves no working backup.
    const std::string quoted = "klarbo\" \"HKEY_CURRENT_USER\\Software.exe";
    reg.Sz(HKEY_LOCAL_MACHINE, kAppPaths + "\\" + quoted, "", "C:\\MISSING\\X.EXE");
    Category(kRegAppPaths, {{quoted, "C:\\MISSING\\X.EXE"}}, {1});
    DeleteMarkedRegistryEntries();
    EXPECT_TRUE(RegistryFixture::KeyExists(HKEY_LOCAL_MACHINE, kAppPaths + "\\" + quoted));
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(FileExists(BackupFilePath(kBackupFile)));
}

TEST_F(RegistryDeletion, AFileErrorEndsTheRunAtThatEntry)
{
    // In both modes a write failure at the second entry ends the run there: interactive mode
    // throws BackupFileError and unattended mode returns, and the first entry's change and its
    // backup stay.
    const std::string key = "Software\\KlarboFileError";
    for (const uint8_t unattended : {0, 1})
    {
        SCOPED_TRACE(unattended ? "saver" : "Klarbo");
        UnattendedMode = unattended;
        // A separate folder per mode, so the directory blocking the merge file in the first pass
        // cannot affect the second.
        ProgramDir = MainProgramDir = folder.Folder(unattended ? "saver" : "klarbo");
        reg.Sz(HKEY_CURRENT_USER, key, "a", "C:\\MISSING\\A.EXE");
        reg.Sz(HKEY_CURRENT_USER, key, "b", "C:\\MISSING\\B.EXE");
        view.Clear();
        Category(kRegOthers,
                 {{"a", "HKEY_CURRENT_USER\\" + key, "C:\\MISSING\\A.EXE"},
                  {"b", "HKEY_CURRENT_USER\\" + key, "C:\\MISSING\\B.EXE"}},
                 {1, 1});
        // Before the second entry the merge's output file becomes impossible to write.
        onStep = [&](int step) {
            // On even steps a directory is created where the merge file goes, so writing that file
            // fails.
            if (step % 2 == 0)
                CreateDirectoryA(BackupFilePath(kMergeFile).c_str(), nullptr);
        };
        std::vector<RegFinding> changed;
        if (unattended)
        {
            EXPECT_NO_THROW(DeleteMarkedRegistryEntries(&changed));
        }
        else
        {
            EXPECT_THROW(DeleteMarkedRegistryEntries(&changed), BackupFileError);
        }
        // Others entries are emptied, not removed: "a" reads back empty and "b" keeps its data.
        EXPECT_EQ(RegReadStr(HKEY_CURRENT_USER, key, "a"), "");
        EXPECT_EQ(RegReadStr(HKEY_CURRENT_USER, key, "b"), "C:\\MISSING\\B.EXE");
        EXPECT_EQ(view.ItemCount(), 1);
        // The caller learns which entry went before the error.
        ASSERT_EQ(changed.size(), 1u);
        EXPECT_EQ(changed[0].category, kRegOthers);
        EXPECT_EQ(changed[0].row, 0);
        // The working backup file, not renamed after the error, holds "a" and not "b".
        const std::string backup = ReadWholeFile(BackupFilePath(kBackupFile));
        EXPECT_NE(backup.find("\"a\"=\"C:\\\\MISSING\\\\A.EXE\""), std::string::npos);
        EXPECT_EQ(backup.find("\"b\"="), std::string::npos);
    }
}

// Rows of a result set whose first text begins with "klarbo" (without regard to case).
std::vector<std::vector<std::string>> KlarboRows(const ScanResultSet& set)
{
    // Each kept row is all of its lists' texts, in list order.
    std::vector<std::vector<std::string>> rows;
    for (int row = 0; row < set.RowCount(); ++row)
    {
        // Rows whose first text does not start with that prefix, in any case, are skipped.
        if (UpperCase(set.Text(0, row)).rfind("KLARBO", 0) != 0)
            continue;
        std::vector<std::string> texts;
        for (int list = 0; list < set.ListCount(); ++list)
            texts.push_back(set.Text(list, row));
        rows.push_back(texts);
    }
    return rows;
}

// Entries whose names or data hold letters outside the code page look like "?" to the 8-bit calls.
// The scanners must not list them and the deletion must leave them, while their ordinary
// neighbours in the same keys must still be found, deleted and restored.
TEST_F(RegistryDeletion, NamesBeyondTheCodePageAreNeitherReportedNorTouchedAndTheirNeighboursStillGo)
{
    const std::wstring program = L"\u041f\u0420\u041e\u0413\u0420\u0410\u041c\u041c\u0410"; // ПРОГРАММА
    ASSERT_TRUE(MakeUnicodeFolder(folder.Path(), program));
    ASSERT_TRUE(MakeUnicodeFile(folder.Path(), program + L"\\app.exe"));
    ASSERT_TRUE(MakeUnicodeFile(folder.Path(), program + L"\\KLARBOUNI.HLP"));
    const std::wstring wideFolder = Widen(folder.Path()) + L"\\" + program;

    // Healthy entries whose file lies in that folder, and orphaned ones whose own name the code page
    // cannot hold: the 8-bit calls see "?" in each.
    struct OddEntry
    {
        std::string key;
        std::wstring subkey; // a key of its own, holding the text as its default value
        std::wstring value;
        std::wstring data;
        // The full key of an entry: its parent key plus the subkey for a subkey entry, or the
        // parent alone for a value.
        std::wstring Key() const { return Widen(key) + (subkey.empty() ? L"" : L"\\" + subkey); }
    };
    const std::vector<OddEntry> oddEntries = {
        {kRun, L"", L"KlarboUniProg", L"\"" + wideFolder + L"\\app.exe\" /x"},
        {kRun, L"", L"KlarboUni\u0416", L"C:\\MISSING\\UNI.EXE"},
        {kHelp, L"", L"KLARBOUNI.HLP", wideFolder},
        {kAppPaths, L"klarbouni.exe", L"", wideFolder + L"\\app.exe"},
        {kAppPaths, L"klarbo\u0416.exe", L"", L"C:\\MISSING\\X.EXE"},
    };
    // A sound event whose key also holds such a text: only its default value is emptied.
    const std::string sound = kSounds + "\\KlarboUniApp\\KlarboUniEvent\\.current";
    for (const OddEntry& e : oddEntries)
    {
        // Values go straight into the named key; subkey entries get a key of their own with the
        // text as its default value.
        if (e.subkey.empty())
            reg.WideSz(HKEY_LOCAL_MACHINE, e.key, e.value, e.data);
        else
            reg.WideKey(HKEY_LOCAL_MACHINE, e.key, e.subkey, e.data);
    }
    reg.WideSz(HKEY_CURRENT_USER, sound, L"Note", L"\u0416");
    // Each odd entry and the sound's Note must read back exactly as written, through the wide
    // calls.
    const auto expectOddEntriesUntouched = [&] {
        for (const OddEntry& e : oddEntries)
        {
            std::wstring data;
            EXPECT_TRUE(RegistryFixture::ReadWideSz(HKEY_LOCAL_MACHINE, e.Key(), e.value, data));
            EXPECT_TRUE(data == e.data);
        }
        std::wstring note;
        EXPECT_TRUE(RegistryFixture::ReadWideSz(HKEY_CURRENT_USER, Widen(sound), L"Note", note));
        EXPECT_TRUE(note == L"\u0416");
    };

    // Their orphaned neighbours in the same keys.
    reg.Sz(HKEY_LOCAL_MACHINE, kRun, "KlarboUniOrphan", "C:\\MISSING\\ORPHAN.EXE /q");
    reg.Sz(HKEY_LOCAL_MACHINE, kHelp, "KLARBOGONE.HLP", "C:\\MISSING\\");
    reg.Sz(HKEY_LOCAL_MACHINE, kAppPaths + "\\klarbogone.exe", "", "C:\\MISSING\\KLARBOGONE.EXE");
    reg.Sz(HKEY_LOCAL_MACHINE, kAppPaths + "\\klarbogone.exe", "Path", "C:\\MISSING");
    reg.Sz(HKEY_CURRENT_USER, sound, "", "C:\\MISSING\\DING.WAV");
    // The neighbours' state: three values by type and bytes, keyed by key and value name, plus the
    // app path's subtree.
    const auto neighbours = [&] {
        std::map<std::string, std::pair<DWORD, std::string>> values;
        for (const auto& [root, key, value] : {std::tuple(HKEY_LOCAL_MACHINE, kRun, "KlarboUniOrphan"),
                                               std::tuple(HKEY_LOCAL_MACHINE, kHelp, "KLARBOGONE.HLP"),
                                               std::tuple(HKEY_CURRENT_USER, sound, "")})
        {
            DWORD type = 0;
            std::string bytes;
            if (RegistryFixture::ReadRaw(root, key, value, type, bytes))
                values[key + "\\" + value] = {type, bytes};
        }
        return std::pair(values, SnapshotKey(HKEY_LOCAL_MACHINE, kAppPaths + "\\klarbogone.exe"));
    };
    const auto before = neighbours();
    // All three values and the app path key exist before the first run.
    ASSERT_EQ(before.first.size(), 3u);
    ASSERT_FALSE(before.second.empty());

    // Set while the scanners run here; TearDown clears it.
    LinkCheckDrives[2] = 1;
    for (const uint8_t unattended : {0, 1})
    {
        SCOPED_TRACE(unattended ? "saver" : "Klarbo");
        UnattendedMode = unattended;
        view.Clear();
        ScanAutostartEntries();
        ScanHelpFiles();
        ScanAppPaths();
        ScanSystemSounds();

        using Rows = std::vector<std::vector<std::string>>;
        // The autostart path is the data up to its arguments, so "C:\MISSING\ORPHAN.EXE /q"
        // becomes "C:\MISSING\ORPHAN.EXE " with the space kept. The help path joins the value's
        // folder "C:\MISSING\" and its name.
        EXPECT_EQ(KlarboRows(AutostartResult), (Rows{{"KlarboUniOrphan", "C:\\MISSING\\ORPHAN.EXE "}}));
        EXPECT_EQ(KlarboRows(HelpResult), (Rows{{"KLARBOGONE.HLP", "C:\\MISSING\\KLARBOGONE.HLP"}}));
        EXPECT_EQ(KlarboRows(AppPathsResult), (Rows{{"klarbogone.exe", "C:\\MISSING\\KLARBOGONE.EXE"}}));
        EXPECT_EQ(KlarboRows(SoundsResult), (Rows{{"KlarboUniEvent", "C:\\MISSING\\DING.WAV", "KlarboUniApp"}}));
        for (ScanResultSet* set : {&AutostartResult, &HelpResult, &AppPathsResult, &SoundsResult})
        {
            // Only the neighbours go: entries of the prefix's own stay out of this test.
            for (int row = 0; row < set->RowCount(); ++row)
            {
                // No text of any row may hold "?", since such a row would come from a name the
                // 8-bit calls misread.
                for (int list = 0; list < set->ListCount(); ++list)
                    EXPECT_EQ(set->Text(list, row).find('?'), std::string::npos) << set->Text(list, row);
                // Every row gets a mark, so rows from the prefix's own entries are explicitly left
                // unmarked.
                set->Marks()[static_cast<size_t>(row)] = UpperCase(set->Text(0, row)).rfind("KLARBO", 0) == 0;
            }
        }

        DeleteMarkedRegistryEntries();

        const auto after = neighbours();
        using Values = std::map<std::string, std::pair<DWORD, std::string>>;
        // Only the sound's default value remains, emptied to a REG_SZ of one NUL byte; the Run and
        // help values are gone.
        EXPECT_EQ(after.first, (Values{{sound + "\\", {REG_SZ, std::string(1, '\0')}}}));
        EXPECT_TRUE(after.second.empty());
        expectOddEntriesUntouched();
        // The file the healthy entries point to is left in place.
        EXPECT_TRUE(UnicodeFileExists(folder.Path(), program + L"\\app.exe"));

        // The backup gives back exactly what went, and nothing it holds touches the odd entries.
        ASSERT_TRUE(FileExists(DatedBackup()));
        const std::string backup = ReadWholeFile(DatedBackup());
        EXPECT_EQ(backup.rfind("REGEDIT4\r\n", 0), 0u);
        // A "?" in the backup would mean a misread name had been written out.
        EXPECT_EQ(backup.find('?'), std::string::npos);
        ImportRegFile(DatedBackup());
        EXPECT_EQ(neighbours(), before);
        expectOddEntriesUntouched();
    }
}

// The registry allows in names what no file name may hold: such entries are found, and the backup gives
// each back under exactly its name.
TEST_F(RegistryDeletion, NamesHoldingWhatNoFileNameMayHoldAreFoundDeletedAndRestoredExactly)
{
    // The same names go into the Run key and, as values, into an others key. A subkey whose name
    // holds quotes and characters that file names forbid holds one more value.
    const std::string others = "Software\\KlarboOddNames";
    const std::string oddKey = "Klarbo \"Odd\" <|>*";
    const std::string names[] = {"Tools \"Beta\" Agent\\Start", "Klarbo<", "Klarbo>", "Klarbo|", "Klarbo*",
                                 "Klarbo\\Sub", "Klarbo \\\"\\"};
    for (const std::string& name : names)
    {
        reg.Sz(HKEY_LOCAL_MACHINE, kRun, name, "C:\\MISSING\\AGENT.EXE /start");
        reg.Sz(HKEY_CURRENT_USER, others, name, "C:\\MISSING\\AGENT.EXE");
    }
    reg.Sz(HKEY_CURRENT_USER, others + "\\" + oddKey, "Klarbo", "C:\\MISSING\\AGENT.EXE");
    const auto snapshot = [&] {
        return std::pair(SnapshotKey(HKEY_LOCAL_MACHINE, kRun), SnapshotKey(HKEY_CURRENT_USER, others));
    };
    const auto before = snapshot();
    // Run values are deleted outright; others values are emptied.
    auto after = before;
    for (const std::string& name : names)
    {
        after.first[""].erase(name);
        after.second[""][name] = {REG_SZ, Sz("")};
    }
    after.second[oddKey]["Klarbo"] = {REG_SZ, Sz("")};
    std::vector<std::string> autostartNames(std::begin(names), std::end(names));
    std::sort(autostartNames.begin(), autostartNames.end());
    std::vector<std::string> otherNames = autostartNames;
    // The others scan also finds the value inside the odd subkey, which adds one more expected
    // name.
    otherNames.insert(otherNames.begin(), "Klarbo");

    // Each is found, and only ours are marked.
    const auto markOurs = [](ScanResultSet& set, const std::string& path, const std::vector<std::string>& expected) {
        // A row is ours when its second or third text equals the given path; only those rows are
        // marked, and their sorted names must equal the expected list.
        std::vector<std::string> found;
        for (int row = 0; row < set.RowCount(); ++row)
        {
            const bool ours = set.Text(1, row) == path || set.Text(2, row) == path;
            set.Marks()[static_cast<size_t>(row)] = ours;
            if (ours)
                found.push_back(set.Text(0, row));
        }
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected);
    };

    LinkCheckDrives[2] = 1;
    for (const uint8_t unattended : {0, 1})
    {
        SCOPED_TRACE(unattended ? "saver" : "Klarbo");
        UnattendedMode = unattended;
        view.Clear();
        ScanAutostartEntries();
        ScanOtherEntries();
        // Autostart rows show the path with its arguments cut off, leaving a trailing space.
        markOurs(AutostartResult, "C:\\MISSING\\AGENT.EXE ", autostartNames);
        markOurs(OthersResult, "C:\\MISSING\\AGENT.EXE", otherNames);

        DeleteMarkedRegistryEntries();

        EXPECT_EQ(snapshot(), after);
        ASSERT_TRUE(FileExists(DatedBackup()));
        const std::string backup = ReadWholeFile(DatedBackup());
        // In .reg text, quotes and backslashes in names are escaped: Tools "Beta" Agent\Start is
        // written as "Tools \"Beta\" Agent\\Start".
        EXPECT_NE(backup.find("\r\n\"Tools \\\"Beta\\\" Agent\\\\Start\"=\"C:\\\\MISSING\\\\AGENT.EXE\"\r\n"),
                  std::string::npos);
        ImportRegFile(DatedBackup());
        // The import gives each name back exactly, in both keys.
        EXPECT_EQ(snapshot(), before);
    }
}

} // namespace
