/*
 * Finds the shell's folder-browse dialog by enumerating top-level windows and taking the first
 * visible one in this process whose class is the standard dialog class and which holds the folder
 * tree.
 */
#include "tests/support/browse_dialog.h"

#include <string>

namespace
{

BOOL CALLBACK FindInProcess(HWND window, LPARAM found)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    if (process != GetCurrentProcessId() || !IsWindowVisible(window) || std::string(name) != "#32770" ||
        !GetDlgItem(window, kBrowseTreeId))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    // Returning FALSE stops EnumWindows at the first match.
    return FALSE;
}

} // namespace

HWND FindBrowseDialog()
{
    HWND found = nullptr;
    EnumWindows(FindInProcess, reinterpret_cast<LPARAM>(&found));
    return found;
}
