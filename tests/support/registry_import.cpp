/*
 * Imports a .reg file by running regedit.exe from the Windows folder silently, with /s, as a child
 * process, and waits up to a minute for it to end.
 */
#include "tests/support/registry_import.h"

#include <gtest/gtest.h>

#include "tests/support/child_process.h"
#include "toolkit/win32.h"

std::string SystemRegistryEditorPath()
{
    char windows[MAX_PATH];
    // n is the length of the folder path; when the call fails it is 0, and only "\regedit.exe" is
    // left.
    const UINT n = GetWindowsDirectoryA(windows, MAX_PATH);
    return std::string(windows, n) + "\\regedit.exe";
}

void ImportRegFile(const std::string& path)
{
    const ChildProcess editor(SystemRegistryEditorPath(), "/s \"" + path + "\"", true);
    ASSERT_TRUE(editor.Started()) << GetLastError();
    EXPECT_NE(editor.WaitForEnd(60000), -1) << "the registry editor did not end";
}
