/*
 * Tests the saver window TForm2 together with its settings dialog TForm1. The fixture builds both
 * forms, links them, translates them and sets the global flags StopRequested, SettingsOnly and
 * UnattendedMode. Each test then drives the window through PrepareSaver, Timer1Timer, StopSaver or
 * messages sent to its handle. It checks the star state, the status labels, the timer and the
 * globals that the clean-up engines are given. Tests that need a window handle call ShowAsPreview
 * first. The destructor resets the flags and deletes the EXEPath value, so one test's stop state
 * or registry value cannot reach the next.
 */
#include "saver/starfield_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "controls/translate_forms.h"
#include "controls/zelmar_drives.h"
#include "engines/file_scanners.h"
#include "engines/registry_backup.h"
#include "engines/registry_scan_frame.h"
#include "foundation/registry_helpers.h"
#include "foundation/shared_state.h"
#include "foundation/shell_link.h"
#include "saver/settings_dialog.h"
#include "tests/support/host_link.h"
#include "tests/support/mapped_drive.h"
#include "tests/support/registry_fixture.h"
#include "tests/support/scratch_folder.h"
#include "toolkit/edit.h"
#include "toolkit/label.h"
#include "toolkit/list_box.h"
#include "toolkit/list_view.h"
#include "toolkit/timer.h"
#include "toolkit/win32.h"

namespace
{

// This is a registry key under HKEY_LOCAL_MACHINE. Its EXEPath value is expected to name the main
// program's folder, which PrepareSaver copies into MainProgramDir.
const char* const kProductKey = "SOFTWARE\\Zelmar\\Klarbo-ORVAN";

class StarfieldWindow : public ::testing::Test
{
protected:
    StarfieldWindow()
    {
        // TForm2 is built first because TForm1's constructor takes it by reference. The link back
        // from TForm2 to the dialog can only be set once both forms exist.
        form2 = new TForm2(&application);
        form1 = new TForm1(&application, *form2);
        form2->SetSettingsDialog(form1);
        TranslateForms(application);
        StopRequested = 0;
        SettingsOnly = 1;
        UnattendedMode = 1; // as the saver's start-up sets it
    }
    // Restores the constructor's flag values, but puts UnattendedMode back to 0. It also clears
    // RegDeleteRunning and deletes EXEPath, ignoring the result because most tests never write
    // that value.
    ~StarfieldWindow() override
    {
        StopRequested = 0;
        SettingsOnly = 1;
        UnattendedMode = 0;
        RegDeleteRunning = 0;
        (void)RegDeleteValueChecked(HKEY_LOCAL_MACHINE, kProductKey, "EXEPath");
    }

    // The window as a preview shows it, so that an ending closes it instead of ending the program.
    void ShowAsPreview()
    {
        form2->PreviewMode = true;
        // MouseCaptured starts false. The resting-pointer test expects moves to one point to only
        // record that point, and a move to another point to end the run.
        form2->MouseCaptured = false;
        form2->PrepareSaver();
        // The timer is enabled by hand because PrepareSaver leaves it off. HandleNeeded then
        // creates the window so that messages can be sent to Handle().
        form2->Timer1->SetEnabled(true);
        form2->HandleNeeded();
    }

    // A full stop needs all three conditions together: the flag is raised, the timer is off and
    // the stars are no longer prepared. Checking the flag alone would pass even if the animation
    // kept running.
    bool Stopped() const
    {
        return StopRequested == 1 && !form2->Timer1->Enabled() && !form2->Stars().Prepared();
    }

    tk::Component application;
    TForm2* form2;
    TForm1* form1;
};

TEST_F(StarfieldWindow, PreparesTheStarsFromTheDialogAndTheStatusLine)
{
    // Edit1 holds the star count typed into the dialog. The expected count of 5000 shows that the
    // typed 8000 is not used as it stands.
    form1->Edit1->SetText("8000");
    form2->PrepareSaver();
    EXPECT_EQ(form2->Stars().StarCount(), 5000); // 5001 stars, indices 0 to 5000
    // StarZ holds three more entries than the 5001 stars.
    EXPECT_EQ(form2->Stars().StarZ.size(), 5004u);
    EXPECT_TRUE(form2->Stars().Block());
    EXPECT_EQ(form2->Stars().Speed(), 2);
    // The star centre and the status line follow the primary screen size, not the window's. On a
    // 1024x768 screen the centre is (512, 384), and Label1 spans 0 to 1024 at y 384.
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    EXPECT_EQ(form2->Stars().CenterX(), width / 2);
    EXPECT_EQ(form2->Stars().CenterY(), height / 2);
    EXPECT_EQ(form2->Label1->Caption(), "Please wait...");
    EXPECT_EQ(form2->Label1->Top(), height / 2);
    EXPECT_EQ(form2->Label1->Left(), 0);
    EXPECT_EQ(form2->Label1->Width(), width);
    EXPECT_EQ(form2->Label1->GetAlignment(), tk::Alignment::Center);
    EXPECT_FALSE(form2->Label2->Visible());
    // PrepareSaver sets a 1 ms interval but leaves the timer off. Starting it is up to the caller,
    // as ShowAsPreview does.
    EXPECT_EQ(form2->Timer1->Interval(), 1u);
    EXPECT_FALSE(form2->Timer1->Enabled());
}

TEST_F(StarfieldWindow, TheStatusLineTogglesEveryEighthTick)
{
    form2->PrepareSaver();
    ASSERT_TRUE(form2->Label1->Visible());
    // Label1 flips after every eighth tick, following (tick / 8) % 2. It is visible for ticks 1 to
    // 7, hidden for 8 to 15, visible for 16 to 23 and hidden again at 24.
    for (int tick = 1; tick <= 24; ++tick)
    {
        form2->Timer1Timer();
        SCOPED_TRACE(tick);
        EXPECT_EQ(form2->Label1->Visible(), (tick / 8) % 2 == 0);
    }
}

TEST_F(StarfieldWindow, ARestingPointerKeepsItRunningAndTheFirstMovementEndsIt)
{
    ShowAsPreview();
    // The first move records the point and the second finds no change, so the run goes on.
    SendMessageA(form2->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(300, 200));
    SendMessageA(form2->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(300, 200));
    EXPECT_EQ(form2->LastMouseX(), 300);
    EXPECT_EQ(StopRequested, 0);
    EXPECT_TRUE(form2->Timer1->Enabled());
    // One pixel in x is enough to end the run. As a preview, the window is then hidden rather than
    // the program ended.
    SendMessageA(form2->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(301, 200));
    EXPECT_TRUE(Stopped());
    EXPECT_FALSE(form2->Visible());
}

TEST_F(StarfieldWindow, AnyKeyButtonOrWheelEndsIt)
{
    const struct
    {
        UINT message;
        WPARAM wParam;
    } cases[] = {
        {WM_KEYDOWN, VK_SPACE},     {WM_SYSKEYDOWN, VK_MENU}, {WM_LBUTTONDOWN, MK_LBUTTON},
        {WM_RBUTTONDOWN, MK_RBUTTON}, {WM_MBUTTONDOWN, MK_MBUTTON}, {WM_LBUTTONDBLCLK, MK_LBUTTON},
        {WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message);
        // Each case starts a fresh run, because the previous message left the window stopped.
        StopRequested = 0;
        ShowAsPreview();
        ASSERT_FALSE(Stopped());
        SendMessageA(form2->Handle(), c.message, c.wParam, MAKELPARAM(10, 10));
        EXPECT_TRUE(Stopped());
    }
}

TEST_F(StarfieldWindow, AStopDuringTheRegistryDeletionNamesTheBackupOnce)
{
    ScratchFolder backups;
    // BackupDir points the stop at a scratch folder that holds a backup named 1.reg.
    BackupDir = backups.Path();
    backups.File("1.reg", "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\X]\r\n\r\n");
    ShowAsPreview();
    // With RegDeleteRunning raised, StopSaver is expected to lower it and rename 1.reg to
    // BackupFileName plus .reg in the same folder.
    RegDeleteRunning = 1;
    form2->StopSaver();
    EXPECT_EQ(RegDeleteRunning, 0);
    EXPECT_FALSE(FileExists(backups.Path() + "\\1.reg"));
    ASSERT_FALSE(BackupFileName.empty());
    EXPECT_TRUE(FileExists(backups.Path() + "\\" + BackupFileName + ".reg"));

    // A second input changes nothing: no second rename, nothing to free.
    const std::string named = BackupFileName;
    // A new 1.reg is written after the first stop. It must stay where it is, with BackupFileName
    // unchanged.
    backups.File("1.reg", "REGEDIT4\r\n");
    form2->StopSaver();
    EXPECT_TRUE(FileExists(backups.Path() + "\\1.reg"));
    EXPECT_EQ(BackupFileName, named);
    EXPECT_TRUE(Stopped());
}

TEST_F(StarfieldWindow, TheRunPreparesTheEnginesFromTheMainProgramsFolder)
{
    ScratchFolder program;
    {
        // Each temporary stream flushes and closes its file at the end of its statement, so all
        // four files exist before PrepareSaver reads them. The *WINDIR and *SYSDIR placeholders in
        // the shipped lists are expected to expand to WindowsDir and SystemDir, and every entry is
        // expected in upper case, so boot.ini becomes BOOT.INI.
        std::ofstream(program.Path() + "\\FILESEXP.INI") << "; shipped\r\n*WINDIR\\KEEP.TXT\r\nboot.ini\r\n";
        std::ofstream(program.Path() + "\\DIRSEXP.INI") << "*SYSDIR\\DLLCACHE\r\n";
        std::ofstream(program.Path() + "\\FILESEXP_USER.INI") << "C:\\Mine\\*WINDIR.txt\r\n";
        std::ofstream(program.Path() + "\\DIRSEXP_USER.INI") << "C:\\Projects\r\n";
    }
    RegistryFixture registry;
    registry.Sz(HKEY_LOCAL_MACHINE, kProductKey, "EXEPath", program.Path());
    // SettingsOnly is lowered so that PrepareSaver goes on to prepare the clean-up that the checks
    // below cover.
    SettingsOnly = 0;
    form2->PrepareSaver();

    EXPECT_TRUE(form2->CleaningPossible());
    EXPECT_EQ(MainProgramDir, program.Path());
    EXPECT_FALSE(WindowsDir.empty());
    EXPECT_FALSE(SystemDir.empty());
    EXPECT_TRUE(ExcludedFiles.Contains(WindowsDir + "\\KEEP.TXT"));
    EXPECT_TRUE(ExcludedFiles.Contains("BOOT.INI"));
    EXPECT_TRUE(ExcludedFiles.Contains("C:\\MINE\\*WINDIR.TXT")); // the user's file stands as written
    EXPECT_TRUE(ExcludedFolders.Contains(SystemDir + "\\DLLCACHE"));
    EXPECT_TRUE(ExcludedFolders.Contains("C:\\PROJECTS"));
    EXPECT_TRUE(ExcludedFolders.Contains("C:\\RECYCLED"));
    EXPECT_TRUE(ExcludedFolders.Contains("C:\\RECYCLER"));
    EXPECT_TRUE(ExcludedFolders.Contains("A:\\RECYCLED")); // every listed drive, A included

    // Every fixed drive and no other, in both lists and arrays.
    EXPECT_EQ(SearchDrives[2], 1);
    EXPECT_EQ(LinkCheckDrives[2], 1);
    EXPECT_EQ(SearchDrives[0], 0);
    // Each row's text is taken to begin with its drive number, which atoi reads and which then
    // indexes SearchDrives. A fixed drive must be both checked and searched, and any other drive
    // neither.
    for (int row = 0; row < form2->ZelmarDrives1->Count(); ++row)
    {
        const int drive = std::atoi(form2->ZelmarDrives1->Item(row).c_str());
        const bool fixed = form2->ZelmarDrives1->GetDriveTyp(row) == DRIVE_FIXED;
        EXPECT_EQ(form2->ZelmarDrives1->Checked(row), fixed) << drive;
        EXPECT_EQ(SearchDrives[drive], fixed ? 1 : 0) << drive;
    }
    EXPECT_EQ(form2->ZelmarDrives1->DriveTypeNames(1), "Festplatte");

    // The engines are wired to the saver's own controls, and each control serves two roles. Label1
    // carries the registry phase and the file item, Label2 the registry item and the file phase,
    // and ListView2 both category views.
    EXPECT_EQ(RegPhaseLabel, form2->Label1);
    EXPECT_EQ(FileItemLabel, form2->Label1);
    EXPECT_EQ(RegItemLabel, form2->Label2);
    EXPECT_EQ(FilePhaseLabel, form2->Label2);
    EXPECT_EQ(RegCategoryView, form2->ListView2);
    EXPECT_EQ(FileCategoryView, form2->ListView2);
    EXPECT_EQ(FileEntryView, form2->ListView1);
    EXPECT_EQ(FileEntryListBox, form2->ListBox_DUMMY);
    EXPECT_EQ(LinkResolver, form2->ShellLink1);
    EXPECT_TRUE(form2->ShellLink1->Quiet());
}

TEST_F(StarfieldWindow, TheDriveThatIsTheHostsRootIsNotSelected)
{
    if (UnixPathOf("C:\\").empty())
        GTEST_SKIP() << "not under Wine";
    // A drive of the host's root, as a new prefix has Z:.
    MappedDrive hostRoot(FreeDriveLetter(), "\\\\?\\unix\\");
    ASSERT_TRUE(hostRoot.Ok()) << hostRoot.Failure();
    SettingsOnly = 0;
    form2->PrepareSaver();

    bool listed = false;
    for (int row = 0; row < form2->ZelmarDrives1->Count(); ++row)
    {
        if (form2->ZelmarDrives1->GetDriveChar(row) != hostRoot.Letter())
            continue;
        listed = true;
        EXPECT_EQ(form2->ZelmarDrives1->GetDriveTyp(row), DRIVE_FIXED);
        EXPECT_FALSE(form2->ZelmarDrives1->Checked(row));
    }
    EXPECT_TRUE(listed);
    EXPECT_EQ(SearchDrives[hostRoot.DriveNumber()], 0);
    EXPECT_EQ(LinkCheckDrives[hostRoot.DriveNumber()], 0);
    EXPECT_EQ(SearchDrives[2], 1);
}

TEST_F(StarfieldWindow, WithoutAUsableMainProgramFolderNoCleanUpIsPrepared)
{
    ScratchFolder scratch;
    // The folder is unusable in three ways. The first value writes no EXEPath at all, the second
    // is a bare name, and the third is a path to a folder that does not exist.
    const std::string values[] = {"", "Klarbo", scratch.Path() + "\\missing"};
    for (const std::string& value : values)
    {
        SCOPED_TRACE(value);
        RegistryFixture registry;
        if (!value.empty())
            registry.Sz(HKEY_LOCAL_MACHINE, kProductKey, "EXEPath", value);
        SettingsOnly = 0;
        form2->PrepareSaver();
        EXPECT_FALSE(form2->CleaningPossible());
        // No file exclusion is read when cleaning is not possible.
        EXPECT_EQ(ExcludedFiles.Count(), 0);
        (void)RegDeleteValueChecked(HKEY_LOCAL_MACHINE, kProductKey, "EXEPath");
    }
}

} // namespace
