#include "foundation/host_root_drive.h"

#include "toolkit/handles.h"
#include "toolkit/win32.h"

namespace
{

bool RunningUnderWine()
{
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

bool IdentityOf(const char* path, BY_HANDLE_FILE_INFORMATION& info)
{
    const tk::KernelHandle handle(CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return handle.IsOpen() && GetFileInformationByHandle(handle.Get(), &info) != FALSE;
}

} // namespace

bool DriveIsHostRoot(int driveNumber)
{
    if (driveNumber < 0 || driveNumber > 25 || !RunningUnderWine())
        return false;
    // Wine names a drive's host path through its link in dosdevices without resolving the link, so
    // the drive's root is compared by identity with the host's root, which Wine opens as \\?\unix\.
    const char root[] = {static_cast<char>('A' + driveNumber), ':', '\\', 0};
    BY_HANDLE_FILE_INFORMATION drive{};
    BY_HANDLE_FILE_INFORMATION host{};
    if (!IdentityOf(root, drive) || !IdentityOf("\\\\?\\unix\\", host))
        return false;
    return drive.dwVolumeSerialNumber == host.dwVolumeSerialNumber && drive.nFileIndexHigh == host.nFileIndexHigh &&
           drive.nFileIndexLow == host.nFileIndexLow;
}
