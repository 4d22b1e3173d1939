/*
 * Tests the registry backup engine against the real current-user registry, a scratch backup folder
 * and recorded message boxes. Value and key exports go to a scratch file whose content ends up in
 * the backup file. Several tests then re-import the backup and compare registry snapshots to show
 * that it restores what was there. Failure cases point the engine at a missing editor or at a copy
 * of this program acting as the editor, and check that the backup keeps its earlier content. Other
 * tests cover dated backup names, renaming after the last write time, deferred renames, choosing
 * the editor under WOW64, and names on code page 932.
 */
#include "engines/registry_backup.h"
#include "engines/regedit4_conversion.h"

#include <gtest/gtest.h>

#include "foundation/registry_helpers.h"
#include "foundation/shared_state.h"
#include "tests/registry_backup/backup_test_support.h"
#include "tests/support/registry_fixture.h"
#include "tests/support/registry_import.h"
#include "tests/support/registry_snapshot.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/unicode_names.h"
#include "tests/support/unicode_names.h"
#include "toolkit/application.h"

namespace
{

// kTestKeyPath is the same key in the full form that export section lines use.
const char* const kTestKey = "Software\\KlarboBackupTest";
const std::string kTestKeyPath = std::string("HKEY_CURRENT_USER\\") + kTestKey;

class RegistryBackup : public ::testing::Test
{
protected:
    // Resets the shared flags and points BackupDir at this test's own scratch folder, so state
    // left by one test cannot reach the next; an empty editor path with 0 is the reset used here
    // and in TearDown.
    void SetUp() override
    {
        UnattendedMode = 0;
        StopRequested = 0;
        RegDeleteRunning = 0;
        BackupDir = folder.Folder("BACKUP");
        BackupFileName.clear();
        SetRegistryEditorForTesting("", 0);
    }
    void TearDown() override
    {
        UnattendedMode = 0;
        RegDeleteRunning = 0;
        SetRegistryEditorForTesting("", 0);
    }
    // These read the backup and scratch files; a missing file reads as an empty string.
    std::string Backup() const { return ReadWholeFile(BackupFilePath(kBackupFile)); }
    std::string Scratch() const { return ReadWholeFile(BackupFilePath(kScratchFile)); }
    bool HasBackup() const { return FileExists(BackupFilePath(kBackupFile)); }

    ScratchFolder folder;
    RegistryFixture reg;
    DialogRecorder dialogs;
};

// Seconds and milliseconds stay zero; the day of week is passed in because the dated names use it
// and nothing here derives it from the date.
SYSTEMTIME Time(WORD year, WORD month, WORD day, WORD dayOfWeek, WORD hour, WORD minute)
{
    SYSTEMTIME t{};
    t.wYear = year;
    t.wMonth = month;
    t.wDay = day;
    t.wDayOfWeek = dayOfWeek;
    t.wHour = hour;
    t.wMinute = minute;
    return t;
}

// ---- key sections ----

TEST(RegistryExportConversion, KeySectionIsFoundWithoutRegardToCaseButNotBelowOrBeside)
{
    // A section matches only as a whole line, ignoring case; the parent key and a shortened last
    // part do not count.
    const std::string text = "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\A\\Run]\r\n\"x\"=\"y\"\r\n";
    EXPECT_TRUE(HoldsKeySection(text, "HKEY_LOCAL_MACHINE\\SOFTWARE\\A\\run"));
    EXPECT_FALSE(HoldsKeySection(text, "HKEY_LOCAL_MACHINE\\Software\\A"));
    EXPECT_FALSE(HoldsKeySection(text, "HKEY_LOCAL_MACHINE\\Software\\A\\Ru"));
}

// ---- dated names ----

TEST_F(RegistryBackup, DatedNamesOfBothPrograms)
{
    // Attended names use a two-letter lower-case day followed by MMDDYYYYHHMM, so Tuesday 2 March
    // 1999 at 14:05 gives tu030219991405. Hours and minutes pad to two digits, as in 0009.
    const SYSTEMTIME tuesday = Time(1999, 3, 2, 2, 14, 5);
    EXPECT_EQ(DatedBackupName(tuesday), "tu030219991405");
    EXPECT_EQ(DatedBackupName(Time(2001, 12, 29, 6, 0, 9)), "sa122920010009");
    EXPECT_EQ(DatedBackupName(Time(2001, 12, 30, 0, 23, 59)), "su123020012359");

    // Unattended names take the user locale's abbreviated day name ("ddd") and order the date
    // DDMMYYYY, so 2 March becomes 0203.
    UnattendedMode = 1;
    char day[80];
    ASSERT_GT(GetDateFormatA(LOCALE_USER_DEFAULT, 0, &tuesday, "ddd", day, sizeof day), 0);
    EXPECT_EQ(DatedBackupName(tuesday), std::string(day) + "020319991405");
    // If the locale's abbreviation were "tu", the two branches could not be told apart.
    EXPECT_NE(std::string(day), "tu");
}

// ---- value export ----

struct ValueCase
{
    // One string value: its name, its data and the exact line it should produce in a REGEDIT4
    // export.
    const char* what;
    std::string name;
    std::string data;
    std::string line;
};

TEST_F(RegistryBackup, ValueLinesEscapeBackslashesAndQuotesAndImportBackUnchanged)
{
    // Backslashes are doubled and double quotes get a backslash, in both name and data, so C:\WIN
    // becomes C:\\WIN; the empty name is written as @.
    const ValueCase cases[] = {
        {"path", "Path", "C:\\WIN\\X.EXE", "\"Path\"=\"C:\\\\WIN\\\\X.EXE\""},
        {"network path", "Net", "\\\\SERVER\\SHARE\\X.EXE", "\"Net\"=\"\\\\\\\\SERVER\\\\SHARE\\\\X.EXE\""},
        {"quotes in name and data", "a\"b", "say \"hi\"", "\"a\\\"b\"=\"say \\\"hi\\\"\""},
        {"default value", "", "C:\\D.EXE", "@=\"C:\\\\D.EXE\""},
        {"8-bit text", "K\xe4se", "\xe4", "\"K\xe4se\"=\"\xe4\""},
    };
    for (const ValueCase& c : cases)
        reg.Sz(HKEY_CURRENT_USER, kTestKey, c.name, c.data);
    // The snapshot is taken after setup, so the import at the end must restore every value.
    const RegTree before = SnapshotKey(HKEY_CURRENT_USER, kTestKey);

    std::string expectedBackup;
    bool first = true;
    for (const ValueCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each value export adds one complete block (header, section and value line) to the
        // backup, so after n exports the backup holds n blocks.
        ASSERT_TRUE(ExportRegistryValue("HKEY_CURRENT_USER", HKEY_CURRENT_USER, kTestKey, c.name));
        const std::string scratch = "REGEDIT4\r\n\r\n[" + kTestKeyPath + "]\r\n" + c.line + "\r\n";
        expectedBackup += scratch;
        EXPECT_EQ(Backup(), expectedBackup);
        if (first)
            EXPECT_EQ(Scratch(), scratch); // the first export is copied and its scratch file stays
        else
            EXPECT_FALSE(FileExists(BackupFilePath(kScratchFile)));
        first = false;
    }

    // Blanking the values keeps their types, so the import must restore exactly the old data for
    // the snapshots to match.
    for (const ValueCase& c : cases)
        ASSERT_TRUE(RegWriteStrKeepType(HKEY_CURRENT_USER, kTestKey, c.name, ""));
    EXPECT_NE(SnapshotKey(HKEY_CURRENT_USER, kTestKey), before);
    ImportRegFile(BackupFilePath(kBackupFile));
    EXPECT_EQ(SnapshotKey(HKEY_CURRENT_USER, kTestKey), before);
}

} // namespace

namespace
{

// Names on code page 932, where the second byte of a character may be a backslash: ソ is 0x83 0x5C.
using RegistryBackupCodePage932 = OnCodePage932<RegistryBackup>;

TEST_F(RegistryBackupCodePage932, OnlyBackslashesOfTheirOwnAreEscapedAndTheValuesImportBackUnchanged)
{
    // Only the backslashes that stand on their own are doubled in the expected lines; a 0x5C
    // trailing byte is copied as it is.
    const std::string soft = Narrow(L"ソ");
    const std::string table = Narrow(L"表示");
    const ValueCase cases[] = {
        {"a name and data ending in a second byte 0x5C", soft, "C:\\" + soft,
         "\"" + soft + "\"=\"C:\\\\" + soft + "\""},
        {"a backslash after such a character", table + "\\", table + "\\X.EXE",
         "\"" + table + "\\\\\"=\"" + table + "\\\\X.EXE\""},
    };
    for (const ValueCase& c : cases)
        reg.Sz(HKEY_CURRENT_USER, kTestKey, c.name, c.data);
    const RegTree before = SnapshotKey(HKEY_CURRENT_USER, kTestKey);
    std::string expectedBackup;
    for (const ValueCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ExportRegistryValue("HKEY_CURRENT_USER", HKEY_CURRENT_USER, kTestKey, c.name));
        expectedBackup += "REGEDIT4\r\n\r\n[" + kTestKeyPath + "]\r\n" + c.line + "\r\n";
        EXPECT_EQ(Backup(), expectedBackup);
    }
    for (const ValueCase& c : cases)
        ASSERT_TRUE(RegWriteStrKeepType(HKEY_CURRENT_USER, kTestKey, c.name, ""));
    ImportRegFile(BackupFilePath(kBackupFile));
    EXPECT_EQ(SnapshotKey(HKEY_CURRENT_USER, kTestKey), before);
}

TEST_F(RegistryBackup, EmptyMissingExpandableMultiLineOrUnconvertibleValuesAreNotBackedUp)
{
    // Empty strings, data with line breaks, REG_EXPAND_SZ, text the code page cannot hold and
    // absent values each make the value export return false, and no backup file is created.
    reg.Sz(HKEY_CURRENT_USER, kTestKey, "empty", "");
    reg.Sz(HKEY_CURRENT_USER, kTestKey, "lines", "C:\\A.EXE\r\nC:\\B.EXE");
    reg.ExpandSz(HKEY_CURRENT_USER, kTestKey, "expand", "%WINDIR%\\X.EXE");
    reg.WideSz(HKEY_CURRENT_USER, kTestKey, L"cyrillic", L"C:\\X.EXE /x \u0416");
    for (const char* name : {"empty", "lines", "expand", "cyrillic", "missing"})
    {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ExportRegistryValue("HKEY_CURRENT_USER", HKEY_CURRENT_USER, kTestKey, name));
    }
    EXPECT_FALSE(HasBackup());
}

TEST_F(RegistryBackup, KeyExportIsEightBitRegedit4ThatRestoresTheKey)
{
    // The key holds each common value type, 8-bit text, a subkey and 40 binary bytes; at three
    // characters per byte that is 120 characters, so the line must wrap.
    reg.Sz(HKEY_CURRENT_USER, kTestKey, "", "default");
    reg.Sz(HKEY_CURRENT_USER, kTestKey, "text", "K\xe4se \"q\" C:\\X");
    reg.Dword(HKEY_CURRENT_USER, kTestKey, "number", 0xFFFFFFFF);
    reg.Binary(HKEY_CURRENT_USER, kTestKey, "bytes", std::vector<uint8_t>(40, 0xAB));
    reg.ExpandSz(HKEY_CURRENT_USER, kTestKey, "expand", "%ProgramFiles%\\Kl\xe4rbo Test Folder\\uninst.exe /S");
    reg.MultiSz(HKEY_CURRENT_USER, kTestKey, "multi", {"one", "t\xe4o"});
    reg.Sz(HKEY_CURRENT_USER, std::string(kTestKey) + "\\Sub", "inner", "value");
    const RegTree before = SnapshotKey(HKEY_CURRENT_USER, kTestKey);

    ASSERT_TRUE(ExportRegistryKey(kTestKeyPath));
    const std::string backup = Backup();
    // The key export must begin with the REGEDIT4 header, contain no NUL (so it is 8-bit and not
    // UTF-16), and hold each section exactly once.
    EXPECT_EQ(backup.rfind("REGEDIT4\r\n\r\n", 0), 0u);
    EXPECT_EQ(backup.find('\0'), std::string::npos);
    EXPECT_EQ(SectionCount(backup, kTestKeyPath), 1);
    EXPECT_EQ(SectionCount(backup, kTestKeyPath + "\\Sub"), 1);
    // For the first export, the backup is the scratch file's content.
    EXPECT_EQ(Scratch(), backup);

    // Removing the whole key before importing shows that the backup alone rebuilds it, subkey
    // included.
    RegistryFixture::RemoveKey(HKEY_CURRENT_USER, kTestKey);
    ImportRegFile(BackupFilePath(kBackupFile));
    EXPECT_EQ(SnapshotKey(HKEY_CURRENT_USER, kTestKey), before);
}

// One failing key export: the editor path to set (empty for the reset), the fake editor mode, and
// the key to export.
struct FailedExportCase
{
    const char* what;
    std::string editor;
    std::string fake;
    std::string key;
};

TEST_F(RegistryBackup, FailedKeyExportsLeaveTheBackupAsItWas)
{
    reg.Sz(HKEY_CURRENT_USER, kTestKey, "v", "x");
    reg.Key(HKEY_CURRENT_USER, std::string(kTestKey) + "\\quote\"d");
    // Covers key paths with a quote, a line feed or a trailing backslash, a missing key, an editor
    // that cannot start, and fake editors that write nothing or only another key.
    const FailedExportCase cases[] = {
        {"missing key", "", "", kTestKeyPath + "\\Missing"},
        {"double quote in the key path", "", "", kTestKeyPath + "\\quote\"d"},
        {"line feed in the key path", "", "", kTestKeyPath + "\\a\nb"},
        {"trailing backslash", "", "", kTestKeyPath + "\\"},
        {"editor cannot be started", folder.Path() + "\\none\\regedit.exe", "", kTestKeyPath},
        {"editor writes no file", StandInEditor(folder), "nothing", kTestKeyPath},
        {"editor writes another key", StandInEditor(folder), "other-section", kTestKeyPath},
    };
    // Each case runs once with no backup and once after a value export; the backup must stay
    // exactly as it was, absent in the first pass.
    for (const bool earlierBackup : {true, false})
    {
        DeleteFileA(BackupFilePath(kBackupFile).c_str());
        if (earlierBackup)
        {
            ASSERT_TRUE(ExportRegistryValue("HKEY_CURRENT_USER", HKEY_CURRENT_USER, kTestKey, "v"));
        }
        const std::string earlier = Backup();
        for (const FailedExportCase& c : cases)
        {
            SCOPED_TRACE(std::string(c.what) + (earlierBackup ? ", after an export" : ", first export"));
            SetRegistryEditorForTesting(c.editor, 0);
            // The mode applies to this case only; an empty mode makes the copied program exit at
            // once without writing.
            ScopedEnvironment mode(kFakeEditorMode, c.fake);
            EXPECT_FALSE(ExportRegistryKey(c.key));
            EXPECT_EQ(HasBackup(), earlierBackup);
            EXPECT_EQ(Backup(), earlier);
        }
    }
}

TEST_F(RegistryBackup, AnEditorPastTheWaitLimitIsEndedAndItsPartialFileIsNotMerged)
{
    reg.Sz(HKEY_CURRENT_USER, kTestKey, "v", "x");
    ScopedEnvironment mode(kFakeEditorMode, "hang");
    SetRegistryEditorForTesting(StandInEditor(folder), 3000);
    const std::string scratch = BackupFilePath(kScratchFile);
    // Runs unattended and attended; in both, the hanging editor must be ended and its partial
    // export dropped.
    for (const uint8_t unattended : {0, 1})
    {
        SCOPED_TRACE(unattended ? "saver" : "Klarbo");
        UnattendedMode = unattended;
        ASSERT_TRUE(ExportRegistryValue("HKEY_CURRENT_USER", HKEY_CURRENT_USER, kTestKey, "v"));
        const std::string earlier = Backup();
        // Removing the old pid file ensures the id read below comes from this run's editor.
        DeleteFileA((scratch + ".pid").c_str());

        EXPECT_FALSE(ExportRegistryKey(kTestKeyPath));
        EXPECT_EQ(Backup(), earlier);
        // The scratch file holding the partial export is removed as well.
        EXPECT_FALSE(FileExists(scratch));
        const std::string pid = ReadWholeFile(scratch + ".pid");
        ASSERT_FALSE(pid.empty()) << "the stand-in editor did not start in time";
        // A process handle that can still be opened must already be signalled, meaning the process
        // has ended.
        HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(std::stoul(pid)));
        if (process)
        {
            EXPECT_EQ(WaitForSingleObject(process, 0), WAIT_OBJECT_0);
            CloseHandle(process);
        }
    }
}

TEST_F(RegistryBackup, AScratchFileThatCannotBeRemovedIsNotTakenForThisExport)
{
    reg.Sz(HKEY_CURRENT_USER, kTestKey, "v", "x");
    const std::string scratch = BackupFilePath(kScratchFile);
    WriteWholeFile(scratch, "REGEDIT4\r\n\r\n[" + kTestKeyPath + "]\r\n\"old\"=\"stale\"\r\n");
    // Opening the stale scratch file without sharing keeps the engine from deleting it, so both
    // exports must fail rather than take in its old content.
    HANDLE locked = CreateFileA(scratch.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(ExportRegistryValue("HKEY_CURRENT_USER", HKEY_CURRENT_USER, kTestKey, "v"));
    EXPECT_FALSE(ExportRegistryKey(kTestKeyPath));
    CloseHandle(locked);
    EXPECT_FALSE(HasBackup());
}

TEST_F(RegistryBackup, AMergeThatCannotBeWrittenOrReadLeavesTheBackupWhole)
{
    reg.Sz(HKEY_CURRENT_USER, kTestKey, "v", "x");
    reg.Sz(HKEY_CURRENT_USER, kTestKey, "w", "y");
    ASSERT_TRUE(ExportRegistryValue("HKEY_CURRENT_USER", HKEY_CURRENT_USER, kTestKey, "v"));
    const std::string earlier = Backup();

    // Where the merged content would be written stands a folder: as good as a full disk.
    ASSERT_TRUE(CreateDirectoryA(BackupFilePath(kMergeFile).c_str(), nullptr));
    // A merge file that cannot be written throws BackupFileError instead of returning false, and
    // the backup keeps its content.
    EXPECT_THROW(static_cast<void>(ExportRegistryValue("HKEY_CURRENT_USER", HKEY_CURRENT_USER, kTestKey, "w")),
                 BackupFileError);
    EXPECT_EQ(Backup(), earlier);
    RemoveDirectoryA(BackupFilePath(kMergeFile).c_str());

    // An exclusive handle on the backup stops the merge from reading it, which must also throw and
    // leave the file unchanged.
    HANDLE locked =
        CreateFileA(BackupFilePath(kBackupFile).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    EXPECT_THROW(static_cast<void>(ExportRegistryValue("HKEY_CURRENT_USER", HKEY_CURRENT_USER, kTestKey, "w")),
                 BackupFileError);
    CloseHandle(locked);
    EXPECT_EQ(Backup(), earlier);
}

// ---- rename ----

TEST_F(RegistryBackup, RenameUsesTheLastWriteTimeAndASuffixWhenTheNameIsTaken)
{
    // Giving the same last write time on every run makes the dated names collide; the second and
    // third files get _2 and _3.
    const SYSTEMTIME written = Time(1999, 3, 2, 2, 14, 5);
    for (int run = 1; run <= 3; ++run)
    {
        WriteWholeFile(BackupFilePath(kBackupFile), "REGEDIT4\r\n\r\n; run " + std::to_string(run) + "\r\n");
        SetLastWriteLocal(BackupFilePath(kBackupFile), written);
        // Each rename moves the backup away, so the next run writes a fresh file under the fixed
        // name.
        RenameRegistryBackup();
        EXPECT_FALSE(HasBackup());
    }
    EXPECT_EQ(FilesIn(BackupDir),
              (std::vector<std::string>{"tu030219991405.reg", "tu030219991405_2.reg", "tu030219991405_3.reg"}));
    EXPECT_EQ(ReadWholeFile(BackupFilePath("tu030219991405.reg")), "REGEDIT4\r\n\r\n; run 1\r\n");
    EXPECT_EQ(ReadWholeFile(BackupFilePath("tu030219991405_3.reg")), "REGEDIT4\r\n\r\n; run 3\r\n");
    // BackupFileName holds the last name given, without the .reg extension.
    EXPECT_EQ(BackupFileName, "tu030219991405_3");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(RegistryBackup, ARenameThatFailsWarnsInKlarboOnlyAndTheFileStays)
{
    for (const uint8_t unattended : {0, 1})
    {
        SCOPED_TRACE(unattended ? "saver" : "Klarbo");
        UnattendedMode = unattended;
        // RegDeleteRunning is set beforehand, so the checks below show which mode clears it.
        RegDeleteRunning = 1;
        dialogs.shown.clear();
        WriteWholeFile(BackupFilePath(kBackupFile), "REGEDIT4\r\n");
        // Open without delete sharing: the file cannot be renamed.
        HANDLE open = CreateFileA(BackupFilePath(kBackupFile).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(open, INVALID_HANDLE_VALUE);
        RenameRegistryBackup();
        CloseHandle(open);
        EXPECT_TRUE(HasBackup());
        // Unattended, the failure is silent and the flag is cleared; attended, exactly one warning
        // with an OK button and this text is shown.
        if (unattended)
        {
            EXPECT_TRUE(dialogs.shown.empty());
            EXPECT_EQ(RegDeleteRunning, 0);
        }
        else
        {
            ASSERT_EQ(dialogs.shown.size(), 1u);
            EXPECT_EQ(dialogs.shown[0].kind, tk::DialogKind::Warning);
            EXPECT_EQ(dialogs.shown[0].buttons, tk::DialogButtons::Ok);
            EXPECT_EQ(dialogs.shown[0].text, "WARNING: Could not rename registry modifications backup file!\r"
                                             "Backup saved as \"1.REG\" in your backup directory. Please rename it now!");
        }
        DeleteFileA(BackupFilePath(kBackupFile).c_str());
    }
}

TEST_F(RegistryBackup, RenameWithoutABackupDoesNothingButClearsTheSaversFlag)
{
    // With no backup file, rename creates and shows nothing, yet unattended it still clears
    // RegDeleteRunning.
    RenameRegistryBackup();
    EXPECT_TRUE(FilesIn(BackupDir).empty());
    EXPECT_TRUE(dialogs.shown.empty());
    UnattendedMode = 1;
    RegDeleteRunning = 1;
    RenameRegistryBackup();
    EXPECT_EQ(RegDeleteRunning, 0);
    EXPECT_TRUE(FilesIn(BackupDir).empty());
}

TEST_F(RegistryBackup, ARenameAskedForDuringAnExportFollowsItsLastFileStep)
{
    reg.Sz(HKEY_CURRENT_USER, kTestKey, "v", "x");
    UnattendedMode = 1;
    RegDeleteRunning = 1;
    tk::Application::Instance().SetPumpInterval(0);
    bool asked = false;
    // The hook runs while the export pumps messages; the first time an export is under way, it
    // asks for a rename.
    tk::Application::Instance().SetPumpHook([&] {
        if (!asked && RegistryExportUnderWay())
        {
            asked = true;
            RenameRegistryBackup();
            // The rename is held back during the export, so the flag is still set at this point.
            EXPECT_EQ(RegDeleteRunning, 1);
        }
    });
    const bool exported = ExportRegistryValue("HKEY_CURRENT_USER", HKEY_CURRENT_USER, kTestKey, "v");
    tk::Application::Instance().SetPumpHook(nullptr);
    tk::Application::Instance().SetPumpInterval(10);
    EXPECT_TRUE(exported);
    EXPECT_TRUE(asked);
    // Once the export's last file step is done, the deferred rename has run: the flag is cleared
    // and the folder holds only the dated file and the scratch file, with the same content.
    EXPECT_EQ(RegDeleteRunning, 0);
    EXPECT_FALSE(HasBackup());
    ASSERT_EQ(FilesIn(BackupDir), (std::vector<std::string>{BackupFileName + ".reg", kScratchFile}));
    EXPECT_EQ(ReadWholeFile(BackupFilePath(BackupFileName + ".reg")), Scratch());
}

TEST_F(RegistryBackup, TheEditorIsTheWindowsFoldersOrUnderWow64The32BitOne)
{
    // Without WOW64 the editor is in the Windows folder; under WOW64 it must be the 32-bit editor
    // in the given folder, and the result is empty when that folder lacks it or is not given.
    EXPECT_EQ(ChooseRegistryEditor(false, "C:\\WINDOWS", ""), "C:\\WINDOWS\\regedit.exe");
    const std::string wow64Dir = folder.Folder("SysWOW64");
    // Without the 32-bit editor a backup would come from the other registry view: no export at all.
    EXPECT_EQ(ChooseRegistryEditor(true, "C:\\WINDOWS", wow64Dir), "");
    // Any file named regedit.exe counts; its content is not checked.
    WriteWholeFile(wow64Dir + "\\regedit.exe", "MZ");
    EXPECT_EQ(ChooseRegistryEditor(true, "C:\\WINDOWS", wow64Dir), wow64Dir + "\\regedit.exe");
    EXPECT_EQ(ChooseRegistryEditor(true, "C:\\WINDOWS", ""), "");
}

TEST(RegistryExportConversion, ACharacterBeyondTheCodePageIsToldFromOtherFaults)
{
    const std::wstring head = L"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n";
    const struct
    {
        const char* what;
        std::wstring regedit5;
        bool beyondCodePage;
    } cases[] = {
        {"in a value name", head + L"\"\u0416\"=\"x\"\r\n", true},
        {"in a key name", head + L"\r\n[HKEY_CURRENT_USER\\K\\\u0416]\r\n", true},
        {"in hex(2) data", head + L"\"z\"=hex(2):16,04,00,00\r\n", true},
        {"odd byte count in hex(2)", head + L"\"z\"=hex(2):41,00,42\r\n", false},
        {"no header", L"[HKEY_CURRENT_USER\\K]\r\n", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string out;
        // The flag starts opposite to the expected value, so the check shows that the function set
        // it in every case.
        bool beyondCodePage = !c.beyondCodePage;
        EXPECT_FALSE(ConvertToRegedit4(Utf16File(c.regedit5), out, beyondCodePage));
        EXPECT_EQ(beyondCodePage, c.beyondCodePage);
    }
}

TEST_F(RegistryBackup, ExactValueExportsGiveBackEachKindAndRefuseWhatTheCodePageCannotCarry)
{
    reg.Sz(HKEY_CURRENT_USER, kTestKey, "", "C:\\D.EXE");
    reg.Sz(HKEY_CURRENT_USER, kTestKey, "text \"q\"", "K\xe4se C:\\X");
    // REG_SZ data stored without a terminating NUL must still export and import back.
    reg.Raw(HKEY_CURRENT_USER, kTestKey, "unended", REG_SZ, "C:\\NO\\NUL.EXE");
    reg.Dword(HKEY_CURRENT_USER, kTestKey, "C:\\WIN\\SHARED.DLL", 3);
    reg.Binary(HKEY_CURRENT_USER, kTestKey, "bytes", std::vector<uint8_t>(40, 0xAB));
    reg.ExpandSz(HKEY_CURRENT_USER, kTestKey, "expand", "%WINDIR%\\Kl\xe4rbo.exe");
    reg.MultiSz(HKEY_CURRENT_USER, kTestKey, "multi", {"one", "t\xe4o"});
    // Type 11 is REG_QWORD, given as eight raw bytes.
    reg.Raw(HKEY_CURRENT_USER, kTestKey, "qword", 11, std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8));
    reg.Sz(HKEY_CURRENT_USER, kTestKey, "lines", "C:\\A.EXE\r\nC:\\B.EXE");
    reg.WideSz(HKEY_CURRENT_USER, kTestKey, L"cyrillic", L"C:\\\u041f\\X.EXE");
    reg.WideSz(HKEY_CURRENT_USER, kTestKey, L"x\u0416", L"C:\\X.EXE");

    // "lines" and "cyrillic" hold data that 8-bit text cannot carry, and "x?" matches neither the
    // value named with U+0416 nor any other value; each must be refused without creating a backup.
    for (const char* refused : {"lines", "cyrillic", "x?", "missing"})
    {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(ExportRegistryValueExactly("HKEY_CURRENT_USER", HKEY_CURRENT_USER, kTestKey, refused));
        EXPECT_FALSE(HasBackup());
    }
    const char* const exported[] = {"", "text \"q\"", "unended", "C:\\WIN\\SHARED.DLL", "bytes", "expand", "multi",
                                    "qword"};
    RegTree before = SnapshotKey(HKEY_CURRENT_USER, kTestKey);
    for (const char* name : exported)
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ExportRegistryValueExactly("HKEY_CURRENT_USER", HKEY_CURRENT_USER, kTestKey, name));
        // Deleting each value after its export means the final snapshot comparison proves that the
        // backup alone restores them.
        ASSERT_TRUE(RegDeleteValueChecked(HKEY_CURRENT_USER, kTestKey, name));
    }
    // The exact export also stays 8-bit, with no NUL bytes.
    EXPECT_EQ(Backup().find('\0'), std::string::npos);
    ImportRegFile(BackupFilePath(kBackupFile));
    EXPECT_EQ(SnapshotKey(HKEY_CURRENT_USER, kTestKey), before);
}

} // namespace
