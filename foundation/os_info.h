#pragma once
#include <cstdint>
#include <string>

#include "toolkit/component.h"

// What the programs need to know about the machine, read once when the component is created and never
// refreshed. A query that fails leaves its field empty (or 0).
class TOSInfo : public tk::Component
{
public:
    explicit TOSInfo(tk::Component* owner = nullptr);

    int32_t ScreenWidth = 0;
    int32_t ScreenHeight = 0;
    int32_t ColorDepth = 0; // bits per pixel times colour planes
    std::string UserName;
    std::string ComputerName;
    std::string PlatformName; // "Win32", "Win95", "WinNT" or empty
    std::string CpuName;      // "386", "486", "Pentium" or "x"
    std::string WinDir;
    std::string SysDir;
    // Explorer's shell folders, as the user's "Shell Folders" key names them.
    std::string ProgramsDir;
    std::string RecentDir;
    std::string StartMenuDir;
    std::string DocumentsDir; // the documents folder ("Personal")
    std::string DesktopDir;
    std::string StartUpDir;
    std::string SendToDir;
    std::string NetHoodDir;
    std::string FontsShellDir;
    std::string PersonalDir;

    void ReadSystemInfo();
};
