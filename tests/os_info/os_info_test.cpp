/*
 * Checks that a TOSInfo built with no arguments holds what the Windows API reports: the Windows
 * and system folders, platform name, screen colour depth and size, user, computer and CPU names.
 * It also checks that its shell folder paths come from the current user's Explorer Shell Folders
 * key. A path is taken only from a plain string value and stays empty when the value is absent or
 * stored as an expandable string.
 */
#include "foundation/os_info.h"

#include <gtest/gtest.h>

#include "tests/support/registry_fixture.h"
#include "toolkit/handles.h"
#include "toolkit/win32.h"

namespace
{

// Key under HKEY_CURRENT_USER whose values the second test sets, retypes and removes before
// building TOSInfo.
constexpr const char* kShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

TEST(OSInfo, ReadsTheSystemOnceWhenCreated)
{
    char windows[MAX_PATH];
    char system[MAX_PATH];
    GetWindowsDirectoryA(windows, MAX_PATH);
    GetSystemDirectoryA(system, MAX_PATH);
    TOSInfo info;
    EXPECT_EQ(info.WinDir, windows);
    EXPECT_EQ(info.SysDir, system);
    EXPECT_EQ(info.PlatformName, "WinNT"); // Wine reports an NT platform unless told otherwise
    const tk::WindowDc screen(nullptr);
    // Depth is bits per pixel times colour planes of the screen device context, which a null
    // window handle selects.
    EXPECT_EQ(info.ColorDepth, GetDeviceCaps(screen.Get(), BITSPIXEL) * GetDeviceCaps(screen.Get(), PLANES));
    EXPECT_GE(info.ColorDepth, 16);
    EXPECT_EQ(info.ScreenWidth, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_GT(info.ScreenHeight, 0);
    EXPECT_FALSE(info.UserName.empty());
    EXPECT_FALSE(info.ComputerName.empty());
    // The NetBIOS computer name that Windows reports is limited to 15 characters.
    EXPECT_LE(info.ComputerName.size(), 15u);
    SYSTEM_INFO si;
    GetSystemInfo(&si);
    EXPECT_EQ(info.CpuName, si.dwProcessorType == PROCESSOR_INTEL_PENTIUM ? "Pentium" : "x");
}

TEST(OSInfo, ShellFoldersMissingOrNotPlainTextStayEmpty)
{
    RegistryFixture values;
    const char* names[] = {"Programs", "Recent", "Start Menu", "StartUp", "Desktop", "Fonts", "Personal", "SendTo"};
    for (const char* name : names)
        values.Sz(HKEY_CURRENT_USER, kShellFolders, name, std::string("C:\\Shell\\") + name);
    // NetHood is removed rather than set, so its path covers the missing-value case.
    values.RemoveValue(HKEY_CURRENT_USER, kShellFolders, "NetHood");
    // Recent was just set as REG_SZ and is now rewritten as REG_EXPAND_SZ, so only its type
    // differs; the expectation below that RecentDir stays empty tests the type check alone.
    values.ExpandSz(HKEY_CURRENT_USER, kShellFolders, "Recent", "%USERPROFILE%\\Recent");

    const TOSInfo info;
    EXPECT_EQ(info.ProgramsDir, "C:\\Shell\\Programs");
    EXPECT_EQ(info.RecentDir, "");
    EXPECT_EQ(info.StartMenuDir, "C:\\Shell\\Start Menu");
    EXPECT_EQ(info.StartUpDir, "C:\\Shell\\StartUp");
    EXPECT_EQ(info.DesktopDir, "C:\\Shell\\Desktop");
    EXPECT_EQ(info.FontsShellDir, "C:\\Shell\\Fonts");
    EXPECT_EQ(info.NetHoodDir, "");
    EXPECT_EQ(info.PersonalDir, "C:\\Shell\\Personal");
    // No separate Documents value is set, so DocumentsDir is expected to match the Personal value.
    EXPECT_EQ(info.DocumentsDir, "C:\\Shell\\Personal");
    EXPECT_EQ(info.SendToDir, "C:\\Shell\\SendTo");
}

} // namespace
