#include "saver/saver_program.h"

#include <gtest/gtest.h>

#include <cstring>

#include "foundation/program_scope.h"
#include "saver/settings_dialog.h"
#include "tests/support/registry_fixture.h"
#include "toolkit/win32.h"

namespace
{

bool gDialogSeen = false;

// Closes the settings dialog by its title bar once it shows.
void CALLBACK CloseTheDialog(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND dialog = FindWindowA(nullptr, "Klarbo 99  SULVANE Screen Saver Configuration");
    if (!dialog || !IsWindowVisible(dialog))
        return;
    KillTimer(nullptr, id);
    gDialogSeen = true;
    PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
}

DWORD Stored(const char* value)
{
    DWORD type = 0;
    std::string bytes;
    if (!RegistryFixture::ReadRaw(HKEY_LOCAL_MACHINE, kSaverSettingsKey, value, type, bytes) || type != REG_DWORD ||
        bytes.size() != 4)
        return 0xFFFFFFFFu;
    DWORD number = 0;
    std::memcpy(&number, bytes.data(), 4);
    return number;
}

// The settings run ends the program's message loop, so it is the only test of this program.
TEST(SaverProgram, TheSettingsRunStoresItsValuesAlsoWhenClosedByTheTitleBar)
{
    RegistryFixture::RemoveKey(HKEY_LOCAL_MACHINE, kSaverSettingsKey);
    SetTimer(nullptr, 0, 50, &CloseTheDialog);
    EXPECT_EQ(RunOrvanSaver("/c:1234"), 0);
    EXPECT_TRUE(gDialogSeen);
    EXPECT_EQ(Stored("MODE"), 1u);
    EXPECT_EQ(Stored("STARS"), 100u);
    EXPECT_EQ(Stored("SPEED"), 2u);
    EXPECT_EQ(Stored("BLOCK"), 1u);
    EXPECT_EQ(Stored("WRITE-PROTECT"), 1u);
    // The mutex was given up when the dialog closed.
    HANDLE mutex = OpenMutexA(SYNCHRONIZE, FALSE, kSaverMutexName);
    EXPECT_EQ(mutex, nullptr);
    if (mutex)
        CloseHandle(mutex);
    RegistryFixture::RemoveKey(HKEY_LOCAL_MACHINE, kSaverSettingsKey);
}

} // namespace
