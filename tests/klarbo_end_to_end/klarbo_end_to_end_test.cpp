// Klarbo as a user drives it with the mouse and keyboard (xdotool) on drive D:: an automatic search,
// one registry entry and one file unmarked in the result windows, both deletions, a second search, Quit.
// The counts on the pages are painted, so the headless twin of this run reads them; this one checks what
// the run did to the registry, the backup folder and the files.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cleaner/main_window.h"
#include "foundation/text_helpers.h"
#include "tests/support/child_process.h"
#include "tests/support/cleanup_scenario.h"
#include "tests/support/host_link.h"
#include "tests/support/registry_import.h"
#include "tests/support/registry_snapshot.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/screenshot_pause.h"
#include "tests/support/trash.h"
#include "toolkit/layout.h"
#include "toolkit/win32.h"

namespace
{

const char* const kTitle = "Klarbo 99 SULVANE";
const char* const kRegistryWindow = "Useless registry entries found - please select...";
const char* const kFileWindow = "Useless files and folders found - please select...";

bool CopyInto(const std::string& file, const std::string& folder)
{
    return CopyFileA(file.c_str(), (folder + "\\" + file).c_str(), FALSE) != FALSE;
}

// xdotool on the test's display; false when it could not be started.
bool Xdo(const std::string& arguments)
{
    const bool started = StartHostProgram("/usr/bin/xdotool", arguments);
    Sleep(400);
    return started;
}

bool ClickAt(POINT screen)
{
    return Xdo("mousemove " + std::to_string(screen.x) + " " + std::to_string(screen.y) + " click 1");
}

// The wizard's control by name, its middle in screen coordinates: the layout's positions summed up the
// parent chain from the window's client origin.
POINT WizardPoint(HWND wizard, const std::string& name)
{
    std::map<std::string, const tk::LayoutEntry*> entries;
    for (const tk::LayoutEntry& entry : TForm1::Layout())
        entries[entry.name] = &entry;
    POINT point{0, 0};
    const tk::LayoutEntry* entry = entries.at(name);
    point.x = entry->width / 2;
    point.y = entry->height / 2;
    for (; entry; entry = *entry->parent ? entries.at(entry->parent) : nullptr)
    {
        point.x += entry->left;
        point.y += entry->top;
    }
    ClientToScreen(wizard, &point);
    return point;
}

struct ProcessWindows
{
    DWORD pid;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectVisible(HWND window, LPARAM data)
{
    auto* windows = reinterpret_cast<ProcessWindows*>(data);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == windows->pid && IsWindowVisible(window))
        windows->found.push_back(window);
    return TRUE;
}

std::string TitleOf(HWND window)
{
    char title[256] = {};
    GetWindowTextA(window, title, sizeof title);
    return title;
}

HWND gWizard = nullptr;

// A message box or the shell's dialog of the program: a visible window other than the wizard and the
// result windows (message boxes carry the wizard's title).
HWND ProgramDialog(DWORD pid)
{
    ProcessWindows windows{pid, {}};
    EnumWindows(CollectVisible, reinterpret_cast<LPARAM>(&windows));
    for (HWND window : windows.found)
    {
        const std::string title = TitleOf(window);
        if (window != gWizard && title != kRegistryWindow && title != kFileWindow)
            return window;
    }
    return nullptr;
}

HWND VisibleWindow(const char* title)
{
    HWND window = FindWindowA(nullptr, title);
    return window && IsWindowVisible(window) ? window : nullptr;
}

// Answers the next dialog of the program with Enter (its first button: Yes or OK).
bool AnswerDialog(DWORD pid, unsigned milliseconds = 30000)
{
    HWND dialog = nullptr;
    if (!WaitFor([&] { return (dialog = ProgramDialog(pid)) != nullptr; }, milliseconds))
        return false;
    SetForegroundWindow(dialog);
    Sleep(300);
    Xdo("key Return");
    return WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, 10000);
}

struct ChildSearch
{
    const char* className;
    HWND found = nullptr;
    RECT rect{};
};

BOOL CALLBACK FindVisibleChild(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<ChildSearch*>(data);
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    RECT rect;
    GetWindowRect(window, &rect);
    // The report view on show is the wider of the visible list views.
    if (std::string(name) == search->className && IsWindowVisible(window) &&
        (!search->found || rect.right - rect.left > search->rect.right - search->rect.left))
    {
        search->found = window;
        search->rect = rect;
    }
    return TRUE;
}

// In a result window: picks a category by typing its first letters in the icon view, then presses the
// mark of the first row of the report view, then OK.
void UnmarkFirstRow(HWND window, const std::string& letters)
{
    POINT firstIcon{8 + 40, 8 + 24};
    ClientToScreen(window, &firstIcon);
    ClickAt(firstIcon);
    Xdo("type " + letters);
    Sleep(500);
    ChildSearch report{"SysListView32"};
    EnumChildWindows(window, FindVisibleChild, reinterpret_cast<LPARAM>(&report));
    ASSERT_NE(report.found, nullptr);
    ChildSearch header{"SysHeader32"};
    EnumChildWindows(report.found, FindVisibleChild, reinterpret_cast<LPARAM>(&header));
    ASSERT_NE(header.found, nullptr);
    POINT client{8, 0};
    ClientToScreen(report.found, &client);
    ClickAt({client.x, header.rect.bottom + 8});
}

void ClickOk(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    const int height = GetSystemMetrics(SM_CYSCREEN) - 32;
    const int labelTop = window == VisibleWindow(kFileWindow) ? height - 112 + 64 : height - 98 + 48;
    POINT ok{GetSystemMetrics(SM_CXSCREEN) - 60 + 21, labelTop + 14 - 41 + 20};
    ClientToScreen(window, &ok);
    ClickAt(ok);
}

// Keys that a run deletes from or empties, each with what the registry holds there.
RegTree Snapshot(const CleanupScenario::RegSeed& seed)
{
    return SnapshotKey(seed.root, seed.key);
}

TEST(KlarboEndToEnd, AnAutomaticSearchReviewedDeletedAndSearchedAgain)
{
    CleanupScenario scenario;
    ASSERT_TRUE(scenario.Ready()) << scenario.Why();
    ASSERT_TRUE(scenario.Seed());
    scenario.SetOptions();
    // The program in a folder of its own: it has no backup folder and no user lists yet.
    ScratchFolder program("C:");
    for (const char* file : {"Klarbo.exe", "FILESEXP.INI", "DIRSEXP.INI", "DOPPELEXP.INI"})
        ASSERT_TRUE(CopyInto(file, program.Path())) << file;
    std::vector<RegTree> before;
    for (const auto& seed : CleanupScenario::Orphans())
        before.push_back(Snapshot(seed));

    ChildProcess klarbo(program.Path() + "\\Klarbo.exe", "");
    ASSERT_TRUE(klarbo.Started());
    HWND wizard = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (wizard = VisibleWindow(kTitle)) != nullptr; }, 30000));
    gWizard = wizard;
    DWORD pid = 0;
    GetWindowThreadProcessId(wizard, &pid);
    Sleep(3500); // the splash page gives way to the menu

    // Auto, Start; View of the registry results once the summary page is there.
    ClickAt(WizardPoint(wizard, "ZelmarButton7"));
    ClickAt(WizardPoint(wizard, "Button_start"));
    ShootScreen("after_start");
    HWND registry = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            ClickAt(WizardPoint(wizard, "ZelmarButton4"));
            return (registry = VisibleWindow(kRegistryWindow)) != nullptr;
        },
        60000));
    Sleep(1000);
    ShootScreen("registry_window");
    UnmarkFirstRow(registry, "u");
    ShootScreen("registry_window_uninstall");
    ClickOk(registry);
    ASSERT_TRUE(WaitFor([] { return VisibleWindow(kRegistryWindow) == nullptr; }, 10000));

    ClickAt(WizardPoint(wizard, "ZelmarButton20"));
    HWND files = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (files = VisibleWindow(kFileWindow)) != nullptr; }, 10000));
    Sleep(1000);
    UnmarkFirstRow(files, "backup f");
    ShootScreen("file_window");
    ClickOk(files);
    ASSERT_TRUE(WaitFor([] { return VisibleWindow(kFileWindow) == nullptr; }, 10000));
    Sleep(500);
    ShootScreen("page20");

    // Registry Delete, Yes; the closing message, OK.
    ClickAt(WizardPoint(wizard, "ZelmarButton8"));
    ASSERT_TRUE(AnswerDialog(pid));
    ShootScreen("page10");
    ASSERT_TRUE(AnswerDialog(pid, 120000));

    // File Delete: the shell asks, Yes.
    ClickAt(WizardPoint(wizard, "ZelmarButton21"));
    ASSERT_TRUE(AnswerDialog(pid));
    ASSERT_TRUE(WaitFor([] { return GetFileAttributesA(CleanupScenario::TempFolder().c_str()) ==
                                    INVALID_FILE_ATTRIBUTES; },
                        30000));
    Sleep(1000);
    ShootScreen("page20_after");

    // Menu (confirmed), Auto, Start; then Quit (confirmed) once the summary page shows it.
    ClickAt(WizardPoint(wizard, "Button_Menu"));
    ASSERT_TRUE(AnswerDialog(pid));
    ClickAt(WizardPoint(wizard, "ZelmarButton7"));
    ClickAt(WizardPoint(wizard, "Button_start"));
    ASSERT_TRUE(WaitFor(
        [&] {
            ClickAt(WizardPoint(wizard, "Button_Beenden"));
            return ProgramDialog(pid) != nullptr;
        },
        60000));
    ShootScreen("page20_second");
    ASSERT_TRUE(AnswerDialog(pid));
    EXPECT_EQ(klarbo.WaitForEnd(30000), 0);

    // The registry: ten entries gone or emptied, the unmarked uninstall entry and the controls intact.
    EXPECT_EQ(RegistryNotAsAfterDeletion(), std::vector<std::string>{});

    // One dated backup, no 1.reg; importing it restores exactly what was deleted.
    const std::string backupFolder = program.Path() + "\\BACKUP";
    const auto backups = FilesIn(backupFolder, "*.reg");
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_NE(UpperCase(backups[0]), "1.REG");
    ImportRegFile(backupFolder + "\\" + backups[0]);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(Snapshot(CleanupScenario::Orphans()[i]), before[i]) << CleanupScenario::Orphans()[i].key;

    // The files: gone into the Recycle Bin (other tests of the run may have recycled the same paths
    // before, so the trash alone does not tell), but the unmarked one and the controls where they were.
    std::vector<std::string> recycled = CleanupScenario::TempFolderFiles();
    for (const std::string& file : scenario.UselessFiles())
    {
        if (file != CleanupScenario::TildeBackup())
            recycled.push_back(file);
    }
    for (const std::string& file : recycled)
    {
        EXPECT_FALSE(FileExists(file)) << file;
        EXPECT_TRUE(TrashHolds(file)) << file;
    }
    EXPECT_FALSE(FolderExists(CleanupScenario::TempFolder()));
    EXPECT_TRUE(FileExists(CleanupScenario::TildeBackup()));
    for (const std::string& file : CleanupScenario::ControlFiles())
        EXPECT_TRUE(FileExists(file)) << file;
}

} // namespace
