#include "saver/saver_cleaning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engines/file_scanners.h"
#include "engines/registry_backup.h"
#include "engines/registry_scan_frame.h"
#include "foundation/shared_state.h"
#include "foundation/shell_link.h"
#include "foundation/text_helpers.h"
#include "saver/settings_dialog.h"
#include "saver/starfield_window.h"
#include "tests/support/registry_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/shortcut.h"
#include "tests/support/test_drive.h"
#include "tests/support/trash.h"
#include "tests/support/unicode_names.h"
#include "toolkit/application.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"
#include "toolkit/win32.h"

namespace
{

const char* const kProductKey = "SOFTWARE\\Zelmar\\Klarbo-ORVAN";
const char* const kAppPaths = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
const char* const kUninstall = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// The visible status line: every text it was given, in order.
class StatusLine : public tk::Label
{
public:
    void SetCaption(const std::string& text) override
    {
        texts.push_back(text);
        tk::Label::SetCaption(text);
    }
    std::vector<std::string> texts;
};

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Text as an editor saves it in UTF-16 little-endian, mark first.
std::string Utf16Le(const std::string& ascii)
{
    std::string bytes = "\xFF\xFE";
    for (const char c : ascii)
    {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// What the full-screen window hands the engines before the pass: an unattended run over the test drive
// alone (it stands for "every fixed drive"), so nothing of the prefix's own registry or files is touched.
class SaverCleaning : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(drive.Ok()) << drive.Failure();
        RegistryFixture::RemoveKey(HKEY_LOCAL_MACHINE, kProductKey);
        UnattendedMode = 1;
        IsWinNT = 1;
        DeleteReadOnly = 0;
        StopRequested = 0;
        MainProgramDir = program.Path();
        ExcludedFiles.Clear();
        ExcludedFolders.Clear();
        std::fill(std::begin(SearchDrives), std::end(SearchDrives), 0);
        std::fill(std::begin(LinkCheckDrives), std::end(LinkCheckDrives), 0);
        SearchDrives[drive.DriveNumber()] = 1;
        LinkCheckDrives[drive.DriveNumber()] = 1;
        link.SetQuiet(true);
        RegPhaseLabel = &status;
        FileItemLabel = &status;
        RegItemLabel = &hidden;
        FilePhaseLabel = &hidden;
        RegCategoryView = &categories;
        FileCategoryView = &categories;
        LinkResolver = &link;
        tk::Application::Instance().SetPumpInterval(0);

        // Orphans on the test drive, one in a category of the safe preset and one outside it, and an
        // entry whose program is there.
        gone = drive.Root() + "GONE\\KLARBOSAVERGONE.EXE";
        here = drive.File("HERE\\KLARBOSAVERHERE.EXE");
        reg.Sz(HKEY_LOCAL_MACHINE, std::string(kAppPaths) + "KLARBOSAVERGONE.EXE", "", gone);
        reg.Sz(HKEY_LOCAL_MACHINE, std::string(kAppPaths) + "KLARBOSAVERHERE.EXE", "", here);
        reg.Sz(HKEY_LOCAL_MACHINE, std::string(kUninstall) + "KlarboSaverGone", "DisplayName", "Klarbo Saver Gone");
        reg.Sz(HKEY_LOCAL_MACHINE, std::string(kUninstall) + "KlarboSaverGone", "UninstallString",
               drive.Root() + "GONE\\UNINST.EXE /S");
    }

    void TearDown() override
    {
        RegistryFixture::RemoveKey(HKEY_LOCAL_MACHINE, kProductKey);
        UnattendedMode = 0;
        IsWinNT = 0;
        StopRequested = 0;
        MainProgramDir.clear();
        std::fill(std::begin(SearchDrives), std::end(SearchDrives), 0);
        std::fill(std::begin(LinkCheckDrives), std::end(LinkCheckDrives), 0);
        RegPhaseLabel = nullptr;
        FileItemLabel = nullptr;
        RegItemLabel = nullptr;
        FilePhaseLabel = nullptr;
        RegCategoryView = nullptr;
        FileCategoryView = nullptr;
        LinkResolver = nullptr;
        tk::Application::Instance().SetPumpHook(nullptr);
        tk::Application::Instance().SetPumpInterval(10);
    }

    void Option(const std::string& name, uint32_t value)
    {
        reg.Dword(HKEY_LOCAL_MACHINE, std::string(kProductKey) + "\\Options", name, value);
    }
    std::string DriveLetter() const { return std::string(1, drive.Letter()); }

    bool AppPathKept(const char* name) const
    {
        return RegistryFixture::KeyExists(HKEY_LOCAL_MACHINE, std::string(kAppPaths) + name);
    }
    bool UninstallKept() const
    {
        return RegistryFixture::KeyExists(HKEY_LOCAL_MACHINE, std::string(kUninstall) + "KlarboSaverGone");
    }
    // The dated backup of this run, upper case.
    std::string DatedBackup() const
    {
        if (BackupFileName.empty())
            return std::string();
        return UpperCase(ReadFileBytes(MainProgramDir + "\\BACKUP\\" + BackupFileName + ".reg"));
    }
    void ExpectBothStatusLines() const
    {
        const auto deleting = std::find(status.texts.begin(), status.texts.end(), kDeletingRegistryText);
        EXPECT_NE(deleting, status.texts.end());
        ASSERT_FALSE(status.texts.empty());
        EXPECT_EQ(status.texts.back(), kSearchCompletedText);
    }
    // The full-screen window's preparation with the program folder named in EXEPath, whose lists it reads;
    // then the test drive alone stands for every fixed drive the window selected.
    TForm2* PrepareFromTheProgramFolder(tk::Component& application)
    {
        reg.Sz(HKEY_LOCAL_MACHINE, kProductKey, "EXEPath", program.Path());
        auto* form2 = new TForm2(&application);
        auto* form1 = new TForm1(&application, *form2);
        form2->SetSettingsDialog(form1);
        SettingsOnly = 0;
        form2->PrepareSaver();
        SettingsOnly = 1;
        std::fill(std::begin(SearchDrives), std::end(SearchDrives), 0);
        std::fill(std::begin(LinkCheckDrives), std::end(LinkCheckDrives), 0);
        SearchDrives[drive.DriveNumber()] = 1;
        LinkCheckDrives[drive.DriveNumber()] = 1;
        return form2;
    }
    bool Recycled(const std::string& path) const { return !FileExists(path) && TrashHolds(path); }
    bool Kept(const std::string& path) const { return FileExists(path) && !TrashHolds(path); }

    ComScope com;
    TestDrive drive;
    ScratchFolder program;
    RegistryFixture reg;
    TShellLink link;
    StatusLine status;
    tk::Label hidden;
    tk::ListView categories;
    std::string gone;
    std::string here;
};

TEST_F(SaverCleaning, SafePresetCleansOnlyItsCategories)
{
    const std::string chk = drive.File("JUNK\\FILE0100.CHK");
    const std::string readOnlyChk = drive.File("JUNK\\FILE0101.CHK");
    ASSERT_TRUE(SetFileAttributesA(readOnlyChk.c_str(), FILE_ATTRIBUTE_READONLY));
    const std::string excludedChk = drive.File("KEEP\\FILE0102.CHK");
    ExcludedFolders.Add(drive.Root() + "KEEP");
    const std::string tmp = drive.File("JUNK\\PRESET.TMP");
    BackupFileName.clear();

    RunSaverCleaning(true, false);

    // Registry: the application path (in the preset) is gone, with its key in the dated backup; the
    // uninstall entry (not in the preset) and the path whose program exists stay.
    EXPECT_FALSE(AppPathKept("KLARBOSAVERGONE.EXE"));
    EXPECT_TRUE(AppPathKept("KLARBOSAVERHERE.EXE"));
    EXPECT_TRUE(UninstallKept());
    EXPECT_NE(DatedBackup().find("APP PATHS\\KLARBOSAVERGONE.EXE]"), std::string::npos);
    EXPECT_FALSE(FileExists(MainProgramDir + "\\BACKUP\\1.reg"));

    // Files: the Scandisk fragment is in the Recycle Bin; a read-only one, an excluded one and a .TMP
    // file (not in the preset) stay.
    EXPECT_TRUE(Recycled(chk));
    EXPECT_TRUE(Kept(readOnlyChk));
    EXPECT_TRUE(Kept(excludedChk));
    EXPECT_TRUE(Kept(tmp));

    // The drives stay as the window prepared them.
    EXPECT_EQ(std::count(std::begin(SearchDrives), std::end(SearchDrives), 1), 1);
    EXPECT_EQ(SearchDrives[drive.DriveNumber()], 1);
    EXPECT_EQ(LinkCheckDrives[drive.DriveNumber()], 1);
    EXPECT_EQ(RegScanRunning, 0);
    EXPECT_EQ(RegDeleteRunning, 0);
    EXPECT_EQ(FileScanRunning, 0);
    ExpectBothStatusLines();
    SetFileAttributesA(readOnlyChk.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(SaverCleaning, MainProgramOptionsChooseCategoriesAndDrives)
{
    const std::string chk = drive.File("JUNK\\FILE0200.CHK");
    const std::string tmp = drive.File("JUNK\\OPTIONS.TMP");
    Option("CUSTOM-REG", 1);
    Option("REG-UNINSTALL", 1);
    Option("REG-APPS", 2);  // anything but 1 is off
    Option("REG-SONSTIGES", 1);
    Option("CUSTOM-FILES", 1);
    Option("FILES-TMP", 1);
    Option("FILES-CHK", 0);
    Option("DRIVE_" + DriveLetter(), 1);
    Option("CHECKDRIVE_" + DriveLetter(), 1);
    Option("DRIVE_C", 2);
    // The window selected C: as well; the options replace that. The entry past Z is no drive letter.
    SearchDrives[2] = 1;
    LinkCheckDrives[2] = 1;
    SearchDrives[kDriveLetterCount] = 1;
    BackupFileName.clear();

    RunSaverCleaning(false, true);

    EXPECT_FALSE(UninstallKept());
    EXPECT_NE(DatedBackup().find("UNINSTALL\\KLARBOSAVERGONE]"), std::string::npos);
    EXPECT_TRUE(AppPathKept("KLARBOSAVERGONE.EXE"));
    EXPECT_TRUE(Recycled(tmp));
    EXPECT_TRUE(Kept(chk));

    EXPECT_EQ(SearchDrives[2], 0);
    EXPECT_EQ(LinkCheckDrives[2], 0);
    EXPECT_EQ(SearchDrives[drive.DriveNumber()], 1);
    EXPECT_EQ(LinkCheckDrives[drive.DriveNumber()], 1);
    EXPECT_EQ(SearchDrives[kDriveLetterCount], 1);
    EXPECT_EQ(RegOnOthers, 0);  // the other entries are not scanned on Windows NT
    ExpectBothStatusLines();
}

TEST_F(SaverCleaning, CacheOptionDoesNotSwitchTheFileScanOn)
{
    const std::string chk = drive.File("JUNK\\FILE0300.CHK");
    Option("CUSTOM-FILES", 0);
    Option("CUSTOM-CACHE", 1);
    Option("FILES-CHK", 1);
    Option("DRIVE_" + DriveLetter(), 1);
    Option("CHECKDRIVE_" + DriveLetter(), 1);

    RunSaverCleaning(false, true);

    EXPECT_TRUE(Kept(chk));
    EXPECT_TRUE(AppPathKept("KLARBOSAVERGONE.EXE"));
    // Only the internet-cache scan ran: its category is the one item of the view.
    ASSERT_EQ(categories.ItemCount(), 1);
    EXPECT_EQ(categories.Item(0).ImageIndex(), kFileInternetCache);
    ExpectBothStatusLines();
}

TEST_F(SaverCleaning, SourceTwoWithoutOptionsFallsBackToThePreset)
{
    const std::string chk = drive.File("JUNK\\FILE0400.CHK");

    RunSaverCleaning(false, true);

    EXPECT_FALSE(AppPathKept("KLARBOSAVERGONE.EXE"));
    EXPECT_TRUE(UninstallKept());
    EXPECT_TRUE(Recycled(chk));
    EXPECT_EQ(SearchDrives[drive.DriveNumber()], 1);
}

TEST_F(SaverCleaning, EmptyOptionsRunNothingButStillPrepareTheBackup)
{
    const std::string chk = drive.File("JUNK\\FILE0500.CHK");
    reg.Key(HKEY_LOCAL_MACHINE, std::string(kProductKey) + "\\Options");

    RunSaverCleaning(false, true);

    EXPECT_TRUE(AppPathKept("KLARBOSAVERGONE.EXE"));
    EXPECT_TRUE(UninstallKept());
    EXPECT_TRUE(Kept(chk));
    EXPECT_EQ(categories.ItemCount(), 0);
    EXPECT_TRUE(FolderExists(MainProgramDir + "\\BACKUP"));
    EXPECT_EQ(std::count(std::begin(SearchDrives), std::begin(SearchDrives) + kDriveLetterCount, 1), 0);
    EXPECT_EQ(RegSearchOn, 0);
    EXPECT_EQ(FileSearchOn, 0);
    ExpectBothStatusLines();
}

TEST_F(SaverCleaning, StopDuringTheRegistryScansChangesNothing)
{
    const std::string chk = drive.File("JUNK\\FILE0600.CHK");
    tk::Application::Instance().SetPumpHook([] {
        if (RegScanRunning == 1)
            StopRequested = 1;
    });

    RunSaverCleaning(true, false);

    EXPECT_TRUE(AppPathKept("KLARBOSAVERGONE.EXE"));
    EXPECT_TRUE(Kept(chk));
    EXPECT_EQ(StopRequested, 1);
    ExpectBothStatusLines();
}

// The lists as an editor saved them, read by the full-screen window the way the saver starts: what they
// name stays. A list with a line that has no 8-bit form allows no pass at all.
TEST_F(SaverCleaning, ListsSavedByAnEditorKeepWhatTheyName)
{
    const std::string excluded = drive.File("EDITED\\FILE7001.CHK");
    const std::string inKeptFolder = drive.File("KEEPDIR\\FILE7003.CHK");
    const std::string chk = drive.File("EDITED\\FILE7002.CHK");
    const std::string folders = program.Path() + "\\DIRSEXP_USER.INI";
    std::ofstream(program.Path() + "\\FILESEXP_USER.INI", std::ios::binary) << Utf16Le("FILE7001.CHK\r\n");
    std::ofstream(folders, std::ios::binary) << "\xEF\xBB\xBF" << drive.Root() << "KEEPDIR\r\n";
    tk::Component application;
    TForm2* form2 = PrepareFromTheProgramFolder(application);
    ASSERT_TRUE(form2->CleaningPossible());

    RunSaverCleaning(true, false);
    EXPECT_TRUE(Kept(excluded));
    EXPECT_TRUE(Kept(inKeptFolder));
    EXPECT_TRUE(Recycled(chk));

    // A second line holding U+260B, which no 8-bit code page has.
    std::ofstream(folders, std::ios::binary) << Utf16Le("KEEP\r\n") + std::string("\x0B\x26\r\0\n\0", 6);
    SettingsOnly = 0;
    form2->PrepareSaver();
    SettingsOnly = 1;
    EXPECT_FALSE(form2->CleaningPossible());
}

// Names on code page 932, where the second byte of a character may be a letter or a backslash.
using SaverCleaningCodePage932 = OnCodePage932<SaverCleaning>;

// The user's list of folders, saved in code page 932 as an editor of that system saves it, keeps ウスエ,
// which テスト upper-cased byte by byte would read as.
TEST_F(SaverCleaningCodePage932, TheUnattendedRunTakesEachNameAsItself)
{
    const std::string chk = drive.File(Narrow(L"テスト\\FILE0300.CHK"));
    const std::string kept = drive.File(Narrow(L"ウスエ\\FILE0301.CHK"));
    const std::string present = drive.File(Narrow(L"表示\\KLARBO932HERE.EXE"));
    reg.Sz(HKEY_LOCAL_MACHINE, std::string(kAppPaths) + "KLARBO932HERE.EXE", "", present);
    reg.Sz(HKEY_LOCAL_MACHINE, std::string(kAppPaths) + "KLARBO932GONE.EXE", "",
           drive.Root() + Narrow(L"ソフト\\KLARBO932GONE.EXE"));
    std::ofstream(program.Path() + "\\DIRSEXP_USER.INI", std::ios::binary) << drive.Root() << Narrow(L"ウスエ\r\n");
    tk::Component application;
    ASSERT_TRUE(PrepareFromTheProgramFolder(application)->CleaningPossible());

    RunSaverCleaning(true, false);
    EXPECT_TRUE(Recycled(chk));
    EXPECT_TRUE(Kept(kept));
    EXPECT_TRUE(AppPathKept("KLARBO932HERE.EXE"));
    EXPECT_FALSE(AppPathKept("KLARBO932GONE.EXE"));
}

} // namespace
