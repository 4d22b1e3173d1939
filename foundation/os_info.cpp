/*
 * Fills every field of TOSInfo once, called from the constructor, and nothing refreshes it later.
 * The Windows and system folders come through FolderOf, and the screen size and colour depth come
 * from the screen's device context. It then reads the user and computer names, the platform and
 * processor type, and Explorer's shell folders from the current user's registry key. Each query
 * that fails leaves its field empty or 0 rather than stopping the rest.
 */
#include "foundation/os_info.h"

#include "foundation/registry_key.h"
#include "toolkit/handles.h"
#include "toolkit/win32.h"

namespace
{

constexpr const char* kShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// A folder query that writes into a buffer of 255 characters; empty when it fails or does not fit.
template <typename Query>
std::string FolderOf(Query query)
{
    char buffer[255];
    const UINT n = query(buffer, static_cast<UINT>(sizeof buffer));
    // A result of 0 means the query failed, and one of 255 or more means the folder did not fit: a
    // 300-character folder returns 301. Either way the result is empty rather than cut short.
    return (n == 0 || n >= sizeof buffer) ? std::string() : std::string(buffer, n);
}

} // namespace

TOSInfo::TOSInfo(tk::Component* owner) : tk::Component(owner)
{
    ReadSystemInfo();
}

void TOSInfo::ReadSystemInfo()
{
    WinDir = FolderOf([](char* b, UINT n) { return GetWindowsDirectoryA(b, n); });
    SysDir = FolderOf([](char* b, UINT n) { return GetSystemDirectoryA(b, n); });

    ScreenWidth = GetSystemMetrics(SM_CXSCREEN);
    ScreenHeight = GetSystemMetrics(SM_CYSCREEN);
    // Reset first, so that a screen context that cannot be opened leaves 0 even on a second call.
    ColorDepth = 0;
    const tk::WindowDc screen(nullptr);
    if (screen.IsOpen())
        ColorDepth = GetDeviceCaps(screen.Get(), BITSPIXEL) * GetDeviceCaps(screen.Get(), PLANES);

    char user[1024];
    DWORD userSize = sizeof user;
    UserName = GetUserNameA(user, &userSize) ? std::string(user) : std::string();
    // Holds a name of up to 15 characters; a longer one makes the call fail and leaves the field
    // empty.
    char computer[16];
    DWORD computerSize = sizeof computer;
    ComputerName = GetComputerNameA(computer, &computerSize) ? std::string(computer) : std::string();

    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    const char* platform = "";
    if (GetVersionExA(&version))
    {
        switch (version.dwPlatformId)
        {
        case VER_PLATFORM_WIN32s:
            platform = "Win32";
            break;
        case VER_PLATFORM_WIN32_WINDOWS:
            platform = "Win95";
            break;
        case VER_PLATFORM_WIN32_NT:
            platform = "WinNT";
            break;
        default:
            break;
        }
    }
    PlatformName = std::string(platform);

    SYSTEM_INFO system;
    GetSystemInfo(&system);
    // A processor type other than the three below keeps "x".
    const char* cpu = "x";
    switch (system.dwProcessorType)
    {
    case PROCESSOR_INTEL_386:
        cpu = "386";
        break;
    case PROCESSOR_INTEL_486:
        cpu = "486";
        break;
    case PROCESSOR_INTEL_PENTIUM:
        cpu = "Pentium";
        break;
    default:
        break;
    }
    CpuName = std::string(cpu);

    // A value that is missing or not plain text leaves its field empty.
    RegKey key;
    const bool open = key.Open(HKEY_CURRENT_USER, kShellFolders, KEY_READ) == ERROR_SUCCESS;
    // When the key did not open, every shell folder comes back empty without touching the
    // registry.
    auto shellFolder = [&](const char* name) { return open ? key.ReadText(name) : std::string(); };
    ProgramsDir = shellFolder("Programs");
    RecentDir = shellFolder("Recent");
    StartMenuDir = shellFolder("Start Menu");
    StartUpDir = shellFolder("StartUp");
    DesktopDir = shellFolder("Desktop");
    FontsShellDir = shellFolder("Fonts");
    NetHoodDir = shellFolder("NetHood");
    PersonalDir = shellFolder("Personal");
    SendToDir = shellFolder("SendTo");
    // The exclusion placeholder for documents names the user's documents folder, which Explorer calls
    // "Personal"; left empty it would expand to a bare relative path.
    DocumentsDir = PersonalDir;
}
