#include "foundation/host_root_drive.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "toolkit/handles.h"
#include "toolkit/win32.h"

namespace
{

using UnixFileNameProc = char*(CDECL*)(const wchar_t*);

UnixFileNameProc UnixFileName()
{
    const HMODULE kernel = GetModuleHandleA("kernel32.dll");
    const FARPROC proc = kernel ? GetProcAddress(kernel, "wine_get_unix_file_name") : nullptr;
    UnixFileNameProc convert = nullptr;
    static_assert(sizeof(convert) == sizeof(proc));
    std::memcpy(&convert, &proc, sizeof(convert));
    return convert;
}

bool IdentityOf(const char* path, BY_HANDLE_FILE_INFORMATION& info)
{
    const tk::KernelHandle handle(CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return handle.IsOpen() && GetFileInformationByHandle(handle.Get(), &info) != FALSE;
}

// Wine opens the host's root as \\?\unix\; Windows has no such folder.
bool IsHostRootByIdentity(const std::string& root)
{
    BY_HANDLE_FILE_INFORMATION drive{};
    BY_HANDLE_FILE_INFORMATION host{};
    if (!IdentityOf(root.c_str(), drive) || !IdentityOf("\\\\?\\unix\\", host))
        return false;
    return drive.dwVolumeSerialNumber == host.dwVolumeSerialNumber && drive.nFileIndexHigh == host.nFileIndexHigh &&
           drive.nFileIndexLow == host.nFileIndexLow;
}

} // namespace

bool RunningUnderWine()
{
    return UnixFileName() != nullptr;
}

std::string WineHostPath(const std::string& windowsPath)
{
    const UnixFileNameProc convert = UnixFileName();
    if (!convert || windowsPath.empty())
        return std::string();
    const int length = MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, nullptr, 0);
    if (length <= 0)
        return std::string();
    std::vector<wchar_t> wide(static_cast<size_t>(length));
    if (MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, wide.data(), length) == 0)
        return std::string();
    // The result comes from the process heap, and the caller frees it there.
    char* hostPath = convert(wide.data());
    if (!hostPath)
        return std::string();
    std::string result = hostPath;
    HeapFree(GetProcessHeap(), 0, hostPath);
    return result;
}

bool IsHostRootFolder(const std::string& hostPath)
{
    if (hostPath.empty() || hostPath[0] != '/')
        return false;
    for (size_t i = 0; i < hostPath.size(); ++i)
    {
        const char c = hostPath[i];
        if (c == '/')
            continue;
        // "." stands for the folder itself; anything else names a folder below the root.
        const bool dotPart = c == '.' && (i + 1 == hostPath.size() || hostPath[i + 1] == '/') && hostPath[i - 1] == '/';
        if (!dotPart)
            return false;
    }
    return true;
}

bool PathIsHostRoot(const std::string& path)
{
    return IsHostRootFolder(WineHostPath(path));
}

bool DriveIsHostRoot(char letter)
{
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    if (upper < 'A' || upper > 'Z' || !RunningUnderWine())
        return false;
    const std::string root = std::string(1, upper) + ":\\";
    // Wine names a drive's host path through its unresolved dosdevices link, so the root is also
    // compared by identity with the host's root.
    return PathIsHostRoot(root) || IsHostRootByIdentity(root);
}
