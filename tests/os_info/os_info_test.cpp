#include "foundation/os_info.h"

#include <gtest/gtest.h>

#include <map>

#include "foundation/registry_key.h"
#include "toolkit/handles.h"
#include "toolkit/win32.h"

namespace
{

constexpr const char* kShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Replaces the user's shell folder values for one test and puts the originals back afterwards.
class ShellFolderValues
{
public:
    ShellFolderValues()
    {
        RegKey key;
        _existed = key.Open(HKEY_CURRENT_USER, kShellFolders, KEY_READ) == ERROR_SUCCESS;
        std::string name;
        for (DWORD i = 0; _existed && key.EnumValueName(i, name); ++i)
        {
            DWORD type = 0;
            std::string data;
            if (key.QueryValue(name, type, data))
                _saved[name] = {type, data};
        }
    }
    ~ShellFolderValues()
    {
        if (!_existed)
        {
            RegDeleteKeyA(HKEY_CURRENT_USER, kShellFolders);
            return;
        }
        RegKey key;
        if (key.Open(HKEY_CURRENT_USER, kShellFolders, KEY_ALL_ACCESS) != ERROR_SUCCESS)
            return;
        std::vector<std::string> names;
        std::string name;
        for (DWORD i = 0; key.EnumValueName(i, name); ++i)
            names.push_back(name);
        for (const std::string& n : names)
            RegDeleteValueA(key.Get(), n.c_str());
        for (const auto& [n, value] : _saved)
            RegSetValueExA(key.Get(), n.c_str(), 0, value.first, reinterpret_cast<const BYTE*>(value.second.data()),
                           static_cast<DWORD>(value.second.size()));
    }
    void Set(const std::string& name, DWORD type, const std::string& text)
    {
        RegKey key;
        ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kShellFolders, KEY_ALL_ACCESS), ERROR_SUCCESS);
        const std::string data = text + std::string(1, '\0');
        RegSetValueExA(key.Get(), name.c_str(), 0, type, reinterpret_cast<const BYTE*>(data.data()),
                       static_cast<DWORD>(data.size()));
    }
    void Remove(const std::string& name)
    {
        RegKey key;
        if (key.Open(HKEY_CURRENT_USER, kShellFolders, KEY_ALL_ACCESS) == ERROR_SUCCESS)
            RegDeleteValueA(key.Get(), name.c_str());
    }

private:
    bool _existed = false;
    std::map<std::string, std::pair<DWORD, std::string>> _saved;
};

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
    EXPECT_EQ(info.ColorDepth, GetDeviceCaps(screen.Get(), BITSPIXEL) * GetDeviceCaps(screen.Get(), PLANES));
    EXPECT_GE(info.ColorDepth, 16);
    EXPECT_EQ(info.ScreenWidth, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_GT(info.ScreenHeight, 0);
    EXPECT_FALSE(info.UserName.empty());
    EXPECT_FALSE(info.ComputerName.empty());
    EXPECT_LE(info.ComputerName.size(), 15u);
    SYSTEM_INFO si;
    GetSystemInfo(&si);
    EXPECT_EQ(info.CpuName, si.dwProcessorType == PROCESSOR_INTEL_PENTIUM ? "Pentium" : "x");
}

TEST(OSInfo, ShellFoldersMissingOrNotPlainTextStayEmpty)
{
    ShellFolderValues values;
    const char* names[] = {"Programs", "Recent", "Start Menu", "StartUp", "Desktop", "Fonts", "Personal", "SendTo"};
    for (const char* name : names)
        values.Set(name, REG_SZ, std::string("C:\\Shell\\") + name);
    values.Remove("NetHood");
    values.Set("Recent", REG_EXPAND_SZ, "%USERPROFILE%\\Recent");

    const TOSInfo info;
    EXPECT_EQ(info.ProgramsDir, "C:\\Shell\\Programs");
    EXPECT_EQ(info.RecentDir, "");
    EXPECT_EQ(info.StartMenuDir, "C:\\Shell\\Start Menu");
    EXPECT_EQ(info.StartUpDir, "C:\\Shell\\StartUp");
    EXPECT_EQ(info.DesktopDir, "C:\\Shell\\Desktop");
    EXPECT_EQ(info.FontsShellDir, "C:\\Shell\\Fonts");
    EXPECT_EQ(info.NetHoodDir, "");
    EXPECT_EQ(info.PersonalDir, "C:\\Shell\\Personal");
    EXPECT_EQ(info.DocumentsDir, "C:\\Shell\\Personal");
    EXPECT_EQ(info.SendToDir, "C:\\Shell\\SendTo");
}

} // namespace
