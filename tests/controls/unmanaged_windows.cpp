#include <string>

#include "toolkit/win32.h"

namespace
{

const char* const kKey = "Software\\Wine\\AppDefaults\\controls_tests.exe\\X11 Driver";

bool Unmanaged()
{
    char value[8] = {};
    DWORD size = sizeof(value) - 1;
    DWORD type = 0;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    const LONG rc = RegQueryValueExA(key, "Managed", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS && type == REG_SZ && value[0] == 'N';
}

// Under Xvfb no window manager runs, and Wine waits two seconds for one whenever it hides an activated
// window. This program's windows are left unmanaged instead. Wine reads the setting only when a
// process starts, so the first run in a fresh prefix sets it and runs itself once more.
struct UnmanagedWindows
{
    UnmanagedWindows()
    {
        if (Unmanaged())
            return;
        HKEY key = nullptr;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
            ERROR_SUCCESS)
            return;
        const bool set = RegSetValueExA(key, "Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>("N"), 2) ==
                         ERROR_SUCCESS;
        RegCloseKey(key);
        if (!set)
            return;
        std::string commandLine = GetCommandLineA();
        STARTUPINFOA si{};
        si.cb = sizeof(si);
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
        si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        PROCESS_INFORMATION pi{};
        if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi))
            return;
        WaitForSingleObject(pi.hProcess, INFINITE);
        DWORD code = 1;
        GetExitCodeProcess(pi.hProcess, &code);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        ExitProcess(code);
    }
} gUnmanagedWindows;

} // namespace
